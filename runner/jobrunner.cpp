#include "runner/jobrunner.h"

#include "device/dumper.h"
#include "jobs/famicomthread.h"
#include "runner/dumpfacts.h"

JobRunner::JobRunner(kd::device::Dumper& dumper, FamicomThread& worker, QObject* parent)
    : QObject(parent)
    , m_dumper(dumper)
    , m_worker(worker)
{
    m_worker.link.use(m_dumper);
    // The runner lives on the front end's thread: the worker's signals
    // arrive queued, in the order they were emitted, and go on from here
    // at once, so a front end sees them in that order too.
    connect(&m_worker, &FamicomThread::log, this, &JobRunner::log);
    connect(&m_worker, &FamicomThread::set_progress, this, &JobRunner::set_progress);
    connect(&m_worker, &FamicomThread::dumped, this, &JobRunner::dumped);
    connect(&m_worker, &FamicomThread::error, this, &JobRunner::finished);
}

kd::runner::IdentifyReport JobRunner::identify(bool oldAdapter)
{
    return kd::runner::identifyReport(m_dumper, oldAdapter);
}

kd::runner::IdentifyResult JobRunner::identifyForJob(bool oldAdapter)
{
    m_worker.wait();
    return kd::runner::identifyCartridge(m_worker.link, oldAdapter);
}

kd::runner::PrepareResult JobRunner::prepare(const kd::runner::JobRequest& request)
{
    // The previous job's thread may still be returning from run() after its
    // final signal; its fields are rewritten only once it has.
    m_worker.wait();
    m_request = request;
    m_report = kd::runner::JobReport();
    const kd::runner::PrepareResult result = kd::runner::prepareJobCore(m_worker, m_request);
    m_report.prepared = result.outcome;
    for (const QString& line : kd::runner::prepareMessages(result))
        emit log(line);
    return result;
}

void JobRunner::start()
{
    for (const QString& line : kd::runner::warningLines(m_request.catalogue.sizeWarnings))
        emit log(line);
    m_worker.start(QThread::NormalPriority);
}

void JobRunner::dumped(quint32 prgCrc, quint32 chrCrc)
{
    // Right after the worker's two checksum lines: the catalogue's word on
    // them, then the warnings on the dump that need the catalogue's rows.
    m_report.hasChecksums = true;
    m_report.prgCrc = prgCrc;
    m_report.chrCrc = chrCrc;
    m_report.match = kd::runner::matchDump(prgCrc, chrCrc);
    emit log(kd::runner::dumpMatchMessage(m_report.match));
    for (const QString& line : kd::runner::warningLines(kd::runner::completeDumpReport(m_worker.lastReport)))
        emit log(line);
    auto& warnings = m_worker.lastReport.warnings;
    const auto& before = m_request.catalogue.sizeWarnings;
    warnings.insert(warnings.begin(), before.begin(), before.end());
}

void JobRunner::finished(int err)
{
    m_report.outcome = err == 1 ? kd::runner::JobReport::Outcome::Succeeded : kd::runner::JobReport::Outcome::Failed;
    m_report.faults = m_worker.link.faults;
    m_report.dump = m_worker.lastReport;
    using Confirmation = kd::runner::JobReport::Confirmation;
    m_report.confirmation = m_report.dump.confirmedByCatalogue ? Confirmation::ByCatalogue
                            : m_report.dump.confirmedByReading ? Confirmation::ByReading
                                                               : Confirmation::None;
    emit error(err);
}
