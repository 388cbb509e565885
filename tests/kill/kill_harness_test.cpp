// Kills a worker with SIGKILL at random moments while it saves settings,
// writes registry.reg, converts a cache bitmap, copies a file in and
// rewrites ~/.xscreensaver, and checks after every kill that each file
// parses and holds the old or the new generation, that no real name holds a
// partial file, and that the leftover temporary files go at the next start.
//
// The short form runs in the test command; BDC_KILLS_PER_KIND=100 gives the
// full 500 kills.
#include "core/atomic_file.h"
#include "display/bitmap_cache.h"
#include "display/bitmap_file.h"
#include "kill_kinds.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace {

int KillsPerKind()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("BDC_KILLS_PER_KIND", &ok);
    return ok && n > 0 ? n : 12;
}

int CountUnfinished(const QString& dir)
{
    int count = 0;
    QDirIterator it(
        dir, { QStringLiteral("*.bdc-tmp-*") }, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

// The last generation the worker began to write, or fallback when it
// began none.
int LastBegun(const QByteArray& output, int fallback)
{
    const QList<QByteArray> lines = output.trimmed().split('\n');
    bool ok = false;
    const int last = lines.isEmpty() ? 0 : lines.last().toInt(&ok);
    return ok ? last : fallback;
}

struct Tally {
    int kills = 0;
    int filesChecked = 0;
    int heldOld = 0;
    int heldNew = 0;
    int leftoversRemoved = 0;
    int remade = 0;
};

class KillHarness : public ::testing::TestWithParam<KillKinds::Kind> { };

TEST_P(KillHarness, EveryKillLeavesOldOrNewAndNoPartialFile)
{
    const KillKinds::Kind& kind = GetParam();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString dir = temp.path();
    kind.setup(dir);
    QString problem;
    std::optional<int> held = kind.held(dir, &problem);
    ASSERT_TRUE(held) << problem.toStdString();

    std::mt19937 random(20261213u + static_cast<unsigned>(kind.name.size()));
    Tally tally;
    int next = *held + 1;
    for (int round = 0; round < KillsPerKind(); ++round) {
        QProcess worker;
        worker.start(QStringLiteral(BDC_KILL_WORKER), { kind.name, dir, QString::number(next) });
        ASSERT_TRUE(worker.waitForStarted(10000));
        // The kill comes anywhere from the start of the first write (which
        // may still be loading an image plug-in) to dozens of writes later.
        ASSERT_TRUE(worker.waitForReadyRead(10000));
        QThread::usleep(std::uniform_int_distribution<unsigned>(0, 250000)(random));
        worker.kill();
        ASSERT_TRUE(worker.waitForFinished(10000));
        ++tally.kills;
        const int begun = LastBegun(worker.readAllStandardOutput(), next - 1);

        held = kind.held(dir, &problem);
        ASSERT_TRUE(held) << kind.name.toStdString() << " after kill " << round << ": "
                          << problem.toStdString();
        if (kind.generational) {
            ASSERT_TRUE(*held == begun || *held == begun - 1)
                << kind.name.toStdString() << " after kill " << round << " holds " << *held << ", began "
                << begun;
            ++(*held == begun ? tally.heldNew : tally.heldOld);
            next = *held + 1;
        } else {
            next = begun + 1;
        }
        tally.filesChecked += kind.filesChecked(dir);

        // The next start clears what the kill left and nothing else.
        const int unfinished = CountUnfinished(dir);
        EXPECT_EQ(AtomicFile::RemoveLeftovers(dir, true), unfinished);
        tally.leftoversRemoved += unfinished;
        ASSERT_EQ(CountUnfinished(dir), 0);
        ASSERT_TRUE(kind.held(dir, &problem)) << problem.toStdString();

        // A cache bitmap cut short (a power cut after the rename) is made
        // again rather than taken as it is.
        const QString bitmap = dir + QStringLiteral("/cache/pic.bmp");
        if (kind.name == QLatin1String("cache") && QFile::exists(bitmap)) {
            QFile file(bitmap);
            ASSERT_TRUE(file.resize(file.size() / 2));
            EXPECT_FALSE(BitmapFile::LooksComplete(bitmap));
            const QString source
                = dir + (begun % 2 ? QStringLiteral("/1000x1600.jpg") : QStringLiteral("/1600x1000.jpg"));
            EXPECT_EQ(BitmapCache::ConvertToCachedBitmap(source, bitmap, WallpaperMode::Keep, QSize()),
                BitmapCache::Result::Converted);
            EXPECT_TRUE(BitmapFile::LooksComplete(bitmap));
            ++tally.remade;
        }
    }
    std::printf("kill harness %-12s kills %d, files checked %d, held old %d, held new %d, "
                "leftovers removed %d, short bitmaps made again %d\n",
        qPrintable(kind.name), tally.kills, tally.filesChecked, tally.heldOld, tally.heldNew,
        tally.leftoversRemoved, tally.remade);
}

INSTANTIATE_TEST_SUITE_P(Writes, KillHarness, ::testing::ValuesIn(KillKinds::All()),
    [](const ::testing::TestParamInfo<KillKinds::Kind>& info) { return info.param.name.toStdString(); });

} // namespace
