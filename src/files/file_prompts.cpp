#include "files/file_prompts.h"

#include <QMessageBox>

void MessageBoxPrompts::Inform(const QString& title, const QString& text)
{
    QMessageBox::information(m_parent, title, text);
}

bool MessageBoxPrompts::AskYesNo(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxPrompts::Warn(const QString& title, const QString& text)
{
    QMessageBox::warning(m_parent, title, text);
}
