#include "app_folder.h"

#include "app_texts.h"
#include "settings_file.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace AppFolder {

namespace {
QString WithSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
} // namespace

QString ExecutablePath()
{
    // /proc/self/exe names the real file even when started through a link.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe.isEmpty() ? QCoreApplication::applicationFilePath() : exe;
}

QString Path()
{
    return WithSlash(QFileInfo(ExecutablePath()).absolutePath());
}

QString SettingsFilePath()
{
    return Path() + MakeIniFileName(AppTexts::Title);
}

} // namespace AppFolder
