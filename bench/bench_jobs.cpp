// kdriver-bench: what a user waits for when a job runs, against what the
// device itself takes for it (the floor), on the virtual dumper.
//
// Each dump scenario (one row of kDumps) runs on a virtual dumper with a USB
// high-speed device's timing (kdriver-vdev --latency high) and at memory
// speed with this process, the virtual dumper and the command line pinned to
// one core. In every repetition it times, on the same mount:
//   - the floor: the operations any dump must make, replayed as a job makes
//     them (one probe of the key file, the start command, the
//     identification window, then each range after the fewest bank-switch
//     batches that map it), each read uncached and of exactly its bytes;
//     for an unknown cartridge the window and every range twice (the
//     stability rule);
//   - the job as the window runs it: prepared (the link opened, the window
//     read, the catalogue asked), then the worker, from the preparation's
//     start to its `error`;
//   - the whole command-line process, `kdriver-cli dump`, from its start to
//     its exit;
// each as a cartridge the built-in catalogue knows (its checksums forced to
// a row's) and as an unknown one, with the command batches and the bytes
// the device counted against the floor's, and the host's time after the
// job's last read. Before the scenarios it times what the command line
// pays before it sends anything (the process start, the catalogue's load,
// the script host); after them, the peak memory of the largest dump. With
// each mode's dumps it flashes an image into every flash
// board the shipped scripts serve (one row of kFlashBoards each), blank each
// time, in both modes: the bytes the chips were asked to program against
// the image's bytes other than 0xFF (times the copies the layout rule
// makes), and the job's time against the flash floor (the erase polls, the
// fewest packets that carry those bytes, one read of every byte back).
// Then the CPU this process uses while a flash job waits out a 2-second
// erase. Last, the tables of docs/benchmark.md and every figure that has a
// limit against it.
//
//   kdriver-bench [REPETITIONS [NAME]]   (default 7; figures are medians;
//                                         NAME: only the scenarios whose
//                                         name holds it)
//
// Needs /dev/fuse and fusermount3 like the end-to-end tests. It prints
// figures and fails only when a job fails or dumps the wrong bytes.

#include "catalogue/catalogue.h"
#include "device/dumper.h"
#include "device/link.h"
#include "device/packets.h"
#include "device/volume.h"
#include "forcecrc.h"
#include "format/crc32.h"
#include "jobs/famicomthread.h"
#include "report/dumpreport.h"
#include "runner/jobprep.h"
#include "runner/jobrunner.h"
#include "script/vm.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <random>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kDefaultRepetitions = 7;
constexpr int kHeaderSize = 16;
constexpr unsigned long kJobTimeoutMs = 600000;
constexpr int kMountTimeoutMs = 10000;
constexpr int kEraseMs = 50;          // the chip's erase; the job polls once a second regardless
constexpr double kErasePollMs = 1000; // the first erase poll comes after this wait
constexpr int kCatalogueRuns = 11;    // fresh processes that time the catalogue's load
// An uncached read takes whole sectors; the probe of the key file is one.
constexpr uint32_t kSector = 512;
constexpr size_t kDirectAlign = 4096; // the replay's buffer, for any sector size
// DUMP.ROM offsets are bus addresses: the PPU bus below 0x4000, the CPU
// bus above.
constexpr uint32_t kCpuSwitched = 0x8000;
constexpr uint32_t kPpuStart = 0x0000;
constexpr uint32_t kCpuLow = 0x8000; // a 32 KiB window from here
const char kCatalogueChild[] = "--catalogue-load";
const char kScriptHostChild[] = "--script-host";
constexpr int kScriptHostMapper = 4; // MMC3: its script and its library

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// ---------------------------------------------------------------------------
// The scenarios

// count reads of size bytes at offset.
struct ReadRun {
    int count;
    uint32_t offset;
    uint32_t size;
};

// count batches of pairs address/value pairs each.
struct BatchRun {
    int count;
    int pairs;
};

// The ratios a dump should stay within (0: a figure only): the window's job
// and the whole command-line process under the high-speed model, known and
// unknown alike (unknown against the floor with every read twice), and the
// job of a known cartridge at memory speed on one core; and the most the
// window's job may take after its last read under the high-speed model.
struct Targets {
    double job = 0;
    double process = 0;
    double pinnedKnownJob = 0;
    double afterLastReadMs = 0;
};

// The first load of the catalogue, and the largest resident set of the
// command line's largest dump, at most.
constexpr double kCatalogueLoadTargetMs = 2.0;
constexpr double kPeakTargetMiB = 25.0;

struct DumpScenario {
    const char* name;
    int mapper;
    int prgSize;
    int chrSize;
    // The board's fewest bank-switch batches for the whole dump, each with
    // the pairs it carries (the start command comes on top), and one read of
    // every byte in the largest ranges the board maps with that few;
    // docs/benchmark.md derives them.
    std::vector<BatchRun> batches;
    std::vector<ReadRun> reads;
    Targets targets;
};

// One row per dump. A new board needs a row, not code.
// clang-format off
const DumpScenario kDumps[] = {
    // No bank switches: what a job costs beyond its reads.
    {"NROM 32 KiB + 8 KiB", 0, 0x8000, 0x2000, {}, {{1, kCpuLow, 0x8000}, {1, kPpuStart, 0x2000}}, {}},
    // 32 KiB mode: one batch resets the shift register and sets the mode
    // (a bank's five writes on top would be eleven pairs), then one batch of
    // five writes per 32 KiB bank.
    {"MMC1 256 KiB, CHR RAM", 1, 0x40000, 0, {{1, 6}, {8, 5}}, {{8, kCpuLow, 0x8000}}, {1.10, 1.40, 0}},
    // PRG 16 KiB per batch (R6, R7: four pairs), the last two banks fixed
    // beside the last switch; CHR: six registers per 8 KiB are 12 pairs, 1.5
    // batches of eight, so the largest ranges one batch completes are 6, 6
    // and 4 KiB of every 16 KiB.
    {"MMC3 512 KiB + 256 KiB", 4, 0x80000, 0x40000, {{31, 4}, {48, 8}},
     {{30, kCpuSwitched, 0x4000}, {1, kCpuLow, 0x8000},
      {16, kPpuStart, 0x1800}, {16, kPpuStart + 0x0800, 0x1800}, {16, kPpuStart, 0x1000}},
     {1.05, 1.15, 1.25, 2.0}},
    // 16 KiB per batch, the last bank fixed beside the last switch.
    {"UNROM-512 256 KiB", 30, 0x40000, 0, {{15, 1}}, {{14, kCpuSwitched, 0x4000}, {1, kCpuLow, 0x8000}}, {}},
};
// clang-format on

// The largest dump the program takes, for its peak memory: an MMC3 board
// with outer banks, read as an unknown cartridge.
const DumpScenario kLargest = {"mapper 45, 2 MiB + 1 MiB", 45, 0x200000, 0x100000, {}, {}, {}};

// ---------------------------------------------------------------------------
// Images

QByteArray header(int mapper, int prgSize, int chrSize)
{
    QByteArray out(kHeaderSize, '\0');
    out[0] = 'N';
    out[1] = 'E';
    out[2] = 'S';
    out[3] = 0x1A;
    out[4] = char(prgSize / 0x4000);
    out[5] = char(chrSize / 0x2000);
    out[6] = char((mapper & 0x0F) << 4);
    out[7] = char(mapper & 0xF0);
    return out;
}

QByteArray noise(int size, unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray out(size, '\0');
    for (char& c : out)
        c = char(rng() & 0xFF);
    return out;
}

// The first built-in row for which a lookup gives exactly this board and
// these sizes (details that name another mapper would make the command line
// run another script): a cartridge the catalogue knows. Null when none.
const kd::catalogue::CartridgeRecord* catalogueRow(int mapper, int prgSize, int chrSize)
{
    for (const kd::catalogue::CartridgeRecord& row : kd::catalogue::records()) {
        if (int(row.prgSize) != prgSize || int(row.chrSize) != chrSize || row.mapper != mapper)
            continue;
        kd::catalogue::CartridgeInfo info;
        if (kd::catalogue::findCartridge(row.key, info) != 0 && info.mapper == mapper && info.prgCrc == row.prgCrc)
            return &row;
    }
    return nullptr;
}

