// Writing a file so that readers see either the old or the whole new content.
#pragma once

#include <QByteArray>
#include <QString>

namespace AtomicFile {

// Writes bytes to a temporary file beside path, flushes it to disk and
// renames it over path. On any failure (a full disk, a read-only folder) the
// temporary file is removed, the previous file stays as it was, and false is
// returned. An existing file's permission bits are kept.
bool Write(const QString& path, const QByteArray& bytes);

} // namespace AtomicFile
