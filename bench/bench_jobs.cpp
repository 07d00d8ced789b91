// kdriver-bench: how fast whole jobs run on the virtual dumper, against the
// protocol's floor. In the same run it measures command batches (of as many
// pairs as each bank switch carries) and uncached reads of DUMP.ROM; the
// floor of a dump is what any job must do: the init batch and the board's
// fewest bank-switch batches, plus one uncached read of the identification
// window and of every byte dumped, in the largest ranges the board maps with
// that few batches. Each dump runs as a catalogue-known cartridge (the
// preparation's catalogue has the image's checksums for its key, so the
// window and every range are read once) and as an unknown one (every range
// read until two reads agree), and prints its ratio to the floor measured
// in the same repetition. It also prints the floor's operations sent in a
// job's order, the costs every job pays whatever it reads (its thread, its
// interpreter, finding the volume again, the save), the host's CPU time per
// MiB dumped. Then it flashes an image into every flash board the shipped
// scripts serve, blank each time: the bytes the chips were asked to
// program against the image's bytes other than 0xFF (times the copies the
// layout rule makes), and the job's time against the flash floor (the erase
// polls, the fewest packets that carry those bytes, one read of every byte
// back). Last, the CPU this process uses while a flash job waits out a
// 2-second erase.
//
//   kdriver-bench [REPETITIONS]     (default 5; figures are medians)
//
// Needs /dev/fuse and fusermount3 like the end-to-end tests. The virtual
// dumper runs without recording, which would store every batch in a file;
// its counters cost one small file write per batch.

#include "device/dumper.h"
#include "device/link.h"
#include "device/packets.h"
#include "device/volume.h"
#include "format/crc32.h"
#include "jobs/famicomthread.h"
#include "jobs/outputfile.h"
#include "runner/jobprep.h"
#include "script/scripthost.h"
#include "script/vm.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <random>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDefaultRepetitions = 5;
constexpr size_t kDirectAlign = 4096; // O_DIRECT wants aligned buffers, offsets and lengths
constexpr int kHeaderSize = 16;
constexpr unsigned long kJobTimeoutMs = 600000;
constexpr int kMountTimeoutMs = 10000;
constexpr int kEraseMs = 50;            // the chip's erase; the job polls once a second regardless
constexpr double kErasePollMs = 1000;   // the first erase poll comes after this wait
constexpr int kLongEraseMs = 2000;      // the erase whose wait the CPU figure covers
constexpr int kMaxFlashRepetitions = 3; // each flash waits a second per chip
constexpr int kBatchSamples = 200;
// DUMP.ROM offsets are bus addresses: the PPU bus below 0x4000, the CPU
// bus above.
constexpr uint32_t kCpuSwitched = 0x8000;
constexpr uint32_t kPpuStart = 0x0000;
constexpr uint32_t kCpuLow = 0x8000; // a 32 KiB window from here

// The virtual dumper must not outlive the benchmark.
class ChildProcess : public QProcess {
protected:
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGTERM); }
};

// The benchmark's files (the image, the dump, the virtual dumper's counters)
// live on a memory file system when there is one: the disk, which other
// processes keep busy, would otherwise enter every batch (the counters are
// rewritten after each) and every dump's synced save. saveCost() times the
// save to the disk on its own.
QString scratchTemplate()
{
    const QString base = ::access("/dev/shm", W_OK) == 0 ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/kdriver-bench-XXXXXX");
}

// kdriver-vdev on a temporary mount point, and the dumper object that talks
// to it: its search takes the mount point as an extra volume, as the front
// ends take $KDRIVER_VOLUMES.
class Mount {
public:
    ~Mount() { stop(); }

    kd::device::Dumper& dumper() { return m_dumper; }

    bool start(const QString& image, const QString& board = QString(), int eraseMs = kEraseMs,
               const QString& flashChip = QString())
    {
        m_point = m_dir.path() + "/volume";
        if (!m_dir.isValid() || !QDir().mkpath(m_point))
            return false;
        QStringList args = {"--foreground", "--erase-time", QString::number(eraseMs), "--seed", "1",
                            "--stats",      statsFile()};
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
        m_dumper.setExtraVolumes(QFile::encodeName(m_point).toStdString());
        return true;
    }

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

