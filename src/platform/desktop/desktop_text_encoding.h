// Quoting and escaping for the texts the desktop back ends hand to other
// programs, so that a picture path always arrives as exactly the path.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace DesktopText {

// "file://" URI of a local path given as file-system bytes: every byte other
// than an unreserved character or "/" is percent-encoded, so the URI is plain
// ASCII whatever the name holds (spaces, quotes, non-ASCII, invalid UTF-8).
QByteArray FileUri(const QByteArray& localPath);
QString FileUri(const QString& localPath);

// A string in GVariant text form ('...'), as gsettings and gdbus parse it.
QString GVariantString(const QString& text);
// Reads back a GVariant string as gsettings prints it ('...' or "...",
// escapes resolved); nothing when the text is not a string.
std::optional<QString> ParseGVariantString(const QString& printed);

// A JavaScript string literal ("...") holding text, with everything outside
// printable ASCII written as \uXXXX.
QString JavaScriptString(const QString& text);

} // namespace DesktopText
