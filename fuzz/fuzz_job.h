// Running whole jobs of the worker inside a fuzz target: on the calling
// thread (a thread start per input would only cost time), with its signals
// counted so that every run can be held to the job's contract.
#pragma once

#include "../tests/support/testworker.h"
#include "fuzz_support.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace kdfuzz {

// The worker with run() callable on the current thread, and a dumper of
// its own (the stand-in volume the target set up).
class InlineJob : public TestWorker {
public:
    void runHere() { run(); }
};

// Counts the worker's signals in emission order.
class JobProbe {
public:
    explicit JobProbe(FamicomThread& worker)
    {
        QObject::connect(
            &worker, &FamicomThread::log, &m_context,
            [this](const QString& text) {
                lines << text;
                m_last = Last::Log;
            },
            Qt::DirectConnection);
        QObject::connect(
            &worker, &FamicomThread::set_progress, &m_context,
            [this](int ile, int max) {
                // Progress never runs past its total.
                KD_FUZZ_CHECK(ile >= 0 && ile <= max);
                m_lastProgress = {ile, max};
                m_last = Last::Progress;
            },
            Qt::DirectConnection);
        QObject::connect(
            &worker, &FamicomThread::error, &m_context,
            [this](int err) {
                // error is the last signal and comes right after
                // set_progress (1, 1).
                KD_FUZZ_CHECK(m_last == Last::Progress);
                KD_FUZZ_CHECK(m_lastProgress.first == 1 && m_lastProgress.second == 1);
                ++errors;
                outcome = err;
                m_last = Last::Error;
            },
            Qt::DirectConnection);
    }

    // Clears what the last run recorded.
    void reset()
    {
        lines.clear();
        errors = 0;
        outcome = -1;
        m_last = Last::None;
    }

    // Checks the ending of the run just finished; returns its outcome.
    int finished() const
    {
        KD_FUZZ_CHECK(errors == 1);
        KD_FUZZ_CHECK(m_last == Last::Error);
        KD_FUZZ_CHECK(outcome == 0 || outcome == 1);
        return outcome;
    }

    bool logged(const char* line) const { return lines.contains(QString::fromUtf8(line)); }

    QStringList lines;
    int errors = 0;
    int outcome = -1;

private:
    enum class Last { None, Log, Progress, Error };
    QObject m_context;
    Last m_last = Last::None;
    std::pair<int, int> m_lastProgress{0, 0};
};

} // namespace kdfuzz
