#include "files/safe_copy.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// Another program takes the name while the copy is being written: the
// copy gives way and the other program's file stays as it wrote it.
TEST(SafeCopy, NeverReplacesANameThatAppearsDuringTheCopy)
{
    QTemporaryDir dir;
    const QString source = dir.path() + "/src/big.jpg";
    const QString folder = dir.path() + "/dst/";
    ASSERT_TRUE(TestFiles::WriteBytes(source, QByteArray(8 << 20, 'c')));
    ASSERT_TRUE(QDir().mkpath(folder));

    int races = 0;
    for (int attempt = 0; attempt < 20 && races < 3; ++attempt) {
        const QString name = QStringLiteral("taken%1.jpg").arg(attempt);
        const QByteArray target = QFile::encodeName(folder + name);
        std::atomic<bool> copyEnded { false };
        bool otherWroteFirst = false;
        std::thread other([&] {
            // As soon as the unfinished copy shows in the folder, the name
            // is taken (only if it is still free).
            while (!copyEnded) {
                const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
                if (entries.isEmpty() || entries.contains(name))
                    continue;
                const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                if (fd >= 0) {
                    otherWroteFirst = ::write(fd, "other", 5) == 5;
                    ::close(fd);
                }
                return;
            }
        });
        const SafeCopy::Result result = SafeCopy::CopyInto(source, folder, name);
        copyEnded = true;
        other.join();

        if (otherWroteFirst) {
            ++races;
            EXPECT_EQ(result, SafeCopy::Result::TargetExists) << attempt;
            EXPECT_EQ(TestFiles::ReadBytes(folder + name), "other")
                << "the other program's file was replaced";
        }
        // Whoever won, nothing else is left in the folder.
        QFile::remove(folder + name);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList()) << attempt;
    }
    EXPECT_GT(races, 0) << "the name never appeared during a copy; the guard went untested";
}
