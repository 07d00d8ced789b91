#pragma once
// A job worker with a dumper of its own, for tests that run jobs without a
// front end (which would give the worker the process's dumper through its
// job runner).

#include "device/dumper.h"
#include "jobs/famicomthread.h"

class TestWorker : public FamicomThread {
public:
    TestWorker() { link.use(m_dumper); }
    ~TestWorker() override { wait(); }
    kd::device::Dumper& dumper() { return m_dumper; }

private:
    kd::device::Dumper m_dumper;
};
