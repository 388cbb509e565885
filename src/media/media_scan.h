// Reading a media folder: which files it holds, and the map from picture
// names to their full paths.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class SettingsTable;

namespace MediaScan {

// True when folder ends in "/" and holds at least one ordinary file that is
// not hidden; a missing folder, one without such files (only hidden ones,
// say) or a text without the final "/" fail.
bool HoldsFiles(const QString& folder);

// The names of the files directly in folder that `accepts` takes, in the
// order one listing of the folder gives. Hidden files are left out, and so
// are names that are not valid UTF-8 (such a name cannot be opened again by
// its text) and names with a control character (a selection cannot hold
// them). A missing or unreadable folder gives an empty list.
QStringList ListFiles(const QString& folder, bool (*accepts)(const QString&));

// The picture folder of a log-on run: "Image Path" when it holds files, else
// the default picture folder. Nothing is written back: at log-on a removable
// disk or network share may simply not be mounted yet.
QString LogonImageFolder(const SettingsTable& settings, const QString& appFolder);

// Name -> folder & name for every picture file directly in the folder.
QMap<QString, QString> ScanImagePaths(const QString& folder);

} // namespace MediaScan
