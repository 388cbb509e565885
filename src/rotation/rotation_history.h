// The pictures set lately by any process of the user, oldest first, kept in
// a file of their own across restarts.
#pragma once

#include <QString>
#include <QStringList>

// The full paths of the pictures in the history file, oldest first; empty
// when there is none or it cannot be read.
QStringList ReadRotationHistory(const QString& filePath);
