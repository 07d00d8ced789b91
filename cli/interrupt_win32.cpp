#include "cli/interrupt.h"

#include <QMetaObject>

#include <windows.h>

#include <atomic>

namespace kd::cli {

namespace {

// The console calls its control handler on a thread of its own: the handler
// only counts and posts the first press to the watch's thread.
std::atomic<InterruptWatch*> g_watch{nullptr};
std::atomic<int> g_count{0};

BOOL WINAPI onControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE; // closing the console or logging off: the default
    if (++g_count >= 2)
        TerminateProcess(GetCurrentProcess(), kExitInterrupted);
    InterruptWatch* watch = g_watch.load();
    if (watch != nullptr)
        QMetaObject::invokeMethod(watch, "drain", Qt::QueuedConnection);
    return TRUE;
}

} // namespace

InterruptWatch::InterruptWatch(QObject* parent)
    : QObject(parent)
{
    g_count = 0;
    g_watch = this;
    SetConsoleCtrlHandler(onControl, TRUE);
}

InterruptWatch::~InterruptWatch()
{
    SetConsoleCtrlHandler(onControl, FALSE);
    g_watch = nullptr;
}

void InterruptWatch::drain() { emit interrupted(); }

} // namespace kd::cli
