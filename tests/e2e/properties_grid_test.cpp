// The properties dialog of the installed program, read as a screen reader
// reads it: the settings grid's rows, names and values, and the current cell
// walked with the keyboard.
#include "app_run.h"
#include "cannot_run.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// What the test needs besides the X server, or "" when all is there.
QString MissingTool()
{
    for (const char* program : { "dbus-run-session", "xdotool" })
        if (QStandardPaths::findExecutable(program).isEmpty())
            return QString("%1 is not installed").arg(program);
    QProcess python;
    python.start("/usr/bin/python3", { "-c", "import pyatspi" });
    if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit
        || python.exitCode() != 0)
        return "python3 with pyatspi (python3-pyatspi) is not installed";
    return QString();
}

} // namespace

TEST(PropertiesGrid, ScreenReaderReadsEverySettingAndFollowsTheCurrentCell)
{
    const QString missing = MissingTool();
    if (!missing.isEmpty()) {
        BDC_CANNOT_RUN(missing.toStdString());
    }
    PrivateXServer server(1024, 768);
    ASSERT_FALSE(server.Name().isEmpty()) << "Xvfb did not start";
    AppRun app;
    app.WriteSettings("Image Path=/pictures/\r\n"
                      "Wallpaper Style=Tile,Center,Tile,Stretch\r\n"
                      "Music Volume=7,0,5,7,10\r\n"
                      "Window Width=12000\r\n");

    const AppRun::Reading reading = app.ReadAccessible(server.Name(), "read_properties_grid.py", 120000);
    ASSERT_TRUE(reading.finished);
    const QString& out = reading.out;
    ASSERT_EQ(reading.exitCode, 0) << out.toStdString() << reading.err.toStdString();

    // The settings as the file holds them after the run: each entry's name
    // and the value the grid shows (the text before the first comma).
    QStringList expected;
    for (const QString& line : QString::fromUtf8(app.Settings()).split("\r\n", Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf('=');
        ASSERT_GT(eq, 0) << line.toStdString();
        expected << line.left(eq) + "=" + line.mid(eq + 1).section(',', 0, 0);
    }
    ASSERT_EQ(expected.size(), 4) << out.toStdString();

    QStringList read;
    QStringList headers;
    QStringList focus;
    int tableRows = -1;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split('\t');
        if (parts[0] == "table" && parts.size() == 4) {
            EXPECT_EQ(parts[1], "Settings");
            EXPECT_EQ(parts[3], "2") << "a name and a value column";
            tableRows = parts[2].toInt();
        } else if (parts[0] == "header" && parts.size() == 3) {
            headers << parts[2];
        } else if (parts[0] == "row" && parts.size() == 5) {
            // Spare rows below the settings are blank; a filled row is
            // described by its setting's name.
            if (!parts[2].isEmpty() || !parts[3].isEmpty()) {
                read << parts[2] + "=" + parts[3];
                EXPECT_EQ(parts[4], parts[2]) << "row " << parts[1].toStdString();
            }
        } else if (parts[0] == "focus" || parts[0] == "focus-after") {
            focus << parts[1] + "," + parts[2];
        }
    }
    EXPECT_EQ(headers, QStringList({ "Property", "Value" }));
    EXPECT_EQ(read, expected) << out.toStdString();
    EXPECT_GT(tableRows, expected.size()) << "at least one blank row follows the settings";
    // The dialog opens on the first setting's value; Down moves to the next row.
    EXPECT_EQ(focus, QStringList({ "0,1", "1,1" })) << out.toStdString();
}
