#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack, its launcher entry
# and AppStream data validated, unpacked with dpkg -x (a throwaway root for
# apt-get is not available in CI), and a first log-on run made by an ordinary
# user under a private Xvfb. That run must seed the user's application folder
# from the package's defaults and put a picture on the root window.
#
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
skip=77

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Root may write to every folder, so only another user finds the installed
# executable's folder unwritable.
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
  echo "SKIP: needs root and setpriv to run the program as an ordinary user"
  exit $skip
fi

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"

(cd "$build" && "${CPACK:-cpack}" -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/backdropcycle_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no package was made"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libc6; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for program in xdg-utils xscreensaver qt6-wayland; do
  [[ "$recommends" == *"$program"* ]] || fail "Recommends lacks $program: $recommends"
done
ddebs=("$work"/out/backdropcycle-dbgsym_*.ddeb)
[ -f "${ddebs[0]}" ] || fail "no debug symbols package"
! dpkg-deb -c "$deb" | grep -q 'usr/bin/effect-render' || fail "an unprefixed tool in /usr/bin"

# Everything lintian says but the hardening tags, which only the hardened
# build of scripts/package.sh can meet (it checks them itself).
if command -v lintian >/dev/null; then
  lintian --pedantic --no-tag-display-limit --suppress-tags hardening-no-bindnow,hardening-no-fortify-functions,hardening-no-relro \
    --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
fi

root=$work/root
dpkg -x "$deb" "$root"
id=io.github.backdropcycle.Backdropcycle
for file in usr/bin/Backdropcycle usr/bin/backdropcycle-effect-render usr/bin/backdropcycle \
  usr/share/backdropcycle/Backdropcycle.ini usr/share/backdropcycle/Backdropcycle.html \
  usr/share/applications/$id.desktop usr/share/icons/hicolor/scalable/apps/$id.svg \
  usr/share/metainfo/$id.metainfo.xml usr/share/man/man1/backdropcycle.1.gz \
  usr/share/man/man1/backdropcycle-effect-render.1.gz usr/share/dbus-1/interfaces/io.github.backdropcycle.Rotation.xml \
  usr/share/doc/backdropcycle/copyright; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
# Each executable is stripped, and its symbols are in the dbgsym package
# under its build id.
symbols=$(dpkg-deb -c "${ddebs[0]}")
for exe in Backdropcycle backdropcycle-effect-render; do
  info=$(file -L "$root/usr/bin/$exe")
  [[ "$info" == *", stripped"* ]] || fail "/usr/bin/$exe is not stripped"
  build_id=$(readelf -n "$root/usr/bin/$exe" | awk '/Build ID/ {print $3}')
  [[ "$symbols" == *"/.build-id/${build_id:0:2}/${build_id:2}.debug"* ]] || fail "no debug symbols for $exe"
done
samples=$(find "$root/usr/share/backdropcycle/Images" -type f | wc -l)
[ "$samples" -ge 3 ] || fail "only $samples sample pictures in the package"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "AppStream data"; }

# A private X server; -displayfd tells the display number once it is ready.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 320x240x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=:$(cat "$work/display")
before=$(xwd -root -silent -display "$display" | md5sum)

home=$work/home
mkdir "$home"
chown 65534:65534 "$home"
env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY="$display" \
  setpriv --reuid=65534 --regid=65534 --clear-groups -- "$root/usr/bin/backdropcycle" noshow ||
  fail "the log-on run ended with $?"

folder=$home/.local/share/Backdropcycle
for file in Backdropcycle.ini Backdropcycle.html Music; do
  [ -e "$folder/$file" ] || fail "the user's folder lacks $file"
done
seeded=$(find "$folder/Images" -maxdepth 1 -type f | wc -l)
[ "$seeded" -eq "$samples" ] || fail "$seeded of $samples sample pictures were seeded"
[ ! -e "$root/usr/bin/Backdropcycle.ini" ] || fail "settings were written beside the executable"
after=$(xwd -root -silent -display "$display" | md5sum)
[ "$before" != "$after" ] || fail "the root window did not change"

# The next version of the package: a newer guide and changed defaults. The
# upgrade unpacks over the old files, as dpkg does.
echo "user's own" >"$folder/Images/mine.jpg"
printf 'Mine=1\r\n' >>"$folder/Backdropcycle.ini"
chown 65534:65534 "$folder/Images/mine.jpg"
(cd "$folder" && find . -type f ! -name Backdropcycle.html -print0 | xargs -0 md5sum) >"$work/kept.md5"
next=$work/next
dpkg-deb -R "$deb" "$next"
sed -i 's/^Version: .*/&.1/' "$next/DEBIAN/control"
echo '<p>Guide of the next version</p>' >>"$next/usr/share/backdropcycle/Backdropcycle.html"
printf 'Image Path=/elsewhere/\r\n' >"$next/usr/share/backdropcycle/Backdropcycle.ini"
touch -d '+1 day' "$next/usr/share/backdropcycle/Backdropcycle.html"
dpkg-deb --root-owner-group -b "$next" "$work/next.deb" >/dev/null
dpkg-deb -x "$work/next.deb" "$root"
env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY="$display" \
  setpriv --reuid=65534 --regid=65534 --clear-groups -- "$root/usr/bin/backdropcycle" noshow ||
  fail "the log-on run after the upgrade ended with $?"
cmp -s "$folder/Backdropcycle.html" "$root/usr/share/backdropcycle/Backdropcycle.html" ||
  fail "the user's guide was not refreshed by the upgrade"
(cd "$folder" && md5sum --quiet -c "$work/kept.md5") || fail "the upgrade changed the user's own files"
echo "PASS: seeded $folder, set the root window's picture, and an upgrade refreshed only the guide"
