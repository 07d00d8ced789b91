#include "jobs/famicomthread.h"

#include "device/volume.h"
#include "format/crc32.h"
#include "format/hostpath.h"
#include "jobs/outputfile.h"
#include "script/scripthost.h"
#include "script/sequence.h"

#include <climits>
#include <new>

FamicomThread::FamicomThread(QObject* parent)
    : QThread(parent)
{
    // The record crosses to the runner's thread queued, as a copy.
    qRegisterMetaType<kd::report::DumpReport>();
}

FamicomThread::~FamicomThread() = default;

void FamicomThread::canceled() { cancelRequested = 1; }

void FamicomThread::logText(const char* text) { emit log(QString::fromUtf8(text)); }

quint32 FamicomThread::computeCrc32(const uint8_t* data, uint32_t length) { return kd::format::crc32(data, length); }

uint32_t FamicomThread::writeOutputFile(const QString& path, const uint8_t* data, uint32_t length, QString* error)
{
    return kd::jobs::writeOutputFile(path, data, length, error);
}

bool FamicomThread::checkDestination(const QString& path, QString& reason)
{
    return kd::jobs::checkDestination(path, reason);
}

void FamicomThread::busyWait(int ms) { kd::script::busyWait(ms); }

void FamicomThread::setJob(const kd::jobs::JobSpec& spec)
{
    m_spec = spec;
    filePath = spec.filePath;
    scriptPath = spec.scriptPath;
    jobKind = spec.jobKind;
    mapperNumber = spec.mapperNumber;
    prgSize = spec.prgSize;
    chrSize = spec.chrSize;
    ramSize = spec.ramSize;
    mirroring = spec.mirroring;
    oldAdapter = spec.oldAdapter;
    // The job's prgCrc is the window's key; a window the job reads itself
    // gives it in run().
    prgCrc = spec.window.windowKey;
    m_link = spec.link;
    m_window = spec.window;
}

void FamicomThread::run()
{
    runPhases();
    // The kind's part, and a script phase it holds, end with the job.
    m_kind.reset();
}

void FamicomThread::runPhases()
{
    cancelRequested = 0;
    prgCursor = 0;
    chrCursor = 0;
    buffer.reset();
    m_progress = kd::jobs::JobProgress();
    m_lastStep = nullptr;
    m_scriptRan = false;
    m_readingBack = false;
    m_link.faults = kd::device::DeviceFaults();
    m_link.setReadOnce(false);
    m_kindInfo = kd::script::findJobKind(jobKind);
    if (m_kindInfo == nullptr)
        return fail(tr("Unknow operate."));
    m_stage = m_kindInfo->jobClass == kd::script::JobClass::Flash ? Stage::BeforeErase : Stage::Other;
    m_kind = kd::jobs::makeKindJob(*m_kindInfo, *this);
    // A file that cannot be saved would be found out only after the whole
    // job; the preparation checks it too, this guards a worker started
    // without one.
    QString destination;
    if (m_kindInfo->savesFile && !kd::jobs::checkDestination(filePath, destination))
        return fail(destination);
    const bool keyFromJob = !m_spec.window.read;
    if (!openLink() || !checkSlot())
        return;
    if (keyFromJob && m_window.read)
        prgCrc = m_window.windowKey;
    if (!m_kind->prepare() || !m_kind->runScript())
        return;
    const bool success = m_kind->verify() && m_kind->save();
    finish(success);
}

void FamicomThread::finish(bool success)
{
    m_stage = Stage::Other;
    buffer.reset();
    m_link.forget();
    m_window = kd::jobs::IdentifyWindow();
    emit set_progress(1, 1);
    emit error(success ? 1 : 0);
}

void FamicomThread::fail(const QString& line)
{
    emit log(line);
    finish(false);
}

bool FamicomThread::openLink()
{
    if (m_link.isOpen())
        return true;
    switch (m_link.open(oldAdapter)) {
    case kd::device::DeviceLink::Open::Ok: return true;
    case kd::device::DeviceLink::Open::NoDumper: fail(tr("Can not open DE Vedada.")); return false;
    case kd::device::DeviceLink::Open::InitError: break;
    }
    fail(tr("Initialize device error."));
    return false;
}