// Random content, or with known set that of the row: its window's key (the
// last 8 KiB of PRG, where every board here shows them at power-on), its PRG
// and CHR checksums.
QByteArray image(int mapper, int prgSize, int chrSize, const kd::catalogue::CartridgeRecord* known)
{
    QByteArray prg = noise(prgSize, 0xCC + unsigned(mapper));
    QByteArray chr = noise(chrSize, 0x33 + unsigned(mapper));
    if (known != nullptr) {
        QByteArray window = prg.right(int(kd::device::kIdentifyLength));
        kd::testsupport::forceCrc32(window, window.size() - 4, known->key);
        prg.replace(prgSize - window.size(), window.size(), window);
        kd::testsupport::forceCrc32(prg, 0, known->prgCrc); // before the window: its key stays
        if (chrSize > 0)
            kd::testsupport::forceCrc32(chr, chrSize - 4, known->chrCrc);
    }
    return header(mapper, prgSize, chrSize) + prg + chr;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The dump holds the cartridge's bytes (its header is the settings', which
// the catalogue may give otherwise than the image's).
bool sameRom(const QString& dump, const QByteArray& content)
{
    const QByteArray got = readFile(dump);
    return got.size() == content.size() && got.mid(kHeaderSize) == content.mid(kHeaderSize);
}

// The benchmark's files (images, dumps, the virtual dumper's counters) live
// on a memory file system when there is one: the disk, which other
// processes keep busy, would otherwise enter every batch (the counters are
// rewritten after each) and every dump's save.
QString scratchTemplate()
{
    const QString base = ::access("/dev/shm", W_OK) == 0 ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/kdriver-bench-XXXXXX");
}

// ---------------------------------------------------------------------------
// The virtual dumper

// The virtual dumper must not outlive the benchmark.
class ChildProcess : public QProcess {
protected:
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGTERM); }
};

// The dumper's files as the program reaches them, noting when the last
// read returned: the host's time after it is the job's own.
class TimedFiles final : public kd::device::FileAccess {
public:
    std::vector<kd::device::Volume> listVolumes(const std::string& extra) override
    {
        return kd::device::platformFiles().listVolumes(extra);
    }
    int64_t readUncached(const char* path, uint64_t offset, uint8_t* destination, uint32_t length) override
    {
        const int64_t got = kd::device::platformFiles().readUncached(path, offset, destination, length);
        m_lastRead.store(Clock::now().time_since_epoch().count());
        return got;
    }
    int64_t createAndWrite(const char* path, const void* data, uint32_t size) override
    {
        return kd::device::platformFiles().createAndWrite(path, data, size);
    }
    Clock::time_point lastRead() const { return Clock::time_point(Clock::duration(m_lastRead.load())); }

private:
    std::atomic<Clock::rep> m_lastRead{0};
};

// What the device counted: its batches and the bytes it delivered.
struct Counters {
    qint64 batches = -1;
    qint64 bytesRead = -1;
};

// What one timed part made the device do.
struct Usage {
    qint64 batches = -1;
    qint64 bytesRead = -1;
};

// kdriver-vdev on a temporary mount point, and the dumper object that talks
// to it: its search takes the mount point as an extra volume, as the front
// ends take $KDRIVER_VOLUMES.
class Mount {
public:
    ~Mount() { stop(); }

    kd::device::Dumper& dumper() { return m_dumper; }
    const TimedFiles& files() const { return m_files; }
    QString point() const { return m_point; }

    bool start(const QString& image, const QString& latency, const QString& board = QString(), int eraseMs = kEraseMs,
               const QString& flashChip = QString())
    {
        m_point = m_dir.path() + "/volume";
        if (!m_dir.isValid() || !QDir().mkpath(m_point))
            return false;
        QStringList args = {"--foreground", "--erase-time", QString::number(eraseMs), "--seed", "1",
                            "--stats",      statsFile()};
        if (!latency.isEmpty())
            args << "--latency" << latency;
        if (!board.isEmpty())
            args << "--board" << board;
        if (!flashChip.isEmpty())
            args << "--flash-chip" << flashChip;
        args << m_point;
        if (!image.isEmpty())
            args << image;
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QCoreApplication::applicationDirPath() + "/kdriver-vdev", args);
        if (!m_process.waitForStarted(kMountTimeoutMs))
            return false;
        QElapsedTimer timer;
        timer.start();
        while (!QFileInfo::exists(m_point + "/K-DRIVER.DMP")) {
            if (m_process.waitForFinished(20) || timer.elapsed() > kMountTimeoutMs) {
                std::fprintf(stderr, "kdriver-bench: kdriver-vdev did not mount: %s\n",
                             m_process.readAllStandardError().constData());
                return false;
            }
        }
        m_dumper.useFiles(m_files);
        m_dumper.setExtraVolumes(QFile::encodeName(m_point).toStdString());
        // The device's operations, for the replay's batches and counters();
        // counter() counts from here.
        if (!m_dumper.findDumperVolume() || m_dumper.initDevice(0) == 0)
            return false;
        m_baseline = statsText();
        return true;
    }

    // One of the device's counters (kdriver-vdev --stats) since the mount
    // was ready, as of the device's last batch; -1 when unread.
    qint64 counter(const QByteArray& name) const
    {
        const qint64 now = valueIn(statsText(), name), then = valueIn(m_baseline, name);
        return now < 0 || then < 0 ? -1 : now - then;
    }
    qint64 batches() const { return counter("batches"); }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        QProcess::execute("fusermount3", {"-u", m_point});
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The device's counters now. Its counters file is rewritten after every
    // batch, so one batch of its own brings the reads since the last one in.
    Counters counters()
    {
        Counters c;
        if (!sendBatch(m_dumper, 1))
            return c;
        const QByteArray text = statsText();
        const qint64 dump = valueIn(text, "dump-bytes-read"), key = valueIn(text, "key-file-bytes-read");
        c.batches = valueIn(text, "batches");
        c.bytesRead = dump < 0 || key < 0 ? -1 : dump + key;
        return c;
    }

    // One batch of pairs plain CPU writes (up to eight), as a bank switch
    // sends them; they all go to MMC3's mirroring register, harmless on
    // every board here.
    static bool sendBatch(kd::device::Dumper& dumper, int pairs)
    {
        static const std::vector<int32_t> addresses(kd::device::kMaxPairs, 0xA000);
        static const std::vector<int32_t> values(kd::device::kMaxPairs, 0);
        return dumper.deviceOps().writeCpu
               && dumper.deviceOps().writeCpu(addresses.data(), values.data(), uint32_t(pairs)) != 0;
    }

private:
    QString statsFile() const { return m_dir.path() + "/stats"; }
    QByteArray statsText() const
    {
        QFile f(statsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static qint64 valueIn(const QByteArray& stats, const QByteArray& name)
    {
        for (const QByteArray& line : stats.split('\n'))
            if (line.startsWith(name + ' '))
                return line.mid(name.size() + 1).toLongLong();
        return -1;
    }

    kd::device::Dumper m_dumper;
    QByteArray m_baseline;
    TimedFiles m_files;
    QTemporaryDir m_dir{scratchTemplate()};
    ChildProcess m_process;
    QString m_point;
};

// The counters before a part and after it: the part's own batches and
// bytes (the counters' own batch taken out).
Usage usageBetween(const Counters& before, const Counters& after)
{
    Usage u;
    if (before.batches < 0 || after.batches < 0 || before.bytesRead < 0 || after.bytesRead < 0)
        return u;
    u.batches = after.batches - before.batches - 1;
    u.bytesRead = after.bytesRead - before.bytesRead;
    return u;
}

// ---------------------------------------------------------------------------
// The floor

// Uncached reads as the device layer makes them: each opens the file with
// O_DIRECT, reads and closes. False when one fails.
class RawReads {
public:
    explicit RawReads(uint32_t largest)
    {
        void* raw = nullptr;
        if (posix_memalign(&raw, kDirectAlign, std::max<size_t>(largest, kDirectAlign)) == 0)
            m_buffer.reset(static_cast<uint8_t*>(raw));
    }
    bool read(const QByteArray& path, uint32_t offset, uint32_t size)
    {
        if (!m_buffer)
            return false;
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECT | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "kdriver-bench: open %s with O_DIRECT: %s\n", path.constData(), std::strerror(errno));
            return false;
        }
        const ssize_t n = ::pread(fd, m_buffer.get(), size, off_t(offset));
        ::close(fd);
        return n == ssize_t(size);
    }

