#include "virtualdumper.h"

#include "device/clock.h"
#include "device/dumper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace kd::testsupport {

namespace {

// Deadlines that only end a hung dumper: on a loaded machine (parallel
// builds, sanitizers) mounting and stopping just take longer, and a test
// must not fail for that.
constexpr int kMountTimeoutMs = 60000;
constexpr int kStopTimeoutMs = 30000;
constexpr int kUnmountRetryMs = 20000;
constexpr char kVolumesVariable[] = "KDRIVER_VOLUMES";

// The file system must not outlive a test process that crashes: the child
// gets SIGTERM when its parent dies, and unmounts on the way out.
class ChildProcess : public QProcess {
protected:
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGTERM); }
};

} // namespace

VirtualDumper::VirtualDumper() = default;

VirtualDumper::~VirtualDumper() { stop(); }

QString VirtualDumper::binaryPath() { return QStringLiteral(KD_RUNTIME_DIR "/kdriver-vdev"); }

QString VirtualDumper::unavailableReason()
{
    const int fd = ::open("/dev/fuse", O_RDWR);
    if (fd < 0)
        return QStringLiteral("FUSE is not available: /dev/fuse cannot be opened (%1). The virtual dumper tests "
                              "need FUSE; run them as root on a machine with /dev/fuse.")
            .arg(QString::fromLocal8Bit(strerror(errno)));
    ::close(fd);
    if (QStandardPaths::findExecutable(QStringLiteral("fusermount3")).isEmpty())
        return QStringLiteral("fusermount3 not found: install the Debian package fuse3");
    if (!QFileInfo(binaryPath()).isExecutable())
        return QStringLiteral("kdriver-vdev not built at %1").arg(binaryPath());
    return QString();
}

QString VirtualDumper::recordDir() const { return m_dir ? m_dir->path() + "/record" : QString(); }
QString VirtualDumper::statsFile() const { return m_dir ? m_dir->path() + "/stats" : QString(); }
QString VirtualDumper::controlFile() const { return m_dir ? m_dir->path() + "/control" : QString(); }

bool VirtualDumper::isRunning() const { return m_process && m_process->state() != QProcess::NotRunning; }

QString VirtualDumper::start(const QString& image, const Options& options)
{
    stop();
    m_error.clear();
    m_log.clear();
    clearControls();
    const QString why = unavailableReason();
    if (!why.isEmpty()) {
        m_error = why;
        return QString();
    }
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("cannot create a temporary directory");
        return QString();
    }
    const QString mountPoint = m_dir->path() + "/volume";
    QDir().mkpath(mountPoint);

    QStringList args = {"--foreground",
                        "--erase-time",
                        QString::number(options.eraseTimeMs),
                        "--seed",
                        QString::number(options.seed),
                        "--stats",
                        statsFile(),
                        "--control",
                        controlFile(),
                        "--record",
                        recordDir()};
    if (!options.board.isEmpty())
        args << "--board" << options.board;
    if (!options.flashChip.isEmpty())
        args << "--flash-chip" << options.flashChip;
    if (!options.chrFlashChip.isEmpty())
        args << "--chr-flash-chip" << options.chrFlashChip;
    if (options.flash)
        args << "--flash";
    if (!options.sramFile.isEmpty())
        args << "--sram" << options.sramFile;
    if (!options.latency.isEmpty())
        args << "--latency" << options.latency;
    for (const QString& f : options.startFaults())
        args << "--fault" << f;
    args << options.extraArgs << mountPoint;
    if (!image.isEmpty())
        args << image;

    m_process = std::make_unique<ChildProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->start(binaryPath(), args);
    if (!m_process->waitForStarted(kMountTimeoutMs)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(binaryPath(), m_process->errorString());
        m_process.reset();
        return QString();
    }

    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(mountPoint + "/K-DRIVER.DMP")) {
        if (m_process->state() == QProcess::NotRunning || m_process->waitForFinished(20)) {
            m_log = QString::fromLocal8Bit(m_process->readAllStandardError());
            m_error = QStringLiteral("kdriver-vdev exited before mounting: %1").arg(m_log.trimmed());
            m_process.reset();
            return QString();
        }
        if (timer.elapsed() > kMountTimeoutMs) {
            m_mountPoint = mountPoint;
            stop();
            m_error = QStringLiteral("kdriver-vdev did not mount within %1 ms: %2").arg(kMountTimeoutMs).arg(m_log);
            return QString();
        }
    }

    m_mountPoint = mountPoint;
    m_hadVolumes = qEnvironmentVariableIsSet(kVolumesVariable);
    m_savedVolumes = qgetenv(kVolumesVariable);
    qputenv(kVolumesVariable, QFile::encodeName(mountPoint));
    m_volumesSet = true;
    return mountPoint;
}

