// The window that opens the folder browser and hears the user's choice.
#pragma once

#include <QString>

class FolderBrowserOwner {
public:
    // The user confirmed a folder.
    virtual void RefreshFolder(const QString& folder) = 0;
    // The user confirmed files: one call per file, top to bottom.
    virtual void AddFile(const QString& sourceFolder, const QString& fileName) = 0;

protected:
    ~FolderBrowserOwner() = default;
};