private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t, Free> m_buffer;
};

// The floor's operations once, in a job's order: one sector of the key
// file (the search's probe), the start command, the window, then each
// range after the batches that map it (spread over the ranges as evenly as
// they go: which range gets a second batch does not change the cost).
// twice: every read twice, as the stability rule reads an unknown
// cartridge. Milliseconds, or a negative value when an operation fails.
double replayFloor(Mount& mount, const DumpScenario& s, bool twice)
{
    std::vector<int> batches;
    for (const BatchRun& r : s.batches)
        batches.insert(batches.end(), size_t(r.count), r.pairs);
    std::vector<ReadRun> ranges;
    uint32_t largest = kd::device::kIdentifyLength;
    for (const ReadRun& r : s.reads) {
        ranges.insert(ranges.end(), size_t(r.count), ReadRun{1, r.offset, r.size});
        largest = std::max(largest, r.size);
    }
    RawReads raw(largest);
    const QByteArray dump = QFile::encodeName(mount.point() + "/" + kd::device::kDumpFile);
    const QByteArray key = QFile::encodeName(mount.point() + "/" + kd::device::kKeyFile);
    const int reads = twice ? 2 : 1;
    kd::device::Dumper& dumper = mount.dumper();

    const Clock::time_point start = Clock::now();
    if (!raw.read(key, kd::device::kProbeOffset, kSector) || dumper.initDevice(0) == 0)
        return -1;
    for (int i = 0; i < reads; ++i)
        if (!raw.read(dump, kd::device::kIdentifyAddress, kd::device::kIdentifyLength))
            return -1;
    size_t sent = 0;
    for (size_t i = 0; i < ranges.size(); ++i) {
        for (const size_t upTo = (i + 1) * batches.size() / ranges.size(); sent < upTo; ++sent)
            if (!Mount::sendBatch(dumper, batches[sent]))
                return -1;
        for (int n = 0; n < reads; ++n)
            if (!raw.read(dump, ranges[i].offset, ranges[i].size))
                return -1;
    }
    return msBetween(start, Clock::now());
}

// ---------------------------------------------------------------------------
// The window's job

struct JobRun {
    double ms = -1;            // from the preparation's start to error
    double afterLastRead = -1; // from the last read's return to error
    bool ok = false;
};

kd::runner::JobParameters settingsOf(const DumpScenario& s)
{
    kd::runner::JobParameters p;
    p.mapper = s.mapper;
    p.prgSize = s.prgSize;
    p.chrSize = s.chrSize;
    p.ramSize = 0;
    p.mirroring = 0;
    return p;
}

// A dump as the window runs it: through a JobRunner, prepared (the link
// opened, the window read, the real catalogue asked) and started, its
// signals relayed to this thread's event loop; timed from the preparation
// to the worker's error. Checked against content.
JobRun runWindowJob(const DumpScenario& s, Mount& mount, const QByteArray& content, const QString& out)
{
    JobRun run;
    JobRunner runner(mount.dumper());
    kd::runner::JobRequest request;
    request.kind = FamicomThread::dump_rom;
    request.file = out;
    request.settings = settingsOf(s);
    std::atomic<int> result{-1};
    Clock::time_point ended;
    QStringList lines;
    // On the worker's thread, at the moment it emits.
    QObject::connect(
        &runner.worker(), &FamicomThread::error, &runner,
        [&](int err) {
            ended = Clock::now();
            result = err;
        },
        Qt::DirectConnection);
    QObject::connect(&runner, &JobRunner::log, &runner, [&lines](const QString& line) { lines << line; });
    QEventLoop loop;
    QObject::connect(&runner, &JobRunner::threadFinished, &loop, &QEventLoop::quit);

    const Clock::time_point start = Clock::now();
    if (runner.prepare(request).outcome != kd::runner::PrepareResult::Ready) {
        std::printf("  the job could not be prepared\n");
        return run;
    }
    runner.start();
    loop.exec();
    runner.wait();
    if (result != 1) {
        std::printf("  the job failed; its log:\n%s\n", qPrintable(lines.join('\n')));
        return run;
    }
    run.ms = msBetween(start, ended);
    run.afterLastRead = msBetween(mount.files().lastRead(), ended);
    // The checksums a report would give, taken (or finished) after the job
    // on their own thread: they must be done before the next part is timed,
    // and be those of the file.
    kd::report::DumpReport record = runner.report().dump;
    kd::report::settleDigests(record);
    const QByteArray file = readFile(out);
    const kd::report::DumpDigests want = kd::report::dumpDigestsOf(reinterpret_cast<const uint8_t*>(file.constData()),
                                                                   kHeaderSize, s.prgSize, s.chrSize);
    run.ok = sameRom(out, content) && record.fileDigests.sha256 == want.file.sha256 && record.prg.md5 == want.prg.md5
             && record.chr.sha1 == want.chr.sha1;
    if (!run.ok)
        std::printf("  the dump or its checksums differ from the image's\n");
    return run;
}

// ---------------------------------------------------------------------------
// Processes

struct ProcessRun {
    double ms = -1;
    long peakKiB = 0; // its largest resident set, when measured
    int exitCode = -1;
};

// The largest resident set of the traced process pid (stopped in its exit,
// its memory still there), in KiB; 0 when unreadable. Not the child's
// ru_maxrss: a child's count starts with its parent's resident set, which it
// shares until it runs the program.
long peakResidentKiB(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// program with args, its output into log, the environment this one's with
// extra (NAME=value) on top; timed from the spawn to its end. peak: the
// program runs traced, to be stopped as it exits and its peak memory read
// (slower: no time is taken then).
ProcessRun runProcess(const QString& program, const QStringList& args, const QStringList& extra, const QString& log,
                      bool peak = false)
{
    ProcessRun run;
    std::vector<std::string> strings = {QFile::encodeName(program).toStdString()};
    for (const QString& a : args)
        strings.push_back(a.toLocal8Bit().toStdString());
    std::vector<char*> argv;
    for (std::string& a : strings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (const QString& e : extra)
        envStrings.push_back(e.toLocal8Bit().toStdString());
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::none_of(envStrings.begin(), envStrings.end(),
                         [&name](const std::string& x) { return x.compare(0, name.size() + 1, name + "=") == 0; }))
            envp.push_back(*e);
    }
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const QByteArray logPath = QFile::encodeName(log);
    if (peak) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0 || ::dup2(fd, STDERR_FILENO) < 0
                || ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                ::_exit(127);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        if (pid < 0)
            return run;
        int status = 0;
        // Qt's own SIGCHLD handler (the mounts' processes) interrupts the
        // wait now and then.
        const auto next = [pid, &status]() {
            pid_t got;
            do
                got = ::waitpid(pid, &status, 0);
            while (got < 0 && errno == EINTR);
            return got == pid;
        };
        while (next() && WIFSTOPPED(status)) {
            const int event = status >> 16;
            int signal = WSTOPSIG(status);
            if (signal == SIGTRAP && event == 0) { // stopped at the program's start
                ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
                signal = 0;
            } else if (signal == SIGTRAP && event == PTRACE_EVENT_EXIT) {
                run.peakKiB = peakResidentKiB(pid);
                signal = 0;
            }
            ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(intptr_t(signal)));
        }
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    pid_t got;
    do
        got = ::waitpid(pid, &status, 0);
    while (got < 0 && errno == EINTR);
    if (got != pid)
        return run;
    run.ms = msBetween(start, Clock::now());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

QString cliPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/kdriver-cli"); }

// The command line's environment: the mount, and a folder of its own for
// the user's rows, so that only the built-in catalogue speaks.
QStringList cliEnvironment(const QString& mountPoint, const QString& scratch)
{
    return {QStringLiteral("KDRIVER_VOLUMES=") + mountPoint, QStringLiteral("XDG_DATA_HOME=") + scratch + "/xdg"};
}

