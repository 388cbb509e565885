// Where converted pictures are kept: a tree under the application's Images/
// folder that mirrors the picture folders.
#pragma once

#include <QString>

namespace CachePaths {

// appFolder & "Images/".
QString GetDefaultImageFolder(const QString& appFolder);

// The cache folder's path below Images/ for a picture folder: a Windows-form
// folder drops its drive colon (D:\Photos\ gives D/Photos/), a POSIX folder
// its leading "/" (/home/u/Photos/ gives home/u/Photos/). "." and ".."
// segments are resolved and can never climb above Images/. Ends in "/"
// unless empty.
QString CacheFolderName(const QString& folder);

// Creates the folder when no folder of that name exists; failures are ignored.
void MakePath(const QString& folder);

// Creates the cache folder of a picture folder below Images/, one level at a
// time (Images/ itself too when missing). The levels below Images/ are made
// 0700: their names repeat the picture folder's path and their bitmaps copy
// its pictures.
void MakeImagePath(const QString& appFolder, const QString& folder);

// Takes the group's and everyone else's access off the cache an older
// version left open: each folder below Images/ that mirrors a folder of the
// system, and each bitmap in one whose picture (the same name, a JPG or GIF)
// is in the mirrored folder. The user's own pictures, Images/ itself and
// anything reached through a link are left as they are.
void TightenCache(const QString& appFolder);

} // namespace CachePaths
