// The work behind the main window's buttons and option menu: installing or
// removing the screen saver, the wallpaper from the preview, emptying the
// bitmap cache, and the option items. The window only forwards presses.
#pragma once

#include "display/screen_saver.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class AppSettings;
class DesktopBackend;
class EventLoopTurns;
class Registry;
class ScreenSaverHost;

class MainCommands {
public:
    // Makes a desktop back end; called on the worker thread for each use.
    using DesktopFactory = std::function<std::unique_ptr<DesktopBackend>()>;

    // exePath: the executable that the screen saver and the log-on start run;
    // makeDesktop makes the desktop that wallpapers and the cache go to;
    // slow desktop work runs in the background through turns.
    MainCommands(AppSettings& settings, Registry& registry, QString appFolder, QString exePath,
        DesktopFactory makeDesktop, EventLoopTurns& turns);

    ScreenSaver& Saver() { return m_saver; }
    // The desktop's screen-saver program; null keeps only the record.
    void SetScreenSaverHost(ScreenSaverHost* host);
    // Another desktop from now on (tests).
    void SetDesktopFactory(DesktopFactory factory) { m_desktopFactory = std::move(factory); }

    // The screen-saver button's press: installs when install is true, else
    // removes. Returns the host's complaint, "" when it had none.
    QString ScreenSaverPressed(bool install);

    // Sets the picture as wallpaper through a rotation step, as every other
    // process of the user does (so steps of the tray or --next at the same
    // time never leave the screen and "CurrentImage" apart), and adds it to
    // the history. The window keeps painting meanwhile; false when nothing
    // was applied (or a wallpaper is still being set).
    bool SetToWallpaper(const QString& picturePath);
    // The store and history files that step writes; with no store file the
    // window's own store is used (tests).
    void SetRotationFiles(QString storeFilePath, QString historyFilePath);
    // Empties the folder's bitmap cache folder, the window painting meanwhile.
    void ClearCache(const QString& folder);

    // An item of the option menu's first group was chosen while the menu
    // carried menuCaption.
    void ButtonOption1_Click(const QString& menuCaption, const QString& screenSaverCaption,
        const QString& wallpaperCaption, const QString& itemCaption);
    // An item of the third group (rotation interval) was chosen.
    void ButtonOption3_Click(
        const QString& menuCaption, const QString& wallpaperCaption, const QString& itemCaption);

    // "Rotate Every" as stored, and a new value chosen in the option menu.
    // A value other than 0 also starts the tray, which does the rotating (a
    // tray already running stays the only one).
    std::uint32_t RotateEvery() const;
    void RotateEvery_Click(std::uint32_t seconds);
    // "Picture Per Monitor" as stored, and the menu item's new check state.
    bool PicturePerMonitor() const;
    void PicturePerMonitor_Click(bool on);
    // "Random Order" as stored, and the menu item's new check state.
    bool RandomOrder() const;
    void RandomOrder_Click(bool on);
    // Starts "Backdropcycle --tray" unless set otherwise (tests).
    void SetTrayLauncher(std::function<void()> launcher) { m_trayLauncher = std::move(launcher); }

    // A setting's current value read as a number and rounded half to even
    // into the 16-bit range; 0 when it is not a number.
    static std::int16_t RoundedNumber(const QString& value);

    bool Busy() const;

private:
    AppSettings& m_settings;
    Registry& m_registry;
    QString m_appFolder;
    QString m_storeFilePath;
    QString m_historyFilePath;
    ScreenSaver m_saver;
    DesktopFactory m_desktopFactory;
    std::function<void()> m_trayLauncher;
    EventLoopTurns& m_turns;
};
