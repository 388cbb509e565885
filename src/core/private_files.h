// Files and folders only their owner may read: the per-user store, the lock
// files, the log-on entry and the bitmap cache name or copy the user's
// pictures, which may be private.
#pragma once

#include <QString>

namespace PrivateFiles {

// Makes folder and each missing folder above it, the new ones 0700 (folders
// that exist keep their mode). True when folder is a folder afterwards.
bool MakeFolder(const QString& folder);

// Whether the group or anyone else has a bit on path; false for a link and
// for a missing path. Costs one lstat, so callers can skip what is private.
bool OpenToOthers(const QString& path);

// Takes the group's and everyone else's bits off a file or folder of this
// user; a link is left alone and never followed, a missing path ignored.
// Nothing is ever widened.
void Tighten(const QString& path);

// Tighten for folder and everything in it, not following links.
void TightenTree(const QString& folder);

} // namespace PrivateFiles
