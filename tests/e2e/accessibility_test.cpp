// The installed program's main window, read as a screen reader reads it.
#include "app_run.h"
#include "test_files.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(Accessibility, ScreenReaderReadsTheListInOrderWithItsTicks)
{
    if (QStandardPaths::findExecutable("dbus-run-session").isEmpty())
        GTEST_SKIP() << "dbus-run-session is not installed";
    PrivateXServer server(1024, 768);
    ASSERT_FALSE(server.Name().isEmpty()) << "Xvfb did not start";
    AppRun app;
    const QString pictures = app.Root() + "/pictures/";
    for (const char* name : { "b.jpg", "a.bmp", "C.JPG", "notes.txt" })
        TestFiles::WritePicture(pictures + name, 4, 4, Qt::green);
    app.WriteSettings(("Image Path=" + pictures + "\r\n" + pictures + "=C.JPG,a.bmp,\r\n").toUtf8());

    QProcess reader;
    QProcessEnvironment env = app.Environment(server.Name());
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    reader.setProcessEnvironment(env);
    reader.start("dbus-run-session",
        { "--", "/usr/bin/python3",
            qEnvironmentVariable("BDC_SOURCE_DIR") + "/tests/e2e/read_accessible_window.py",
            app.AppFolder() + "Backdropcycle" });
    ASSERT_TRUE(reader.waitForFinished(90000));
    const QString out = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_EQ(reader.exitCode(), 0) << out.toStdString() << reader.readAllStandardError().toStdString();

    QStringList rows;
    QStringList controls;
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
