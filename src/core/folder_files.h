// The files of one folder in a single pass over its entries, as the lists
// of the application show them.
#pragma once

#include <QString>
#include <QStringList>

namespace FolderFiles {

// The names of folder's visible files, in the order the file system gives
// them: a link counts as the file it leads to; hidden names, subfolders,
// broken links, devices and sockets are left out. Empty when the folder
// cannot be read.
QStringList VisibleFiles(const QString& folder);

} // namespace FolderFiles
