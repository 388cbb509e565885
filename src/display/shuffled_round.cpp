/*
 * Keeps the shuffled round in memory and as text. Order filters the shown list against the ticked
 * pictures and shuffles the rest, and Shown records what a step displayed. ToText, FromText and
 * the Load and Save wrappers carry the generator state, the last picture and the shown list from
 * one run to the next.
 */
#include "display/shuffled_round.h"

#include "core/atomic_file.h"

#include <QFile>
#include <QSet>
#include <QUrl>

namespace {
// The first line of every kept text; FromText gives a fresh round for any text whose first line is
// not exactly this.
const QByteArray Heading = QByteArrayLiteral("Backdropcycle shuffled round 1");
}

QStringList ShuffledRound::Order(const QStringList& ticked)
{
    const QSet<QString> tickedSet(ticked.begin(), ticked.end());
    // Unticked pictures leave the round.
    QStringList shown;
    for (const QString& name : m_shown)
        if (tickedSet.contains(name) && !shown.contains(name))
            shown << name;
    if (shown != m_shown) {
        m_shown = shown;
        m_changed = true;
    }
    const QSet<QString> shownSet(m_shown.begin(), m_shown.end());
    QStringList left;
    for (const QString& name : ticked)
        if (!shownSet.contains(name) && !left.contains(name))
            left << name;
    QStringList again;
    if (left.isEmpty()) {
        // A new round: everything ticked is on offer again.
        left = m_shown;
        m_shown.clear();
        m_changed = true;
    } else {
        // Pictures shown already come after the shuffled ones, as fall-backs in the order they
        // were shown.
        again = m_shown;
    }
    // Fisher-Yates with the application's generator, so a seeded run repeats.
    for (qsizetype i = left.size() - 1; i > 0; --i) {
        // The min keeps j at i should the float product reach i + 1, so j always lies in 0..i; for
        // i = 3 it is one of 0, 1, 2, 3.
        const auto j = std::min(i, static_cast<qsizetype>(m_random.Next() * static_cast<float>(i + 1)));
        left.swapItemsAt(i, j);
    }
    // Example: a new round shuffled to b, a, c after b was shown last becomes c, a, b.
    if (left.size() > 1 && left.first() == m_last)
        left.swapItemsAt(0, left.size() - 1);
    // A non-empty order counts as a change because its shuffle can advance the generator, whose
    // state is kept.
    if (!left.isEmpty())
        m_changed = true;
    return left + again;
}

void ShuffledRound::Shown(const QStringList& names)
{
    for (const QString& name : names) {
        if (!m_shown.contains(name))
            m_shown << name;
        m_last = name;
        m_changed = true;
    }
}

QByteArray ShuffledRound::ToText() const
{
    QByteArray text = Heading + '\n';
    text += "state=" + QByteArray::number(m_random.State()) + '\n';
    // Percent-encoded, so a name with a line break or any other byte stays one line.
    text += "last=" + QUrl::toPercentEncoding(m_last) + '\n';
    for (const QString& name : m_shown)
        text += "shown=" + QUrl::toPercentEncoding(name) + '\n';
    return text;
}

ShuffledRound ShuffledRound::FromText(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first() != Heading)
        return ShuffledRound();
    ShuffledRound round;
    // Lines without '=' (among them the empty one after the final line break) and unknown keys are
    // skipped; a state that is not a number leaves the default state.
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QByteArray value = line.mid(eq + 1);
        if (key == "state") {
            bool ok = false;
            const uint state = value.toUInt(&ok);
            if (ok)
                round.m_random.Continue(state);
        } else if (key == "last") {
            round.m_last = QUrl::fromPercentEncoding(value);
        } else if (key == "shown") {
            round.m_shown << QUrl::fromPercentEncoding(value);
        }
    }
    return round;
}

ShuffledRound LoadShuffledRound(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return ShuffledRound();
    // Far more than any folder's names; a larger file is not ours.
    constexpr qint64 MaxBytes = 16 << 20;
    return ShuffledRound::FromText(file.read(MaxBytes));
}

bool SaveShuffledRound(const QString& path, const ShuffledRound& round)
{
    return !path.isEmpty() && AtomicFile::Write(path, round.ToText(), AtomicFile::Access::OwnerOnly);
}
