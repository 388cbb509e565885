/*
 * Tests the main window's four operation buttons and the option menu a right press opens on them.
 * The tests drive a real window with mouse presses. They then check the settings file, the
 * registry store, the xscreensaver file and the pictures handed to the desktop. CommandWindow
 * builds each window from a fixture and optional settings bytes. It also swaps in a desktop
 * factory, so every applied picture lands in a shared list instead of reaching the session's
 * desktop. Separate tests cover the pure pieces: filling an option group from a comma list,
 * rounding numbers read from settings, and the screen-saver button state read from the store.
 * Tests that press buttons call Show first, so the window is initialized and exposed before any
 * event reaches it.
 */
#include "app/session_factories.h"
#include "core/registry.h"
#include "display/screen_saver.h"
#include "main_fixture.h"
#include "mainwindow/button_controller.h"
#include "mainwindow/button_options_menu.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_commands.h"
#include "mainwindow/main_popup_menu.h"
#include "media/media_list_widget.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/screensaver/xscreensaver_config.h"
#include "platform/screensaver/xscreensaver_host.h"
#include "platform/store/xdg_autostart.h"
#include "test_files.h"

#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Remembers every picture handed to the desktop.
class RecordingDesktop : public DesktopBackend {
public:
    // Holds a reference to the caller's list, so the list must outlive the desktop; in
    // CommandWindow it is the applied member of the same object.
    explicit RecordingDesktop(QStringList& applied)
        : m_applied(applied)
    {
    }
    QString Name() const override { return QStringLiteral("recording"); }
    // Records the path and reports success whatever the mode, so the window always goes on as if
    // the picture were applied and the test sees each path it asked for.
    bool SetWallpaper(const QString& imagePath, WallpaperMode) override
    {
        m_applied << imagePath;
        return true;
    }

private:
    QStringList& m_applied;
};

// Appends a star to checked captions and skips hidden items, so a group reads like {"60", "120*"};
// spare items left hidden after a shorter fill do not show up.
QStringList VisibleCaptions(const std::vector<QAction*>& items)
{
    QStringList captions;
    for (const QAction* item : items)
        if (item->isVisible())
            captions << item->text() + (item->isChecked() ? "*" : "");
    return captions;
}

// Reads one value under the Control Panel\Desktop key of the user store, which is where the
// screen-saver and wallpaper commands write.
QString DesktopValue(const Registry& registry, const QString& name)
{
    return registry.ReadUserRegistryString("Control Panel\\Desktop", name);
}

// Fields are declared fixture first, then applied, then window, so the fixture and list exist
// before the window and its desktop factory use them, and the window is destroyed before either of
// them.
struct CommandWindow {
    MainFixture f;
    QStringList applied;
    std::unique_ptr<frmMain> window;

    // Settings bytes, when given, are written and loaded before the window is built, so the window
    // sees them from construction on; the desktop factory captures this, tying recorded pictures
    // to this object's applied list.
    explicit CommandWindow(const QByteArray& settings = {})
    {
        if (!settings.isEmpty()) {
            TestFiles::WriteBytes(f.settings.FilePath(), settings);
            f.settings.Load();
        }
        window = std::make_unique<frmMain>(f.settings, f.registry, f.appFolder, SessionWindowFactories());
        window->Commands().SetDesktopFactory([this] { return std::make_unique<RecordingDesktop>(applied); });
    }
    void Show()
    {
        window->Initialize();
        window->ShowNormal(9000, 6000);
        // Waits until the window is exposed so later synthetic presses reach visible, laid-out
        // buttons.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Opens the option menu of a button as a right press does, and closes it
    // again; its items stay as the opening set them.
    void OpenOptionsOf(int button)
    {
        // cmdOperation is indexed with std::size_t, hence the cast; in these tests 1 is the
        // screen-saver button and 2 the wallpaper button, as their captions show.
        QTest::mousePress(window->Controls().cmdOperation[static_cast<std::size_t>(button)], Qt::RightButton);
        window->Controls().ButtonOptions->hide();
    }
};
} // namespace