// `kdriver-cli dump`: a known cartridge with nothing but the file (it
// identifies the cartridge and takes the catalogue's settings), an unknown
// one with every setting given. report: with --report, for which the dump
// takes its MD5, SHA-1 and SHA-256 too.
ProcessRun runCommandLine(const DumpScenario& s, bool known, Mount& mount, const QByteArray& content,
                          const QString& scratch, bool peak = false, bool report = false)
{
    const QString out = scratch + "/cli.nes";
    QFile::remove(out);
    QStringList args = {"dump"};
    if (report)
        args << "--report" << scratch + "/cli.json";
    if (!known)
        args << "--mapper" << QString::number(s.mapper) << "--prg" << QString::number(s.prgSize) << "--chr"
             << QString::number(s.chrSize) << "--ram"
             << "NONE"
             << "--mirroring"
             << "vertical";
    args << out;
    const QString log = scratch + "/cli.log";
    ProcessRun run = runProcess(cliPath(), args, cliEnvironment(mount.point(), scratch), log, peak);
    if (run.exitCode != 0 || !sameRom(out, content)) {
        std::printf("  kdriver-cli %s failed or dumped other bytes (exit %d); its output:\n%s\n",
                    qPrintable(args.join(' ')), run.exitCode, readFile(log).right(2000).constData());
        run.exitCode = run.exitCode == 0 ? -1 : run.exitCode;
    }
    return run;
}

// ---------------------------------------------------------------------------
// What the command line pays before it sends anything

// In a fresh process (this program started with kCatalogueChild): the first
// load of the built-in catalogue, in nanoseconds on stdout.
int catalogueChild()
{
    QElapsedTimer timer;
    timer.start();
    const bool loaded = kd::catalogue::loadCatalogue();
    std::printf("%lld\n", static_cast<long long>(timer.nsecsElapsed()));
    return loaded ? 0 : 1;
}

// In a fresh process (kScriptHostChild): a job's interpreter as the first
// job of a process meets it, made, the mapper script compiled and loaded,
// closed; in nanoseconds on stdout.
int scriptHostChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray path = QFile::encodeName(QCoreApplication::applicationDirPath()
                                              + QStringLiteral("/mapper/%1.nut").arg(kScriptHostMapper));
    QElapsedTimer timer;
    timer.start();
    HSQUIRRELVM vm = kd::script::createScriptVm(nullptr);
    const bool loaded = kd::script::loadScript(vm, path);
    kd::script::closeScriptVm(vm);
    std::printf("%lld\n", static_cast<long long>(timer.nsecsElapsed()));
    return loaded ? 0 : 1;
}

// The median of a child's figure over fresh processes.
double childMs(const char* option, const QString& scratch)
{
    std::vector<double> ms;
    for (int i = 0; i < kCatalogueRuns; ++i) {
        const QString log = scratch + "/child.log";
        const ProcessRun run = runProcess(QCoreApplication::applicationFilePath(), {option}, {}, log);
        if (run.exitCode == 0)
            ms.push_back(readFile(log).trimmed().toDouble() / 1e6);
    }
    return median(ms);
}

struct FixedCosts {
    double processStart = 0; // kdriver-cli --help: a Qt program's start and end
    double catalogue = 0;
    double scriptHost = 0;
};

FixedCosts fixedCosts(int repetitions, const QString& scratch)
{
    std::vector<double> start;
    for (int i = 0; i < repetitions; ++i) {
        const ProcessRun help = runProcess(cliPath(), {"--help"}, {}, scratch + "/help.log");
        if (help.exitCode == 0)
            start.push_back(help.ms);
    }
    return {median(start), childMs(kCatalogueChild, scratch), childMs(kScriptHostChild, scratch)};
}

// ---------------------------------------------------------------------------
// One dump scenario in one mode

enum class Mode { HighSpeed, PinnedMemory };

const char* modeName(Mode m) { return m == Mode::HighSpeed ? "high-speed model" : "memory speed, one core"; }

// One cartridge (known or unknown) of a scenario: the floor, the job and
// the command line of every repetition, and what each made the device do.
struct Figures {
    std::vector<double> floor, job, process, afterLastRead;
    Usage floorUse, jobUse, processUse;

    // The median of each run against the floor of its own repetition: the
    // machine's speed drifts more between repetitions than within one.
    double ratio(const std::vector<double>& v) const
    {
        std::vector<double> r;
        for (size_t i = 0; i < v.size() && i < floor.size(); ++i)
            r.push_back(v[i] / floor[i]);
        return median(r);
    }
};

struct ScenarioFigures {
    const DumpScenario* scenario = nullptr;
    Mode mode = Mode::HighSpeed;
    Figures known, unknown;
};

// One repetition's three parts on a cartridge, each first in turn.
bool sampleCartridge(const DumpScenario& s, bool known, Mount& mount, const QByteArray& content, const QString& scratch,
                     int repetition, Figures& f)
{
    const QString out = scratch + "/job.nes";
    for (int k = 0; k < 3; ++k) {
        const int part = (k + repetition) % 3;
        const Counters before = mount.counters();
        if (part == 0) {
            const double ms = replayFloor(mount, s, !known);
            if (ms < 0) {
                std::printf("  a batch or a read of the floor failed\n");
                return false;
            }
            f.floor.push_back(ms);
            f.floorUse = usageBetween(before, mount.counters());
        } else if (part == 1) {
            const JobRun run = runWindowJob(s, mount, content, out);
            if (!run.ok)
                return false;
            f.job.push_back(run.ms);
            f.afterLastRead.push_back(run.afterLastRead);
            f.jobUse = usageBetween(before, mount.counters());
        } else {
            const ProcessRun run = runCommandLine(s, known, mount, content, scratch);
            if (run.exitCode != 0)
                return false;
            f.process.push_back(run.ms);
            f.processUse = usageBetween(before, mount.counters());
        }
    }
    return true;
}

QString kib(qint64 bytes) { return QString::number(double(bytes) / 1024.0, 'f', bytes % 1024 ? 1 : 0); }

QString usageText(const Usage& u, const Usage& floor)
{
    return QStringLiteral("%1/%2 batches, %3/%4 KiB")
        .arg(u.batches)
        .arg(floor.batches)
        .arg(kib(u.bytesRead), kib(floor.bytesRead));
}

QString verdict(double ratio, double target)
{
    if (target <= 0)
        return QString();
    return QStringLiteral(" (target %1: %2)").arg(target, 0, 'f', 2).arg(ratio <= target ? "met" : "NOT MET");
}

void printCartridge(const char* what, const Figures& f, double jobTarget, double processTarget)
{
    const double job = f.ratio(f.job), process = f.ratio(f.process);
    std::printf("  %-7s floor %7.1f ms | job %7.1f ms  %.3f x%s | command line %7.1f ms  %.3f x%s\n", what,
                median(f.floor), median(f.job), job, qPrintable(verdict(job, jobTarget)), median(f.process), process,
                qPrintable(verdict(process, processTarget)));
    std::printf("          device: job %s; command line %s; host after the last read %.2f ms\n",
                qPrintable(usageText(f.jobUse, f.floorUse)), qPrintable(usageText(f.processUse, f.floorUse)),
                median(f.afterLastRead));
}

bool benchScenario(const DumpScenario& s, Mode mode, int repetitions, const QString& scratch, ScenarioFigures& out)
{
    std::printf("\n%s, %s\n", s.name, modeName(mode));
    const kd::catalogue::CartridgeRecord* row = catalogueRow(s.mapper, s.prgSize, s.chrSize);
    if (row == nullptr) {
        std::printf("  no built-in row has this board and these sizes\n");
        return false;
    }
    const QByteArray known = image(s.mapper, s.prgSize, s.chrSize, row);
    const QByteArray unknown = image(s.mapper, s.prgSize, s.chrSize, nullptr);
    const QString knownPath = scratch + "/known.nes", unknownPath = scratch + "/unknown.nes";
    const QString latency = mode == Mode::HighSpeed ? QStringLiteral("high") : QString();
    Mount knownMount, unknownMount;
    if (!writeFile(knownPath, known) || !writeFile(unknownPath, unknown) || !knownMount.start(knownPath, latency)
        || !unknownMount.start(unknownPath, latency))
        return false;
    out.scenario = &s;
    out.mode = mode;
    for (int i = 0; i < repetitions; ++i) {
        if (!sampleCartridge(s, true, knownMount, known, scratch, i, out.known)
            || !sampleCartridge(s, false, unknownMount, unknown, scratch, i, out.unknown))
            return false;
    }
    const bool high = mode == Mode::HighSpeed;
    printCartridge("known", out.known, high ? s.targets.job : s.targets.pinnedKnownJob, high ? s.targets.process : 0);
    printCartridge("unknown", out.unknown, high ? s.targets.job : 0, high ? s.targets.process : 0);
    return true;
}

