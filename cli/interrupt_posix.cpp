#include "cli/interrupt.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kd::cli {

namespace {

// A signal handler may only touch async-signal-safe things: it writes one
// byte into a pipe that the event loop watches (the self-pipe pattern).
int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_count = 0;
struct sigaction g_previous;

extern "C" void onInterrupt(int)
{
    if (++g_count >= 2)
        _exit(kExitInterrupted);
    const int saved = errno;
    const char byte = 1;
    (void)!write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

InterruptWatch::InterruptWatch(QObject* parent)
    : QObject(parent)
{
    // A SIGINT ignored at start (a job started in the background by a
    // shell, or under nohup) stays ignored, as the caller wants.
    struct sigaction current;
    if (sigaction(SIGINT, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
        return;
    if (pipe(g_pipe) != 0)
        return;
    for (int fd : g_pipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    g_count = 0;
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // Restart interrupted reads and writes: the worker's device calls must not
    // fail because the user pressed Ctrl-C.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &g_previous);
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InterruptWatch::drain);
}

InterruptWatch::~InterruptWatch()
{
    if (m_notifier == nullptr)
        return;
    sigaction(SIGINT, &g_previous, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void InterruptWatch::drain()
{
    char bytes[16];
    bool any = false;
    while (read(g_pipe[0], bytes, sizeof bytes) > 0)
        any = true;
    if (any)
        emit interrupted();
}

} // namespace kd::cli
