/*
 * Holds the main list's rows, each a name with a check, along with the current row, the scroll
 * range and, for pictures, a map from name to full path. Folder loads replace the rows in one go,
 * sorted by ListOrder. Single inserts and removals keep that order and keep the current row in
 * step. Changes are reported to an optional listener: the folder, a reset, an insert, a removal, a
 * check, the current row or the scroll range. Each mode's folder is stored in AppSettings and
 * saved when it changes.
 */
#include "media/media_library.h"

#include "core/app_settings.h"
#include "core/app_texts.h"
#include "core/cache_paths.h"
#include "core/media_files.h"
#include "media/list_order.h"
#include "media/media_scan.h"
#include "media/media_texts.h"
#include "media/selection_list.h"

#include <QFileInfo>
#include <algorithm>

MediaLibrary::MediaLibrary(AppSettings& settings, QString appFolder)
    : m_settings(settings)
    , m_appFolder(std::move(appFolder))
    , m_folderCaption(MediaTexts::CurrentFolderLabel)
{
}

void MediaLibrary::SetCurrentFolder(const QString& folder)
{
    m_folder = folder;
    if (m_listener)
        m_listener->FolderChanged();
}

QString MediaLibrary::GetCurrentFolder() const
{
    // An empty folder falls back to the default image folder. The result always ends in a slash,
    // e.g. "/pics" becomes "/pics/".
    QString folder = m_folder;
    if (folder.isEmpty())
        folder = CachePaths::GetDefaultImageFolder(m_appFolder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString MediaLibrary::GetDefaultMusicFolder() const
{
    const QString folder = m_appFolder + QStringLiteral("Music/");
    CachePaths::MakePath(folder);
    return folder;
}

void MediaLibrary::SaveCurrentFolder(const QString& path)
{
    // Only the image and music modes have a folder setting; other modes write nothing and save
    // nothing.
    if (m_mode == ListMode::Images)
        m_settings.Table().SetSettingValue(SettingNames::ImagePath, path);
    else if (m_mode == ListMode::Music)
        m_settings.Table().SetSettingValue(SettingNames::MusicPath, path);
    else
        return;
    m_settings.SaveProperties();
}

QString MediaLibrary::LoadCurrentFolder()
{
    if (!ShowsFolder(m_mode))
        return {};
    const bool images = m_mode == ListMode::Images;
    QString folder
        = m_settings.Table().GetSettingValue(images ? SettingNames::ImagePath : SettingNames::MusicPath);
    // A stored folder that is empty, or that MediaScan::HoldsFiles rejects, is replaced by the
    // mode's default and written back, so the next load finds it directly.
    if (folder.isEmpty() || !MediaScan::HoldsFiles(folder)) {
        folder = images ? GetCurrentFolder() : GetDefaultMusicFolder();
        SaveCurrentFolder(folder);
    }
    m_folderCaption = images ? MediaTexts::ImageFolderLabel : MediaTexts::MusicFolderLabel;
    SetCurrentFolder(folder);
    return folder;
}

QString MediaLibrary::SelectionOfCurrentFolder() const
{
    // The selection is stored under a setting named by the folder itself, not under a fixed name.
    return m_settings.Table().GetSettingValue(m_folder);
}

void MediaLibrary::LoadFolderList(const QString& folder, bool onlySelected, bool (*accepts)(const QString&),
    ListMode finishedMode, bool withPaths)
{
    // Rows are cleared and the mode set to None before anything can fail, so a missing or
    // non-directory folder leaves an empty list in mode None.
    ClearRows();
    m_mode = ListMode::None;
    if (withPaths)
        m_imagePaths.clear();
    const SelectionList::Lookup selection(SelectionOfCurrentFolder());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    std::vector<Row> rows;
    for (const QString& name : MediaScan::ListFiles(folder, accepts)) {
        // With onlySelected, names outside the folder's selection are skipped before they reach
        // the path map.
        const bool selected = selection.IsSelected(name);
        if (onlySelected && !selected)
            continue;
        if (withPaths) {
            // A name met twice ends the scan; what was read so far stays
            // listed, and the list stays in mode None.
            if (m_imagePaths.contains(name)) {
                SetRows(std::move(rows));
                return;
            }
            // The path is the folder text followed directly by the name, with no separator added.
            m_imagePaths.insert(name, folder + name);
        }
        rows.push_back({ name, selected });
    }
    SetRows(std::move(rows));
    // The mode is set only after a full scan; until then mode None makes clicks be ignored.
    m_mode = finishedMode;
}

void MediaLibrary::SetRows(std::vector<Row> rows)
{
    // Sorted once (a row-by-row sorted insertion would be quadratic in a
    // large folder); names equal but for case keep the folder's order.
    std::stable_sort(
        rows.begin(), rows.end(), [](const Row& a, const Row& b) { return ListOrder::Less(a.name, b.name); });
    // Replacing the rows drops the current row; the listener gets one reset rather than a notice
    // per row.
    m_rows = std::move(rows);
    m_currentRow = -1;
    if (m_listener)
        m_listener->RowsReset();
}

void MediaLibrary::LoadImageList(const QString& folder, bool onlySelected)
{
    LoadFolderList(folder, onlySelected, IsImageFile, ListMode::Images, true);
}

void MediaLibrary::LoadMusicList(const QString& folder, bool onlySelected)
{
    LoadFolderList(folder, onlySelected, IsMusicFile, ListMode::Music, false);
}

void MediaLibrary::FillPatternList(bool onlySelected)
{
    const QString selection = m_settings.Table().GetSettingValue(SettingNames::SelectedPatterns);
    // By number, from pattern 1 down to 41, whatever order the folders are
    // sorted in.
    m_rows.clear();
    for (int n = 1; n <= SelectionList::ListedPatterns; ++n) {
        const QString name = SelectionList::PatternName(n);
        const bool selected = SelectionList::IsSelected(selection, name);
        if (!onlySelected || selected)
            m_rows.push_back({ name, selected });
    }
    // Unlike the folder loads, this changes neither the mode nor the picture paths.
    m_currentRow = -1;
    if (m_listener)
        m_listener->RowsReset();
}

void MediaLibrary::ReloadList(bool onlySelected)
{
    // Reloads whatever the current mode shows; in mode None nothing happens.
    if (m_mode == ListMode::Images)
        LoadImageList(m_folder, onlySelected);
    else if (m_mode == ListMode::Patterns)
        FillPatternList(onlySelected);
    else if (m_mode == ListMode::Music)
        LoadMusicList(m_folder, onlySelected);
}

void MediaLibrary::RefreshFolder(const QString& folder)
{
    // The folder gets a trailing slash and is saved under the current mode's setting. The list is
    // then rebuilt from it with every file shown, and any mode but Music loads pictures.
    SetCurrentFolder(folder.endsWith(u'/') ? folder : folder + u'/');
    SaveCurrentFolder(m_folder);
    ClearRows();
    m_imagePaths.clear();
    if (m_mode == ListMode::Music)
        LoadMusicList(m_folder, false);
    else
        LoadImageList(m_folder, false);
    ResetScrollRange();
    CachePaths::MakeImagePath(m_appFolder, m_folder);
}

QString MediaLibrary::RowName(int row) const
{
    // An out-of-range row gives an empty name.
    if (row < 0 || row >= RowCount())
        return {};
    return m_rows[static_cast<std::size_t>(row)].name;
}

bool MediaLibrary::IsChecked(int row) const
{
    return row >= 0 && row < RowCount() && m_rows[static_cast<std::size_t>(row)].checked;
}

void MediaLibrary::SetChecked(int row, bool checked)
{
    // Out-of-range rows and unchanged checks do nothing, so the listener hears only real changes;
    // SetAllChecked relies on this.
    if (row < 0 || row >= RowCount() || m_rows[static_cast<std::size_t>(row)].checked == checked)
        return;
    m_rows[static_cast<std::size_t>(row)].checked = checked;
    if (m_listener)
        m_listener->CheckChanged(row);
}

void MediaLibrary::SetAllChecked(bool checked)
{
    for (int row = 0; row < RowCount(); ++row)
        SetChecked(row, checked);
}

QStringList MediaLibrary::CheckedNames() const
{
    QStringList names;
    for (const Row& row : m_rows) {
        if (row.checked)
            names << row.name;
    }
    return names;
}

void MediaLibrary::ClearRows()
{
    // When the list is already empty with no current row, no reset is sent.
    if (m_rows.empty() && m_currentRow < 0)
        return;
    m_rows.clear();
    m_currentRow = -1;
    if (m_listener)
        m_listener->RowsReset();
}

int MediaLibrary::AfterEqualRows(const QString& name) const
{
    // upper_bound finds the first row sorting after name, which needs the rows sorted. E.g. rows
    // "a", "B", "b", "c" and name "b" give 3.
    const auto after = std::upper_bound(m_rows.begin(), m_rows.end(), name,
        [](const QString& text, const Row& row) { return ListOrder::Less(text, row.name); });
    return static_cast<int>(after - m_rows.begin());
}

int MediaLibrary::FindSorted(const QString& name) const
{
    // The rows equal to it but for case sit just before that place.
    for (int row = AfterEqualRows(name) - 1; row >= 0 && !ListOrder::Less(RowName(row), name); --row) {
        // Only an exact-case match counts; in the example above "b" is found at row 2, not at "B".
        if (RowName(row) == name)
            return row;
    }
    return -1;
}

int MediaLibrary::InsertSorted(const QString& name, bool checked)
{
    // Inserting after rows equal but for case keeps the order a stable sort would give; a current
    // row at or after the insertion point moves down by one.
    const int row = AfterEqualRows(name);
    m_rows.insert(m_rows.begin() + row, Row { name, checked });
    if (m_currentRow >= row)
        ++m_currentRow;
    if (m_listener)
        m_listener->RowInserted(row);
    return row;
}

void MediaLibrary::RemoveRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    // E.g. with three rows and row 2 current, removing row 2 makes row 1 current, and removing row
    // 0 also moves current from 2 to 1.
    m_rows.erase(m_rows.begin() + row);
    // As a list view does: the row after a removed current row becomes
    // current, or the one before when it was the last.
    if (m_currentRow > row || m_currentRow >= RowCount())
        --m_currentRow;
    if (m_listener)
        m_listener->RowRemoved(row);
}

void MediaLibrary::SetCurrentRow(int row)
{
    // Any out-of-range row means no current row; an unchanged row sends no notice.
    if (row < 0 || row >= RowCount())
        row = -1;
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    if (m_listener)
        m_listener->CurrentRowChanged();
}

void MediaLibrary::ResetScrollRange()
{
    // The maximum is the last row index, or 0 for an empty list.
    m_scrollMaximum = std::max(0, RowCount() - 1);
    if (m_listener)
        m_listener->ScrollRangeChanged();
}

void MediaLibrary::ScrollBarChanged(int value)
{
    // The scroll value moves the current row only while a row past the first is current; with row
    // 0 or none current the value is ignored.
    if (m_currentRow > 0)
        SetCurrentRow(std::clamp(value, 0, RowCount() - 1));
    // With no current row there is no row to tick.
    const int i = m_currentRow;
    if (i < 0)
        return;
    // The current row is ticked and its neighbours unticked. E.g. with row 2 current of five, rows
    // 3 and 1 are unchecked and row 2 is checked; for the last row only the one before it is
    // unchecked.
    if (i < RowCount() - 1) {
        SetChecked(i + 1, false);
        SetChecked(i, true);
    }
    if (i > 0) {
        SetChecked(i - 1, false);
        SetChecked(i, true);
    }
}

QString MediaLibrary::PicturePathOfRow(int row) const
{
    // Empty when the row is out of range or its name has no path in the map.
    return m_imagePaths.value(RowName(row));
}
