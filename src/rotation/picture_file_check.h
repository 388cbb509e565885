// Whether a path that someone outside the program names (a command line,
// another process over the bus) is a picture file that can become the
// wallpaper.
#pragma once

#include <QString>

struct PictureFileCheck {
    // The picture's full path with links resolved; empty when refused.
    QString path;
    // Why it was refused, in words for the user; empty when accepted.
    QString refusal;
};

// Accepts an absolute path to a readable regular file (after following
// links) of a picture type the program sets (BMP, GIF, JPG) whose content
// the picture reader recognises. A folder, a device, a pipe, a missing,
// unreadable or non-picture file is refused.
PictureFileCheck CheckPictureFile(const QString& path);
