/*
 * Writes the reason to standard error, then shows a warning box over the window that deletes
 * itself when closed and leaves the window usable.
 */
#include "mainwindow/save_failure_notice.h"

#include "core/app_texts.h"

#include <QMessageBox>
#include <cstdio>

void ShowSaveFailure(QWidget* window, const QString& reason)
{
    std::fprintf(stderr, "Backdropcycle: %s\n", qUtf8Printable(reason));
    auto* box = new QMessageBox(QMessageBox::Warning, AppTexts::Title, reason, QMessageBox::Ok, window);
    box->setAccessibleName(QStringLiteral("Settings not saved"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
