/*
 * Tests ShuffledRound, which hands out the ticked picture names in a random order, one round at a
 * time, and remembers which names were shown. The Step helper stands for one display: it asks for
 * the order, marks the first name as shown and returns it. The tests check that each round covers
 * every ticked name once and that no name repeats across a round boundary. They also check ticking
 * and unticking during a round, and that a round saved to a file and loaded again goes on where it
 * stopped.
 */
#include "display/shuffled_round.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// One step: the first name the round offers is the one shown.
QString Step(ShuffledRound& round, const QStringList& ticked)
{
    // The order is asked for again at every step, so a changed ticked list takes effect at the
    // very next step; an empty order gives an empty name.
    const QStringList order = round.Order(ticked);
    if (order.isEmpty())
        return {};
    round.Shown({ order.first() });
    return order.first();
}

} // namespace

TEST(ShuffledRound, EveryTickedPictureOnceARoundAndNoRepeatBetweenRounds)
{
    const QStringList ticked { "a", "b", "c", "d", "e", "f", "g" };
    for (const std::uint32_t seed : { RandomGenerator::Start, 1u, 777u, 0xABCDEFu }) {
        ShuffledRound round(seed);
        // last carries over from one round to the next, so the check below also compares the first
        // name of a new round with the last name of the old one.
        QString last;
        QStringList firstRound;
        for (int r = 0; r < 4; ++r) {
            QStringList shown;
            for (int i = 0; i < ticked.size(); ++i) {
                const QString name = Step(round, ticked);
                EXPECT_NE(name, last) << "seed " << seed << " round " << r;
                shown << name;
                last = name;
            }
            EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(ticked.begin(), ticked.end()))
                << "seed " << seed << " round " << r;
            if (r == 0) {
                firstRound = shown;
            } else if (r == 1) {
                EXPECT_NE(shown, firstRound) << "a new order each round";
            }
        }
        // This holds for each seed, RandomGenerator::Start among them.
        EXPECT_NE(firstRound, ticked) << "shuffled, not in turn";
    }
    // The same seed gives the same order, so a test can count on it.
    ShuffledRound one(42), two(42);
    EXPECT_EQ(one.Order(ticked), two.Order(ticked));
}

TEST(ShuffledRound, TickingAndUntickingKeepTheRound)
{
    ShuffledRound round;
    QStringList ticked { "a", "b", "c", "d" };
    const QString first = Step(round, ticked);
    const QString second = Step(round, ticked);
    // One shown already is unticked, a new one is ticked: the round goes on
    // with the rest and the newcomer, and the unticked one is never offered.
    ticked.removeAll(first);
    ticked << "new";
    QStringList rest;
    for (int i = 0; i < 3; ++i)
        rest << Step(round, ticked);
    // The expected names are the four now ticked, less the second one, which was already shown
    // this round. Sorting both sides ignores the random order.
    QStringList expected = ticked;
    expected.removeAll(second);
    std::sort(rest.begin(), rest.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rest, expected);
    // The unticked name is also dropped from the record of shown names.
    EXPECT_FALSE(round.ShownNames().contains(first));
    // Nothing ticked: nothing offered, and nothing breaks.
    EXPECT_TRUE(round.Order({}).isEmpty());
    EXPECT_EQ(Step(round, { "only" }), "only");
    // With one name ticked, the same name comes twice in a row: the no-repeat rule gives way when
    // nothing else is left.
    EXPECT_EQ(Step(round, { "only" }), "only");
}

TEST(ShuffledRound, KeptAcrossRestartsForThisUserOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("random-round");
    // A line break and a comma inside names check that the saved format keeps each name whole.
    const QStringList ticked { "a", "b\nwith a line break", "c,comma", "d", "e" };
    ShuffledRound round(99);
    Step(round, ticked);
    Step(round, ticked);
    ASSERT_TRUE(SaveShuffledRound(path, round));
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Only the owner may read or write the saved round.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ShuffledRound again = LoadShuffledRound(path);
    EXPECT_EQ(again.ShownNames(), round.ShownNames());
    EXPECT_EQ(again.RandomState(), round.RandomState());
    // Equal shown names and an equal random state are what make the next order match.
    EXPECT_EQ(again.Order(ticked), round.Order(ticked)) << "the process after goes on where this one stopped";

    // Missing, damaged or foreign: a fresh round.
    for (const QByteArray& text :
        { QByteArray(), QByteArray("garbage\nshown=a\n"), QByteArray("\xff\xfe") }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        EXPECT_TRUE(LoadShuffledRound(path).ShownNames().isEmpty());
    }
    EXPECT_TRUE(LoadShuffledRound(dir.filePath("none")).ShownNames().isEmpty());
}
