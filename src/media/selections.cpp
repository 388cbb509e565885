#include "media/selections.h"

#include "core/app_settings.h"
#include "core/app_texts.h"
#include "media/list_modes.h"
#include "media/media_library.h"
#include "media/media_list_widget.h"
#include "media/selection_list.h"

Selections::Selections(AppSettings& settings, MediaLibrary& library, MediaListWidget& list)
    : m_settings(settings)
    , m_library(library)
    , m_list(list)
{
}

void Selections::RecordSelection()
{
    const QString list = SelectionList::Make(m_list.CheckedTexts());
    const QString& mode = m_library.ListMode();
    if (mode == ListModes::Images || mode == ListModes::Music)
        m_settings.Table().SetSettingValue(m_library.CurrentFolder(), list.trimmed());
    else if (mode == ListModes::Patterns)
        m_settings.Table().SetSettingValue(SettingNames::SelectedPatterns, list.trimmed());
    StoreSelections();
}

void Selections::MarkAll(bool checked)
{
    const QString mode = m_library.ListMode();
    m_library.SetListMode(ListModes::None);
    for (int i = 0; i < m_list.count(); ++i)
        m_list.SetChecked(i, checked);
    m_library.SetListMode(mode);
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
