// The one way a front end runs a cartridge job: a JobRequest in, the job's
// lines, progress and outcome out through the worker's three signals
// (relayed as they are), and a JobReport once the outcome has arrived. The
// window and the command line both hold one; it is the only place that
// wires the worker's signals, prepares the worker and reads what it left.
#pragma once

#include "runner/identify.h"
#include "runner/identifyreport.h"
#include "runner/jobprep.h"
#include "runner/jobrequest.h"

#include <QObject>
#include <QString>

class FamicomThread;

namespace kd::device {
class Dumper;
}

// Not in a namespace: the translation context of its messages must be
// exactly "JobRunner".
class JobRunner : public QObject {
    Q_OBJECT

public:
    // The runner talks to dumper through worker, which it prepares for
    // every job; both outlive it. The worker's link is bound to dumper.
    JobRunner(kd::device::Dumper& dumper, FamicomThread& worker, QObject* parent = nullptr);

    kd::device::Dumper& dumper() const { return m_dumper; }
    FamicomThread& worker() const { return m_worker; }

    // Identification on the calling thread, with the lines to log. It is a
    // press of its own: the dumper is opened for it and closed after.
    kd::runner::IdentifyReport identify(bool oldAdapter);
    // For a command that identifies and then runs a job on the same
    // cartridge: the link stays open with the window it read, and the job's
    // preparation takes it as its own opening (no second start command).
    kd::runner::IdentifyResult identifyForJob(bool oldAdapter);

    // Prepares the worker for the request: the lines of a refusal go out
    // through log; the result says whether the job can start and whether a
    // separator follows. The request's catalogue facts are filled.
    kd::runner::PrepareResult prepare(const kd::runner::JobRequest& request);
    // Starts the prepared job: a dump's size warnings first, then the
    // worker's thread. The job's own lines follow through log, its outcome
    // through error; the report is complete when error arrives.
    void start();

    const kd::runner::JobRequest& request() const { return m_request; }
    const kd::runner::JobReport& report() const { return m_report; }

signals:
    void log(QString text);
    void set_progress(int ile, int max);
    void error(int err);

private:
    void dumped(quint32 prgCrc, quint32 chrCrc);
    void finished(int err);

    kd::device::Dumper& m_dumper;
    FamicomThread& m_worker;
    kd::runner::JobRequest m_request;
    kd::runner::JobReport m_report;
};
