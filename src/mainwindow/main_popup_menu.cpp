/*
 * Builds the list's context menu: a "Show" submenu for the three modes, a "Show Selection"
 * submenu, a "Selection" submenu with "Save Selection" beside it, then a separator and the two
 * folder items. The items are kept as members for the list controller to connect. The three helper
 * methods act only on the two folder items, matching callers' text against their captions as a
 * substring.
 */
#include "mainwindow/main_popup_menu.h"

#include "mainwindow/main_texts.h"

MainPopupMenu::MainPopupMenu(QWidget* parent)
    : QMenu(ListMenuTexts::Menu, parent)
{
    setObjectName(QStringLiteral("MainPopupMenu"));
    m_show = addMenu(ListMenuTexts::Show);
    ShowImages = m_show->addAction(ListMenuTexts::ShowImages);
    ShowPatterns = m_show->addAction(ListMenuTexts::ShowPatterns);
    ShowMusic = m_show->addAction(ListMenuTexts::ShowMusic);

    m_showSelection = addMenu(ListMenuTexts::ShowSelection);
    ShowSelectionAll = m_showSelection->addAction(ListMenuTexts::ShowSelectionAll);
    ShowSelectionNone = m_showSelection->addAction(ListMenuTexts::ShowSelectionNone);

    addSeparator();
    m_selection = addMenu(ListMenuTexts::Selection);
    SelectAll = m_selection->addAction(ListMenuTexts::SelectAll);
    SelectNone = m_selection->addAction(ListMenuTexts::SelectNone);
    // Added to the top menu, not to the "Selection" submenu.
    SaveSelection = addAction(ListMenuTexts::SaveSelection);

    // Kept so it can be hidden together with the folder items.
    sp2 = addSeparator();
    PopupMenuItem[0] = addAction(ListMenuTexts::Add);
    PopupMenuItem[1] = addAction(ListMenuTexts::Delete);
}

void MainPopupMenu::ShowFolderItems(bool visible)
{
    sp2->setVisible(visible);
    for (QAction* item : PopupMenuItem)
        item->setVisible(visible);
}

void MainPopupMenu::CheckPopupMenuItem(const QString& item)
{
    for (QAction* action : PopupMenuItem) {
        // The match is a case-sensitive substring: "Add" ticks "Add" and unticks "Delete", and ""
        // unticks both.
        const bool checked = !item.isEmpty() && action->text().contains(item);
        // An item made checkable stays checkable after it is unticked.
        action->setCheckable(checked || action->isCheckable());
        action->setChecked(checked);
    }
}

void MainPopupMenu::EnablePopupMenuItem(const QString& item, bool enabled)
{
    // Unlike CheckPopupMenuItem, an empty text changes nothing.
    if (item.isEmpty())
        return;
    for (QAction* action : PopupMenuItem) {
        if (action->text().contains(item)) {
            action->setEnabled(enabled);
            // Stops at the first matching item, so at most one item changes.
            return;
        }
    }
}
