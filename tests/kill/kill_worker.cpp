// The process the kill harness kills: repeats one kind of write with rising
// generations, telling each generation on stdout before it starts writing.
//
//   kill_worker KIND DIR FIRST_GENERATION
//   kill_worker KIND DIR setup      (makes the files the steps start from)
#include "kill_kinds.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const KillKinds::Kind* kind = KillKinds::Find(QString::fromLocal8Bit(argv[1]));
    if (!kind)
        return 2;
    const QString dir = QString::fromLocal8Bit(argv[2]);
    if (QByteArray(argv[3]) == "setup") {
        kind->setup(dir);
        return 0;
    }
    for (int gen = std::atoi(argv[3]);; ++gen) {
        char line[32];
        const int n = std::snprintf(line, sizeof line, "%d\n", gen);
        if (::write(STDOUT_FILENO, line, static_cast<size_t>(n)) != n)
            return 1;
        kind->step(dir, gen);
    }
}