// The command line's largest dump: its peak memory, without a report and
// with one (the dump's checksums then taken too), and the time of an
// untraced run of it.
struct Largest {
    long peakKiB = 0;
    long peakWithReportKiB = 0;
    double ms = 0;
};

bool benchLargest(const QString& scratch, Largest& out)
{
    const QByteArray content = image(kLargest.mapper, kLargest.prgSize, kLargest.chrSize, nullptr);
    const QString path = scratch + "/largest.nes";
    Mount mount;
    if (!writeFile(path, content) || !mount.start(path, QString()))
        return false;
    const ProcessRun timed = runCommandLine(kLargest, false, mount, content, scratch);
    const ProcessRun traced = runCommandLine(kLargest, false, mount, content, scratch, true);
    const ProcessRun reported = runCommandLine(kLargest, false, mount, content, scratch, true, true);
    out.peakKiB = traced.peakKiB;
    out.peakWithReportKiB = reported.peakKiB;
    out.ms = timed.ms;
    return timed.exitCode == 0 && traced.exitCode == 0 && reported.exitCode == 0 && out.peakKiB > 0
           && out.peakWithReportKiB > 0;
}

// ---------------------------------------------------------------------------
// Flash jobs

constexpr int kLongEraseMs = 2000;      // the erase whose wait the CPU figure covers
constexpr int kMaxFlashRepetitions = 3; // each flash waits a second per chip
constexpr int kBatchSamples = 200;

double minimum(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Uncached reads as the device layer makes them, each opened, read and
// closed: milliseconds, or a negative value when a read fails.
double rawReads(const QString& mountPoint, const std::vector<ReadRun>& runs)
{
    uint32_t largest = 0;
    for (const ReadRun& r : runs)
        largest = std::max(largest, r.size);
    RawReads raw(largest);
    const QByteArray path = QFile::encodeName(mountPoint + "/" + kd::device::kDumpFile);
    QElapsedTimer timer;
    timer.start();
    for (const ReadRun& r : runs)
        for (int i = 0; i < r.count; ++i)
            if (!raw.read(path, r.offset, r.size))
                return -1;
    return msSince(timer);
}

// Milliseconds per batch of pairs plain CPU writes: every packet of a batch
// goes through the link and the device, so a batch of eight costs more than
// a batch of one.
double batchCost(kd::device::Dumper& dumper, int pairs)
{
    if (!dumper.findDumperVolume() || dumper.initDevice(0) == 0)
        return -1;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kBatchSamples; ++i)
        if (!Mount::sendBatch(dumper, pairs))
            return -1;
    return msSince(timer) / kBatchSamples;
}

struct JobTiming {
    double ms = -1;
    bool ok = false;
};

// log, when given, receives the job's lines; onLine, when given, sees each
// in the job's thread as the job writes it.
JobTiming runJob(FamicomThread& worker, QStringList* log = nullptr,
                 const std::function<void(const QString&)>& onLine = nullptr)
{
    int result = -1;
    QStringList lines;
    const auto c = QObject::connect(&worker, &FamicomThread::error, [&result](int err) { result = err; });
    const auto l = QObject::connect(&worker, &FamicomThread::log, [&lines, &onLine](const QString& s) {
        if (onLine)
            onLine(s);
        lines << s;
    });
    QElapsedTimer timer;
    timer.start();
    worker.start();
    const bool ended = worker.wait(kJobTimeoutMs);
    JobTiming t;
    t.ms = msSince(timer);
    t.ok = ended && result == 1;
    QObject::disconnect(c);
    QObject::disconnect(l);
    if (!t.ok)
        std::printf("  the job failed; its log:\n%s\n", qPrintable(lines.join('\n')));
    if (log != nullptr)
        *log = lines;
    return t;
}

