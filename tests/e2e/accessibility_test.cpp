// The installed program's main window, read as a screen reader reads it.
#include "app_run.h"
#include "cannot_run.h"
#include "test_files.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(Accessibility, ScreenReaderReadsTheListInOrderWithItsTicks)
{
    // The reader script needs a private session bus from dbus-run-session; without that tool the
    // test is reported as unable to run instead of failing.
    if (QStandardPaths::findExecutable("dbus-run-session").isEmpty())
        BDC_CANNOT_RUN("dbus-run-session is not installed");
    PrivateXServer server(1024, 768);
    ASSERT_FALSE(server.Name().isEmpty()) << "Xvfb did not start";
    AppRun app;
    const QString pictures = app.Root() + "/pictures/";
    // Four files are written but only three rows are expected, so notes.txt must not reach the
    // list.
    for (const char* name : { "b.jpg", "a.bmp", "C.JPG", "notes.txt" })
        TestFiles::WritePicture(pictures + name, 4, 4, Qt::green);
    // Only C.JPG and a.bmp are ticked, in that order, yet the rows must come back as a.bmp, b.jpg,
    // C.JPG, sorted without regard to case.
    app.WriteSettings(("Image Path=" + pictures + "\r\n" + pictures + "=C.JPG,a.bmp,\r\n").toUtf8());

    const AppRun::Reading reading = app.ReadAccessible(server.Name(), "read_accessible_window.py", 90000);
    ASSERT_TRUE(reading.finished);
    const QString& out = reading.out;
    EXPECT_EQ(reading.exitCode, 0) << out.toStdString() << reading.err.toStdString();

    QStringList rows;
    QStringList controls;
    // Each line is tab-separated: a "row" line gives a name and "1" when it is ticked, so a.bmp
    // becomes "a.bmp+"; a "control" line gives the accessible name in its third field.
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split('\t');
        if (parts.size() == 3 && parts[0] == "row")
            rows << parts[1] + (parts[2] == "1" ? "+" : "-");
        else if (parts.size() == 3 && parts[0] == "control")
            controls << parts[2];
    }
    EXPECT_EQ(rows, QStringList({ "a.bmp+", "b.jpg-", "C.JPG+" }));
    for (const char* name : { "Media list", "Preview", "Current folder", "Move through the list", "Close",
             "Set Screen Saver", "Set to Wallpaper", "Reload Images" })
        EXPECT_TRUE(controls.contains(name)) << name << " in:\n" << controls.join('\n').toStdString();
}
