/*
 * Finds the user guide beside the executable and opens it; OpenHelp and HelpNotOpenedMessage each
 * check that the guide exists, so the message can tell a missing guide apart from one that no
 * program could show.
 */
#include "core/help.h"

#include "core/app_folder.h"
#include "core/app_texts.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

QString HelpFilePath()
{
    return AppFolder::Path() + AppTexts::HelpFileName;
}

bool OpenHelp(const UrlOpener& open)
{
    const QString path = HelpFilePath();
    if (!QFileInfo(path).isFile())
        return false;
    const QUrl url = QUrl::fromLocalFile(path);
    // An empty opener falls back to the desktop's own handler.
    return open ? open(url) : QDesktopServices::openUrl(url);
}

QString HelpNotOpenedMessage()
{
    const QString path = HelpFilePath();
    if (!QFileInfo(path).isFile())
        return QStringLiteral("The user guide was not found. It belongs here:\n%1").arg(path);
    return QStringLiteral("The user guide could not be opened: no program to show it was found (the "
                          "xdg-utils package and a web browser provide one).\n\nThe guide is here:\n%1")
        .arg(path);
}
