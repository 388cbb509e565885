// MainPopupMenu: the list's context menu. Its items are members so the
// window (and tests) reach each one by name.
#pragma once

#include <QMenu>
#include <array>

class MainPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit MainPopupMenu(QWidget* parent = nullptr);

    QAction* ShowImages = nullptr;
    QAction* ShowPatterns = nullptr;
    QAction* ShowMusic = nullptr;
    QAction* ShowSelectionAll = nullptr;
    QAction* ShowSelectionNone = nullptr;
    QAction* SelectAll = nullptr;
    QAction* SelectNone = nullptr;
    QAction* SaveSelection = nullptr;
    QAction* sp2 = nullptr;
    // PopupMenuItem(1) "Add" and PopupMenuItem(2) "Delete", at indexes 0 and 1.
    std::array<QAction*, 2> PopupMenuItem {};

    QMenu* ShowMenu() const { return m_show; }
    QMenu* ShowSelectionMenu() const { return m_showSelection; }
    QMenu* SelectionMenu() const { return m_selection; }

    // The folder items (separator, "Add", "Delete") make sense only for a
    // folder's list, not for the pattern catalogue.
    void ShowFolderItems(bool visible);

    // Ticks every folder item whose caption holds item (none for "").
    void CheckPopupMenuItem(const QString& item);
    // Enables or disables the first folder item whose caption holds item.
    void EnablePopupMenuItem(const QString& item, bool enabled);

private:
    QMenu* m_show = nullptr;
    QMenu* m_showSelection = nullptr;
    QMenu* m_selection = nullptr;
};
