/*
 * Uses the self-pipe pattern: the SIGTERM handler writes a byte to one end of a socket pair, and a
 * QSocketNotifier on the other end reads it on the event-loop thread and emits Received. The pair
 * sits in file-scope s_pipe, which the handler and the one live object share. The destructor
 * restores default signal handling before it closes both ends.
 */
#include "platform/system/termination_signal.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// -1 marks a closed end. The handler writes to [0] and the notifier reads [1].
int s_pipe[2] = { -1, -1 };

void OnSignal(int)
{
    // Only async-signal-safe work here: one byte down the pipe.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[0], &byte, 1);
}
} // namespace

TerminationSignal::TerminationSignal(QObject* parent)
    : QObject(parent)
{
    // On failure no handler is installed, so SIGTERM keeps its previous action and Received never
    // fires.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(s_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // One byte is read per activation. Signals arriving close together leave bytes behind that
        // activate the notifier again, giving one Received for each byte.
        [[maybe_unused]] const ssize_t read = ::read(s_pipe[1], &byte, 1);
        emit Received();
    });
    struct sigaction action { };
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal elsewhere in the process resume instead of failing
    // with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    // The default action comes back before the descriptors close, so a late signal cannot reach
    // the handler after s_pipe is gone.
    std::signal(SIGTERM, SIG_DFL);
    delete m_notifier;
    m_notifier = nullptr;
    for (int& fd : s_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}
