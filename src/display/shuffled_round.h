// The random order of the wallpaper rotation: every ticked picture once, in
// a shuffled order, before any is shown again. The round outlives the
// process (SaveShuffledRound), so each log-on step or --next goes on with it.
#pragma once

#include "core/random_generator.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class ShuffledRound {
public:
    explicit ShuffledRound(std::uint32_t randomState = RandomGenerator::Start)
    {
        m_random.Continue(randomState);
    }

    // The order a step tries the ticked pictures in: those not shown yet in
    // this round, shuffled, then the ones shown already (should none of the
    // others work). When every ticked picture has been shown a new round
    // starts, and it does not start with the picture shown last. A ticked
    // picture new to the round joins the rest of it; an unticked one leaves.
    QStringList Order(const QStringList& ticked);

    // The pictures a step put on the desktop.
    void Shown(const QStringList& names);

    // True once Order or Shown changed what is kept.
    bool Changed() const { return m_changed; }

    // The kept form: the random state, the picture shown last and the
    // pictures shown in this round, one a line.
    QByteArray ToText() const;
    // A damaged or foreign text gives a fresh round.
    static ShuffledRound FromText(const QByteArray& text);

    const QStringList& ShownNames() const { return m_shown; }
    std::uint32_t RandomState() const { return m_random.State(); }

private:
    RandomGenerator m_random;
    QStringList m_shown;
    QString m_last;
    bool m_changed = false;
};

// The round kept at path; a fresh one when there is none or it cannot be read.
ShuffledRound LoadShuffledRound(const QString& path);
// Writes the round to path for this user only, whole or not at all.
bool SaveShuffledRound(const QString& path, const ShuffledRound& round);
