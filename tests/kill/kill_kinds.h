// The writes the kill harness interrupts, each as a step that a worker
// process repeats with a rising generation number and a check that the
// harness runs on what a kill left behind.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace KillKinds {

struct Kind {
    QString name;
    // Makes the files the steps start from.
    void (*setup)(const QString& dir);
    // One write of generation gen.
    void (*step)(const QString& dir, int gen);
    // The generation the files hold, or nothing with a reason in *problem
    // when they do not parse or hold something neither old nor new.
    std::optional<int> (*held)(const QString& dir, QString* problem);
    // How many files under their real names the check read.
    int (*filesChecked)(const QString& dir);
    // True when held tells the generation; otherwise it only checks.
    bool generational;
};

const std::vector<Kind>& All();
const Kind* Find(const QString& name);

} // namespace KillKinds
