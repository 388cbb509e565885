// Drawing pictures into the preview: a picture box's picture stretched over
// another box, and a picture file loaded for preview.
#pragma once

#include <QString>

class PictureBox;

// Draws the whole picture of source stretched (aspect not kept) over the
// whole of dest's persistent image, which is made at dest's size first.
// A source without a picture leaves dest untouched. Never fails.
void PicBoxStrech(PictureBox& source, PictureBox& dest);

// Loads the picture file into source, sets source's tag to path and draws it
// with PicBoxStrech. False, with the tag unchanged, when the file cannot be
// loaded. The picture only has to fill dest, so it is decoded at dest's size
// when that is smaller.
bool LoadPreview(PictureBox& source, PictureBox& dest, const QString& path);