// FillOptionGroup takes a comma list, the current value and the captions already in the group;
// Checked has one entry per slot, existing or new, and a caption matches the current value after
// trimming but with case kept.
TEST(OptionMenu, FillingAGroupTable)
{
    struct Case {
        const char* name;
        QString list, current;
        QStringList existing;
        QStringList captions;
        std::vector<bool> checked;
    };
    // In the second case three new captions overwrite the first three of five old slots: Checked
    // still covers all five, so the stale fifth slot, still holding Stretch, is checked along with
    // slot 2, while slot 4 (600) is not.
    const Case cases[] = {
        { "current checked, spaces ignored", "Center, Tile ,Stretch", " Tile", {},
            { "Center", " Tile ", "Stretch" }, { false, true, false } },
        { "shorter list over a longer one", "Center,Tile,Stretch", "Stretch",
            { "60", "120", "300", "600", "Stretch" }, { "Center", "Tile", "Stretch" },
            { false, false, true, false, true } },
        { "no comma offers nothing", "600", "600", { "old" }, {}, { false } },
        { "case counts", "tile,Tile", "Tile", {}, { "tile", "Tile" }, { false, true } },
        { "empty captions never checked", "a,,b", "", {}, { "a", "", "b" }, { false, false, false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OptionGroupFill fill = FillOptionGroup(c.list, c.current, c.existing);
        EXPECT_EQ(fill.Captions, c.captions);
        EXPECT_EQ(fill.Checked, c.checked);
    }
}

// The expected results match trimming, then rounding half to even (2.5 to 2, 3.5 to 4); text that
// is not a number and nan give 0, and 99999 is capped at 32767, the largest 16-bit signed value.
TEST(MainCommands, NumbersFromSettings)
{
    EXPECT_EQ(MainCommands::RoundedNumber("600"), 600);
    EXPECT_EQ(MainCommands::RoundedNumber(" 2.5 "), 2);
    EXPECT_EQ(MainCommands::RoundedNumber("3.5"), 4);
    EXPECT_EQ(MainCommands::RoundedNumber("ten"), 0);
    EXPECT_EQ(MainCommands::RoundedNumber("99999"), 32767);
    EXPECT_EQ(MainCommands::RoundedNumber("nan"), 0);
}

// The button counts the screen saver as installed only when the stored SCRNSAVE.EXE equals the
// application path exactly. A case change, a trailing space or an empty value all leave it
// offering Set. Tag is true exactly when the saver is not installed.
TEST(ScreenSaverRecord, ButtonFollowsTheStoreLetterForLetter)
{
    MainFixture f;
    ScreenSaver saver(f.registry, nullptr, "/opt/Back/Backdropcycle");
    // Nothing has been written to the store yet, so the caption offers to set the screen saver.
    EXPECT_EQ(saver.CurrentButtonState().Caption, "Set Scree&n Saver");
    struct Case {
        QString stored;
        bool installed;
    };
    const Case cases[] = {
        { "/opt/Back/Backdropcycle", true },
        { "/OPT/back/backdropcycle", false },
        { "/opt/Back/Backdropcycle ", false },
        { "", false },
    };
    for (const Case& c : cases) {
        f.registry.WriteRegistryString("Control Panel\\Desktop", "SCRNSAVE.EXE", c.stored);
        EXPECT_EQ(saver.CurrentButtonState().Tag, !c.installed) << c.stored.toStdString();
        EXPECT_EQ(saver.CurrentButtonState().Caption, c.installed ? "No Scree&n Saver" : "Set Scree&n Saver");
    }
}

TEST(MainCommands, ScreenSaverButtonInstallsAndRemoves)
{
    // The settings give a 600 second delay and lock on; the first value of each comma list is the
    // current one, the rest are the choices.
    CommandWindow w("Screen Saver Active Timer=600,60,300,600\r\nScreen Saver with Lock=1,0,1\r\n");
    const QString xscreensaver = w.f.dir.filePath(".xscreensaver");
    // The host points at a .xscreensaver file inside the fixture folder rather than the user's
    // home.
    XScreenSaverHost host(xscreensaver, w.f.store);
    w.window->Commands().SetScreenSaverHost(&host);
    w.Show();
    frmMain& window = *w.window;
    window.UpdateScreenSaverButtons();
    EXPECT_EQ(window.Controls().cmdOperation[1]->text(), "Set Scree&n Saver");
    EXPECT_TRUE(window.Buttons().ScreenSaverButtonTag());

    // The first press writes the path, the 600 second timeout and the lock to the store. It also
    // adds an entry at index 0 of the xscreensaver file, with 600 seconds written as 0:10:00.
    QTest::mousePress(window.Controls().cmdOperation[1], Qt::LeftButton);
    const QString exe = window.Commands().Saver().GetAppExePath();
    EXPECT_EQ(DesktopValue(w.f.registry, "SCRNSAVE.EXE"), exe);
    EXPECT_EQ(DesktopValue(w.f.registry, "ScreenSaveTimeOut"), "600");
    EXPECT_EQ(DesktopValue(w.f.registry, "ScreenSaveActive"), "1");
    EXPECT_EQ(DesktopValue(w.f.registry, "ScreenSaveWithLock"), "1");
    EXPECT_EQ(window.Controls().cmdOperation[1]->text(), "No Scree&n Saver");
    EXPECT_FALSE(window.Buttons().ScreenSaverButtonTag());
    const QByteArray installed = TestFiles::ReadBytes(xscreensaver);
    EXPECT_EQ(XScreenSaverConfig::EntryIndex(installed), 0);
    EXPECT_EQ(XScreenSaverConfig::ResourceValue(installed, "timeout"), "0:10:00");

    // The second press clears the path, zeroes the timeout and the lock, leaves ScreenSaveActive
    // at 1 and removes the xscreensaver entry, giving index -1.
    QTest::mousePress(window.Controls().cmdOperation[1], Qt::LeftButton);
    EXPECT_EQ(DesktopValue(w.f.registry, "SCRNSAVE.EXE"), "");
    EXPECT_EQ(DesktopValue(w.f.registry, "ScreenSaveTimeOut"), "0");
    EXPECT_EQ(DesktopValue(w.f.registry, "ScreenSaveActive"), "1");
    EXPECT_EQ(DesktopValue(w.f.registry, "ScreenSaveWithLock"), "0");
    EXPECT_EQ(window.Controls().cmdOperation[1]->text(), "Set Scree&n Saver");
    EXPECT_EQ(XScreenSaverConfig::EntryIndex(TestFiles::ReadBytes(xscreensaver)), -1);

    // A damaged, read-only or dangling xscreensaver file is left alone: the
    // user is told why, and neither the record nor the button claims the
    // screen saver that was not installed.
    const QByteArray damaged = "timeout: 0:10:00\nnot a setting\n";
    // Each maker leaves the file in one broken state: a line that is not a setting, a file only
    // its owner may read, or a symlink to a missing target.
    const std::pair<const char*, std::function<void()>> broken[] = {
        { "damaged", [&] { TestFiles::WriteBytes(xscreensaver, damaged); } },
        { "read-only",
            [&] {
                TestFiles::WriteBytes(xscreensaver, "timeout: 0:10:00\n");
                QFile::setPermissions(xscreensaver, QFileDevice::ReadOwner);
            } },
        { "dangling", [&] { QFile::link(w.f.dir.filePath("nowhere"), xscreensaver); } },
    };
    for (const auto& [what, make] : broken) {
        SCOPED_TRACE(what);
        // QFile::link fails when the name already exists, and the previous case left a file there,
        // so it is removed before each maker runs.
        QFile::remove(xscreensaver);
        make();
        // The press must leave these bytes unchanged.
        const QByteArray before = TestFiles::ReadBytes(xscreensaver);
        QTest::mousePress(window.Controls().cmdOperation[1], Qt::LeftButton);
        EXPECT_EQ(TestFiles::ReadBytes(xscreensaver), before);
        EXPECT_EQ(DesktopValue(w.f.registry, "SCRNSAVE.EXE"), "");
        EXPECT_EQ(window.Controls().cmdOperation[1]->text(), "Set Scree&n Saver");
        // Every message box is closed after being looked at, so a box from one case cannot count
        // as shown in the next.
        bool reported = false;
        for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
            reported = reported || box->isVisible();
            box->close();
        }
        EXPECT_TRUE(reported) << "the user is told why xscreensaver was not changed";
    }
}

namespace {
// The text of the one message box the window shows; "" when none.
QString ShownMessage(const frmMain& window, QMessageBox::Icon* icon)
{
    for (QMessageBox* box : window.findChildren<QMessageBox*>())
        if (box->isVisible()) {
            *icon = box->icon();
            return box->text();
        }
    return {};
}
} // namespace

// Each case stubs what the host finds and checks the message, its icon and whether the install
// went through. A missing host, or a settings file without xscreensaver, warns and installs
// nothing. An idle xscreensaver, or a Wayland session, only informs and still installs. Presence
// is built from up to three booleans in declaration order.
TEST(MainCommands, ScreenSaverButtonTellsWhatIsMissing)
{
    using Presence = XScreenSaverHost::Presence;
    const struct {
        const char* name;
        bool hasHost;
        Presence presence;
        bool installs;
        QMessageBox::Icon icon;
        const char* says;
    } cases[] = {
        { "no host at all", false, {}, false, QMessageBox::Warning, "Install xscreensaver" },
        { "a settings file but no xscreensaver", true, { false, false }, false, QMessageBox::Warning,
            "Install xscreensaver" },
        { "xscreensaver not running", true, { true, false }, true, QMessageBox::Information,
            "takes effect once it runs" },
        { "a Wayland session, xscreensaver not running", true, { true, false, true }, true,
            QMessageBox::Information, "xscreensaver cannot blank a Wayland session" },
        { "a Wayland session, xscreensaver running", true, { true, true, true }, true,
            QMessageBox::Information, "xscreensaver cannot blank a Wayland session" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommandWindow w;
        const QString xscreensaver = w.f.dir.filePath(".xscreensaver");
        const QByteArray before = "timeout: 0:13:00\nlock: True\n";
        TestFiles::WriteBytes(xscreensaver, before);
        // The lambda answers with the case's presence, so the host reports xscreensaver as found
        // or running without looking at the real system.
        XScreenSaverHost host(xscreensaver, w.f.store, [&c] { return c.presence; });
        // Skipping SetScreenSaverHost leaves the window with no host at all, the first case.
        if (c.hasHost)
            w.window->Commands().SetScreenSaverHost(&host);
        w.Show();
        frmMain& window = *w.window;
        window.UpdateScreenSaverButtons();

        QTest::mousePress(window.Controls().cmdOperation[1], Qt::LeftButton);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // ShownMessage is called a second time only to print the text when the check fails.
        EXPECT_TRUE(ShownMessage(window, &icon).contains(c.says))
            << ShownMessage(window, &icon).toStdString();
        EXPECT_EQ(icon, c.icon);
        const QString exe = window.Commands().Saver().GetAppExePath();
        EXPECT_EQ(DesktopValue(w.f.registry, "SCRNSAVE.EXE"), c.installs ? exe : "");
        EXPECT_EQ(
            window.Controls().cmdOperation[1]->text(), c.installs ? "No Scree&n Saver" : "Set Scree&n Saver");
        EXPECT_EQ(XScreenSaverConfig::EntryIndex(TestFiles::ReadBytes(xscreensaver)), c.installs ? 0 : -1);
    }
}

TEST(MainCommands, OptionMenuFromBothButtonsAndItsItems)
{
    // Both buttons share one ButtonOptionsMenu whose groups are refilled on every right press. The
    // three settings lists each start with their current value.
    CommandWindow w("Wallpaper Style=Tile,Center,Tile,Stretch\r\n"
                    "Rotate Wallpaper Timer=0,0,5,10,abc\r\n"
                    "Screen Saver Active Timer=120,60,120,180,240,300,360,420,480,540,600\r\n");
    // The window is rebuilt on a registry backed by an XdgAutostart file, so log-on start changes
    // show in the .desktop file as well as in the Run value.
    XdgAutostart autostart(w.f.dir.filePath("autostart/Backdropcycle.desktop"), "/opt/b/Backdropcycle");
    Registry registry(w.f.store, &autostart);
    w.window = std::make_unique<frmMain>(w.f.settings, registry, w.f.appFolder, SessionWindowFactories());
    w.Show();
    frmMain& window = *w.window;
    ButtonOptionsMenu* menu = window.Controls().ButtonOptions;

    // The screen-saver button: one group, the delays.
    QTest::mousePress(window.Controls().cmdOperation[1], Qt::RightButton);
    ASSERT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_EQ(menu->title(), "Set Scree&n Saver");
    EXPECT_EQ(menu->OptionCaption1->title(), "Screen Saver Active Timer");
    // The list 120,60,...,600 offers the ten values after the first, with 120 checked as the
    // current one.
    EXPECT_EQ(VisibleCaptions(menu->ButtonOption1),
        QStringList({ "60", "120*", "180", "240", "300", "360", "420", "480", "540", "600" }));
    EXPECT_FALSE(menu->OptionCaption2->menuAction()->isVisible());
    EXPECT_FALSE(menu->OptionCaption3->menuAction()->isVisible());
    // Item 3 is 240; triggering it rewrites only the first value of the stored list.
    menu->ButtonOption1[3]->trigger();
    EXPECT_TRUE(TestFiles::ReadBytes(w.f.settings.FilePath())
                    .contains("Screen Saver Active Timer=240,60,120,180,240,300,360,420,480,540,600\r\n"));

    // The wallpaper button (enabled once a picture is previewed): style and
    // interval, three style items where ten delays were.
    window.Controls().Ps.SetTag("/p/a.jpg");
    window.UpdateScreenSaverButtons();
    QTest::mousePress(window.Controls().cmdOperation[2], Qt::RightButton);
    ASSERT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_EQ(menu->title(), "&Set to Wallpaper");
    EXPECT_EQ(menu->OptionCaption1->title(), "Wallpaper Style");
    // Three style captions now fill slots that held ten delays; the other seven stay hidden, so
    // only three are visible.
    EXPECT_EQ(VisibleCaptions(menu->ButtonOption1), QStringList({ "Center", "Tile*", "Stretch" }));
    // The interval group goes to ButtonOption3 while group 2 stays hidden; abc is offered even
    // though it is not a number.
    EXPECT_EQ(VisibleCaptions(menu->ButtonOption3), QStringList({ "0*", "5", "10", "abc" }));
    EXPECT_TRUE(menu->OptionCaption3->menuAction()->isVisible());
    EXPECT_FALSE(menu->OptionCaption2->menuAction()->isVisible());

    menu->ButtonOption1[2]->trigger();
    // Item 2, Stretch, becomes the first value, and the choices behind it are kept.
    EXPECT_EQ(w.f.settings.Table().GetSettingValue("Wallpaper Style"), "Stretch,Center,Tile,Stretch");

    const QString autostartFile = w.f.dir.filePath("autostart/Backdropcycle.desktop");
    const QString run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    // Choosing 5 turns the log-on start on: the Run value is the application path plus noshow, and
    // the autostart file is no longer hidden.
    menu->ButtonOption3[1]->trigger();
    EXPECT_EQ(registry.ReadUserRegistryString(run, "Backdropcycle"),
        window.Commands().Saver().GetAppExePath() + " noshow");
    EXPECT_TRUE(TestFiles::ReadBytes(autostartFile).contains("Hidden=false"));
    EXPECT_TRUE(
        TestFiles::ReadBytes(w.f.settings.FilePath()).contains("Rotate Wallpaper Timer=5,0,5,10,abc\r\n"));

    // Choosing 0 deletes the Run value and hides the autostart entry.
    menu->ButtonOption3[0]->trigger();
    EXPECT_EQ(registry.ReadUserRegistryString(run, "Backdropcycle"), "");
    EXPECT_TRUE(TestFiles::ReadBytes(autostartFile).contains("Hidden=true"));

    // A caption that is not a number switches the log-on start off and is
    // stored; nothing else happens.
    menu->ButtonOption3[1]->trigger();
    // With the log-on start back on, choosing abc turns it off again and stores abc as the current
    // option value.
    menu->ButtonOption3[3]->trigger();
    EXPECT_EQ(registry.ReadUserRegistryString(run, "Backdropcycle"), "");
    EXPECT_EQ(w.f.settings.Table().GetOptionValue("Rotate Wallpaper Timer"), "abc");
}

TEST(MainCommands, RotateEveryFromTheWallpaperMenuStartsTheTray)
{
    CommandWindow w("Rotate Wallpaper Timer=0,0,5,10\r\n");
    XdgAutostart autostart(w.f.dir.filePath("autostart/Backdropcycle.desktop"), "/opt/b/Backdropcycle");
    Registry registry(w.f.store, &autostart);
    w.window = std::make_unique<frmMain>(w.f.settings, registry, w.f.appFolder, SessionWindowFactories());
    int traysStarted = 0;
    // The launcher only counts, so no tray process is started.
    w.window->Commands().SetTrayLauncher([&traysStarted] { ++traysStarted; });
    w.Show();
    frmMain& window = *w.window;
    ButtonOptionsMenu* menu = window.Controls().ButtonOptions;

    // Only the wallpaper button's menu offers it, with the stored value checked.
    w.OpenOptionsOf(1);
    // The screen-saver button's menu hides the Rotate Every submenu.
    EXPECT_FALSE(menu->RotateEvery->menuAction()->isVisible());
    window.Controls().Ps.SetTag("/p/a.jpg");
    window.UpdateScreenSaverButtons();
    w.OpenOptionsOf(2);
    EXPECT_TRUE(menu->RotateEvery->menuAction()->isVisible());
    EXPECT_EQ(menu->RotateEvery->title(), "Rotate Every");
    // Nothing is stored yet, so Off is the checked item.
    EXPECT_EQ(VisibleCaptions(menu->RotateEveryItems),
        QStringList(
            { "Off*", "1 minute", "5 minutes", "15 minutes", "30 minutes", "1 hour", "3 hours", "1 day" }));

    // The log-on start is on (a slideshow pause above 0): choosing an
    // interval stores it, starts the tray and makes the log-on entry start it.
    menu->ButtonOption3[1]->trigger();
    const QString autostartFile = w.f.dir.filePath("autostart/Backdropcycle.desktop");
    EXPECT_TRUE(TestFiles::ReadBytes(autostartFile).contains("\" noshow\n"));
    // Item 3, 15 minutes, is stored as 900 seconds. With the log-on start on, it also launches the
    // tray once and switches the entry's command from noshow to --tray.
    menu->RotateEveryItems.at(3)->trigger();
    EXPECT_EQ(registry.GetRotateEvery(), 900u);
    EXPECT_EQ(traysStarted, 1);
    EXPECT_TRUE(TestFiles::ReadBytes(autostartFile).contains("\" --tray\n"));
    w.OpenOptionsOf(2);
    EXPECT_EQ(VisibleCaptions(menu->RotateEveryItems).at(3), "15 minutes*");

    // Off: stored, no tray started, the log-on entry back to the bare step.
    menu->RotateEveryItems.at(0)->trigger();
    EXPECT_EQ(registry.GetRotateEvery(), 0u);
    EXPECT_EQ(traysStarted, 1);
    EXPECT_TRUE(TestFiles::ReadBytes(autostartFile).contains("\" noshow\n"));
}

TEST(MainCommands, OnePicturePerMonitorIsACheckItemOfTheWallpaperMenu)
{
    CommandWindow w("Rotate Wallpaper Timer=0,0,5,10\r\n");
    Registry registry(w.f.store);
    w.window = std::make_unique<frmMain>(w.f.settings, registry, w.f.appFolder, SessionWindowFactories());
    w.Show();
    frmMain& window = *w.window;
    ButtonOptionsMenu* menu = window.Controls().ButtonOptions;

    w.OpenOptionsOf(1);
    // The item is hidden in the screen-saver button's menu and shown only in the wallpaper
    // button's menu.
    EXPECT_FALSE(menu->PicturePerMonitor->isVisible()) << "not in the screen saver's menu";
    window.Controls().Ps.SetTag("/p/a.jpg");
    window.UpdateScreenSaverButtons();
    w.OpenOptionsOf(2);
    ASSERT_TRUE(menu->PicturePerMonitor->isVisible());
    EXPECT_EQ(menu->PicturePerMonitor->text(), "One Picture Per Monitor");
    EXPECT_TRUE(menu->PicturePerMonitor->isCheckable());
    EXPECT_FALSE(menu->PicturePerMonitor->isChecked());

    // Each trigger writes the flipped value to the registry.
    menu->PicturePerMonitor->trigger();
    EXPECT_TRUE(registry.GetPicturePerMonitor());
    // Another process may have switched it back meanwhile: the menu shows the stored value.
    registry.SetPicturePerMonitor(false);
    w.OpenOptionsOf(2);
    // Opening the menu reads the store, so the check follows a value changed outside the menu, and
    // the next trigger flips from what is shown.
    EXPECT_FALSE(menu->PicturePerMonitor->isChecked());
    menu->PicturePerMonitor->trigger();
    w.OpenOptionsOf(2);
    EXPECT_TRUE(menu->PicturePerMonitor->isChecked());
    menu->PicturePerMonitor->trigger();
    EXPECT_FALSE(registry.GetPicturePerMonitor());
}

TEST(MainCommands, RandomOrderIsACheckItemOfTheWallpaperMenu)
{
    CommandWindow w("Rotate Wallpaper Timer=0,0,5,10\r\n");
    Registry registry(w.f.store);
    w.window = std::make_unique<frmMain>(w.f.settings, registry, w.f.appFolder, SessionWindowFactories());
    w.Show();
    frmMain& window = *w.window;
    ButtonOptionsMenu* menu = window.Controls().ButtonOptions;

    w.OpenOptionsOf(1);
    EXPECT_FALSE(menu->RandomOrder->isVisible()) << "not in the screen saver's menu";
    window.Controls().Ps.SetTag("/p/a.jpg");
    window.UpdateScreenSaverButtons();
    w.OpenOptionsOf(2);
    ASSERT_TRUE(menu->RandomOrder->isVisible());
    EXPECT_EQ(menu->RandomOrder->text(), "Random Order");
    EXPECT_TRUE(menu->RandomOrder->isCheckable());
    EXPECT_FALSE(menu->RandomOrder->isChecked()) << "off until switched on";
    // The trigger stores true; the menu is then reopened after the store is changed underneath it.
    menu->RandomOrder->trigger();
    EXPECT_TRUE(registry.GetRandomOrder());
    // Switched off from the tray meanwhile: the menu shows the stored value.
    registry.SetRandomOrder(false);
    w.OpenOptionsOf(2);
    EXPECT_FALSE(menu->RandomOrder->isChecked());
}

TEST(MainCommands, SetToWallpaperAppliesThePreviewedPicture)
{
    CommandWindow w("Wallpaper Style=Center,Center,Tile,Stretch\r\n");
    const QString pictures = w.f.dir.filePath("pics/");
    // A 64 by 48 red picture in the folder named by Image Path, so the list shows it as row 0.
    TestFiles::WritePicture(pictures + "red.jpg", 64, 48, Qt::red);
    w.f.settings.Table().SetSettingValue("Image Path", pictures);
    w.Show();
    frmMain& window = *w.window;

    // Nothing previewed: the button cannot be pressed.
    EXPECT_FALSE(window.Controls().cmdOperation[2]->isEnabled());
    QTest::mousePress(window.Controls().cmdOperation[2], Qt::LeftButton);
    EXPECT_TRUE(w.applied.isEmpty());

    const QPoint row
        = window.Controls().lstImages->visualItemRect(window.Controls().lstImages->item(0)).center();
    // Clicking row 0 previews the picture and enables the button.
    QTest::mouseClick(window.Controls().lstImages->viewport(), Qt::LeftButton, {}, row);
    ASSERT_TRUE(window.Controls().cmdOperation[2]->isEnabled());
    // Keys never press it.
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(w.applied.isEmpty());

    QTest::mousePress(window.Controls().cmdOperation[2], Qt::LeftButton);
    ASSERT_EQ(w.applied.size(), 1);
    // Named for the style and the screen it was made for.
    EXPECT_TRUE(QFileInfo(w.applied.front()).fileName().startsWith("red."));
    EXPECT_TRUE(w.applied.front().endsWith(".BMP"));
    EXPECT_TRUE(QFileInfo::exists(w.applied.front()));
    // A picture of the picture folder is named as the rotation names it,
    // so the next step goes on after it.
    EXPECT_EQ(w.f.registry.GetCurrentImage(), "red.jpg");
    EXPECT_EQ(DesktopValue(w.f.registry, "Wallpaper"), w.applied.front());

    // A picture that can no longer be read is not remembered as applied.
    w.f.registry.SetCurrentImage("before");
    QFile::remove(pictures + "red.jpg");
    QFile::remove(w.applied.front());
    // With the source and the converted copy both deleted, the press hands nothing to the desktop.
    QTest::mousePress(window.Controls().cmdOperation[2], Qt::LeftButton);
    EXPECT_EQ(w.applied.size(), 1);
    EXPECT_EQ(w.f.registry.GetCurrentImage(), "before");

    // With no current row nothing happens even though a picture is previewed.
    TestFiles::WritePicture(pictures + "red.jpg", 64, 48, Qt::red);
    // Row -1 clears the current row while the preview tag stays set.
    window.Controls().lstImages->setCurrentRow(-1);
    QTest::mousePress(window.Controls().cmdOperation[2], Qt::LeftButton);
    EXPECT_EQ(w.applied.size(), 1);
}

// Ticks can only be counted during the press if its handler lets events run while the desktop
// works. Over the 600 ms call a 50 ms timer should fire at least five times. Each tick presses
// again, and these presses are refused, so exactly one picture is applied.
TEST(MainCommands, WindowKeepsAnsweringWhileTheDesktopTakesItsTime)
{
    CommandWindow w;
    const QString pictures = w.f.dir.filePath("pics/");
    TestFiles::WritePicture(pictures + "a.bmp", 16, 16, Qt::red);
    w.f.settings.Table().SetSettingValue("Image Path", pictures);
    w.Show();
    frmMain& window = *w.window;
    // A desktop that answers only after 600 ms.
    class SlowDesktop : public RecordingDesktop {
    public:
        using RecordingDesktop::RecordingDesktop;
        bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override
        {
            // Blocks the calling thread for 600 ms before recording.
            QThread::msleep(600);
            return RecordingDesktop::SetWallpaper(imagePath, mode);
        }
    };
    // Replaces the factory CommandWindow set, so the next apply goes through SlowDesktop.
    window.Commands().SetDesktopFactory([&w] { return std::make_unique<SlowDesktop>(w.applied); });
    QTest::mouseClick(window.Controls().lstImages->viewport(), Qt::LeftButton, {},
        window.Controls().lstImages->visualItemRect(window.Controls().lstImages->item(0)).center());

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        // A second press while the first is under way is not taken.
        QTest::mousePress(window.Controls().cmdOperation[2], Qt::LeftButton);
    });
    ticker.start(50);
    QTest::mousePress(window.Controls().cmdOperation[2], Qt::LeftButton);
    ticker.stop();
    EXPECT_GE(ticks, 5) << "events went on while the desktop worked";
    EXPECT_EQ(w.applied.size(), 1);
    EXPECT_EQ(w.f.registry.GetCurrentImage(), "a.bmp");
}

