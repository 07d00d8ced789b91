// The one way a front end runs a cartridge job: a JobRequest in, the job's
// lines, progress and outcome out through the worker's three signals
// (relayed as they are), and a JobReport once the outcome has arrived. The
// window and the command line both hold one; it owns the job worker, opens
// the dumper for identification and preparation, hands the worker each job
// as one JobSpec and takes back the dump's record and the faults it met.
#pragma once

#include "jobs/identifywindow.h"
#include "runner/identify.h"
#include "runner/identifyreport.h"
#include "runner/jobprep.h"
#include "runner/jobrequest.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

class FamicomThread;

namespace kd::device {
class Dumper;
}

// Not in a namespace: the translation context of its messages must be
// exactly "JobRunner".
class JobRunner : public QObject {
    Q_OBJECT

public:
    // The runner talks to dumper, which outlives it, and makes the worker
    // that runs every job of the process. A worker still running when the
    // runner goes is left to its job (it ends with the process).
    explicit JobRunner(kd::device::Dumper& dumper, QObject* parent = nullptr);
    ~JobRunner() override;

    kd::device::Dumper& dumper() const { return m_dumper; }
    // The worker, for tests and tools that look at the job it was given;
    // everything else goes through the runner.
    const FamicomThread& worker() const { return *m_worker; }

    // Identification on the calling thread, with the lines to log. It is a
    // press of its own: the dumper is opened for it and closed after.
    kd::runner::IdentifyReport identify(bool oldAdapter);
    // For a command that identifies and then runs a job on the same
    // cartridge: the dumper stays open with the window it read (once, when
    // the catalogue knows the key), and the job's preparation takes it as
    // its own opening (no second start command) and its own read of the
    // window.
    kd::runner::IdentifyResult identifyForJob(bool oldAdapter);

    // Prepares the job of the request and hands it to the worker: the lines
    // of a refusal go out through log; the result says whether the job can
    // start and whether a separator follows. The request's catalogue facts
    // are filled.
    kd::runner::PrepareResult prepare(const kd::runner::JobRequest& request);
    // Starts the prepared job: a dump's size warnings first, then the
    // worker's thread. The job's own lines follow through log, its outcome
    // through error; the report is complete when error arrives.
    void start();
    // Whether the worker's thread still runs (it may still be returning from
    // its job after error), and a wait for it to end.
    bool isRunning() const;
    void wait();

    const kd::runner::JobRequest& request() const { return m_request; }
    const kd::runner::JobReport& report() const { return m_report; }

    // What a Cancel does to the running job now, for the log: a flash job
    // stops before its first erase or at its next erase poll, and once it
    // programs, it programs the whole image (stopped half way, the
    // cartridge would hold part of it); other jobs stop at the next line of
    // their mapper script.
    QString cancelEffect() const;

public slots:
    // Cancel: logs what it does, cancelEffect(), in order with the worker's
    // lines, and sets the worker's flag (on the caller's thread).
    void cancel();

signals:
    void log(QString text);
    void set_progress(int ile, int max);
    void error(int err);
    // The worker's thread has ended, after error.
    void threadFinished();

private:
    // One of the worker's signals on its way to this thread.
    struct Signal {
        enum Kind { Log, Progress, Dumped, Error };
        Kind kind = Log;
        QString text;                                         // Log
        int ile = 0, max = 0;                                 // Progress
        int err = 0;                                          // Error
        std::shared_ptr<const kd::report::DumpReport> record; // Dumped
    };
    // The signals the worker's thread has handed over and this one has not
    // yet taken. Shared with the worker's connections, so that a job still
    // running when the runner goes finds it there.
    struct Relay {
        std::mutex mutex;
        std::deque<Signal> signals_;
        bool posted = false;         // an event to take them is on its way
        JobRunner* runner = nullptr; // null once the runner has gone
        std::chrono::steady_clock::time_point lastPost;
        // On the worker's thread: the signal queued for the runner.
        void push(Signal signal);
    };
    // On this thread: the signals queued so far, in order.
    void deliver();
    void dumped(const kd::report::DumpReport& record);
    void outcome(int err);

    kd::device::Dumper& m_dumper;
    FamicomThread* m_worker;
    // The runner's link to the dumper: identification and preparation open
    // it, and a prepared job takes it over.
    kd::device::DeviceLink m_link;
    // The window identifyForJob read, for the preparation that follows.
    std::optional<kd::jobs::IdentifyWindow> m_identified;
    kd::runner::JobRequest m_request;
    kd::runner::JobReport m_report;
    std::shared_ptr<Relay> m_relay;
    // Hands over progress held back after the last hand-over, once its
    // interval is over.
    QTimer m_flush;
};
