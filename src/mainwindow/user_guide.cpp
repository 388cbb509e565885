/*
 * Tries to open the guide through open. Only if that fails does it show an information box, with
 * selectable text, that is window-modal through open() and deleted when closed.
 */
#include "mainwindow/user_guide.h"

#include "core/app_texts.h"

#include <QMessageBox>

void ShowUserGuide(QWidget* parent, const UrlOpener& open)
{
    if (OpenHelp(open))
        return;
    auto* box = new QMessageBox(
        QMessageBox::Information, AppTexts::Title, HelpNotOpenedMessage(), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("HelpNotOpened"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The path can be selected and copied.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->open();
}