// CPU time of this process (every thread), in milliseconds.
double cpuMs()
{
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// A flash board the shipped scripts serve, as the benchmark flashes it: the
// virtual dumper's board with the chips it carries, the image's sizes, and
// the copies of each the layout rule lays through what the board reaches of
// its chip (mapper/README.md, "Flash boards"; 0: no such chip).
struct FlashBoard {
    const char* board; // kdriver-vdev --board
    int mapper;
    int prgSize, chrSize;
    int prgCopies, chrCopies;
};

// clang-format off
const FlashBoard kFlashBoards[] = {
    // board         mapper PRG      CHR      copies  (what the board reaches of its chip)
    {"nrom-flash",       0, 0x4000,  0x2000,  2, 1},  // PRG 32 KiB, CHR 8 KiB
    {"mmc1-flash",       1, 0x40000, 0,       2, 0},  // SST39SF040, 512 KiB
    {"mmc1-flash-chr",   1, 0x40000, 0x20000, 1, 1},  // PRG 256 KiB beside CHR flash; CHR 128 KiB
    {"uxrom-flash",      2, 0x20000, 0,       4, 0},  // SST39SF040, all of it
    {"cnrom-flash",      3, 0x8000,  0x8000,  1, 4},  // PRG 32 KiB; SST39SF010A CHR, 128 KiB
    {"mmc3-flash",       4, 0x80000, 0x40000, 1, 1},  // SST39SF040 PRG; CHR 256 KiB
    {"axrom-flash",      7, 0x40000, 0,       1, 0},  // 256 KiB
    {"action53-flash",  28, 0x80000, 0,       1, 0},  // SST39SF040, all of it
    {"unrom512",        30, 0x80000, 0,       1, 0},  // 512 KiB
    {"bnrom-flash",     34, 0x20000, 0,       4, 0},  // SST39SF040, all of it
    {"gxrom-flash",     66, 0x20000, 0x8000,  1, 1},  // SST39SF010A both: PRG 128 KiB, CHR 32 KiB
    {"gtrom",          111, 0x80000, 0,       1, 0},  // 512 KiB
};
// clang-format on

// Hands the worker a flash job on dumper, unprepared: the job opens the
// dumper itself.
void prepareFlash(FamicomThread& w, kd::device::Dumper& dumper, const FlashBoard& b, const QString& file)
{
    kd::jobs::JobSpec spec;
    spec.jobKind = FamicomThread::flash_rom;
    spec.link = kd::device::DeviceLink(dumper);
    spec.mapperNumber = b.mapper;
    spec.prgSize = b.prgSize;
    spec.chrSize = b.chrSize;
    spec.ramSize = 0;
    spec.mirroring = 1;
    spec.scriptPath = QCoreApplication::applicationDirPath() + QStringLiteral("/mapper/%1.nut").arg(b.mapper);
    spec.filePath = file;
    w.setJob(spec);
}

constexpr int kPage = 0x2000;
constexpr int kPadding = 0x400;
constexpr uint32_t kKeyBlockSize = 16;  // the device's key file block, as the flash job fetches it
constexpr uint32_t kPayloadKeySize = 8; // the part of it that keys the cipher

// An image as games hold one: random bytes but the last KiB of every 8 KiB
// page, which is 0xFF as a game's unused space is.
QByteArray flashImage(const FlashBoard& b)
{
    QByteArray out = header(b.mapper, b.prgSize, b.chrSize) + noise(b.prgSize + b.chrSize, 0xCC);
    for (int page = 0; page < (b.prgSize + b.chrSize) / kPage; ++page)
        std::memset(out.data() + kHeaderSize + page * kPage + kPage - kPadding, kd::device::kErasedByte, kPadding);
    return out;
}

qint64 notErased(const QByteArray& bytes, int at, int length)
{
    return std::count_if(bytes.constData() + at, bytes.constData() + at + length,
                         [](char c) { return uint8_t(c) != kd::device::kErasedByte; });
}

// The fewest cmd_prg_data or cmd_chr_data packets that carry the bytes
// other than 0xFF: one per run of them, cut at a packet's 480 bytes.
qint64 fewestFlashPackets(const QByteArray& bytes, int at, int length)
{
    qint64 packets = 0;
    for (int i = at, run = 0; i <= at + length; ++i) {
        if (i < at + length && uint8_t(bytes[i]) != kd::device::kErasedByte) {
            ++run;
            continue;
        }
        packets += (run + int(kd::device::kFlashChunk) - 1) / int(kd::device::kFlashChunk);
        run = 0;
    }
    return packets;
}

// Where a flash job's time goes, from its log lines as it writes them, in
// milliseconds: up to the first erase (the key, the ID steps), the erase
// steps, the program steps, the read-back (from the count of bytes
// programmed to the end).
class FlashPhases {
public:
    void start() { m_timer.start(); }
    void line(const QString& text)
    {
        const double now = msSince(m_timer);
        if (text.startsWith("Start erase") || text.startsWith("Start flash")) {
            if (m_first < 0)
                m_first = now;
            m_stepStart = now;
        } else if (text.startsWith("Erase ") && text.endsWith(" finish.")) {
            m_erasing += now - m_stepStart;
        } else if (text.startsWith("Flash ") && text.endsWith(" finish.")) {
            m_programming += now - m_stepStart;
        } else if (text.contains(" bytes programmed, ")) {
            m_verifyStart = now;
        }
    }
    void end() { m_end = msSince(m_timer); }
    double beforeErase() const { return m_first; }
    double erasing() const { return m_erasing; }
    double programming() const { return m_programming; }
    double readBack() const { return m_end - m_verifyStart; }
    double rest() const { return m_end - m_first - m_erasing - m_programming - readBack(); }

private:
    QElapsedTimer m_timer;
    double m_first = -1, m_stepStart = 0, m_erasing = 0, m_programming = 0, m_verifyStart = 0, m_end = 0;
};

// The flash floor's programming and read-back, measured in every
// repetition on an NROM flash board of its own: the bytes the layout rule
// puts in the chips, other than 0xFF, sent in the fewest packets in calls
// of up to 32 KiB (the most one program call takes), each call one batch;
// and one uncached read of every byte of the image, in 32 KiB reads. Each
// in milliseconds; false when a send or a read failed.
struct FlashFloor {
    double programMs = -1;
    qint64 packets = -1; // what the programming sent, as the device counted them
    double readMs = -1;
    double batchMs = -1; // one batch of one CPU write, for what the job's batches cost
};

bool measureFlashFloor(const FlashBoard& b, const QByteArray& content, const QString& latency, FlashFloor& floor)
{
    Mount mount;
    if (!mount.start(QString(), latency, "nrom-flash"))
        return false;
    kd::device::Dumper& dumper = mount.dumper();
    uint8_t key[kKeyBlockSize] = {};
    if (!dumper.findDumperVolume() || dumper.initDevice(0) == 0 || !dumper.fetchKeyBlock(key, kKeyBlockSize)
        || dumper.configureFlash(0xD555, 0xAAAA, 0, 0) == 0)
        return false;
    dumper.setPayloadKey(key, kPayloadKeySize);
    const auto* bytes = reinterpret_cast<const uint8_t*>(content.constData());
    const qint64 before = mount.counter("packets");
    QElapsedTimer timer;
    timer.start();
    const struct {
        int at, size, copies;
    } sides[] = {{kHeaderSize, b.prgSize, b.prgCopies}, {kHeaderSize + b.prgSize, b.chrSize, b.chrCopies}};
    for (const auto& side : sides)
        for (int copy = 0; copy < side.copies; ++copy)
            for (int at = 0; at < side.size; at += 0x8000) {
                const uint32_t length = uint32_t(std::min(0x8000, side.size - at));
                if (dumper.deviceOps().flashPrg(0x8000, bytes + side.at + at, length) == 0)
                    return false;
            }
    floor.programMs = msSince(timer);
    floor.packets = mount.counter("packets") - before;
    const int size = b.prgSize + b.chrSize;
    floor.readMs = size >= 0x8000 ? rawReads(mount.point(), {{size / 0x8000, kCpuLow, 0x8000}})
                                  : rawReads(mount.point(), {{1, kCpuLow, uint32_t(size)}});
    floor.batchMs = batchCost(dumper, 1);
    return floor.readMs >= 0 && floor.batchMs >= 0;
}

// One board's figures in one mode, for the table at the end.
struct FlashFigures {
    const FlashBoard* board = nullptr;
    Mode mode = Mode::HighSpeed;
    qint64 programmed = -1, expected = -1, batches = -1, packets = -1, fewest = -1;
    double job = 0, floor = 0, ratio = 0, withoutPolls = 0, floorWithoutPolls = 0, withoutPollsRatio = 0;
    double program = 0, floorProgram = 0, readBack = 0, floorRead = 0, keyAndId = 0, batch = 0;
};

// Flashes the board blank every time: the bytes its chips were asked to
// program against the image's bytes other than 0xFF times their copies, and
// the job's time against the floor. False when a job failed or the counts
// disagree.
bool benchFlash(const FlashBoard& b, Mode mode, int repetitions, const QString& dir, FlashFigures& out)
{
    std::printf("\n%s (mapper %d), %d KiB PRG%s, %s\n", b.board, b.mapper, b.prgSize / 1024,
                b.chrSize ? qPrintable(QStringLiteral(" + %1 KiB CHR").arg(b.chrSize / 1024)) : "", modeName(mode));
    const QString latency = mode == Mode::HighSpeed ? QStringLiteral("high") : QString();
    const QByteArray content = flashImage(b);
    const QString imagePath = dir + "/flash.nes";
    if (!writeFile(imagePath, content))
        return false;
    const qint64 prgBytes = notErased(content, kHeaderSize, b.prgSize);
    const qint64 chrBytes = notErased(content, kHeaderSize + b.prgSize, b.chrSize);
    const qint64 expected = prgBytes * b.prgCopies + chrBytes * b.chrCopies;
    const qint64 packetsNeeded = fewestFlashPackets(content, kHeaderSize, b.prgSize) * b.prgCopies
                                 + fewestFlashPackets(content, kHeaderSize + b.prgSize, b.chrSize) * b.chrCopies;
    const int erases = 1 + (b.chrCopies > 0 ? 1 : 0);
    const double polls = erases * kErasePollMs;

    std::vector<double> times, floors, ratios, withoutPolls;
    std::vector<double> floorProgram, floorRead, batch;
    std::vector<double> before, erasing, program, readBack, rest;
    qint64 programmed = -1, batches = -1, packets = -1, floorPackets = -1;
    QString jobSays;
    for (int i = 0; i < repetitions; ++i) {
        FlashFloor f;
        if (!measureFlashFloor(b, content, latency, f)) {
            std::printf("  the floor's packets or reads failed\n");
            return false;
        }
        floorPackets = f.packets;
        Mount mount; // a blank board every time
        if (!mount.start(QString(), latency, b.board))
            return false;
        FamicomThread worker;
        prepareFlash(worker, mount.dumper(), b, imagePath);
        QStringList lines;
        FlashPhases phases;
        phases.start();
        const JobTiming t = runJob(worker, &lines, [&phases](const QString& line) { phases.line(line); });
        phases.end();
        if (!t.ok)
            return false;
        programmed = mount.counter("flash-bytes-programmed");
        batches = mount.batches();
        packets = mount.counter("packets");
        for (const QString& line : lines)
            if (line.contains(" bytes programmed, "))
                jobSays = line;
        const double floor = polls + f.programMs + f.readMs;
        times.push_back(t.ms);
        floors.push_back(floor);
        ratios.push_back(t.ms / floor);
        withoutPolls.push_back((t.ms - polls) / (floor - polls));
        floorProgram.push_back(f.programMs);
        floorRead.push_back(f.readMs);
        batch.push_back(f.batchMs);
        before.push_back(phases.beforeErase());
        erasing.push_back(phases.erasing());
        program.push_back(phases.programming());
        readBack.push_back(phases.readBack());
        rest.push_back(phases.rest());
    }
    const bool agree = programmed == expected && floorPackets == packetsNeeded;
    std::printf("  bytes programmed  %lld (the chips' count) against the image's bytes other than 0xFF:"
                " %lld PRG x %d%s = %lld: %s\n",
                static_cast<long long>(programmed), static_cast<long long>(prgBytes), b.prgCopies,
                b.chrCopies ? qPrintable(QStringLiteral(" + %1 CHR x %2").arg(chrBytes).arg(b.chrCopies)) : "",
                static_cast<long long>(expected), programmed == expected ? "agree" : "DIFFER");
    std::printf("  the job's log     %s\n", qPrintable(jobSays));
    std::printf("  flash job         median %8.1f ms  min %8.1f ms  (%lld command batches, %lld packets)\n",
                median(times), minimum(times), static_cast<long long>(batches), static_cast<long long>(packets));
    std::printf("  floor             %8.1f ms  (%d erase poll%s %.0f ms + %lld packets %.1f ms + read back %d KiB"
                " %.1f ms)%s\n",
                median(floors), erases, erases > 1 ? "s" : "", polls, static_cast<long long>(floorPackets),
                median(floorProgram), (b.prgSize + b.chrSize) / 1024, median(floorRead),
                floorPackets == packetsNeeded
                    ? ""
                    : qPrintable(QStringLiteral(" (the fewest are %1: DIFFER)").arg(packetsNeeded)));
    std::printf("  ratio to floor %.2f; without the erase polls %.1f ms, %.2f x the floor's %.1f ms\n", median(ratios),
                median(times) - polls, median(withoutPolls), median(floors) - polls);
    std::printf("  in the job        key and ID %.1f ms; erase steps %.1f ms; programming %.1f ms; read back %.1f ms;"
                " between steps %.1f ms\n",
                median(before), median(erasing), median(program), median(readBack), median(rest));
    std::printf("  its batches       %lld at %.3f ms each (one CPU write): %.1f ms\n", static_cast<long long>(batches),
                median(batch), batches * median(batch));
    out = FlashFigures{&b,
                       mode,
                       programmed,
                       expected,
                       batches,
                       packets,
                       packetsNeeded,
                       median(times),
                       median(floors),
                       median(ratios),
                       median(times) - polls,
                       median(floors) - polls,
                       median(withoutPolls),
                       median(program),
                       median(floorProgram),
                       median(readBack),
                       median(floorRead),
                       median(before),
                       median(batch)};
    return agree;
}

// The CPU this process spends while a flash job waits out a 2-second erase:
// from the erase step's first line to its last, process CPU time (every
// thread) against wall time. The job sleeps between its polls, so the share
// of a core stays small.
bool benchEraseWait(int repetitions, const QString& dir)
{
    // An Am29F040B: its chip erase may take far longer than 2 seconds (the
    // SST parts' 100 ms would end the wait at its first poll).
    std::printf("\nCPU during a %d ms erase wait (UNROM-512 with an Am29F040B, 64 KiB, a blank board every time)\n",
                kLongEraseMs);
    const FlashBoard b{"unrom512", 30, 0x10000, 0, 8, 0};
    const QString imagePath = dir + "/erase.nes";
    if (!writeFile(imagePath, flashImage(b)))
        return false;
    std::vector<double> walls, cpus, shares;
    for (int i = 0; i < repetitions; ++i) {
        Mount mount;
        if (!mount.start(QString(), QString(), b.board, kLongEraseMs, "Am29F040B"))
            return false;
        FamicomThread worker;
        prepareFlash(worker, mount.dumper(), b, imagePath);
        QElapsedTimer wall;
        double cpuAtStart = -1, cpu = -1, ms = -1;
        const auto onLine = [&](const QString& line) {
            if (line.startsWith("Start erase PRG")) {
                cpuAtStart = cpuMs();
                wall.start();
            } else if (line.startsWith("Erase PRG finish") && cpuAtStart >= 0) {
                ms = msSince(wall);
                cpu = cpuMs() - cpuAtStart;
            }
        };
        if (!runJob(worker, nullptr, onLine).ok || ms < 0) {
            std::printf("  the job failed or its erase lines were not found\n");
            return false;
        }
        walls.push_back(ms);
        cpus.push_back(cpu);
        shares.push_back(100.0 * cpu / ms);
    }
    std::printf("  erase wait        median %8.1f ms of wall time, %.2f ms of CPU: %.2f %% of a core\n", median(walls),
                median(cpus), median(shares));
    return true;
}

// The flash boards' tables (docs/benchmark.md).
void printFlashTables(const std::vector<FlashFigures>& all)
{
    if (all.empty())
        return;
    std::printf("\n| Board | Mode | Bytes programmed / non-0xFF bytes x copies | Job | Floor | Ratio | Without the "
                "polls: job / floor | Ratio | Batches | Packets / fewest flash packets |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (const FlashFigures& f : all)
        std::printf(
            "| %s | %s | %lld / %lld | %.0f ms | %.0f ms | %.2f | %.1f / %.1f ms | %.2f | %lld | %lld / %lld |\n",
            f.board->board, f.mode == Mode::HighSpeed ? "high speed" : "memory, one core",
            static_cast<long long>(f.programmed), static_cast<long long>(f.expected), f.job, f.floor, f.ratio,
            f.withoutPolls, f.floorWithoutPolls, f.withoutPollsRatio, static_cast<long long>(f.batches),
            static_cast<long long>(f.packets), static_cast<long long>(f.fewest));
    std::printf("\n| Board | Mode | Programming: job / floor's packets | Read-back: job / floor's reads | Key and ID | "
                "The job's batches x one batch |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const FlashFigures& f : all)
        std::printf("| %s | %s | %.1f / %.1f ms | %.1f / %.1f ms | %.1f ms | %lld x %.2f = %.1f ms |\n", f.board->board,
                    f.mode == Mode::HighSpeed ? "high speed" : "memory, one core", f.program, f.floorProgram,
                    f.readBack, f.floorRead, f.keyAndId, static_cast<long long>(f.batches), f.batch,
                    f.batches * f.batch);
}

// ---------------------------------------------------------------------------

// Each core's idle time so far, by its number, from /proc/stat ("cpuN user
// nice system idle ..."), in the kernel's ticks; -1 for a core not listed.
std::vector<qint64> idleTicks()
{
    std::vector<qint64> idle;
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return idle;
    for (const QByteArray& line : stat.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool numbered = false;
        const int cpu = fields[0].startsWith("cpu") ? fields[0].mid(3).toInt(&numbered) : -1; // "cpu": the sum
        if (!numbered || cpu < 0 || fields.size() <= 4)
            continue;
        if (size_t(cpu) >= idle.size())
            idle.resize(size_t(cpu) + 1, -1);
        idle[size_t(cpu)] = fields[4].toLongLong();
    }
    return idle;
}

// The core this process may run on that was idle the longest over a short
// look (other programs keep some busy), or the one it runs on.
int quietestCore()
{
    constexpr auto kLook = std::chrono::milliseconds(200);
    const std::vector<qint64> before = idleTicks();
    QThread::msleep(kLook.count());
    const std::vector<qint64> after = idleTicks();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    int best = sched_getcpu();
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || before.size() != after.size())
        return best;
    qint64 most = -1;
    for (size_t cpu = 0; cpu < after.size() && cpu < size_t(CPU_SETSIZE); ++cpu) {
        if (CPU_ISSET(cpu, &allowed) && before[cpu] >= 0 && after[cpu] - before[cpu] > most) {
            most = after[cpu] - before[cpu];
            best = int(cpu);
        }
    }
    return best;
}

// This process, and everything it starts from now on, on one core, the
// quietest: at memory speed the floor itself moves with where the scheduler
// puts the program and the virtual dumper. The core, or -1.
int pinToOneCore()
{
    const int cpu = quietestCore();
    if (cpu < 0)
        return -1;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0 ? cpu : -1;
}

void printTable(const std::vector<ScenarioFigures>& all, const FixedCosts& fixed)
{
    std::printf("\nThe table (docs/benchmark.md):\n\n");
    std::printf("| Dump | Mode | Cartridge | Floor | Job | Ratio | Command line | Ratio | Batches | KiB read | "
                "Host after the last read |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const ScenarioFigures& sf : all) {
        for (const bool known : {true, false}) {
            const Figures& f = known ? sf.known : sf.unknown;
            std::printf("| %s | %s | %s | %.1f ms | %.1f ms | %.3f | %.1f ms | %.3f | %lld / %lld | %s / %s | %.2f ms "
                        "|\n",
                        sf.scenario->name, sf.mode == Mode::HighSpeed ? "high speed" : "memory, one core",
                        known ? "known" : "unknown", median(f.floor), median(f.job), f.ratio(f.job), median(f.process),
                        f.ratio(f.process), static_cast<long long>(f.jobUse.batches),
                        static_cast<long long>(f.floorUse.batches), qPrintable(kib(f.jobUse.bytesRead)),
                        qPrintable(kib(f.floorUse.bytesRead)), median(f.afterLastRead));
        }
    }
    std::printf("\nThe command line's own costs: process start %.2f ms, catalogue %.2f ms, script host %.2f ms\n",
                fixed.processStart, fixed.catalogue, fixed.scriptHost);
}

QString met(bool good) { return good ? QStringLiteral("met") : QStringLiteral("NOT MET"); }

// Every figure that has a limit, against it, and whether the device was
// asked for what the floor asks: the batches of every dump, the bytes of
// every known one (an unknown one reads more than the floor's second read:
// the top 8 KiB once more, twice, to see that the cartridge stayed).
void printLimits(const std::vector<ScenarioFigures>& all, const FixedCosts& fixed, const Largest& largest)
{
    std::printf("\nAgainst the limits:\n");
    QStringList batchesDiffer, bytesDiffer;
    for (const ScenarioFigures& sf : all) {
        const Targets& t = sf.scenario->targets;
        const bool high = sf.mode == Mode::HighSpeed;
        for (const bool known : {true, false}) {
            const Figures& f = known ? sf.known : sf.unknown;
            const QString what = QStringLiteral("%1, %2, %3")
                                     .arg(QString::fromUtf8(sf.scenario->name), QString::fromUtf8(modeName(sf.mode)),
                                          known ? QStringLiteral("known") : QStringLiteral("unknown"));
            for (const Usage* u : {&f.jobUse, &f.processUse}) {
                const QString part = what + (u == &f.jobUse ? QStringLiteral(" job") : QStringLiteral(" command line"));
                if (u->batches != f.floorUse.batches)
                    batchesDiffer << part;
                if (known && u->bytesRead != f.floorUse.bytesRead)
                    bytesDiffer << part;
            }
            QStringList parts;
            const double job = f.ratio(f.job), process = f.ratio(f.process);
            const double jobTarget = high ? t.job : known ? t.pinnedKnownJob : 0;
            if (jobTarget > 0)
                parts << QStringLiteral("job %1 x floor (limit %2) %3")
                             .arg(job, 0, 'f', 3)
                             .arg(jobTarget, 0, 'f', 2)
                             .arg(met(job <= jobTarget));
            if (high && t.process > 0)
                parts << QStringLiteral("command line %1 x (limit %2) %3")
                             .arg(process, 0, 'f', 3)
                             .arg(t.process, 0, 'f', 2)
                             .arg(met(process <= t.process));
            if (high && t.afterLastReadMs > 0)
                parts << QStringLiteral("host after the last read %1 ms (limit %2 ms) %3")
                             .arg(median(f.afterLastRead), 0, 'f', 2)
                             .arg(t.afterLastReadMs, 0, 'f', 0)
                             .arg(met(median(f.afterLastRead) < t.afterLastReadMs));
            if (!parts.isEmpty())
                std::printf("  %s: %s\n", qPrintable(what), qPrintable(parts.join(QStringLiteral("; "))));
        }
    }
    std::printf("  batches as the floor's, every dump (job and command line): %s\n",
                batchesDiffer.isEmpty() ? "yes" : qPrintable("DIFFER: " + batchesDiffer.join(QStringLiteral(", "))));
    std::printf("  KiB read as the floor's, every known dump (job and command line): %s\n",
                bytesDiffer.isEmpty() ? "yes" : qPrintable("DIFFER: " + bytesDiffer.join(QStringLiteral(", "))));
    std::printf("  catalogue load %.2f ms (limit %.0f ms) %s; process start %.2f ms, script host %.2f ms\n",
                fixed.catalogue, kCatalogueLoadTargetMs, qPrintable(met(fixed.catalogue < kCatalogueLoadTargetMs)),
                fixed.processStart, fixed.scriptHost);
    if (largest.peakKiB > 0) {
        const double mib = std::max(largest.peakKiB, largest.peakWithReportKiB) / 1024.0;
        std::printf("  peak memory of the largest dump %.1f MiB, with --report %.1f MiB (limit %.0f MiB) %s\n",
                    largest.peakKiB / 1024.0, largest.peakWithReportKiB / 1024.0, kPeakTargetMiB,
                    qPrintable(met(mib <= kPeakTargetMiB)));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kCatalogueChild) == 0)
        return catalogueChild();
    if (argc == 2 && std::strcmp(argv[1], kScriptHostChild) == 0)
        return scriptHostChild(argc, argv);
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int repetitions = kDefaultRepetitions;
    if (argc > 1) {
        repetitions = std::atoi(argv[1]);
        if (repetitions < 1 || argc > 3) {
            std::fprintf(stderr, "usage: kdriver-bench [REPETITIONS [NAME]]\n");
            return 2;
        }
    }
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const auto chosen = [&only](const char* name) { return only.isEmpty() || QString::fromUtf8(name).contains(only); };
    if (::access("/dev/fuse", R_OK | W_OK) != 0 || QStandardPaths::findExecutable("fusermount3").isEmpty()) {
        std::fprintf(stderr, "kdriver-bench: needs /dev/fuse and fusermount3 (Debian package fuse3)\n");
        return 1;
    }
    QTemporaryDir tmp(scratchTemplate());
    if (!tmp.isValid())
        return 1;
    const QString scratch = tmp.path();
    std::printf("kdriver-bench: %d repetitions, figures are medians\n", repetitions);
    // The benchmark's own lookups (the rows it imitates) load the tables
    // here once; each command line loads them in its own process.
    kd::catalogue::loadCatalogue();

    const FixedCosts fixed = fixedCosts(repetitions, scratch);
    std::printf("\nThe command line before it sends anything: process start (kdriver-cli --help) %.2f ms, "
                "catalogue load %.2f ms, script host (a fresh process's interpreter, the MMC3 script compiled and "
                "loaded) %.2f ms\n",
                fixed.processStart, fixed.catalogue, fixed.scriptHost);

    bool ok = true;
    std::vector<ScenarioFigures> all;
    std::vector<FlashFigures> flashes;
    for (const Mode mode : {Mode::HighSpeed, Mode::PinnedMemory}) {
        if (mode == Mode::PinnedMemory) {
            const int cpu = pinToOneCore();
            std::printf("\nPinned to core %d from here on.\n", cpu);
        }
        for (const DumpScenario& s : kDumps) {
            if (!chosen(s.name))
                continue;
            ScenarioFigures figures;
            if (benchScenario(s, mode, repetitions, scratch, figures))
                all.push_back(figures);
            else
                ok = false;
        }
        const int flashRepetitions = std::min(repetitions, kMaxFlashRepetitions);
        std::printf("\nFlash boards, %s, %d repetitions each, into a blank board every time\n", modeName(mode),
                    flashRepetitions);
        for (const FlashBoard& b : kFlashBoards) {
            if (!chosen(b.board))
                continue;
            FlashFigures figures;
            ok = benchFlash(b, mode, flashRepetitions, scratch, figures) && ok;
            flashes.push_back(figures);
        }
        if (mode == Mode::HighSpeed && chosen("erase"))
            ok = benchEraseWait(flashRepetitions, scratch) && ok;
    }
    Largest largest;
    if (chosen(kLargest.name)) {
        if (benchLargest(scratch, largest))
            std::printf("\nPeak memory of kdriver-cli dumping %s: %.1f MiB, %.1f MiB with --report (%.0f ms)\n",
                        kLargest.name, largest.peakKiB / 1024.0, largest.peakWithReportKiB / 1024.0, largest.ms);
        else
            ok = false;
    }
    printTable(all, fixed);
    printFlashTables(flashes);
    printLimits(all, fixed, largest);
    return ok ? 0 : 1;
}
