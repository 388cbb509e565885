// The message boxes of the file operations, behind an interface so that a
// test answers them instead of a person.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class QProgressDialog;
class QWidget;

class FilePrompts {
public:
    virtual ~FilePrompts() = default;
    // A note with the information icon and an OK button.
    virtual void Inform(const QString& title, const QString& text) = 0;
    // A question with Yes and No and no icon, No the default; true for Yes.
    virtual bool AskYesNo(const QString& title, const QString& text) = 0;
    // Something the user asked for did not happen: warning icon, OK.
    virtual void Warn(const QString& title, const QString& text) = 0;
    // Copies under way: done of total bytes. cancel stops them.
    virtual void Progress(const QString& text, qint64 done, qint64 total, std::function<void()> cancel) = 0;
    // The copies have ended.
    virtual void ProgressEnded() = 0;
};

// Modal message boxes over a window; the progress of copies in a window of
// its own that leaves the main window usable.
class MessageBoxPrompts : public FilePrompts {
public:
    explicit MessageBoxPrompts(QWidget* parent);
    ~MessageBoxPrompts() override;
    void Inform(const QString& title, const QString& text) override;
    bool AskYesNo(const QString& title, const QString& text) override;
    void Warn(const QString& title, const QString& text) override;
    void Progress(const QString& text, qint64 done, qint64 total, std::function<void()> cancel) override;
    void ProgressEnded() override;

private:
    QWidget* m_parent;
    QPointer<QProgressDialog> m_progress;
    std::function<void()> m_cancel;
};