bool FamicomThread::checkSlot()
{
    if (!m_kindInfo->readsWindow)
        return true;
    // The window the preparation read, or one read now. A window read once is
    // enough only for a dump the catalogue can vouch for; any other job reads
    // it again with the stability rule.
    const bool once = m_kindInfo->readOnceWhenVouched && !m_spec.vouchedChecksums.empty();
    if (!m_window.read)
        m_window = kd::jobs::readIdentifyWindow(m_link);
    else if (!(once || m_window.checked))
        m_window = kd::jobs::confirmIdentifyWindow(m_link, m_window);
    if (m_window.outcome == kd::device::ReadCheck::Unstable) {
        fail(tr("The cassette is unstable, try to re-plug."));
        return false;
    }
    if (m_window.outcome == kd::device::ReadCheck::Short) {
        fail(tr("Read cartridge error."));
        return false;
    }
    // A dump of an empty slot would be a "dump" of open bus that reports
    // success. An SRAM job goes on: an erased flash cartridge with a battery
    // shows the same window and still has a save worth keeping.
    if (m_kindInfo->refusesBlank && m_window.blank()) {
        emit log(tr("Find black Cartridge."));
        fail(tr("Also maybe it's broken or not insert a cartrigde."));
        return false;
    }
    return true;
}

bool FamicomThread::startAgain()
{
    m_link.forget();
    m_window = kd::jobs::IdentifyWindow();
    if (!openLink() || !checkSlot())
        return false;
    m_scriptRan = false; // nothing has written to the cartridge since the start command
    return true;
}

bool FamicomThread::stopScriptNow() const
{
    if (!cancelRequestedByUser())
        return false;
    // A dump or a save job stops wherever its script is; a flash job only
    // before its erase (its erase wait, programming and read-back decide
    // for themselves).
    const Stage stage = m_stage.load();
    return stage == Stage::Other || stage == Stage::BeforeErase;
}

kd::script::ScriptRequest FamicomThread::scriptRequest() const
{
    kd::script::ScriptRequest request{jobKind, scriptPath, prgSize, chrSize,
                                      m_readingBack ? m_readBackWindowKey : prgCrc};
    request.eraseLimitMs = m_spec.eraseLimitMs;
    request.readBack = m_readingBack;
    request.debug = m_spec.debug;
    return request;
}

void FamicomThread::reportProgress(int done, int total)
{
    const kd::jobs::JobProgress& p = m_progress;
    emit set_progress(p.base + done, p.total > 0 ? p.total : total * p.rounds);
}

void FamicomThread::bytesRead(Cursor which, int at, int count)
{
    if (m_kind)
        m_kind->bytesRead(which, at, count);
}

// Nothing between the window's read and the first script phase writes to
// the cartridge: the preparation reads it right after the start command, and
// the worker's own checks only read.
const uint8_t* FamicomThread::untouchedWindow() const
{
    return m_window.stable() && !m_scriptRan ? m_window.bytes.data() : nullptr;
}

void FamicomThread::setJobSizes(int prg, int chr)
{
    prgSize = prg;
    chrSize = chr;
}

bool FamicomThread::allocate(qint64 length)
{
    if (length < 0 || length > INT_MAX)
        return false;
    bufferLength = static_cast<int>(length);
    return buffer.allocate(static_cast<int>(length));
}

bool FamicomThread::loadUserFile()
{
    const QByteArray path = kd::format::hostPath(filePath);
    const uint32_t want = static_cast<uint32_t>(bufferLength);
    return kd::device::readHostFile(path.constData(), buffer.get(), want, 0) >= want;
}

bool FamicomThread::runScript(kd::script::ScriptPhase* phase)
{
    // The script phase logs its own reason when it fails.
    const bool ran = phase != nullptr ? phase->run() : kd::script::runJobScript(this);
    m_scriptRan = true;
    if (ran)
        return true;
    reportDeviceTrouble();
    m_kind->reportCartridgeState();
    finish(false);
    return false;
}

void FamicomThread::setReadBack(bool on, quint32 windowKey)
{
    m_readingBack = on;
    m_readBackWindowKey = windowKey;
    if (on)
        m_stage = Stage::ReadingBack;
}

void FamicomThread::stepStarted(const kd::script::EntryStep& step)
{
    m_lastStep = &step;
    if (m_readingBack)
        return;
    switch (kd::script::stepEffect(step)) {
    case kd::script::StepEffect::Erases: m_stage = Stage::Erasing; break;
    case kd::script::StepEffect::Programs: m_stage = Stage::Programming; break;
    case kd::script::StepEffect::Identifies:
    case kd::script::StepEffect::None: break;
    }
}

bool FamicomThread::reportDeviceTrouble()
{
    const kd::device::DeviceFaults& faults = m_link.faults;
    if (faults.unstableReads > 0)
        emit log(tr("The cassette is unstable, try to re-plug."));
    if (!faults.deviceFailed())
        return faults.unstableReads > 0;
    emit log(tr("Device error: %1 cartridge reads came back short and %2 command sends failed.")
                 .arg(faults.shortReads)
                 .arg(faults.failedSends));
    return true;
}
