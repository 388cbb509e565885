/*
 * Shows the prompts with Qt message boxes and one progress dialog, which lives from the first
 * Progress call until ProgressEnded. Progress makes the dialog on its first call. Every call then
 * sets the label and value and replaces the cancel callback, which the dialog's Cancel button
 * calls. ProgressEnded drops the callback, hides the dialog and lets it be deleted later.
 */
#include "files/file_prompts.h"

#include <QMessageBox>
#include <QProgressDialog>

namespace {
// Short copies end before a progress window would only flash.
constexpr int ProgressAfterMs = 500;
constexpr int ProgressSteps = 1000;
} // namespace

MessageBoxPrompts::MessageBoxPrompts(QWidget* parent)
    : m_parent(parent)
{
}

MessageBoxPrompts::~MessageBoxPrompts()
{
    delete m_progress;
}

void MessageBoxPrompts::Inform(const QString& title, const QString& text)
{
    QMessageBox::information(m_parent, title, text);
}

bool MessageBoxPrompts::AskYesNo(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    // A hasty Enter keeps the files.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxPrompts::Warn(const QString& title, const QString& text)
{
    QMessageBox::warning(m_parent, title, text);
}

void MessageBoxPrompts::Progress(const QString& text, qint64 done, qint64 total, std::function<void()> cancel)
{
    m_cancel = std::move(cancel);
    if (!m_progress) {
        m_progress = new QProgressDialog(m_parent);
        m_progress->setWindowTitle(QStringLiteral("Add File"));
        m_progress->setAccessibleName(QStringLiteral("Copying files"));
        m_progress->setWindowModality(Qt::NonModal);
        m_progress->setMinimumDuration(ProgressAfterMs);
        m_progress->setRange(0, ProgressSteps);
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
        // The callback is looked up when the button is pressed, so the one from the latest
        // Progress call is used.
        QObject::connect(m_progress, &QProgressDialog::canceled, m_progress, [this] {
            if (m_cancel)
                m_cancel();
        });
        m_progress->setValue(0);
    }
    m_progress->setLabelText(text);
    // Bytes become steps of a thousand, held below the last step. For example, 250 of 1000 bytes
    // shows 250, all bytes show 999, and a total of 0 shows 0, so the bar never fills before
    // ProgressEnded.
    const qint64 step = total > 0 ? std::min<qint64>(done * ProgressSteps / total, ProgressSteps - 1) : 0;
    m_progress->setValue(static_cast<int>(step));
}

void MessageBoxPrompts::ProgressEnded()
{
    m_cancel = {};
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
        m_progress = nullptr;
    }
}
