#include "runner/jobrunner.h"

#include "device/dumper.h"
#include "jobs/famicomthread.h"
#include "runner/dumpfacts.h"

JobRunner::JobRunner(kd::device::Dumper& dumper, QObject* parent)
    : QObject(parent)
    , m_dumper(dumper)
    // No parent: the worker is not the runner's child, so that a job still
    // running when the runner goes keeps its worker.
    , m_worker(new FamicomThread)
    , m_link(dumper)
{
    // The runner lives on the front end's thread: the worker's signals
    // arrive queued, in the order they were emitted, and go on from here
    // at once, so a front end sees them in that order too.
    connect(m_worker, &FamicomThread::log, this, &JobRunner::log);
    connect(m_worker, &FamicomThread::set_progress, this, &JobRunner::set_progress);
    connect(m_worker, &FamicomThread::dumped, this, &JobRunner::dumped);
    connect(m_worker, &FamicomThread::error, this, &JobRunner::outcome);
    connect(m_worker, &QThread::finished, this, &JobRunner::threadFinished);
}

JobRunner::~JobRunner()
{
    // A job still running when the window closes ends with the process; the
    // worker is left to it. An idle one is freed.
    if (m_worker->isRunning()) {
        m_worker->disconnect(this);
        return;
    }
    m_worker->wait();
    delete m_worker;
}

bool JobRunner::isRunning() const { return m_worker->isRunning(); }

void JobRunner::wait() { m_worker->wait(); }

void JobRunner::cancel()
{
    m_worker->canceled();
    emit log(cancelEffect());
}

QString JobRunner::cancelEffect() const
{
    switch (m_worker->stage()) {
    case FamicomThread::Stage::BeforeErase: return tr("Cancelling: the job stops before it erases anything.");
    case FamicomThread::Stage::Erasing: return tr("Cancelling: the job stops at its next erase poll.");
    case FamicomThread::Stage::Programming:
        return tr("The cartridge is erased and being programmed: the job programs the whole image, then ends. "
                  "Stopped now, the cartridge would hold part of the image.");
    case FamicomThread::Stage::ReadingBack:
        return tr("The image is on the cartridge: the job ends once it has read it back.");
    case FamicomThread::Stage::Other: break;
    }
    return tr("Only a flash job's erase wait can be cancelled; this job runs to its end.");
}

kd::runner::IdentifyReport JobRunner::identify(bool oldAdapter)
{
    return kd::runner::identifyReport(m_dumper, oldAdapter);
}

kd::runner::IdentifyResult JobRunner::identifyForJob(bool oldAdapter)
{
    m_worker->wait();
    const kd::runner::IdentifyResult result =
        kd::runner::identifyCartridge(m_link, oldAdapter, kd::runner::WindowReads::OnceWhenKnown);
    m_identified.reset();
    if (result.window.read)
        m_identified = result.window;
    return result;
}

kd::runner::PrepareResult JobRunner::prepare(const kd::runner::JobRequest& request)
{
    // The previous job's thread may still be returning from run() after its
    // final signal; it takes the next job only once it has.
    m_worker->wait();
    m_request = request;
    m_report = kd::runner::JobReport();
    kd::jobs::JobSpec spec;
    const kd::runner::PrepareResult result =
        kd::runner::prepareJob(m_link, m_identified ? &*m_identified : nullptr, m_request, spec);
    if (result.outcome == kd::runner::PrepareResult::Ready)
        m_worker->setJob(spec);
    // The job takes the opening over, or there is none: the next press opens
    // the dumper anew.
    m_link.forget();
    m_identified.reset();
    m_report.prepared = result.outcome;
    for (const QString& line : kd::runner::prepareMessages(result))
        emit log(line);
    return result;
}

void JobRunner::start()
{
    for (const QString& line : kd::runner::warningLines(m_request.catalogue.sizeWarnings))
        emit log(line);
    m_worker->start(QThread::NormalPriority);
}

void JobRunner::dumped(const kd::report::DumpReport& record)
{
    // Right after the worker's two checksum lines: the catalogue's word on
    // them, then the warnings on the dump that need the catalogue's rows.
    m_report.hasChecksums = true;
    m_report.prgCrc = record.prg.crc32;
    m_report.chrCrc = record.chr.crc32;
    m_report.match = kd::runner::matchDump(m_report.prgCrc, m_report.chrCrc);
    emit log(kd::runner::dumpMatchMessage(m_report.match));
    m_report.dump = record;
    for (const QString& line : kd::runner::warningLines(kd::runner::completeDumpReport(m_report.dump)))
        emit log(line);
    auto& warnings = m_report.dump.warnings;
    const auto& before = m_request.catalogue.sizeWarnings;
    warnings.insert(warnings.begin(), before.begin(), before.end());
}

void JobRunner::outcome(int err)
{
    m_report.outcome = err == 1 ? kd::runner::JobReport::Outcome::Succeeded : kd::runner::JobReport::Outcome::Failed;
    // The job has emitted its last signal: its faults no longer change.
    m_report.faults = m_worker->faults();
    using Confirmation = kd::runner::JobReport::Confirmation;
    m_report.confirmation = m_report.dump.confirmedByCatalogue ? Confirmation::ByCatalogue
                            : m_report.dump.confirmedByReading ? Confirmation::ByReading
                                                               : Confirmation::None;
    emit error(err);
}
