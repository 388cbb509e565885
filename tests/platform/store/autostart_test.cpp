/*
 * Checks how the autostart entry writer builds a desktop entry. It quotes the program path for the
 * Exec key and writes either the log-on step or the tray command. A switched-off entry stays on
 * disk marked hidden, and a path that would break the file is refused. The entries written in each
 * state are then run through desktop-file-validate when that tool is installed, so the format is
 * judged by the desktop's own rules as well as by substring matches.
 */
#include "cannot_run.h"
#include "platform/store/xdg_autostart.h"
#include "test_files.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(XdgAutostart, ExecQuotesThePathWhateverItHolds)
{
    // A space only needs the surrounding double quotes; nothing inside is escaped.
    EXPECT_EQ(XdgAutostart::QuoteExec("/opt/Back drop/Backdropcycle"), "\"/opt/Back drop/Backdropcycle\"");
    // Each dollar sign, backtick and double quote gets a backslash for the Exec quoting. That
    // backslash is then doubled again for the string value, so the file holds two before each
    // character.
    EXPECT_EQ(XdgAutostart::QuoteExec("/a/$(x)`y`\"q\"/b"), "\"/a/\\\\$(x)\\\\`y\\\\`\\\\\"q\\\\\"/b\"");
    // A backslash is escaped for both layers, giving four in the file, and a percent sign is
    // doubled so it is not read as a field code.
    EXPECT_EQ(XdgAutostart::QuoteExec("/a\\b/100%"), "\"/a\\\\\\\\b/100%%\"");
}

TEST(XdgAutostart, EntryIsValidAndOffHidesIt)
{
    QTemporaryDir dir;
    const QString entry = dir.filePath("autostart/Backdropcycle.desktop");
    // The path holds a space and shell-like text, both of which must reach the Exec line
    // literally.
    XdgAutostart autostart(entry, "/home/u/My Apps/$(touch x)/Backdropcycle");
    ASSERT_TRUE(autostart.SetEnabled(true, AutostartCommand::LogonStep));
    QByteArray text = TestFiles::ReadBytes(entry);
    // The log-on step passes the noshow argument after the quoted path.
    EXPECT_TRUE(text.contains("Exec=\"/home/u/My Apps/\\\\$(touch x)/Backdropcycle\" noshow\n"));
    EXPECT_TRUE(text.contains("Hidden=false\n"));
    // Kept because text is reread after switching off, and all three states are validated at the
    // end.
    const QByteArray enabledEntry = text;

    // While the wallpaper rotates, the log-on start is the tray.
    ASSERT_TRUE(autostart.SetEnabled(true, AutostartCommand::Tray));
    const QByteArray trayEntry = TestFiles::ReadBytes(entry);
    EXPECT_TRUE(trayEntry.contains("Exec=\"/home/u/My Apps/\\\\$(touch x)/Backdropcycle\" --tray\n"));
    EXPECT_TRUE(trayEntry.contains("Hidden=false\n"));

    // Switching off rewrites the same file rather than deleting it, since it is read again below.
    ASSERT_TRUE(autostart.SetEnabled(false, AutostartCommand::LogonStep));
    text = TestFiles::ReadBytes(entry);
    EXPECT_TRUE(text.contains("Hidden=true\n"));
    EXPECT_TRUE(text.contains("X-GNOME-Autostart-enabled=false\n"));

    // A line break in the path would end the Exec line early, so SetEnabled reports failure.
    XdgAutostart broken(dir.filePath("b.desktop"), "/a\nb");
    EXPECT_FALSE(broken.SetEnabled(true, AutostartCommand::Tray));

    // Both entries pass the desktop's own validator; setup installs it, so
    // only a machine without it skips, and says so.
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        BDC_CANNOT_RUN("desktop-file-validate is not installed; the entries were not validated");
    // Each state is written to the same copy path in turn, overwriting the last one, and validated
    // on its own.
    for (const QByteArray& written : { enabledEntry, trayEntry, text }) {
        const QString copy = dir.filePath("validate/Backdropcycle.desktop");
        ASSERT_TRUE(TestFiles::WriteBytes(copy, written));
        QProcess p;
        p.start(validator, { copy });
        ASSERT_TRUE(p.waitForFinished()) << "desktop-file-validate did not run";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        // The validator's output and the entry text are printed together so a complaint can be
        // matched to the line it names.
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString() << written.toStdString();
    }
}
