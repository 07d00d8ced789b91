// What a job kind's class works with, and what it does. The worker runs
// every job through the same phases and gives the kind's class (jobs/
// dumpjob.h, flashjob.h, savejob.h) this narrow view of the job: its spec,
// its block and cursors, its bus, its script phase, its log and progress.
#pragma once

#include "jobs/identifywindow.h"
#include "jobs/jobspec.h"
#include "report/dumpreport.h"
#include "script/jobkinds.h"
#include "script/scriptjob.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace kd::script {
class ScriptPhase;
}

namespace kd::jobs {

// How the job's progress bar counts, so that it never goes back.
struct JobProgress {
    int base = 0;   // added to every report: a round read again counts on from where the last one ended
    int rounds = 1; // every report's total is the block's length times this
    int total = 0;  // a fixed total for every report instead, when not 0
};

class JobContext : public kd::script::ScriptJob {
public:
    // The job as the runner handed it over.
    virtual const JobSpec& spec() const = 0;
    // The identification window the slot check judged.
    virtual const IdentifyWindow& window() const = 0;
    // The sizes the entry points get, as the kind settles them.
    virtual int jobPrgSize() const = 0;
    virtual int jobChrSize() const = 0;
    virtual void setJobSizes(int prgSize, int chrSize) = 0;
    // The identification window's key the job started from (the worker's
    // prgCrc).
    virtual quint32 jobWindowKey() const = 0;
    // The job's block anew: exactly length bytes, cleared, so that bytes a
    // script never fills are saved as zeros rather than stale heap. False
    // when it cannot be had.
    virtual bool allocate(qint64 length) = 0;
    // The block, sharing its storage with the job: for a dump's record and
    // its checksums, which keep it alive as long as they need it.
    virtual QByteArray jobBytes() const = 0;
    // The user's file into the whole block; false when fewer bytes arrive.
    virtual bool loadUserFile() = 0;
    virtual JobProgress& progress() = 0;

    // The script phase: in phase when the kind made one, else in a fresh
    // one. False when it failed: the worker has then reported the device's
    // trouble and the cartridge's state, and ended the job.
    virtual bool runScript(kd::script::ScriptPhase* phase) = 0;
    // A flash job reading back what it programmed: the script's dump entry
    // points and natives, with windowKey as the key they get.
    virtual void setReadBack(bool on, quint32 windowKey) = 0;
    // The entry step the last script phase started, null before any.
    virtual const kd::script::EntryStep* lastStep() const = 0;
    // The start command again (the chips with a reset of their own back in
    // their power-on state; a discrete board's latch keeps what it holds)
    // and the window read again with the stability rule and checked; false
    // when that ended the job.
    virtual bool startAgain() = 0;

    // Logs the line and ends the job as failed.
    virtual void fail(const QString& line) = 0;
    // The device faults the script was not told about, logged; true when
    // there were any.
    virtual bool reportDeviceTrouble() = 0;
    // Hands a dump's record to the runner.
    virtual void reportDump(const kd::report::DumpReport& report) = 0;
};

// One job kind's part of a job. The worker calls prepare, runScript, verify
// and save in that order; a false prepare or runScript has ended the job.
class KindJob {
    Q_DECLARE_TR_FUNCTIONS(FamicomThread)

public:
    using Cursor = kd::script::ScriptJob::Cursor;

    KindJob(const kd::script::JobKindInfo& kind, JobContext& job)
        : m_kind(kind)
        , m_job(job)
    {}
    virtual ~KindJob() = default;
    KindJob(const KindJob&) = delete;
    KindJob& operator=(const KindJob&) = delete;

    // Before the script phase: the block laid out, and the user's file
    // loaded and checked when the kind takes one.
    virtual bool prepare() = 0;
    virtual bool runScript() { return m_job.runScript(nullptr); }
    // Once the script phase is done: whether what arrived is right; logs
    // why when it is not.
    virtual bool verify() = 0;
    // The user's file replaced, for the kinds that save one.
    virtual bool save() { return true; }
    // After a device fault in a job that writes to the cartridge: what the
    // cartridge may hold now.
    virtual void reportCartridgeState() {}
    // A read of the script phase has put bytes into the block for good
    // (kd::script::ScriptJob::bytesRead).
    virtual void bytesRead(kd::script::ScriptJob::Cursor which, int at, int count)
    {
        (void)which;
        (void)at;
        (void)count;
    }

    // A flash job's answers to the script phase; null for the other kinds.
    virtual kd::script::FlashSide* flashSide() { return nullptr; }

protected:
    // Replaces the user's file with the job's block; false (logged) when the
    // save failed. Only a whole, clean read gets here: an earlier good dump
    // or save is worth more than a broken new one.
    bool saveBlock();

    const kd::script::JobKindInfo& m_kind;
    JobContext& m_job;
};

// The class the job-kind table names for kind.
std::unique_ptr<KindJob> makeKindJob(const kd::script::JobKindInfo& kind, JobContext& job);

} // namespace kd::jobs
