#include "media/media_library.h"

#include "core/app_settings.h"
#include "core/app_texts.h"
#include "core/cache_paths.h"
#include "core/media_files.h"
#include "media/list_modes.h"
#include "media/media_scan.h"
#include "media/media_texts.h"
#include "media/selection_list.h"

#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>

MediaLibrary::MediaLibrary(AppSettings& settings, QString appFolder, MediaListWidget& list, QLabel& lblPath,
    QLabel& pathLabel, QScrollBar& scrollBar)
    : m_settings(settings)
    , m_appFolder(std::move(appFolder))
    , m_list(list)
    , m_lblPath(lblPath)
    , m_pathLabel(pathLabel)
    , m_scrollBar(scrollBar)
{
    QObject::connect(&m_scrollBar, &QScrollBar::valueChanged, &m_scrollBar, [this] { ScrollBarChanged(); });
}

QString MediaLibrary::CurrentFolder() const
{
    return m_lblPath.text();
}

QString MediaLibrary::GetCurrentFolder() const
{
    QString folder = CurrentFolder();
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
    if (m_mode == ListModes::Images)
        m_settings.Table().SetSettingValue(SettingNames::ImagePath, path);
    else if (m_mode == ListModes::Music)
        m_settings.Table().SetSettingValue(SettingNames::MusicPath, path);
    else
        return;
    m_settings.SaveProperties();
}

QString MediaLibrary::LoadCurrentFolder()
{
    const bool images = m_mode == ListModes::Images;
    if (!images && m_mode != ListModes::Music)
        return {};
    QString folder
        = m_settings.Table().GetSettingValue(images ? SettingNames::ImagePath : SettingNames::MusicPath);
    if (folder.isEmpty() || !MediaScan::HoldsFiles(folder)) {
        folder = images ? GetCurrentFolder() : GetDefaultMusicFolder();
        SaveCurrentFolder(folder);
    }
    m_lblPath.setText(folder);
    m_pathLabel.setText(images ? MediaTexts::ImageFolderLabel : MediaTexts::MusicFolderLabel);
    return folder;
}

QString MediaLibrary::SelectionOfCurrentFolder() const
{
    return m_settings.Table().GetSettingValue(CurrentFolder());
}

void MediaLibrary::LoadFolderList(const QString& folder, bool onlySelected, bool (*accepts)(const QString&),
    const QString& finishedMode, bool withPaths)
{
    m_list.clear();
    m_mode = ListModes::None;
    if (withPaths)
        m_imagePaths.clear();
    const SelectionList::Lookup selection(SelectionOfCurrentFolder());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    std::vector<MediaListWidget::Row> rows;
    for (const QString& name : MediaScan::ListFiles(folder, accepts)) {
        const bool selected = selection.IsSelected(name);
        if (onlySelected && !selected)
            continue;
        if (withPaths) {
            // A name met twice ends the scan; what was read so far stays
            // listed, and the list stays in mode "0".
            if (m_imagePaths.contains(name)) {
                m_list.SetRows(std::move(rows));
                return;
            }
            m_imagePaths.insert(name, folder + name);
        }
        rows.push_back({ name, selected });
    }
    m_list.SetRows(std::move(rows));
    m_mode = finishedMode;
}

void MediaLibrary::LoadImageList(const QString& folder, bool onlySelected)
{
    LoadFolderList(folder, onlySelected, IsImageFile, ListModes::Images, true);
}

void MediaLibrary::LoadMusicList(const QString& folder, bool onlySelected)
{
    LoadFolderList(folder, onlySelected, IsMusicFile, ListModes::Music, false);
}

void MediaLibrary::FillPatternList(bool onlySelected)
{
    m_list.clear();
    const QString selection = m_settings.Table().GetSettingValue(SettingNames::SelectedPatterns);
    // Inserted from the last to the first at the top, so the list reads from
    // pattern 1 down to 41 whatever order it sorts in otherwise.
    for (int n = SelectionList::ListedPatterns; n >= 1; --n) {
        const QString name = SelectionList::PatternName(n);
        const bool selected = SelectionList::IsSelected(selection, name);
        if (!onlySelected || selected)
            m_list.InsertAt(0, name, selected);
    }
}

void MediaLibrary::ReloadList(bool onlySelected)
{
    if (m_mode == ListModes::Images)
        LoadImageList(CurrentFolder(), onlySelected);
    else if (m_mode == ListModes::Patterns)
        FillPatternList(onlySelected);
    else if (m_mode == ListModes::Music)
        LoadMusicList(CurrentFolder(), onlySelected);
}

void MediaLibrary::RefreshFolder(const QString& folder)
{
    m_lblPath.setText(folder.endsWith(u'/') ? folder : folder + u'/');
    SaveCurrentFolder(CurrentFolder());
    m_list.clear();
    m_imagePaths.clear();
    if (m_mode == ListModes::Music)
        LoadMusicList(CurrentFolder(), false);
    else
        LoadImageList(CurrentFolder(), false);
    ResetScrollRange();
    CachePaths::MakeImagePath(m_appFolder, CurrentFolder());
}

void MediaLibrary::ResetScrollRange()
{
    m_scrollBar.setMinimum(0);
    m_scrollBar.setMaximum(std::max(0, m_list.count() - 1));
    m_scrollBar.setSingleStep(1);
}

void MediaLibrary::ScrollBarChanged()
{
    if (m_list.currentRow() > 0)
        m_list.setCurrentRow(std::min(m_scrollBar.value(), m_list.count() - 1));
    // With no current row there is no row to tick.
    const int i = m_list.currentRow();
    if (i < 0)
        return;
    if (i < m_list.count() - 1) {
        m_list.SetChecked(i + 1, false);
        m_list.SetChecked(i, true);
    }
    if (i > 0) {
        m_list.SetChecked(i - 1, false);
        m_list.SetChecked(i, true);
    }
}

QString MediaLibrary::PicturePathOfRow(int row) const
{
    return m_imagePaths.value(m_list.RowText(row));
}