    QString point() const { return m_point; }

    // Command batches the device has executed since it was mounted.
    qint64 batches() const { return counter("batches"); }
    // One of the device's counters (kdriver-vdev --stats); -1 when unread.
    qint64 counter(const QByteArray& name) const
    {
        QFile f(statsFile());
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith(name + ' '))
                return line.mid(name.size() + 1).toLongLong();
        return -1;
    }

private:
    kd::device::Dumper m_dumper;
    QString statsFile() const { return m_dir.path() + "/stats"; }

    QTemporaryDir m_dir{scratchTemplate()};
    ChildProcess m_process;
    QString m_point;
};

// One block-size run of a dump: count reads of size bytes at offset.
struct ReadRun {
    int count;
    uint32_t offset;
    uint32_t size;
};

// A run of batches: count of them, each of pairs address/value pairs.
struct BatchRun {
    int count;
    int pairs;
};

struct Scenario {
    const char* name;
    int mapper;
    int prgSize;
    int chrSize;
    // The board's fewest bank-switch batches for the whole dump, each with
    // the pairs it must carry (the init batch comes on top);
    // docs/benchmark.md derives them.
    std::vector<BatchRun> minBatches;
    // One uncached read of every byte, in the largest ranges the board maps.
    std::vector<ReadRun> floorReads;
    // The ratio a dump should stay within: known, of the floor; unknown, of
    // the floor plus a second read of every byte. 0: a figure only, where
    // the floor is too small for a job's fixed costs to vanish.
    double target;
};

