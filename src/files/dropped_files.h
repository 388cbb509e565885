// The files of a drop: the local paths named by a text/uri-list.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace DroppedFiles {

// The local file paths of a text/uri-list, in the order given, each once.
// Lines that are not file: URIs of this machine (http:, sftp:, another host)
// and paths whose bytes are not UTF-8 (they could not be named again) are
// left out; comment lines are skipped.
QStringList LocalPaths(const QByteArray& uriList);

} // namespace DroppedFiles
