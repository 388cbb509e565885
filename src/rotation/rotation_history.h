// The pictures set lately by any process of the user, oldest first, kept in
// a file of their own across restarts, with the place of the picture shown
// now, so that Previous and Next can walk through them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct RotationHistory {
    // Full paths of the picture files, oldest first.
    QStringList paths;
    // The index of the picture on the desktop now; the last one when none
    // was walked back to, -1 when the history is empty.
    int current = -1;

    // How many pictures are kept; the oldest go first.
    static constexpr int Limit = 100;

    // A picture newly set: it goes at the end and is the current one.
    void Record(const QString& path);
    // The index of the picture before the current one, passing over those
    // that exists says are gone and those that are the current picture
    // again; nothing when there is none.
    std::optional<int> Previous(const std::function<bool(const QString&)>& exists) const;
    // The same after the current one: what Next shows after Previous.
    std::optional<int> Next(const std::function<bool(const QString&)>& exists) const;
};

// The history in the file; empty when there is none or it cannot be read.
// Lines that are not a full path are passed over.
RotationHistory LoadRotationHistory(const QString& filePath);
// Replaces the file at once, readable by the user only; false when it failed.
bool SaveRotationHistory(const QString& filePath, const RotationHistory& history);

// The full paths of the pictures in the history file, oldest first; empty
// when there is none or it cannot be read.
QStringList ReadRotationHistory(const QString& filePath);
