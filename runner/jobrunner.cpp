#include "runner/jobrunner.h"

#include "device/dumper.h"
#include "jobs/famicomthread.h"
#include "runner/dumpfacts.h"

namespace {

// How often a progress bar needs a new value: a screen shows 50 to 60 a
// second, and a person sees no more.
constexpr std::chrono::milliseconds kProgressInterval{20};

} // namespace

JobRunner::JobRunner(kd::device::Dumper& dumper, QObject* parent)
    : QObject(parent)
    , m_dumper(dumper)
    // No parent: the worker is not the runner's child, so that a job still
    // running when the runner goes keeps its worker.
    , m_worker(new FamicomThread)
    , m_link(dumper)
    , m_relay(std::make_shared<Relay>())
{
    m_relay->runner = this;
    // Progress held back after a hand-over goes once its interval is over,
    // whether or not the job sends anything else by then.
    m_flush.setSingleShot(true);
    m_flush.setInterval(kProgressInterval);
    connect(&m_flush, &QTimer::timeout, this, &JobRunner::deliver);
    // The runner lives on the front end's thread; the worker's signals reach
    // it on the worker's thread (direct) and are handed over in the order
    // they were emitted (relay), so a front end sees them in that order too.
    // The thread ends after its last signal: its end is queued behind them.
    const auto direct = Qt::DirectConnection;
    connect(
        m_worker, &FamicomThread::log, this,
        [relay = m_relay](const QString& text) {
            Signal s;
            s.kind = Signal::Log;
            s.text = text;
            relay->push(std::move(s));
        },
        direct);
    connect(
        m_worker, &FamicomThread::set_progress, this,
        [relay = m_relay](int ile, int max) {
            Signal s;
            s.kind = Signal::Progress;
            s.ile = ile;
            s.max = max;
            relay->push(std::move(s));
        },
        direct);
    connect(
        m_worker, &FamicomThread::dumped, this,
        [relay = m_relay](const kd::report::DumpReport& record) {
            Signal s;
            s.kind = Signal::Dumped;
            s.record = std::make_shared<const kd::report::DumpReport>(record);
            relay->push(std::move(s));
        },
        direct);
    connect(
        m_worker, &FamicomThread::error, this,
        [relay = m_relay](int err) {
            Signal s;
            s.kind = Signal::Error;
            s.err = err;
            relay->push(std::move(s));
        },
        direct);
    connect(m_worker, &QThread::finished, this, &JobRunner::threadFinished);
}

void JobRunner::Relay::push(Signal signal)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (runner == nullptr)
        return;
    // The worker reports progress after every read, hundreds of times a
    // dump; a page shows only the latest. Progress right after progress
    // takes its place, one event hands over all that came since the last
    // one, and progress alone sends no event sooner than kProgressInterval
    // after the last: each would otherwise wake the runner's thread, and the
    // job's thread pays for every wake-up. Progress held back goes with the
    // next event or with the runner's own look once the interval is over
    // (deliver), whichever comes first.
    const bool progress = signal.kind == Signal::Progress;
    if (progress && !signals_.empty() && signals_.back().kind == Signal::Progress)
        signals_.back() = std::move(signal);
    else
        signals_.push_back(std::move(signal));
    const auto now = std::chrono::steady_clock::now();
    if (posted || (progress && now - lastPost < kProgressInterval))
        return;
    posted = true;
    lastPost = now;
    QMetaObject::invokeMethod(runner, &JobRunner::deliver, Qt::QueuedConnection);
}

void JobRunner::deliver()
{
    std::deque<Signal> signals_;
    {
        std::lock_guard<std::mutex> lock(m_relay->mutex);
        signals_.swap(m_relay->signals_);
        m_relay->posted = false;
    }
    bool ended = false;
    for (const Signal& s : signals_) {
        switch (s.kind) {
        case Signal::Log: emit log(s.text); break;
        case Signal::Progress: emit set_progress(s.ile, s.max); break;
        case Signal::Dumped: dumped(*s.record); break;
        case Signal::Error:
            outcome(s.err);
            ended = true;
            break;
        }
    }
    // Whatever the worker holds back from now on arrives within an interval
    // (it posts nothing sooner than that after this hand-over); a look that
    // finds nothing waits for the next hand-over to look again.
    if (ended)
        m_flush.stop();
    else if (!signals_.empty())
        m_flush.start();
}

JobRunner::~JobRunner()
{
    {
        // Nothing more is handed over; an event still on its way goes with
        // the runner.
        std::lock_guard<std::mutex> lock(m_relay->mutex);
        m_relay->runner = nullptr;
    }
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
    // The line goes the worker's lines' way, before the flag is up: a job
    // that stops at once says so after it, whichever thread cancels.
    Signal s;
    s.kind = Signal::Log;
    s.text = cancelEffect();
    m_relay->push(std::move(s));
    m_worker->canceled();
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
    return tr("Cancelling: the job stops at the next line of its mapper script.");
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
