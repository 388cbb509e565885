// Copying a file into a folder so that the name in the folder only ever
// holds a whole copy, and never replaces a file that is already there.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace SafeCopy {

enum class Result {
    Copied,
    // Something already carries the name in the target folder; nothing changed.
    TargetExists,
    // No ordinary file at the source (missing, a folder, a dangling link).
    SourceMissing,
    // Reading or writing failed (a full disk, a read-only folder, a source
    // that may not be read); the partial copy is removed and the folder is
    // as it was.
    Failed,
    // The progress callback asked to stop; the partial copy is removed.
    Cancelled,
};

// Told the bytes copied so far after every block; returning false stops the
// copy. Called on the thread that copies.
using Progress = std::function<bool(qint64 bytesCopied)>;

// Copies source to folder/name. A link at source copies the file it points
// to. The data go to a hidden temporary name in the target folder first and
// take the real name only when whole, so a failed or interrupted copy never
// leaves a short file under the real name. (No flush to disk per file: a
// drop of thousands of files would wait seconds on it, and a copy lost to a
// power cut still has its source.) The copy keeps the source's modification
// time and permission bits (never set-id bits).
Result CopyInto(
    const QString& source, const QString& folder, const QString& name, const Progress& progress = {});

} // namespace SafeCopy
