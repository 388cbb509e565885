// The desktop's trash (the freedesktop trash), where deleted files can be
// restored from.
#pragma once

#include <QString>

namespace DesktopTrash {

// Moves the file (or link) at path to the trash of its disk; false when
// that disk has no trash or the file could not be moved.
bool MoveToTrash(const QString& path);

} // namespace DesktopTrash