bool VirtualDumper::isMounted() const
{
    if (m_mountPoint.isEmpty())
        return false;
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return false;
    const QByteArray needle = " " + QFile::encodeName(m_mountPoint) + " ";
    return mounts.readAll().contains(needle);
}

bool VirtualDumper::stop()
{
    if (!m_process)
        return true;
    if (m_volumesSet) {
        if (m_hadVolumes)
            qputenv(kVolumesVariable, m_savedVolumes);
        else
            qunsetenv(kVolumesVariable);
        m_volumesSet = false;
    }
    // Unmounting ends the FUSE loop; the process then saves SRAM and exits.
    // A reader that has just closed may still keep the volume busy for a
    // moment: retry until the unmount goes through or the deadline passes.
    QElapsedTimer unmountTimer;
    unmountTimer.start();
    while (isMounted() && m_process->state() != QProcess::NotRunning) {
        if (QProcess::execute(QStringLiteral("fusermount3"), {"-u", m_mountPoint}) == 0)
            break;
        if (unmountTimer.elapsed() > kUnmountRetryMs)
            break;
        m_process->waitForFinished(200);
    }
    if (!m_process->waitForFinished(kStopTimeoutMs)) {
        m_process->terminate();
        if (!m_process->waitForFinished(kStopTimeoutMs)) {
            m_process->kill();
            m_process->waitForFinished(kStopTimeoutMs);
        }
    }
    if (isMounted())
        QProcess::execute(QStringLiteral("fusermount3"), {"-u", "-z", m_mountPoint});
    m_log += QString::fromLocal8Bit(m_process->readAllStandardError());
    const bool clean = m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
    if (!clean && m_error.isEmpty())
        m_error = QStringLiteral("kdriver-vdev did not exit cleanly: %1").arg(m_log.trimmed());
    m_process.reset();
    m_mountPoint.clear();
    return clean;
}

void VirtualDumper::attach(kd::device::Dumper& dumper) const
{
    dumper.useFiles(kd::device::platformFiles());
    dumper.useClock(kd::device::systemClock());
    dumper.setExtraVolumes(QFile::encodeName(m_mountPoint).toStdString());
}

bool VirtualDumper::applyControlText(const QString& text)
{
    if (!isRunning())
        return false;
    QFile f(controlFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.toUtf8();
    return f.write(bytes) == bytes.size() && f.flush();
}

VirtualDumper::Stats VirtualDumper::stats() const
{
    Stats s;
    QFile f(statsFile());
    if (!f.open(QIODevice::ReadOnly))
        return s;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts[0] == "prg-page-reads" || parts[0] == "chr-page-reads") {
            QVector<qint64>& counts = parts[0] == "prg-page-reads" ? s.prgPageReads : s.chrPageReads;
            for (int i = 1; i < parts.size(); ++i)
                counts << parts[i].toLongLong();
            continue;
        }
        if (parts.size() != 2)
            continue;
        const qint64 v = parts[1].toLongLong();
        if (parts[0] == "batches")
            s.batches = v;
        else if (parts[0] == "packets")
            s.packets = v;
        else if (parts[0] == "rejected")
            s.rejected = v;
        else if (parts[0] == "init-batches")
            s.initBatches = v;
        else if (parts[0] == "dump-bytes-read")
            s.dumpBytesRead = v;
        else if (parts[0] == "key-file-bytes-read")
            s.keyFileBytesRead = v;
        else if (parts[0] == "flash-erases")
            s.flashErases = v;
        else if (parts[0] == "flash-bytes-programmed")
            s.flashBytesProgrammed = v;
        else if (parts[0] == "last-packets")
            s.lastPackets = v;
        else if (parts[0] == "last-rejected")
            s.lastRejected = v;
    }
    return s;
}

QStringList VirtualDumper::recordedBatches() const
{
    QFile f(recordDir() + "/batches.log");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace kd::testsupport
