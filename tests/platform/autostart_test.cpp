/*
 * Checks the XDG autostart entry: how the program path is quoted into its Exec line, what the
 * entry holds when turned on and off, and that both forms pass desktop-file-validate when that
 * tool is installed.
 */
#include "platform/xdg_autostart.h"
#include "test_files.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(XdgAutostart, ExecQuotesThePathWhateverItHolds)
{
    // A path with a space is wrapped in double quotes and otherwise kept.
    EXPECT_EQ(XdgAutostart::QuoteExec("/opt/Back drop/Backdropcycle"), "\"/opt/Back drop/Backdropcycle\"");
    // Inside the quotes, $, backquote and double quote each get two backslashes: one from Exec
    // quoting, doubled again by the string escaping of a desktop entry value.
    EXPECT_EQ(XdgAutostart::QuoteExec("/a/$(x)`y`\"q\"/b"), "\"/a/\\\\$(x)\\\\`y\\\\`\\\\\"q\\\\\"/b\"");
    // A backslash becomes four by the same two steps, and % is doubled to %% because Exec treats %
    // as the start of a field code.
    EXPECT_EQ(XdgAutostart::QuoteExec("/a\\b/100%"), "\"/a\\\\\\\\b/100%%\"");
}

TEST(XdgAutostart, EntryIsValidAndOffHidesIt)
{
    QTemporaryDir dir;
    const QString entry = dir.filePath("autostart/Backdropcycle.desktop");
    XdgAutostart autostart(entry, "/home/u/My Apps/$(touch x)/Backdropcycle");
    ASSERT_TRUE(autostart.SetEnabled(true));
    QByteArray text = TestFiles::ReadBytes(entry);
    EXPECT_TRUE(text.contains("Exec=\"/home/u/My Apps/\\\\$(touch x)/Backdropcycle\" noshow\n"));
    EXPECT_TRUE(text.contains("Hidden=false\n"));

    // Kept because disabling rewrites the same file; both versions are validated below.
    const QByteArray enabledEntry = text;

    ASSERT_TRUE(autostart.SetEnabled(false));
    text = TestFiles::ReadBytes(entry);
    EXPECT_TRUE(text.contains("Hidden=true\n"));
    EXPECT_TRUE(text.contains("X-GNOME-Autostart-enabled=false\n"));

    // A path holding a newline must make SetEnabled fail.
    XdgAutostart broken(dir.filePath("b.desktop"), "/a\nb");
    EXPECT_FALSE(broken.SetEnabled(true));

    // Both entries pass the desktop's own validator; setup installs it, so
    // only a machine without it skips, and says so.
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed; the entries were not validated";
    for (const QByteArray& written : { enabledEntry, text }) {
        const QString copy = dir.filePath("validate/Backdropcycle.desktop");
        ASSERT_TRUE(TestFiles::WriteBytes(copy, written));
        QProcess p;
        p.start(validator, { copy });
        ASSERT_TRUE(p.waitForFinished()) << "desktop-file-validate did not run";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        // Exit code 0 means no errors; the validator's output and the entry are printed otherwise.
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString() << written.toStdString();
    }
}
