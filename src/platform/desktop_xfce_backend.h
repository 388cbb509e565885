// XFCE: xfdesktop keeps one background per screen, monitor and workspace in
// the xfconf channel xfce4-desktop; every one of them gets the picture.
#pragma once

#include "desktop_backend.h"

#include <QStringList>

class ProcessRunner;

class DesktopXfceBackend : public DesktopBackend {
public:
    explicit DesktopXfceBackend(ProcessRunner& runner)
        : m_runner(runner)
    {
    }
    QString Name() const override { return QStringLiteral("XFCE"); }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;

    // The last-image properties among the channel's property names.
    static QStringList ImageProperties(const QByteArray& propertyList);

private:
    ProcessRunner& m_runner;
};
