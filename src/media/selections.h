// Selections: the ticked rows of the list, stored per folder (or as
// "Selected Patterns") in the settings file, and the menu commands that set,
// save and filter them.
#pragma once

class AppSettings;
class MediaLibrary;

class Selections {
public:
    Selections(AppSettings& settings, MediaLibrary& library);

    // The ticked rows become the current folder's selection (Images, Music)
    // or "Selected Patterns"; the settings file is written in every mode.
    void RecordSelection();
    // Ticks or unticks every row while the list ignores clicks.
    void MarkAll(bool checked);
    // Writes the settings file: the selections as last recorded.
    void StoreSelections();

    void SelectAll_Click();
    void SelectNone_Click();
    void SaveSelection_Click();
    // Every row of the library, the selected ones ticked.
    void ShowSelectionAll_Click();
    // Only the selected rows.
    void ShowSelectionNone_Click();

private:
    AppSettings& m_settings;
    MediaLibrary& m_library;
};
