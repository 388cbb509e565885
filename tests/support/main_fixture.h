// A main window over a private application folder, settings file and
// per-user store.
#pragma once

#include "core/app_settings.h"
#include "core/registry.h"
#include "platform/store/registry_file_store.h"

#include <QDir>
#include <QTemporaryDir>

struct MainFixture {
    QTemporaryDir dir;
    QString appFolder = MakeFolder(dir.path() + "/app/");
    AppSettings settings { appFolder + "Backdropcycle.ini" };
    RegistryFileStore store { dir.path() + "/registry.reg" };
    Registry registry { store };

    static QString MakeFolder(const QString& folder)
    {
        QDir().mkpath(folder);
        return folder;
    }
};