QByteArray image(const Scenario& s)
{
    QByteArray out(kHeaderSize, '\0');
    out[0] = 'N';
    out[1] = 'E';
    out[2] = 'S';
    out[3] = 0x1A;
    out[4] = char(s.prgSize / 0x4000);
    out[5] = char(s.chrSize / 0x2000);
    out[6] = char((s.mapper & 0x0F) << 4);
    out[7] = char(s.mapper & 0xF0);
    std::mt19937 rng(0xCC);
    for (int i = 0; i < s.prgSize + s.chrSize; ++i)
        out.append(char(rng() & 0xFF));
    return out;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double minimum(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Uncached reads as the device layer makes them: each block opens DUMP.ROM
// with O_DIRECT, reads and closes. Milliseconds, or a negative value when a
// read fails.
double rawReads(const QString& mountPoint, const std::vector<ReadRun>& runs)
{
    const QByteArray path = QFile::encodeName(mountPoint + "/DUMP.ROM");
    uint32_t largest = 0;
    for (const ReadRun& r : runs)
        largest = std::max(largest, r.size);
    void* raw = nullptr;
    if (posix_memalign(&raw, kDirectAlign, largest) != 0)
        return -1;
    std::unique_ptr<void, decltype(&std::free)> buffer(raw, &std::free);

    QElapsedTimer timer;
    timer.start();
    for (const ReadRun& r : runs) {
        for (int i = 0; i < r.count; ++i) {
            const int fd = ::open(path.constData(), O_RDONLY | O_DIRECT | O_CLOEXEC);
            if (fd < 0) {
                std::fprintf(stderr, "kdriver-bench: open %s with O_DIRECT: %s\n", path.constData(),
                             std::strerror(errno));
                return -1;
            }
            const ssize_t n = ::pread(fd, buffer.get(), r.size, r.offset);
            ::close(fd);
            if (n != ssize_t(r.size))
                return -1;
        }
    }
    return msSince(timer);
}

// One batch of pairs plain CPU writes (up to eight), as a bank switch sends
// them; they all go to MMC3's mirroring register, harmless on every board
// here. False when the send fails.
bool sendBatch(kd::device::Dumper& dumper, int pairs)
{
    static const std::vector<int32_t> addresses(kd::device::kMaxPairs, 0xA000);
    static const std::vector<int32_t> values(kd::device::kMaxPairs, 0);
    return dumper.deviceOps().writeCpu(addresses.data(), values.data(), uint32_t(pairs)) != 0;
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
        if (!sendBatch(dumper, pairs))
            return -1;
    return msSince(timer) / kBatchSamples;
}

// The floor's batches and reads once more, in the order a job sends them:
// the init batch, the window, then each range after the batches that map
// it. Not the floor (that is one batch times the batches plus the reads,
// each timed in a loop of its own); it shows what the order itself costs
// the device. Milliseconds, or a negative value when an operation fails.
double inJobOrder(kd::device::Dumper& dumper, const QString& mountPoint, const Scenario& s)
{
    if (!dumper.findDumperVolume())
        return -1;
    std::vector<int> batches;
    for (const BatchRun& r : s.minBatches)
        batches.insert(batches.end(), size_t(r.count), r.pairs);
    std::vector<ReadRun> reads = {{1, kd::device::kIdentifyAddress, kd::device::kIdentifyLength}};
    for (const ReadRun& r : s.floorReads)
        reads.insert(reads.end(), size_t(r.count), ReadRun{1, r.offset, r.size});
    QElapsedTimer timer;
    timer.start();
    if (dumper.initDevice(0) == 0 || rawReads(mountPoint, {reads[0]}) < 0)
        return -1;
    // The batches spread over the ranges after the window as evenly as
    // they go: which range gets a second batch does not change the cost.
    const size_t ranges = reads.size() - 1;
    size_t sent = 0;
    for (size_t i = 0; i < ranges; ++i) {
        for (const size_t upTo = (i + 1) * batches.size() / ranges; sent < upTo; ++sent)
            if (!sendBatch(dumper, batches[sent]))
                return -1;
        if (rawReads(mountPoint, {reads[i + 1]}) < 0)
            return -1;
    }
    return msSince(timer);
}

// What every job pays whatever it reads, because of how a job runs: a
// thread of its own, started and ended; a fresh interpreter with the
// mapper script loaded, closed again; the volume found again, which is one
// read of its key file. The save, the fourth such cost, grows with the dump
// and is timed beside it (saveCost). Each in milliseconds.
class EmptyThread : public QThread {
protected:
    void run() override {}
};

double threadCost()
{
    EmptyThread thread;
    QElapsedTimer timer;
    timer.start();
    thread.start();
    thread.wait();
    return msSince(timer);
}

double interpreterCost(const QString& scriptPath)
{
    const QByteArray path = QFile::encodeName(scriptPath);
    QElapsedTimer timer;
    timer.start();
    HSQUIRRELVM vm = kd::script::createScriptVm(nullptr);
    const bool loaded = kd::script::loadScript(vm, path);
    kd::script::closeScriptVm(vm);
    return loaded ? msSince(timer) : -1;
}

double probeCost(kd::device::Dumper& dumper)
{
    QElapsedTimer timer;
    timer.start();
    return dumper.findDumperVolume() ? msSince(timer) : -1;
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

// Hands the worker a job on dumper, unprepared: the job opens the dumper
// itself.
void prepare(FamicomThread& w, kd::device::Dumper& dumper, FamicomThread::JobKind kind, const Scenario& s,
             const QString& file)
{
    kd::jobs::JobSpec spec;
    spec.jobKind = kind;
    spec.link = kd::device::DeviceLink(dumper);
    spec.mapperNumber = s.mapper;
    spec.prgSize = s.prgSize;
    spec.chrSize = s.chrSize;
    spec.ramSize = 0;
    spec.mirroring = 1;
    spec.scriptPath = QCoreApplication::applicationDirPath() + QStringLiteral("/mapper/%1.nut").arg(s.mapper);
    spec.filePath = file;
    w.setJob(spec);
}

QString describe(const std::vector<ReadRun>& runs)
{
    QStringList parts;
    for (const ReadRun& r : runs)
        parts << QStringLiteral("%1 x %2 KiB").arg(r.count).arg(r.size / 1024);
    return parts.join(" + ");
}

double mibPerS(double bytes, double ms) { return bytes / (1024.0 * 1024.0) / (ms / 1000.0); }

// CPU time of this process (every thread), in milliseconds.
double cpuMs()
{
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

quint32 crcOf(const QByteArray& bytes, int at, int length)
{
    return kd::format::crc32(reinterpret_cast<const uint8_t*>(bytes.constData()) + at, uint32_t(length));
}

struct DumpFigures {
    std::vector<double> ms, cpu;
    qint64 batches = 0;
};

// What the catalogue vouches for in the known runs: the image's checksums,
// for the key of its window (the last 8 KiB of PRG on every board here).
struct BenchEntry {
    quint32 windowKey = 0;
    kd::runner::Vouched checksums;
};
BenchEntry g_entry;

kd::runner::Vouched benchCatalogue(std::uint32_t windowKey)
{
    return windowKey == g_entry.windowKey ? g_entry.checksums : kd::runner::Vouched{};
}

// Prepares the job as the window does (the link opened, the window read,
// the catalogue asked), runs it and checks the file. known: the catalogue
// the job asks has an entry for the image; otherwise the real one, which
// has none for random content.
bool timeDump(const Scenario& s, const QByteArray& content, bool known, Mount& mount, const QString& out,
              DumpFigures& figures)
{
    FamicomThread worker;
    kd::device::DeviceLink link(mount.dumper());
    kd::runner::JobRequest request;
    request.kind = FamicomThread::dump_rom;
    request.file = out;
    kd::runner::JobParameters& parameters = request.settings;
    parameters.mapper = s.mapper;
    parameters.prgSize = s.prgSize;
    parameters.chrSize = s.chrSize;
    parameters.ramSize = 0;
    parameters.mirroring = 1;
    const qint64 before = mount.batches();
    const double cpuBefore = cpuMs();
    QElapsedTimer timer;
    timer.start();
    kd::jobs::JobSpec spec;
    if (kd::runner::prepareJob(link, nullptr, request, spec, known ? benchCatalogue : kd::runner::vouchedChecksums)
            .outcome
        != kd::runner::PrepareResult::Ready) {
        std::printf("  the job could not be prepared\n");
        return false;
    }
    if (spec.vouchedChecksums.empty() == known) {
        std::printf("  the job was prepared as %s cartridge\n", known ? "an unknown" : "a known");
        return false;
    }
    worker.setJob(spec);
    const JobTiming t = runJob(worker);
    const double ms = msSince(timer);
    const double cpu = cpuMs() - cpuBefore;
    figures.batches = mount.batches() - before;
    if (!t.ok)
        return false;
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != content) {
        std::printf("  the dump differs from the image\n");
        return false;
    }
    figures.ms.push_back(ms);
    figures.cpu.push_back(cpu);
    return true;
}

// Milliseconds to save bytes the way a job saves a dump (a temporary file,
// written, synced and renamed over the target) in dir.
double saveCost(const QByteArray& bytes, const QString& dir)
{
    QElapsedTimer timer;
    timer.start();
    const uint32_t length = uint32_t(bytes.size());
    if (kd::jobs::writeOutputFile(dir + "/save-cost.nes", reinterpret_cast<const uint8_t*>(bytes.constData()), length)
        != length)
        return -1;
    return msSince(timer);
}

QString describeBatches(const std::vector<BatchRun>& runs)
{
    QStringList parts;
    for (const BatchRun& r : runs)
        parts << QStringLiteral("%1 x %2").arg(r.count).arg(r.pairs);
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(" + ");
}

// What a repetition measures besides the jobs, one entry per repetition.
struct Samples {
    // The floor's parts: the init batch, the bank switches, the window, every byte once.
    std::vector<double> init, switches, windowRead, bytesRead;
    std::vector<double> ordered; // the same batches and reads in a job's order
    // What every job pays whatever it reads.
    std::vector<double> thread, interpreter, probe, memorySave;
    std::vector<double> diskSave; // the same save to the disk

    double floorAt(size_t i) const { return init[i] + switches[i] + windowRead[i] + bytesRead[i]; }
    double floor() const { return median(init) + median(switches) + median(windowRead) + median(bytesRead); }
    double fixed() const { return median(thread) + median(interpreter) + median(probe) + median(memorySave); }
};

// One repetition of the floor's parts, the operations in a job's order and
// the fixed costs but the save. False when one failed.
bool sampleParts(const Scenario& s, Mount& mount, const QString& scriptPath, Samples& samples)
{
    // The init batch is one packet, as a batch of one pair is.
    const double one = batchCost(mount.dumper(), 1);
    double sw = 0;
    for (const BatchRun& r : s.minBatches) {
        const double b = r.pairs == 1 ? one : batchCost(mount.dumper(), r.pairs);
        sw = b < 0 || sw < 0 ? -1 : sw + r.count * b;
    }
    const std::vector<ReadRun> window = {{1, kd::device::kIdentifyAddress, kd::device::kIdentifyLength}};
    const double w = rawReads(mount.point(), window);
    const double r = rawReads(mount.point(), s.floorReads);
    if (one < 0 || sw < 0 || w < 0 || r < 0) {
        std::printf("  a batch or a raw read failed\n");
        return false;
    }
    const double o = inJobOrder(mount.dumper(), mount.point(), s);
    const double th = threadCost();
    const double in = interpreterCost(scriptPath);
    const double pr = probeCost(mount.dumper());
    if (o < 0 || th < 0 || in < 0 || pr < 0) {
        std::printf("  the operations in a job's order, the interpreter or the probe failed\n");
        return false;
    }
    samples.init.push_back(one);
    samples.switches.push_back(sw);
    samples.windowRead.push_back(w);
    samples.bytesRead.push_back(r);
    samples.ordered.push_back(o);
    samples.thread.push_back(th);
    samples.interpreter.push_back(in);
    samples.probe.push_back(pr);
    return true;
}

int switchBatches(const Scenario& s)
{
    int count = 0;
    for (const BatchRun& r : s.minBatches)
        count += r.count;
    return count;
}

// The floor, its parts, and where the time beyond it goes.
void printFloor(const Scenario& s, const Samples& samples)
{
    const int switches = switchBatches(s);
    const double floor = samples.floor();
    std::printf("  command batches   init %.3f ms; %d bank switches (pairs per batch: %s) %.2f ms\n",
                median(samples.init), switches, qPrintable(describeBatches(s.minBatches)), median(samples.switches));
    std::printf("  uncached reads    window 8 KiB %.2f ms, every byte once %.2f ms (%s)\n", median(samples.windowRead),
                median(samples.bytesRead), qPrintable(describe(s.floorReads)));
    std::printf("  floor             %8.1f ms  (%d batches: init + %d bank switches; window; every byte once)\n", floor,
                1 + switches, switches);
    std::printf("  in a job's order  the same batches and reads %.2f ms (%.2f x floor)\n", median(samples.ordered),
                median(samples.ordered) / floor);
    const double fixed = samples.fixed();
    std::printf("  fixed per job     thread %.2f + interpreter and script %.2f + key-file probe %.2f + save %.2f"
                " = %.2f ms (%.0f %% of the floor)\n",
                median(samples.thread), median(samples.interpreter), median(samples.probe), median(samples.memorySave),
                fixed, 100.0 * fixed / floor);
}

// The median of each job's time against the floor measured in its own
// repetition, beside it: the machine's speed drifts more between
// repetitions than within one. withSecond: against the floor plus a
// second read of every byte.
double ratioToFloor(const DumpFigures& f, const Samples& samples, bool withSecond)
{
    std::vector<double> r;
    for (size_t i = 0; i < f.ms.size() && i < samples.init.size(); ++i)
        r.push_back(f.ms[i] / (samples.floorAt(i) + (withSecond ? samples.bytesRead[i] : 0.0)));
    return median(r);
}

// One dump's figures. withSecond: an unknown cartridge, which reads every
// byte until two reads agree.
void printDump(const Scenario& s, const char* what, const DumpFigures& f, const Samples& samples, bool withSecond)
{
    const double bytes = s.prgSize + s.chrSize;
    std::printf("  dump, %-7s    median %8.1f ms  min %8.1f ms  %7.1f MiB/s  (%lld command batches)\n", what,
                median(f.ms), minimum(f.ms), mibPerS(bytes, median(f.ms)), static_cast<long long>(f.batches));
    std::printf("  host CPU, %-7s %8.1f ms per MiB dumped\n", what, median(f.cpu) / (bytes / (1024.0 * 1024.0)));
    const double toFloor = ratioToFloor(f, samples, false);
    const double toTarget = withSecond ? ratioToFloor(f, samples, true) : toFloor;
    const char* met = toTarget <= s.target ? "met" : "not met";
    if (s.target <= 0 && withSecond)
        std::printf("  ratio to floor %.2f  %s  (to floor + a second read of every byte %.2f;"
                    " no target: the job's fixed costs do not vanish)\n",
                    toFloor, what, toTarget);
    else if (s.target <= 0)
        std::printf("  ratio to floor %.2f  %s  (no target: the job's fixed costs do not vanish)\n", toFloor, what);
    else if (withSecond)
        std::printf("  ratio to floor %.2f  %s  (to floor + a second read of every byte %.2f, target %.2f: %s)\n",
                    toFloor, what, toTarget, s.target, met);
    else
        std::printf("  ratio to floor %.2f  %s  (target %.2f: %s)\n", toFloor, what, s.target, met);
}

// Times the floor's parts and both dumps, alternating so that all see the
// same load of the machine. False when a job or a read failed.
bool benchDump(const Scenario& s, int repetitions, const QString& dir)
{
    std::printf("\n%s\n", s.name);
    const QByteArray content = image(s);
    const QString imagePath = dir + "/cart.nes";
    Mount mount;
    if (!writeFile(imagePath, content) || !mount.start(imagePath))
        return false;

    g_entry.windowKey =
        crcOf(content, kHeaderSize + s.prgSize - int(kd::device::kIdentifyLength), int(kd::device::kIdentifyLength));
    g_entry.checksums = {{crcOf(content, kHeaderSize, s.prgSize), crcOf(content, kHeaderSize + s.prgSize, s.chrSize)}};
    DumpFigures known, unknown;
    Samples samples;
    const QString scriptPath = QCoreApplication::applicationDirPath() + QStringLiteral("/mapper/%1.nut").arg(s.mapper);
    const QString out = dir + "/dump.nes";
    for (int i = 0; i < repetitions; ++i) {
        if (!sampleParts(s, mount, scriptPath, samples))
            return false;
        // Each goes first every other time: neither gains from the other.
        const bool knownFirst = i % 2 == 0;
        if (!timeDump(s, content, knownFirst, mount, out, knownFirst ? known : unknown)
            || !timeDump(s, content, !knownFirst, mount, out, knownFirst ? unknown : known))
            return false;
        samples.memorySave.push_back(saveCost(content, dir));
        samples.diskSave.push_back(saveCost(content, QDir::tempPath()));
    }
    QFile::remove(QDir::tempPath() + "/save-cost.nes");
    printFloor(s, samples);
    printDump(s, "known", known, samples, false);
    printDump(s, "unknown", unknown, samples, true);
    std::printf("  saving the dump   %.2f ms here (in the jobs above), %.2f ms to the disk (%s)\n",
                median(samples.memorySave), median(samples.diskSave), qPrintable(QDir::tempPath()));
    return true;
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

constexpr int kPage = 0x2000;
constexpr int kPadding = 0x400;
constexpr uint32_t kKeyBlockSize = 16;  // the device's key file block, as the flash job fetches it
constexpr uint32_t kPayloadKeySize = 8; // the part of it that keys the cipher

// An image as games hold one: random bytes but the last KiB of every 8 KiB
// page, which is 0xFF as a game's unused space is.
QByteArray flashImage(const FlashBoard& b)
{
    QByteArray out = image({b.board, b.mapper, b.prgSize, b.chrSize, {}, {}, 0});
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

bool measureFlashFloor(const FlashBoard& b, const QByteArray& content, FlashFloor& floor)
{
    Mount mount;
    if (!mount.start(QString(), "nrom-flash"))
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

// Flashes the board blank every time: the bytes its chips were asked to
// program against the image's bytes other than 0xFF times their copies, and
// the job's time against the floor. False when a job failed or the counts
// disagree.
bool benchFlash(const FlashBoard& b, int repetitions, const QString& dir)
{
    std::printf("\n%s (mapper %d), %d KiB PRG%s\n", b.board, b.mapper, b.prgSize / 1024,
                b.chrSize ? qPrintable(QStringLiteral(" + %1 KiB CHR").arg(b.chrSize / 1024)) : "");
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
        if (!measureFlashFloor(b, content, f)) {
            std::printf("  the floor's packets or reads failed\n");
            return false;
        }
        floorPackets = f.packets;
        Mount mount; // a blank board every time
        if (!mount.start(QString(), b.board))
            return false;
        FamicomThread worker;
        prepare(worker, mount.dumper(), FamicomThread::flash_rom, {b.board, b.mapper, b.prgSize, b.chrSize, {}, {}, 0},
                imagePath);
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
        if (!mount.start(QString(), b.board, kLongEraseMs, "Am29F040B"))
            return false;
        FamicomThread worker;
        prepare(worker, mount.dumper(), FamicomThread::flash_rom, {b.board, b.mapper, b.prgSize, b.chrSize, {}, {}, 0},
                imagePath);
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int repetitions = kDefaultRepetitions;
    if (argc > 1) {
        repetitions = std::atoi(argv[1]);
        if (repetitions < 1) {
            std::fprintf(stderr, "usage: kdriver-bench [REPETITIONS]\n");
            return 2;
        }
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0 || QStandardPaths::findExecutable("fusermount3").isEmpty()) {
        std::fprintf(stderr, "kdriver-bench: needs /dev/fuse and fusermount3 (Debian package fuse3)\n");
        return 1;
    }
    QTemporaryDir tmp(scratchTemplate());
    if (!tmp.isValid())
        return 1;

    std::printf("kdriver-bench: %d repetitions, figures are medians\n", repetitions);
    // The first lookup of a process loads the tables; no job should pay it.
    kd::runner::vouchedChecksums(0);
    bool ok = true;
    {
        Mount mount;
        if (!mount.start(QString(), "unrom512"))
            return 1;
        std::vector<double> costs;
        for (int i = 0; i < repetitions; ++i)
            costs.push_back(batchCost(mount.dumper(), 1));
        std::printf("\none command batch (one CPU write)  median %.3f ms\n", median(costs));
    }

    // No bank switches: what a job costs beyond its reads.
    ok = benchDump({"NROM dump, 32 KiB PRG + 8 KiB CHR",
                    0,
                    0x8000,
                    0x2000,
                    {},
                    {{1, kCpuLow, 0x8000}, {1, kPpuStart, 0x2000}},
                    0},
                   repetitions, tmp.path())
         && ok;
    // MMC1 in 32 KiB mode: one batch sets the mode (reset and five serial
    // writes), then one batch of five writes per 32 KiB bank.
    ok = benchDump({"MMC1 dump, 256 KiB PRG, CHR RAM", 1, 0x40000, 0, {{1, 6}, {8, 5}}, {{8, kCpuLow, 0x8000}}, 0},
                   repetitions, tmp.path())
         && ok;
    // MMC3: PRG 16 KiB per batch (R6, R7: four pairs), the last two banks
    // fixed beside the last switch; CHR: six registers per 8 KiB are 12
    // pairs, 1.5 batches of eight. With that few batches the largest ranges
    // one batch completes are 6, 6 and 4 KiB per 16 KiB (whole 8 KiB reads
    // would take two batches per 8 KiB: every register maps part of a window
    // until it is read).
    ok = benchDump({"MMC3 dump, 512 KiB PRG + 256 KiB CHR",
                    4,
                    0x80000,
                    0x40000,
                    {{31, 4}, {48, 8}},
                    {{30, kCpuSwitched, 0x4000},
                     {1, kCpuLow, 0x8000},
                     {16, kPpuStart, 0x1800},
                     {16, kPpuStart + 0x0800, 0x1800},
                     {16, kPpuStart, 0x1000}},
                    1.15},
                   repetitions, tmp.path())
         && ok;
    // UNROM-512: 16 KiB per batch, the last bank fixed beside the last switch.
    ok = benchDump({"UNROM-512 flash cartridge dump, 256 KiB PRG, no SRAM",
                    30,
                    0x40000,
                    0,
                    {{15, 1}},
                    {{14, kCpuSwitched, 0x4000}, {1, kCpuLow, 0x8000}},
                    0},
                   repetitions, tmp.path())
         && ok;
    const int flashRepetitions = std::min(repetitions, kMaxFlashRepetitions);
    std::printf("\nFlash boards, %d repetitions each, into a blank board every time\n", flashRepetitions);
    for (const FlashBoard& b : kFlashBoards)
        ok = benchFlash(b, flashRepetitions, tmp.path()) && ok;
    ok = benchEraseWait(flashRepetitions, tmp.path()) && ok;
    return ok ? 0 : 1;
}