TEST(MainCommands, ReloadEmptiesTheCacheAndListsTheFolderAgain)
{
    CommandWindow w;
    const QString pictures = w.f.dir.filePath("pics/");
    TestFiles::WritePicture(pictures + "a.jpg", 8, 8, Qt::red);
    w.f.settings.Table().SetSettingValue("Image Path", pictures);
    w.Show();
    frmMain& window = *w.window;
    // The cache path is the app folder's Images folder plus the picture folder without its leading
    // character, with the extension turned into .BMP: for /t/pics/ and a.jpg this gives
    // Images/t/pics/a.BMP.
    const QString cached = w.f.appFolder + "Images/" + pictures.mid(1) + "a.BMP";
    ASSERT_TRUE(TestFiles::WriteBytes(cached, "BM old"));
    TestFiles::WritePicture(pictures + "b.bmp", 8, 8, Qt::blue);
    // SkipOne is set first so the test can see the reload put the timer back to RunSteps.
    window.Timer1().SetState(TickState::SkipOne);

    // Button 3 deletes the cached copy and lists the folder again, now with b.bmp in row 1.
    QTest::mousePress(window.Controls().cmdOperation[3], Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(cached));
    ASSERT_EQ(window.Controls().lstImages->count(), 2);
    EXPECT_EQ(window.Controls().lstImages->RowText(1), "b.bmp");
    EXPECT_EQ(window.Timer1().State(), TickState::RunSteps);
    // The right button does nothing on it.
    QTest::mousePress(window.Controls().cmdOperation[3], Qt::RightButton);
    EXPECT_FALSE(window.Controls().ButtonOptions->isVisible());
}

