// Processes of one user at once: the window's saves, the tray's interval,
// "Set to Wallpaper" and many --next runs of the real executable. No choice
// is lost, every step counts, and the screen shows what "CurrentImage" names.
#include "app_run.h"
#include "cannot_run.h"
#include "platform/store/registry_file_store.h"
#include "test_files.h"

#include <QColor>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int ScreenW = 160;
constexpr int ScreenH = 120;

bool Near(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) < 12 && std::abs(qGreen(a) - b.green()) < 12
        && std::abs(qBlue(a) - b.blue()) < 12;
}

class StepRace : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty name means no X server started. Under CI (CI set to "true") that fails the
        // test; anywhere else the test is only marked as unable to run.
        if (server.Name().isEmpty()) {
            if (qEnvironmentVariable("CI") == "true")
                FAIL() << "Xvfb is not installed; the races need a real X server";
            BDC_CANNOT_RUN("Xvfb is not installed; the races need a real X server");
        }
        pictures = app.Root() + "/Pics/";
        for (const auto& [name, colour] : colours)
            TestFiles::WritePicture(pictures + name, 40, 30, colour);
        // grey.bmp is written but left out of the selection line, so the list steps only through
        // red, green and blue, and grey appears only through the "picture" helper.
        app.WriteSettings(("Image Path=" + pictures + "\r\nWallpaper Style=Stretch,Center,Tile,Stretch\r\n"
            + pictures + "=red.jpg,green.bmp,blue.jpg,\r\n")
                              .toUtf8());
    }

    // Starts them all at once and waits for every one; the exit codes.
    std::vector<int> RunTogether(const std::vector<std::pair<QString, QStringList>>& runs)
    {
        // Every process is started before any is waited for, so all of them run together. Each one
        // gets the app's environment for this X display.
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const auto& [program, arguments] : runs) {
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(app.Environment(server.Name()));
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(program, arguments);
            processes.push_back(std::move(process));
        }
        std::vector<int> codes;
        for (auto& process : processes) {
            // Each process gets up to 120 s. A run that times out or crashes is recorded as -1, so
            // the caller's check that the code is 0 fails for it.
            const bool ended = process->waitForFinished(120000);
            codes.push_back(
                ended && process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1);
        }
        return codes;
    }
    QString Exe() const { return app.AppFolder() + "Backdropcycle"; }

    const std::vector<std::pair<QString, QColor>> colours { { "red.jpg", QColor(220, 20, 20) },
        { "green.bmp", QColor(20, 200, 20) }, { "blue.jpg", QColor(20, 20, 220) },
        { "grey.bmp", QColor(128, 128, 128) } };
    PrivateXServer server { ScreenW, ScreenH };
    AppRun app;
    QString pictures;
};

} // namespace

TEST_F(StepRace, NoChoiceIsLostAndEveryStepCounts)
{
    const QString lock = app.ConfigHome() + "/Backdropcycle/lock";
    std::vector<std::pair<QString, QStringList>> runs;
    // Twenty --next runs. At i = 0, 3, …, 18, seven save helpers each write their own "/tick/i/"
    // key under the shared lock. At i = 10, one helper stores an interval of 600.
    for (int i = 0; i < 20; ++i) {
        runs.push_back({ Exe(), { "--next" } });
        // The window's ticks: each saves a value of its own.
        if (i % 3 == 0)
            runs.push_back({ BDC_STEP_HELPER,
                { "save", app.AppFolder() + "Backdropcycle.ini", lock, QStringLiteral("/tick/%1/").arg(i),
                    QStringLiteral("a%1.jpg,").arg(i) } });
        if (i == 10)
            runs.push_back({ BDC_STEP_HELPER, { "interval", "600" } });
    }
    for (const int code : RunTogether(runs))
        EXPECT_EQ(code, 0);

    const QByteArray settings = app.Settings();
    // All seven tick lines and the untouched selection line must survive. A save that rewrote the
    // file from a stale copy would drop another run's line.
    for (int i = 0; i < 20; i += 3)
        EXPECT_TRUE(settings.contains(QStringLiteral("/tick/%1/=a%1.jpg,\r\n").arg(i).toUtf8())) << i;
    EXPECT_TRUE(settings.contains(pictures.toUtf8() + "=red.jpg,green.bmp,blue.jpg,\r\n"));
    // The interval helper's 600 must reach the registry file even while the --next runs write to
    // it.
    EXPECT_EQ(RegistryFileStore(app.RegistryFile()).Read("Software\\Backdropcycle\\Setting", "Rotate Every"),
        StoreValue::Number(600));
    // Twenty steps from none: red, green, blue round the list, ending on green.
    const QStringList history
        = QString::fromUtf8(TestFiles::ReadBytes(app.ConfigHome() + "/Backdropcycle/history"))
              .split('\n', Qt::SkipEmptyParts)
              .filter(QRegularExpression("^/"));
    // Only lines starting with "/" are counted as steps, and there must be one for each --next
    // run.
    EXPECT_EQ(history.size(), 20);
    // Step n shows list[(n-1) % 3], so step 20 gives (19 % 3) = 1, which is green.bmp.
    EXPECT_EQ(app.StoredValue("CurrentImage"), "green.bmp");
}

TEST_F(StepRace, SetToWallpaperAndNextLeaveTheScreenAndTheStoreAgreed)
{
    // The grey picture is set at i = 5+4r and 19-r: at 5 and 19 in round 0, 9 and 18 in round 1,
    // 13 and 17 in round 2, and 17 and 16 in round 3. So it races --next at a different point in
    // each round.
    for (int round = 0; round < 4; ++round) {
        std::vector<std::pair<QString, QStringList>> runs;
        for (int i = 0; i < 20; ++i) {
            runs.push_back({ Exe(), { "--next" } });
            if (i == 5 + round * 4 || i == 19 - round)
                runs.push_back({ BDC_STEP_HELPER, { "picture", app.AppFolder(), pictures + "grey.bmp" } });
        }
        for (const int code : RunTogether(runs))
            EXPECT_EQ(code, 0) << "round " << round;
        const QString current = app.StoredValue("CurrentImage");
        // expected stays invalid when "CurrentImage" names none of the four pictures, and the
        // assert then ends the test.
        QColor expected;
        for (const auto& [name, colour] : colours)
            if (name == current)
                expected = colour;
        ASSERT_TRUE(expected.isValid()) << current.toStdString();
        // The centre pixel must have the colour of the picture the store names. That shows the
        // last write to the screen and the last write to the store came from the same step.
        const QImage root = RootPixels(server.Name());
        EXPECT_TRUE(Near(root.pixel(ScreenW / 2, ScreenH / 2), expected))
            << "round " << round << ": the store names " << current.toStdString();
    }
}
