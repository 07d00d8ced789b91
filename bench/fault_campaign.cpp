// The fault campaign: several hundred jobs of every kind, each on a freshly
// mounted virtual dumper with one fault drawn at random, every outcome
// checked against what the virtual dumper holds. Not a test: it prints what
// it found, per fault kind. The same seed gives the same jobs and faults.
//
//   kdriver-fault-campaign [--jobs N] [--seed S]
//
// What counts:
// - a false success: a job that ended with success although its file (Dump,
//   Read RAM) or the cartridge (Write RAM, FLASH) does not hold exactly the
//   right bytes;
// - a damaged file: a failed job that changed the user's file or left
//   anything beside it, or a Read RAM (successful or not) that changed the
//   cartridge's save.
// Both must stay 0. Failures of jobs with a fault are the program doing its
// work; a failure without any fault is counted apart. A dump a dirty
// contact changed is saved with a warning that names the line, or, for the
// top line of a bank, says the dump repeats itself like a smaller ROM
// ("named"): the user was told, so it is no false success.
#include "device/dumper.h"
#include "jobs/famicomthread.h"
#include "randomimage.h"
#include "runner/jobprep.h"
#include "virtualdumper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <map>
#include <random>
#include <string>

using kd::testsupport::randomBytes;
using kd::testsupport::randomInesImage;
using kd::testsupport::VirtualDumper;

