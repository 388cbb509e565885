#!/usr/bin/env bash
# Fails when a project header is included without the folder it lives in
# ("selections.h" instead of "media/selections.h"). The build already refuses
# a header of a folder that is not linked; this keeps every include line
# telling the reader where the header comes from.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A where
while IFS= read -r header; do
  where[$(basename "$header")]=$header
done < <(cd src && find . -name '*.h' | sed 's|^\./||')

status=0
while IFS=: read -r file line text; do
  name=${text#*\"}
  name=${name%%\"*}
  wanted=${where[$(basename "$name")]:-}
  if [ -n "$wanted" ] && [ "$name" != "$wanted" ]; then
    echo "includes: $file:$line includes \"$name\"; write \"$wanted\""
    status=1
  fi
done < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' | xargs grep -Hn '^#include "')
exit "$status"
