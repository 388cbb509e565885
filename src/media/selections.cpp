/*
 * Ties the library's check marks to the settings. RecordSelection turns the ticked names into a
 * comma list, stores it under the current folder's text or the patterns key, and then writes the
 * file. The menu handlers tick, untick, save or reload the list through it.
 */
#include "media/selections.h"

#include "core/app_settings.h"
#include "core/app_texts.h"
#include "media/list_mode.h"
#include "media/media_library.h"
#include "media/selection_list.h"

Selections::Selections(AppSettings& settings, MediaLibrary& library)
    : m_settings(settings)
    , m_library(library)
{
}

void Selections::RecordSelection()
{
    const QString list = SelectionList::Make(m_library.CheckedNames());
    const ListMode mode = m_library.Mode();
    // The key is the folder text itself, so each folder keeps its own list; any other mode stores
    // nothing, but the file is still written.
    if (ShowsFolder(mode))
        m_settings.Table().SetSettingValue(m_library.CurrentFolder(), list.trimmed());
    else if (mode == ListMode::Patterns)
        m_settings.Table().SetSettingValue(SettingNames::SelectedPatterns, list.trimmed());
    StoreSelections();
}

void Selections::MarkAll(bool checked)
{
    const ListMode mode = m_library.Mode();
    m_library.SetMode(ListMode::None);
    m_library.SetAllChecked(checked);
    m_library.SetMode(mode);
}

void Selections::StoreSelections()
{
    m_settings.SaveProperties();
}

void Selections::SelectAll_Click()
{
    MarkAll(true);
    RecordSelection();
}

void Selections::SelectNone_Click()
{
    MarkAll(false);
    RecordSelection();
}

void Selections::SaveSelection_Click()
{
    StoreSelections();
}

void Selections::ShowSelectionAll_Click()
{
    m_library.ReloadList(false);
}

void Selections::ShowSelectionNone_Click()
{
    m_library.ReloadList(true);
}
