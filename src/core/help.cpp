#include "help.h"

#include "app_folder.h"
#include "app_texts.h"

#include <QDesktopServices>
#include <QUrl>

void OpenHelp()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(AppFolder::Path() + AppTexts::HelpFileName));
}
