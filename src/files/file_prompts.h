// The message boxes of the file operations, behind an interface so that a
// test answers them instead of a person.
#pragma once

#include <QString>

class QWidget;

class FilePrompts {
public:
    virtual ~FilePrompts() = default;
    // A note with the information icon and an OK button.
    virtual void Inform(const QString& title, const QString& text) = 0;
    // A question with Yes and No and no icon; true for Yes.
    virtual bool AskYesNo(const QString& title, const QString& text) = 0;
    // Something the user asked for did not happen: warning icon, OK.
    virtual void Warn(const QString& title, const QString& text) = 0;
};

// Modal message boxes over a window.
class MessageBoxPrompts : public FilePrompts {
public:
    explicit MessageBoxPrompts(QWidget* parent)
        : m_parent(parent)
    {
    }
    void Inform(const QString& title, const QString& text) override;
    bool AskYesNo(const QString& title, const QString& text) override;
    void Warn(const QString& title, const QString& text) override;

private:
    QWidget* m_parent;
};
