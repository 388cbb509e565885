/*
 * Drives TakeRotationStep against real files in a temporary folder, with a file-backed Registry, a
 * settings file the Fixture writes and a fake desktop that records what it is asked to show.
 * Select rewrites the settings file, and each step reads it afresh, so a test can change the
 * selection between steps. The tests check the order in which pictures are taken and that a step
 * stores its values in one batch. They also check that a held user-data lock makes the step give
 * up without showing or storing anything. The picture-per-monitor switch and a random order kept
 * across steps are covered as well.
 */
#include "core/registry.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/store/registry_file_store.h"
#include "rotation/rotation_step.h"
#include "test_files.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// SetWallpaper records the full path, while SetWallpapers records the file names joined by '+',
// and the tests compare against that mix. Monitors is empty unless a test fills it.
struct RecordingDesktop : DesktopBackend {
    QStringList shown;
    std::vector<DesktopMonitor> monitors;
    QString Name() const override { return "recording"; }
    bool SetWallpaper(const QString& imagePath, WallpaperMode) override
    {
        shown << imagePath;
        return true;
    }
    std::vector<DesktopMonitor> Monitors() override { return monitors; }
    bool SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode) override
    {
        QStringList names;
        for (const MonitorPicture& picture : pictures)
            names << QFileInfo(picture.imagePath).fileName();
        shown << names.join('+');
        return true;
    }
};

struct Fixture {
    QTemporaryDir dir;
    // These are declared after dir, so they are built from the temporary folder, and both end in a
    // slash.
    QString app = dir.path() + "/app/";
    QString pictures = dir.path() + "/pics/";
    RegistryFileStore store { dir.filePath("config/Backdropcycle/registry.reg") };
    Registry registry { store };
    RecordingDesktop desktop;
    // The lock path comes from the same store file the Registry uses, so the lock test holds the
    // very path in context.lockPath.
    RotationStepContext context { app, app + "Backdropcycle.ini",
        UserDataLockPath(dir.filePath("config/Backdropcycle/registry.reg")), 300, {}, {} };

    Fixture()
    {
        // Three small solid pictures are written, so the selection lists name files that exist.
        for (const char* name : { "a.bmp", "b.bmp", "c.bmp" })
            TestFiles::WritePicture(pictures + name, 8, 8, QColor(200, 10, 10));
    }
    void Select(const QString& list)
    {
        // Two CRLF lines are written: the picture folder under "Image Path", then the folder
        // itself as key with the comma-separated selection as value.
        TestFiles::WriteBytes(context.settingsFilePath,
            ("Image Path=" + pictures + "\r\n" + pictures + "=" + list + "\r\n").toUtf8());
    }
    RotationStepResult Step() { return TakeRotationStep(context, registry, desktop); }
};

} // namespace

TEST(RotationStep, NextSelectedPictureFromTheSettingsAsTheyAreNow)
{
    Fixture f;
    f.Select("a.bmp,b.bmp,c.bmp,");
    RotationStepResult result = f.Step();
    EXPECT_EQ(result.outcome, RotationStepResult::Outcome::Applied);
    // With nothing shown before, the first step takes the first selected picture.
    EXPECT_EQ(result.name, "a.bmp");
    EXPECT_EQ(f.Step().name, "b.bmp");
    EXPECT_EQ(f.registry.GetCurrentImage(), "b.bmp");

    // The window saved another selection meanwhile: the next step reads it.
    f.Select("c.bmp,a.bmp,");
    // b.bmp is not in the new list, and the step goes on with c.bmp, read from the file just
    // rewritten.
    EXPECT_EQ(f.Step().name, "c.bmp");
    EXPECT_EQ(
        f.desktop.shown, QStringList({ f.pictures + "a.bmp", f.pictures + "b.bmp", f.pictures + "c.bmp" }));

    // An empty selection applies nothing and leaves CurrentImage at the last picture shown.
    f.Select("");
    result = f.Step();
    EXPECT_EQ(result.outcome, RotationStepResult::Outcome::NothingApplied);
    EXPECT_EQ(f.registry.GetCurrentImage(), "c.bmp");
}

namespace {
// The file store underneath, noting whether each write came inside a batch.
struct BatchWatchingStore : UserStore {
    RegistryFileStore& store;
    int depth = 0;
    int outsideBatch = 0;
    int batchesStored = 0;
    explicit BatchWatchingStore(RegistryFileStore& s)
        : store(s)
    {
    }
    std::optional<StoreValue> Read(const QString& key, const QString& name) const override
    {
        return store.Read(key, name);
    }
    bool Write(const QString& key, const QString& name, const StoreValue& value) override
    {
        // The bool adds 1 when the write comes with no batch open.
        outsideBatch += depth == 0;
        return store.Write(key, name, value);
    }
    void BeginBatch() override
    {
        ++depth;
        store.BeginBatch();
    }
    bool EndBatch() override
    {
        // Only the outermost EndBatch counts, since nested batches bring depth back to 0 just
        // once.
        batchesStored += --depth == 0;
        return store.EndBatch();
    }
};
} // namespace

