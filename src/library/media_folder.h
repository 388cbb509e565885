// The picture folder that start-up works on and the map from picture names
// to their full paths.
#pragma once

#include <QMap>
#include <QString>

class AppSettings;

namespace MediaFolder {

// True when folder ends in "/" and holds at least one ordinary file; a
// missing folder, one without files or a text without the final "/" fail.
bool HoldsFiles(const QString& folder);

// The folder of the picture list: "Image Path" when it holds files, else the
// current folder (the default picture folder when none is shown yet), which
// is then stored as "Image Path" and the settings file rewritten.
QString LoadImageFolder(AppSettings& settings, const QString& appFolder, const QString& shownFolder = {});

// Name -> folder & name for every picture file directly in the folder.
QMap<QString, QString> ScanImagePaths(const QString& folder);

} // namespace MediaFolder
