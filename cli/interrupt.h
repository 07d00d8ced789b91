// Ctrl-C while a job runs: the first one becomes the worker's cancel request
// (what the Cancel button does), delivered on the event loop's thread; a
// second one ends the process at once, for a job that cannot be cancelled.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kd::cli {

// Exit status after a second Ctrl-C: 128 + SIGINT, as a shell reports it.
constexpr int kExitInterrupted = 130;

class InterruptWatch : public QObject {
    Q_OBJECT
public:
    // Installs the SIGINT handler, unless SIGINT is ignored (on Windows the
    // console's control handler for Ctrl-C and Ctrl-Break); the destructor
    // puts the previous one back. One instance at a time.
    explicit InterruptWatch(QObject* parent = nullptr);
    ~InterruptWatch() override;

signals:
    // The first Ctrl-C, on the thread that created the watch.
    void interrupted();

private:
    // Runs on the watch's thread once a Ctrl-C has been seen.
    Q_INVOKABLE void drain();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kd::cli
