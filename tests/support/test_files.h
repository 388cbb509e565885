// Small helpers that tests use to make fixtures on disk.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

namespace TestFiles {

// Writes bytes to a file, creating missing folders; returns success.
bool WriteBytes(const QString& path, const QByteArray& bytes);

// Reads a whole file; an empty array when it cannot be read.
QByteArray ReadBytes(const QString& path);

// Writes a w x h picture filled with one colour; the format follows the
// file's extension (bmp, jpg, gif, png).
bool WritePicture(const QString& path, int w, int h, const QColor& colour);

} // namespace TestFiles