TEST(RotationStep, StoresItsValuesTogetherOnceThePictureIsShown)
{
    Fixture f;
    f.Select("a.bmp,b.bmp,");
    BatchWatchingStore watching(f.store);
    Registry registry(watching);
    // This step uses the Registry over the watching store, so every write it makes passes through
    // the counters.
    ASSERT_EQ(TakeRotationStep(f.context, registry, f.desktop).name, "a.bmp");
    EXPECT_EQ(watching.outsideBatch, 0);
    EXPECT_EQ(watching.batchesStored, 1);
    // All of them are in the file: the desktop record and "CurrentImage".
    RegistryFileStore file(f.dir.filePath("config/Backdropcycle/registry.reg"));
    Registry stored(file);
    EXPECT_EQ(stored.GetCurrentImage(), "a.bmp");
    EXPECT_EQ(stored.ReadUserRegistryString(RegistryKeys::Desktop, "Wallpaper"), f.desktop.shown.last());
    EXPECT_TRUE(file.Read(RegistryKeys::Desktop, "TileWallpaper"));
    EXPECT_TRUE(file.Read(RegistryKeys::Desktop, "WallpaperStyle"));
}

TEST(RotationStep, WaitsForTheLockAndLeavesEverythingWhenItNeverComes)
{
    Fixture f;
    f.Select("a.bmp,b.bmp,");
    QDir().mkpath(QFileInfo(f.context.lockPath).absolutePath());
    QProcess holder;
    // flock holds the lock for about five seconds, and -o closes the lock before running sleep, so
    // killing holder releases it.
    holder.start("flock", { "-o", f.context.lockPath, "sleep", "5" });
    ASSERT_TRUE(holder.waitForStarted());
    QElapsedTimer wait;
    wait.start();
    // For up to three seconds this waits until a non-blocking probe fails, meaning the holder has
    // actually taken the lock before the step runs.
    while (wait.elapsed() < 3000) {
        QProcess probe;
        probe.start("flock", { "-n", f.context.lockPath, "true" });
        probe.waitForFinished();
        if (probe.exitCode() != 0)
            break;
    }
    // The step gives up and shows nothing, and CurrentImage stays empty because no step has stored
    // one.
    EXPECT_EQ(f.Step().outcome, RotationStepResult::Outcome::LockTimedOut);
    EXPECT_TRUE(f.desktop.shown.isEmpty());
    EXPECT_EQ(f.registry.GetCurrentImage(), "");
    holder.kill();
    holder.waitForFinished();
    // Once the holder is gone the first picture comes next, so the timed-out step moved nothing
    // on.
    EXPECT_EQ(f.Step().name, "a.bmp");
}

TEST(RotationStep, PicturePerMonitorOnlyWhenSwitchedOn)
{
    Fixture f;
    f.Select("a.bmp,b.bmp,c.bmp,");
    // Two monitors exist from the start, yet with the switch off the step still makes one
    // full-path call.
    f.desktop.monitors = { { "L", QRect(0, 0, 1920, 1080) }, { "R", QRect(1920, 56, 1280, 1024) } };
    EXPECT_EQ(f.Step().name, "a.bmp");
    f.registry.SetPicturePerMonitor(true);
    EXPECT_TRUE(f.registry.GetPicturePerMonitor());
    // With the switch on, the monitors take the next pictures in turn, b then c, and the step is
    // named after the last one. The following step wraps round to a and b.
    EXPECT_EQ(f.Step().name, "c.bmp");
    EXPECT_EQ(f.Step().name, "b.bmp");
    EXPECT_EQ(f.desktop.shown, QStringList({ f.pictures + "a.bmp", "b.bmp+c.bmp", "a.bmp+b.bmp" }));
    f.registry.SetPicturePerMonitor(false);
    // Switched off again, the rotation goes on after b.bmp.
    EXPECT_EQ(f.Step().name, "c.bmp");
}

TEST(RotationStep, RandomOrderKeepsItsRoundAcrossSteps)
{
    Fixture f;
    TestFiles::WritePicture(f.pictures + "d.bmp", 8, 8, QColor(10, 200, 10));
    f.Select("a.bmp,b.bmp,c.bmp,d.bmp,");
    // Giving a round file lets the round persist from one step to the next.
    f.context.randomRoundPath = f.dir.filePath("config/Backdropcycle/random-round");
    f.registry.SetRandomOrder(true);
    // Each step is a process of its own as far as the round goes: it is read
    // from its file and written back.
    QStringList shown;
    for (int i = 0; i < 8; ++i)
        shown << f.Step().name;
    // Eight steps over four pictures make two rounds, and each round shows every picture once.
    for (QStringList round : { shown.mid(0, 4), shown.mid(4) }) {
        round.sort();
        EXPECT_EQ(round, QStringList({ "a.bmp", "b.bmp", "c.bmp", "d.bmp" }))
            << shown.join(' ').toStdString();
    }
    EXPECT_NE(shown.mid(0, 4), QStringList({ "a.bmp", "b.bmp", "c.bmp", "d.bmp" })) << "not in turn";
    // The round file must not be readable by group or others.
    EXPECT_EQ(QFileInfo(f.context.randomRoundPath).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // Switched off: in turn again, from the picture shown last.
    f.registry.SetRandomOrder(false);
    const QStringList list { "a.bmp", "b.bmp", "c.bmp", "d.bmp" };
    // In turn, the next picture is the one after the last shown in list order, wrapping from d to
    // a.
    EXPECT_EQ(f.Step().name, list.at((list.indexOf(shown.last()) + 1) % 4));
}
