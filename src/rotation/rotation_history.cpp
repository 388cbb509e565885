/*
 * Keeps the recent pictures and a cursor into them, both in memory and in a text file holding one
 * path per line plus a closing cursor line. Record appends a path and moves the cursor to the end.
 * Previous and Next are const and only search from the cursor, so moving current is up to the
 * caller. Saving writes the format that loading reads back.
 */
#include "rotation/rotation_history.h"

#include "core/atomic_file.h"
#include "core/lossless_utf8.h"
#include "core/private_files.h"

#include <QFile>
#include <QFileInfo>

namespace {
// The line that keeps the current picture's place; no path starts with "#".
const QString CurrentMark = QStringLiteral("#current=");
} // namespace

void RotationHistory::Record(const QString& path)
{
    // The file keeps one path a line; a name with a line break is left out.
    if (!path.contains(u'\n') && !path.contains(u'\r'))
        paths << path;
    while (paths.size() > Limit)
        paths.removeFirst();
    // This is set even when the path was left out, so current then names the picture recorded
    // last.
    current = static_cast<int>(paths.size()) - 1;
}

std::optional<int> RotationHistory::Previous(const std::function<bool(const QString&)>& exists) const
{
    // Example: with paths A, A and current 1, index 0 is the shown picture again, so nothing is
    // returned.
    const QString shown = current >= 0 && current < paths.size() ? paths.at(current) : QString();
    for (int i = current - 1; i >= 0; --i)
        if (paths.at(i) != shown && exists(paths.at(i)))
            return i;
    return std::nullopt;
}

std::optional<int> RotationHistory::Next(const std::function<bool(const QString&)>& exists) const
{
    const QString shown = current >= 0 && current < paths.size() ? paths.at(current) : QString();
    // The i >= 1 test stops at once when current is -1; at the last entry i equals the size, so
    // nothing is returned.
    for (int i = current + 1; i >= 1 && i < paths.size(); ++i)
        if (paths.at(i) != shown && exists(paths.at(i)))
            return i;
    return std::nullopt;
}

RotationHistory LoadRotationHistory(const QString& filePath)
{
    RotationHistory history;
    if (filePath.isEmpty())
        return history;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return history;
    std::optional<int> current;
    for (const QString& line : LosslessUtf8::Decode(file.readAll()).split(u'\n')) {
        // Lines written with CRLF endings read the same as LF ones.
        const QString text = line.endsWith(u'\r') ? line.chopped(1) : line;
        if (text.startsWith(CurrentMark)) {
            bool ok = false;
            const int index = text.mid(CurrentMark.size()).toInt(&ok);
            // A later mark line overrides an earlier one.
            if (ok)
                current = index;
        } else if (text.startsWith(u'/')) {
            history.paths << text;
        }
    }
    while (history.paths.size() > RotationHistory::Limit)
        history.paths.removeFirst();
    const int last = static_cast<int>(history.paths.size()) - 1;
    // A missing or out-of-range mark falls back to the last picture; with no paths that is -1.
    history.current = current && *current >= 0 && *current <= last ? *current : last;
    return history;
}

bool SaveRotationHistory(const QString& filePath, const RotationHistory& history)
{
    if (filePath.isEmpty())
        return true;
    if (!PrivateFiles::MakeFolder(QFileInfo(filePath).absolutePath()))
        return false;
    QString text;
    for (const QString& path : history.paths)
        text += path + u'\n';
    text += CurrentMark + QString::number(history.current) + u'\n';
    return AtomicFile::Write(filePath, LosslessUtf8::Encode(text), AtomicFile::Access::OwnerOnly);
}

QStringList ReadRotationHistory(const QString& filePath)
{
    return LoadRotationHistory(filePath).paths;
}
