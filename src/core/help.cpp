#include "core/help.h"

#include "core/app_folder.h"
#include "core/app_texts.h"

#include <QDesktopServices>
#include <QUrl>

void OpenHelp()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(AppFolder::Path() + AppTexts::HelpFileName));
}
