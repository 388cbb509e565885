/*
 * Tests the wait for the X display at session start and the check for whether a session bus can be
 * found. WaitUntil takes an injected clock whose sleep only advances a counter. The test therefore
 * runs at once and can count how many times the display was asked and how much time passed.
 * SessionBus::Findable is given a built environment and a real bound socket, so its result depends
 * only on those.
 */
#include "platform/system/display_wait.h"
#include "platform/system/session_bus.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

TEST(DisplayWait, AsksEverySecondUntilTheDisplayAnswersOrTheMinuteIsOver)
{
    struct Case {
        const char* what;
        int answersAtQuestion; // 0: never
        bool waited;
        int questions;
        qint64 elapsedMs;
    };
    const Case cases[] = {
        { "up already", 1, true, 1, 0 },
        { "up after three seconds", 4, true, 4, 3000 },
        { "up at the last question", 61, true, 61, 60000 },
        { "never up", 0, false, 61, 60000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qint64 now = 0;
        int questions = 0;
        // The first function reports the current time; the second sleeps by moving that time
        // forward.
        const DisplayWait::Clock clock { [&] { return now; }, [&](qint64 ms) { now += ms; } };
        const bool waited = DisplayWait::WaitUntil([&] { return ++questions == c.answersAtQuestion; },
            DisplayWait::DefaultTimeoutMs, DisplayWait::PollIntervalMs, clock);
        EXPECT_EQ(waited, c.waited);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(now, c.elapsedMs);
    }
    // No server answers on display 9999, so the probe returns false.
    EXPECT_FALSE(DisplayWait::X11DisplayAnswers(":9999"));
}

TEST(SessionBus, FoundByItsAddressOrItsSocketElseNotAtAll)
{
    QTemporaryDir runtime;
    const QString socketPath = runtime.filePath("bus");
    QTemporaryDir empty;
    struct Case {
        const char* what;
        QString address;
        QString runtimeDir;
        bool findable;
    };
    const Case cases[] = {
        { "an address", "unix:path=/nowhere", empty.path(), true },
        { "a socket in the run-time folder", "", runtime.path(), true },
        { "a run-time folder without one", "", empty.path(), false },
        { "no run-time folder", "", "", false },
    };
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un where {};
    where.sun_family = AF_UNIX;
    // Copying one byte short of the buffer leaves the zeroed last byte as the terminator.
    std::strncpy(where.sun_path, QFile::encodeName(socketPath).constData(), sizeof where.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
    for (const Case& c : cases) {
        // The environment starts empty, so the host's own variables cannot affect the result.
        QProcessEnvironment env;
        if (!c.address.isEmpty())
            env.insert("DBUS_SESSION_BUS_ADDRESS", c.address);
        if (!c.runtimeDir.isEmpty())
            env.insert("XDG_RUNTIME_DIR", c.runtimeDir);
        EXPECT_EQ(SessionBus::Findable(env), c.findable) << c.what;
    }
    ::close(fd);
}
