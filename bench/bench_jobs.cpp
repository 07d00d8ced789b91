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
// MiB dumped, and times flashing a 256 KiB image.
//
//   kdriver-bench [REPETITIONS]     (default 5; figures are medians)
//
// Needs /dev/fuse and fusermount3 like the end-to-end tests. The virtual
// dumper runs without recording, which would store every batch in a file;
// its counters cost one small file write per batch.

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
#include <memory>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "device/packets.h"
#include "device/volume.h"
#include "runner/jobprep.h"
#include "device/dumper.h"
#include "device/link.h"
#include "format/crc32.h"
#include "jobs/famicomthread.h"
#include "jobs/outputfile.h"
#include "script/scripthost.h"
#include "script/vm.h"

namespace {

constexpr int kDefaultRepetitions = 5;
constexpr size_t kDirectAlign = 4096; // O_DIRECT wants aligned buffers, offsets and lengths
constexpr int kHeaderSize = 16;
constexpr unsigned long kJobTimeoutMs = 600000;
constexpr int kMountTimeoutMs = 10000;
constexpr int kEraseMs = 50;          // the chip's erase; the job polls once a second regardless
constexpr double kErasePollMs = 1000; // the first erase poll comes after this wait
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

    bool start(const QString& image, const QString& board = QString())
    {
        m_point = m_dir.path() + "/volume";
        if (!m_dir.isValid() || !QDir().mkpath(m_point))
            return false;
        QStringList args = {"--foreground", "--erase-time", QString::number(kEraseMs), "--seed", "1",
                            "--stats",      statsFile()};
        if (!board.isEmpty())
            args << "--board" << board;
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
    qint64 batches() const
    {
        QFile f(statsFile());
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("batches "))
                return line.mid(8).toLongLong();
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

JobTiming runJob(FamicomThread& worker)
{
    int result = -1;
    QStringList lines;
    const auto c = QObject::connect(&worker, &FamicomThread::error, [&result](int err) { result = err; });
    const auto l = QObject::connect(&worker, &FamicomThread::log, [&lines](const QString& s) { lines << s; });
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

bool benchFlash(const Scenario& s, int repetitions, const QString& dir)
{
    std::printf("\n%s\n", s.name);
    const QString imagePath = dir + "/flash.nes";
    if (!writeFile(imagePath, image(s)))
        return false;
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        Mount mount; // a blank board every time
        if (!mount.start(QString(), "unrom512"))
            return false;
        FamicomThread worker;
        prepare(worker, mount.dumper(), FamicomThread::flash_rom, s, imagePath);
        const JobTiming t = runJob(worker);
        if (!t.ok)
            return false;
        times.push_back(t.ms);
    }
    const double programming = median(times) - kErasePollMs;
    std::printf("  flash job         median %8.1f ms  min %8.1f ms  (the first erase poll waits %.0f ms)\n",
                median(times), minimum(times), kErasePollMs);
    std::printf("  without the wait         %8.1f ms  %7.1f KiB/s\n", programming,
                s.prgSize / 1024.0 / (programming / 1000.0));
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
    ok = benchFlash({"UNROM-512 flash, 256 KiB into a blank board", 30, 0x40000, 0, {}, {}, 0}, repetitions, tmp.path())
         && ok;
    return ok ? 0 : 1;
}
