// Reading and writing xscreensaver's settings file for an edit: a file that
// cannot be edited safely is refused with a message the user can act on.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace XScreenSaverFile {

// The file's bytes, "" when it does not exist; nothing, with an error text
// in *problem, when it cannot be read, looks damaged or is read-only.
std::optional<QByteArray> Read(const QString& path, QString* problem);

// Replaces the file's contents at once; "" on success, else the message.
QString Write(const QString& path, const QByteArray& text);

} // namespace XScreenSaverFile