TEST(MainCommands, DoubleClickOnlyEndsAFullScreenRunAtRest)
{
    // The settings file starts with one line, so any write is seen as a byte difference.
    CommandWindow w("A=1\r\n");
    w.Show();
    frmMain& window = *w.window;
    const QByteArray before = TestFiles::ReadBytes(w.f.settings.FilePath());
    window.Timer1().SetState(TickState::RunSteps);
    // A double-click while the window tag is unset writes nothing; the form menu is hidden
    // afterwards in case the click left it open.
    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(3, 3));
    window.Controls().FormMenu->hide();
    EXPECT_EQ(TestFiles::ReadBytes(w.f.settings.FilePath()), before);
    window.SetTag("3");
    window.Timer1().SetState(TickState::SkipOne);
    // With tag 3 the timer must also be in RunSteps; in SkipOne nothing is written. Only tag 3
    // with RunSteps stores the window size.
    window.Form_DblClick();
    EXPECT_EQ(TestFiles::ReadBytes(w.f.settings.FilePath()), before);
    window.Timer1().SetState(TickState::RunSteps);
    window.Form_DblClick();
    EXPECT_TRUE(TestFiles::ReadBytes(w.f.settings.FilePath()).contains("Window Width="));
}

TEST(MainCommands, ListMenuItemsCheckedAndEnabledByCaption)
{
    MainFixture f;
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    auto& items = window.Controls().PopupMenu->PopupMenuItem;
    // Items are found by part of their caption: el matches only item 1, and an empty caption
    // clears the check again.
    window.CheckPopupMenuItem("el");
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    window.CheckPopupMenuItem("");
    EXPECT_FALSE(items[1]->isChecked());
    // With 0 the matched item is disabled, and with -1 it is enabled again.
    window.EnablePopupMenuItem("d", 0); // "Add" holds it first; "Delete" is left
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isEnabled());
    window.EnablePopupMenuItem("", 0);
    window.EnablePopupMenuItem("Add", -1);
    EXPECT_TRUE(items[0]->isEnabled());
}