namespace {

constexpr int kDefaultJobs = 520;
constexpr int kPrgUnits = 2; // 32 KiB: NROM-256
constexpr int kChrUnits = 1; // 8 KiB
constexpr int kPrgSize = kPrgUnits * 16384;
constexpr int kChrSize = kChrUnits * 8192;
constexpr int kSaveSize = 8192;
constexpr int kHeaderSize = 16;
constexpr int kCpuPrgStart = 0x8000;
constexpr int kBatteryBit = 0x02;
constexpr int kMirrorHorizontal = 1;
// A job that has not ended by then has hung: it is cancelled, unplugged and
// counted. The longest honest job is a flash job's erase waits.
constexpr unsigned long kJobLimitMs = 180000;
// The trigger of a fault at a random moment: one of the job's first progress
// reports.
constexpr int kLatestTrigger = 8;

enum class Kind { Dump, ReadRam, WriteRam, Flash };
const char* kindName(Kind k)
{
    switch (k) {
    case Kind::Dump: return "dump";
    case Kind::ReadRam: return "read-ram";
    case Kind::WriteRam: return "write-ram";
    case Kind::Flash: return "flash";
    }
    return "?";
}

enum class Fault {
    None,
    FlippedBits,  // flaky reads from the start
    ShortReads,   // some reads deliver half
    FailedSends,  // some command batches fail
    Unplug,       // the dumper goes away at a random moment
    FlashIgnores, // the flash chip ignores a share of its writes
    SaveDrifts,   // the save RAM reads differently each time
    EmptySlot,    // no cartridge from the start
    SlotEmpties,  // the cartridge goes away at a random moment
    DirtyContact, // a data or address line of a bus reads one level (dumps and flash jobs)
    Runaway,      // the mapper script never ends; the user cancels it
};
constexpr Fault kFaults[] = {Fault::None,        Fault::FlippedBits,  Fault::ShortReads, Fault::FailedSends,
                             Fault::Unplug,      Fault::FlashIgnores, Fault::SaveDrifts, Fault::EmptySlot,
                             Fault::SlotEmpties, Fault::DirtyContact, Fault::Runaway};
const char* faultName(Fault f)
{
    switch (f) {
    case Fault::None: return "no fault";
    case Fault::FlippedBits: return "flipped bits";
    case Fault::ShortReads: return "short reads";
    case Fault::FailedSends: return "failed sends";
    case Fault::Unplug: return "unplugged during the job";
    case Fault::FlashIgnores: return "flash chip ignores writes";
    case Fault::SaveDrifts: return "save RAM reads differently";
    case Fault::EmptySlot: return "empty slot";
    case Fault::SlotEmpties: return "slot empties during the job";
    case Fault::DirtyContact: return "dirty contact";
    case Fault::Runaway: return "script never ends, cancelled";
    }
    return "?";
}

struct Counts {
    int jobs = 0;
    int succeeded = 0;
    int failed = 0;
    int falseSuccesses = 0;
    int damaged = 0;
    int hung = 0;
    int notFired = 0; // a fault at a random moment that the job ended before
    int named = 0;    // a dump that succeeded with wrong bytes, its record naming the failing line
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// What the cartridge holds, read straight from the virtual dumper's
// DUMP.ROM (the CPU bus above 0x8000, the PPU bus from 0), not through the
// program under test.
bool cartridgeContent(const QString& mountPoint, QByteArray& prg, QByteArray& chr)
{
    QFile dump(mountPoint + "/DUMP.ROM");
    if (!dump.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    if (!dump.seek(kCpuPrgStart))
        return false;
    prg = dump.read(kPrgSize);
    if (!dump.seek(0))
        return false;
    chr = dump.read(kChrSize);
    return prg.size() == kPrgSize && chr.size() == kChrSize;
}

struct Job {
    int index = 0;
    Kind kind = Kind::Dump;
    Fault fault = Fault::None;
    quint32 seed = 0;
    double rate = 0.0;
    int trigger = 0; // progress report that switches the fault on
    QString contact; // DirtyContact: the control word's item, "cpu:d3:0"
};

struct Result {
    bool ran = false; // the job could be set up and run
    bool success = false;
    bool falseSuccess = false;
    bool damaged = false;
    bool hung = false;
    bool fired = true;
    bool named = false; // the dump's record names a failing line of the bus
    QString why;        // what was wrong, for the report
};

// What the job starts from: the cartridge in the slot, its save, and the
// user's file, which is an earlier dump or save that a failed job must
// leave alone, or the file a writing job sends.
struct Setup {
    bool battery = false;
    QByteArray cartridge;
    QByteArray save;
    QString saveFile;
    FamicomThread::JobKind kind = FamicomThread::dump_rom;
    QString userFile;
    QByteArray userBytes;
    QByteArray flashImage; // flash: the image sent
    QString runawayScript; // Runaway: the script the job runs instead of the shipped one
};

// A mapper script that, in the first step of every job kind, says so and
// then loops until the user cancels it: the line the campaign waits for,
// then a loop over several lines, as a script with a bug in its loop runs.
constexpr const char kRunawayScript[] = "function spin(d) {\n"
                                        "  print(\"looping\");\n"
                                        "  local n = 0;\n"
                                        "  while (n >= 0) {\n"
                                        "    n = (n + 1) % 1000;\n"
                                        "  }\n"
                                        "}\n"
                                        "function cpu_dump(d, size, crc) { spin(d); }\n"
                                        "function ppu_dump(d, size, crc) { spin(d); }\n"
                                        "function ram_dump(d, size, same) { spin(d); }\n"
                                        "function cpu_flash_id(d, a, b) { spin(d); }\n"
                                        "function ppu_flash_id(d, a, b) { spin(d); }\n"
                                        "function cpu_erase(d, a, b) { spin(d); }\n"
                                        "function ppu_erase(d, a, b) { spin(d); }\n"
                                        "function cpu_flash(d, a, b) { spin(d); }\n"
                                        "function ppu_flash(d, a, b) { spin(d); }\n";

// What there is once the job has ended, read with every fault off.
struct Outcome {
    QByteArray user;        // the user's file
    QStringList beside;     // the files in the user's folder
    QByteArray save;        // the cartridge's save (battery jobs)
    QByteArray prg, chr;    // what the cartridge holds (flash jobs)
    bool flashRead = false; // prg and chr could be read
};

// The cartridge, its save and the user's file, written into work. False
// (with r.why) when a file cannot be written.
bool writeSetup(const Job& job, const QString& work, Setup& s, Result& r)
{
    s.battery = job.kind == Kind::ReadRam || job.kind == Kind::WriteRam;
    s.cartridge = randomInesImage(0, kPrgUnits, kChrUnits, job.seed);
    if (s.battery)
        s.cartridge[6] = char(s.cartridge[6] | kBatteryBit);
    s.save = randomBytes(kSaveSize, job.seed ^ 0x5A5A5A5Au);
    s.saveFile = work + "/cartridge.sav";
    if (!writeAll(work + "/cartridge.nes", s.cartridge) || (s.battery && !writeAll(s.saveFile, s.save))) {
        r.why = "cannot write the cartridge";
        return false;
    }
    if (job.fault == Fault::Runaway) {
        s.runawayScript = work + "/runaway.nut";
        if (!writeAll(s.runawayScript, kRunawayScript)) {
            r.why = "cannot write the runaway script";
            return false;
        }
    }
    switch (job.kind) {
    case Kind::Dump:
        s.kind = FamicomThread::dump_rom;
        s.userFile = work + "/user/game.nes";
        s.userBytes = randomBytes(1000, job.seed + 1);
        break;
    case Kind::ReadRam:
        s.kind = FamicomThread::read_sram;
        s.userFile = work + "/user/game.sav";
        s.userBytes = randomBytes(kSaveSize, job.seed + 2);
        break;
    case Kind::WriteRam:
        s.kind = FamicomThread::write_sram;
        s.userFile = work + "/user/game.sav";
        s.userBytes = randomBytes(kSaveSize, job.seed + 3);
        break;
    case Kind::Flash:
        s.kind = FamicomThread::flash_rom;
        s.userFile = work + "/user/game.nes";
        s.flashImage = randomInesImage(0, kPrgUnits, kChrUnits, job.seed + 4);
        s.userBytes = s.flashImage;
        break;
    }
    return true;
}

// The virtual dumper for the job, with the fault that is on from the start
// (a fault at a random moment is switched on by runJob).
VirtualDumper::Options dumperOptions(const Job& job, const Setup& s)
{
    VirtualDumper::Options options;
    options.seed = job.seed;
    if (s.battery)
        options.sramFile = s.saveFile;
    if (job.kind == Kind::Flash)
        options.board = "nrom-flash"; // holding the cartridge of the setup: an earlier image
    switch (job.fault) {
    case Fault::FlippedBits: options.faults << QString("flaky=%1").arg(job.rate); break;
    case Fault::ShortReads: options.faults << QString("short-read=%1").arg(job.rate); break;
    case Fault::FailedSends: options.faults << QString("send-fail=%1").arg(job.rate); break;
    case Fault::FlashIgnores: options.faults << QString("flash-drop=%1").arg(job.rate); break;
    case Fault::SaveDrifts: options.faults << "sram-drift"; break;
    case Fault::EmptySlot: options.faults << "no-cart"; break;
    case Fault::DirtyContact: options.faults << "dirty-contact=" + job.contact; break;
    default: break;
    }
    return options;
}

// Prepares the job on worker as the window prepares one and runs it until
// it ends, or cancels it and unplugs the dumper when it hangs. Fills
// r.success, r.hung and r.fired.
void runJob(const Job& job, const Setup& s, FamicomThread& worker, kd::device::Dumper& dumperOfJob,
            VirtualDumper& dumper, Result& r)
{
    kd::runner::JobRequest request;
    request.kind = s.kind;
    request.file = s.userFile;
    kd::runner::JobParameters& parameters = request.settings;
    parameters.mapper = 0;
    parameters.prgSize = kPrgSize;
    parameters.chrSize = kChrSize;
    parameters.ramSize = s.battery ? kSaveSize : 0;
    parameters.mirroring = kMirrorHorizontal;
    kd::device::DeviceLink link(dumperOfJob);
    kd::jobs::JobSpec spec;
    const kd::runner::PrepareResult prepared = kd::runner::prepareJob(link, nullptr, request, spec);
    std::atomic<int> outcome{-1};
    if (prepared.outcome == kd::runner::PrepareResult::Ready) {
        QObject::connect(
            &worker, &FamicomThread::error, &worker, [&outcome](int err) { outcome = err; }, Qt::DirectConnection);
        QObject::connect(
            &worker, &FamicomThread::dumped, &worker,
            [&r](const kd::report::DumpReport& record) {
                // A line finding, or the size check's repeated half: a
                // top address line that does not reach the cartridge makes
                // it look like a smaller ROM seen twice, and that warning
                // says the dump is not the cartridge's.
                for (const kd::report::DumpWarning& w : record.warnings)
                    r.named = r.named || w.kind == kd::report::DumpWarning::DataLineStuck
                              || w.kind == kd::report::DumpWarning::AddressLineIgnored
                              || w.kind == kd::report::DumpWarning::RepeatedHalf;
            },
            Qt::DirectConnection);
        std::atomic<int> reports{0};
        std::atomic<bool> fired{false};
        const bool atMoment = job.fault == Fault::Unplug || job.fault == Fault::SlotEmpties;
        VirtualDumper* d = &dumper;
        const Fault fault = job.fault;
        const int trigger = job.trigger;
        if (atMoment) {
            QObject::connect(
                &worker, &FamicomThread::set_progress, &worker,
                [&reports, &fired, d, fault, trigger](int, int) {
                    if (++reports != trigger || fired.exchange(true))
                        return;
                    if (fault == Fault::Unplug)
                        d->setUnplugged(true);
                    else
                        d->setNoCartridge(true);
                },
                Qt::DirectConnection);
        }
        // The user presses Cancel once the runaway script loops.
        if (!s.runawayScript.isEmpty()) {
            spec.scriptPath = s.runawayScript;
            QObject::connect(
                &worker, &FamicomThread::log, &worker,
                [&worker](const QString& text) {
                    if (text == QLatin1String("looping"))
                        worker.canceled();
                },
                Qt::DirectConnection);
        }
        worker.setJob(spec);
        worker.start();
        if (!worker.wait(kJobLimitMs)) {
            r.hung = true;
            dumper.setUnplugged(true);
            worker.canceled();
            worker.wait();
        }
        r.fired = !atMoment || fired;
    }
    r.success = outcome == 1;
}

// Switches every fault off, reads what the cartridge holds and stops the
// dumper (which writes the save), then reads the user's folder. False
// (with r.why) when the dumper did not stop cleanly.
bool readOutcome(const Job& job, const Setup& s, const QString& work, VirtualDumper& dumper, Outcome& o, Result& r)
{
    dumper.setUnplugged(false);
    dumper.setNoCartridge(false);
    dumper.setFlaky(0.0);
    for (const char* rate : {"short-read", "send-fail", "flash-drop"})
        dumper.setRate(rate, 0.0);
    dumper.setSwitch("sram-drift", false);
    dumper.setList("dirty-contact", "none");
    o.flashRead = job.kind != Kind::Flash || cartridgeContent(dumper.mountPoint(), o.prg, o.chr);
    if (!dumper.stop()) {
        r.why = "the virtual dumper did not stop cleanly";
        return false;
    }
    o.user = readAll(s.userFile);
    o.beside = QDir(work + "/user").entryList(QDir::Files | QDir::Hidden | QDir::System);
    o.save = s.battery ? readAll(s.saveFile) : QByteArray();
    return true;
}

// Whether a successful job holds the right bytes where it wrote them.
bool rightContent(Kind kind, const Setup& s, const Outcome& o)
{
    switch (kind) {
    case Kind::Dump:
        return o.user.size() == kHeaderSize + kPrgSize + kChrSize
               && o.user.mid(kHeaderSize) == s.cartridge.mid(kHeaderSize)
               && o.user.startsWith(QByteArray("NES\x1a", 4));
    case Kind::ReadRam: return o.user == s.save;
    case Kind::WriteRam: return o.save == s.userBytes.left(kSaveSize);
    case Kind::Flash:
        return o.flashRead && o.prg == s.flashImage.mid(kHeaderSize, kPrgSize)
               && o.chr == s.flashImage.mid(kHeaderSize + kPrgSize, kChrSize);
    }
    return false;
}

// The outcome against the setup: a false success, a damaged file.
void judge(const Job& job, const Setup& s, const Outcome& o, Result& r)
{
    const QStringList onlyTheUsers{QFileInfo(s.userFile).fileName()};
    if (r.success) {
        // A dump whose bytes a dirty contact changed is saved with a
        // warning that names the line: the user was told.
        r.falseSuccess = !rightContent(job.kind, s, o) && !r.named;
        if (r.falseSuccess)
            r.why = "success, but the result is not the right content";
        // A successful job leaves its one file and nothing beside it.
        if (o.beside != onlyTheUsers) {
            r.damaged = true;
            r.why = "files left beside the user's: " + o.beside.join(", ");
        }
    } else {
        if (o.user != s.userBytes || o.beside != onlyTheUsers) {
            r.damaged = true;
            r.why = "a failed job changed the user's file or left files beside it";
        }
    }
    if (job.kind == Kind::ReadRam && o.save != s.save) {
        r.damaged = true;
        r.why = "a Read RAM changed the cartridge's save";
    }
}

Result runOne(const Job& job, const QString& work)
{
    Result r;
    QDir(work).removeRecursively();
    QDir().mkpath(work + "/user");
    Setup s;
    if (!writeSetup(job, work, s, r))
        return r;
    VirtualDumper dumper;
    if (dumper.start(work + "/cartridge.nes", dumperOptions(job, s)).isEmpty()) {
        r.why = "the virtual dumper did not mount: " + dumper.errorString();
        return r;
    }
    if (!writeAll(s.userFile, s.userBytes)) {
        r.why = "cannot write the user's file";
        return r;
    }
    r.ran = true;
    FamicomThread worker; // lives until the virtual dumper has stopped
    kd::device::Dumper dumperOfJob;
    dumper.attach(dumperOfJob);
    runJob(job, s, worker, dumperOfJob, dumper, r);
    Outcome o;
    if (!readOutcome(job, s, work, dumper, o, r)) {
        r.ran = false;
        return r;
    }
    judge(job, s, o, r);
    return r;
}

// The next job: its kind, its fault and the fault's rate and moment, all
// drawn from rng in this order, so that a seed gives the same campaign.
Job drawJob(std::mt19937_64& rng, int index)
{
    Job job;
    job.index = index;
    job.kind = static_cast<Kind>(std::uniform_int_distribution<int>(0, 3)(rng));
    job.fault = kFaults[std::uniform_int_distribution<size_t>(0, std::size(kFaults) - 1)(rng)];
    job.seed = static_cast<quint32>(rng());
    job.rate = std::uniform_real_distribution<double>(0.01, 0.25)(rng);
    if (job.fault == Fault::FlashIgnores)
        job.rate = std::uniform_real_distribution<double>(0.0005, 0.02)(rng);
    job.trigger = std::uniform_int_distribution<int>(1, kLatestTrigger)(rng);
    // A save has no structure to tell a stuck bit from data, so a dirty
    // contact is drawn for the jobs that read ROM: a dump, a flash job's
    // read-back. The address lines are those that reach the NROM board's
    // chips: CPU A0-A14, PPU A0-A12 (A13 takes the reads off the pattern
    // tables onto the nametables, open bus here).
    if (job.fault == Fault::DirtyContact) {
        if (job.kind == Kind::ReadRam || job.kind == Kind::WriteRam)
            job.kind = Kind::Dump;
        const bool ppu = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
        const bool data = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
        const int line = std::uniform_int_distribution<int>(0, data ? 7 : ppu ? 12 : 14)(rng);
        const char* const levels[] = {"0", "1", "open"};
        job.contact = QStringLiteral("%1:%2%3:%4")
                          .arg(ppu ? "ppu" : "cpu")
                          .arg(data ? 'd' : 'a')
                          .arg(line)
                          .arg(levels[std::uniform_int_distribution<int>(0, 2)(rng)]);
    }
    return job;
}

void tally(Counts& c, const Result& r)
{
    ++c.jobs;
    c.succeeded += r.success;
    c.failed += !r.success;
    c.falseSuccesses += r.falseSuccess;
    c.damaged += r.damaged;
    c.hung += r.hung;
    c.notFired += !r.fired;
    c.named += r.named && r.success;
}

// The counts per fault, per kind of job and of all jobs.
void printCounts(std::map<Fault, Counts>& byFault, std::map<Kind, Counts>& byKind, const Counts& all)
{
    const auto row = [](const char* name, const Counts& c) {
        std::printf("%-30s %5d %9d %7d %15d %8d %5d %10d %6d\n", name, c.jobs, c.succeeded, c.failed, c.falseSuccesses,
                    c.damaged, c.hung, c.notFired, c.named);
    };
    std::printf("\n%-30s %5s %9s %7s %15s %8s %5s %10s %6s\n", "fault", "jobs", "succeeded", "failed",
                "false successes", "damaged", "hung", "not fired", "named");
    for (Fault f : kFaults)
        row(faultName(f), byFault[f]);
    std::printf("\n");
    for (Kind k : {Kind::Dump, Kind::ReadRam, Kind::WriteRam, Kind::Flash})
        row(kindName(k), byKind[k]);
    std::printf("\n");
    row("all", all);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int jobs = kDefaultJobs;
    quint64 seed = 1;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--jobs" && i + 1 < args.size())
            jobs = args[++i].toInt();
        else if (args[i] == "--seed" && i + 1 < args.size())
            seed = args[++i].toULongLong();
        else {
            std::fprintf(stderr, "usage: kdriver-fault-campaign [--jobs N] [--seed S]\n");
            return 2;
        }
    }
    const QString reason = VirtualDumper::unavailableReason();
    if (!reason.isEmpty()) {
        std::fprintf(stderr, "kdriver-fault-campaign: %s\n", qPrintable(reason));
        return 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The saves the SRAM jobs keep go to a data folder of the campaign's own,
    // never the user's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));

    std::mt19937_64 rng(seed);
    std::map<Fault, Counts> byFault;
    std::map<Kind, Counts> byKind;
    Counts all;
    int setupFailures = 0;
    std::printf("kdriver-fault-campaign: %d jobs, seed %llu\n", jobs, static_cast<unsigned long long>(seed));
    for (int i = 0; i < jobs; ++i) {
        const Job job = drawJob(rng, i);
        const Result r = runOne(job, dir.filePath(QString("job")));
        if (!r.ran) {
            ++setupFailures;
            std::printf("job %d (%s, %s): not run: %s\n", i, kindName(job.kind), faultName(job.fault),
                        qPrintable(r.why));
            continue;
        }
        for (Counts* c : {&byFault[job.fault], &byKind[job.kind], &all})
            tally(*c, r);
        if (r.falseSuccess || r.damaged || r.hung)
            std::printf("job %d (%s, %s%s%s, seed %u): %s\n", i, kindName(job.kind), faultName(job.fault),
                        job.contact.isEmpty() ? "" : " ", qPrintable(job.contact), job.seed,
                        r.hung ? "hung" : qPrintable(r.why));
        if ((i + 1) % 50 == 0)
            std::fprintf(stderr, "%d of %d jobs\n", i + 1, jobs);
    }

    printCounts(byFault, byKind, all);
    const Counts& clean = byFault[Fault::None];
    std::printf("\njobs without a fault that failed: %d of %d\n", clean.failed, clean.jobs);
    if (setupFailures > 0)
        std::printf("jobs that could not be set up: %d\n", setupFailures);
    return all.falseSuccesses == 0 && all.damaged == 0 && all.hung == 0 && setupFailures == 0 ? 0 : 1;
}
