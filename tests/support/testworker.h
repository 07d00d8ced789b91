#pragma once
// A job worker with a dumper of its own, for tests that run jobs without a
// front end (which would give the job the process's dumper through its job
// runner), and the job a test hands it.

#include "device/dumper.h"
#include "jobs/famicomthread.h"
#include "jobs/jobspec.h"

class TestWorker : public FamicomThread {
public:
    ~TestWorker() override { wait(); }
    kd::device::Dumper& dumper() { return m_dumper; }

    // A job of this kind on the worker's dumper, as a test starts one
    // without preparation: the link bound to the dumper but not open (the
    // job opens it) and the window not read (the job reads it when it checks
    // the slot, and takes its key). The test fills in the rest, then hands
    // it over with setJob.
    kd::jobs::JobSpec jobSpec(JobKind kind, const QString& file = QString(), const QString& script = QString())
    {
        kd::jobs::JobSpec s;
        s.jobKind = kind;
        s.filePath = file;
        s.scriptPath = script;
        s.link = kd::device::DeviceLink(m_dumper);
        return s;
    }

private:
    kd::device::Dumper m_dumper;
};
