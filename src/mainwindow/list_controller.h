// The list side of the main window: the list's three modes and the folder
// controls that go with them, the folder browser it opens, the files copied
// in, dropped and deleted, and what a press on a row previews or plays.
#pragma once

#include "browser/folder_browser_owner.h"

#include <QString>
#include <functional>
#include <memory>

class BackgroundMusic;
class EventLoopTurns;
class FileOperations;
class FilePrompts;
class ListWalk;
class frmFolder;
class MediaLibrary;
class ShowTimer;
class Selections;
class SlideshowController;
struct MainControls;

class ListController : public FolderBrowserOwner {
public:
    // updateButtons refreshes the buttons after a press on the list; the
    // file operations keep the window answering through turns.
    ListController(MainControls& controls, MediaLibrary& library, Selections& selections,
        BackgroundMusic& music, SlideshowController& slideshow, ShowTimer& timer,
        std::function<void()> updateButtons, EventLoopTurns& turns);
    ~ListController();

    // The list menu's "Show" items.
    void ShowImages_Click();
    void ShowPatterns_Click();
    void ShowMusic_Click();
    // Shows or hides the folder label, its caption and the list menu's
    // folder items.
    void ShowFolderControls(bool visible);

    // The folder browser at the current folder, to pick a folder or files
    // to copy in; made on first use and kept. The choice comes back through
    // RefreshFolder or AddFile.
    void GetFile(bool folderOnly);
    void RefreshFolder(const QString& folder) override;
    void AddFile(const QString& sourceFolder, const QString& fileName) override;

    // A mouse button went down on a row (or below the rows, row -1).
    void lstImages_MouseDown(Qt::MouseButton button, int row);
    // Plays the music file of the current row.
    void PlaySelectedMusic();
    // Ctrl+A on the scroll bar: every row in turn, a short step apart.
    void StepThroughList();
    // Ends a running walk (the window is going).
    void StopWalk();
    ListWalk& Walk() { return *m_walk; }

    FileOperations& FileOps() { return *m_fileOps; }
    frmFolder* FolderBrowser() const { return m_folderBrowser; }

private:
    void ConnectList();
    void ShowFolderMode(const QString& reloadCaption);

    MainControls& m_controls;
    MediaLibrary& m_library;
    Selections& m_selections;
    BackgroundMusic& m_music;
    SlideshowController& m_slideshow;
    ShowTimer& m_timer;
    std::function<void()> m_updateButtons;
    std::unique_ptr<FilePrompts> m_prompts;
    std::unique_ptr<FileOperations> m_fileOps;
    std::unique_ptr<ListWalk> m_walk;
    frmFolder* m_folderBrowser = nullptr;
};
