// Device faults during whole jobs: the real FamicomThread, discovery
// included, against the virtual dumper in the test's process, with a fault
// switched on before the job or at a chosen moment inside it: from the
// worker's own signals, so the moment is exact, or a time after a log line
// on the device's clock, at the job's waits.
//
// Whatever the fault, a job ends with set_progress (1, 1) and exactly one
// error (0), says why in the log, never hangs past the erase wait's Cancel,
// and leaves the user's file as it was: a dump or an SRAM read never
// replaces a good file with a broken one, and a flash or SRAM write never
// changes its source.
#include "../support/testworker.h"
#include "device/dumper.h"
#include "device/packets.h"
#include "inprocessdumper.h"
#include "jobs/famicomthread.h"
#include "randomimage.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

using kd::testsupport::InProcessDumper;
using kd::testsupport::randomBytes;
using kd::testsupport::randomInesImage;

Q_DECLARE_METATYPE(FamicomThread::JobKind)

namespace {

constexpr int kPrgSize = 32768;
constexpr int kChrSize = 8192;
constexpr int kSramSize = 8192;
constexpr int kHeaderSize = 16;
// Generous bounds for "ends at all": the slowest path is one erase poll
// (a second) after Cancel.
constexpr int kJobLimitMs = 60000;
constexpr int kAfterCancelLimitMs = 30000;

// What the job's log says confirmed a dump.
const QString kConfirmedByCatalogue =
    "Confirmed by the catalogue: its entry has these PRG and CHR checksums, every range was read once.";
const QString kConfirmedByReading = "Confirmed by reading: every range read the same twice.";
const QString kNotMatched =
    "The dump read once does not match the catalogue's entry: reading it again, every range twice.";

// One script for every job kind on the NROM boards: reads and writes in
// pieces, so that a fault switched on after the first piece hits the rest.
// Reads are whole 4 KiB pages: the device serves a shorter uncached read
// from a whole page, and a flaky byte outside the piece would not show.
// The flash parts drive the discrete flash board's JEDEC chips (CPU 0xD555
// and 0xAAAA are chip 0x5555 and 0x2AAA; CHR at PPU 0x1555 and 0x0AAA).
const char kScript[] = R"(
function cpu_dump(d, size, crc) {
  for (local a = 0; a < size; a += 0x1000) cpu_read(d, 0x8000 + a, 0x1000);
}
function ppu_dump(d, size, crc) {
  for (local a = 0; a < size; a += 0x400) ppu_read(d, a, 0x400);
}
function ram_dump(d, size, same) {
  for (local a = 0; a < size; a += 0x1000) ram_read_write(d, 0x6000 + a, 0x1000);
}
function flash_id(d, zero, peek, write, unlock1, unlock2) {
  local before = [peek(d, zero), peek(d, zero + 1)];
  write(d, unlock1, 0xAA, unlock2, 0x55, unlock1, 0x90);
  local codes = [peek(d, zero), peek(d, zero + 1)];
  write(d, zero, 0xF0);
  return codes[0] == before[0] && codes[1] == before[1] ? -1 : codes[0] * 256 + codes[1];
}
function cpu_flash_id(d, size, chr) { return flash_id(d, 0x8000, cpu_peek, cpu_write_flash, 0xD555, 0xAAAA); }
function ppu_flash_id(d, size, same) { return flash_id(d, 0, ppu_peek, ppu_write, 0x1555, 0x0AAA); }
function cpu_erase(d, size, same) {
  cpu_write_flash(d, 0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0x80, 0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0x10);
}
function ppu_erase(d, size, same) {
  ppu_write(d, 0x1555, 0xAA, 0x0AAA, 0x55, 0x1555, 0x80, 0x1555, 0xAA, 0x0AAA, 0x55, 0x1555, 0x10);
}
function cpu_flash(d, size, same) {
  flash_configure(d, 0xD555, 0xAAAA, 0, 0);
  for (local a = 0; a < size; a += 0x1000) prg_flash(d, 0x8000 + a, 0x1000);
}
function ppu_flash(d, size, same) {
  flash_configure(d, 0x1555, 0x0AAA, 0, 0);
  for (local a = 0; a < size; a += 0x400) chr_flash(d, a, 0x400);
}
)";

// Neither 0x00 nor 0xFF, different from byte to byte and from file to file.
QByteArray pattern(int size, int salt)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i) {
        uint8_t v = uint8_t(0xCC ^ (i * 7 + salt) ^ (i >> 8));
        b[i] = char(v == 0x00 || v == 0xFF ? 0xCC : v);
    }
    return b;
}

// NROM, 32 KiB PRG, 8 KiB CHR, with the battery bit when asked; salt
// makes another cartridge's bytes.
QByteArray romImage(bool battery, int salt = 0)
{
    QByteArray image("NES\x1a", 4);
    image.append(char(kPrgSize / 16384)).append(char(kChrSize / 8192));
    image.append(char(battery ? 0x02 : 0x00)).append(char(0));
    image.append(QByteArray(8, '\0'));
    return image + pattern(kPrgSize, 1 + salt) + pattern(kChrSize, 2 + salt);
}

// ErasedFlashWithSram: a flash board whose chip is erased, with a battery
// SRAM; its identification window reads all 0xFF like an empty slot.
// KnownRom: Rom, with the catalogue's word on its checksums given to the job
// as job preparation gives it; KnownRomOtherEntry: the same cartridge where
// the catalogue's entry has other checksums (another revision).
// What a cartridge holds after a job that writes to it: what it held
// before, the job's data, a mix of both (or of neither), or, after an erase
// that never finished, nothing programmed.
enum class State { Untouched, Written, Partial, NotProgrammed };

enum class Cartridge { Rom, RomWithSram, BlankFlash, ErasedFlashWithSram, EmptySlot, KnownRom, KnownRomOtherEntry };

// The worker's signals in emission order; safe to read while the job runs.
class Events {
public:
    void log(const QString& text) { add({Kind::Log, text, 0, 0}); }
    void progress(int ile, int max) { add({Kind::Progress, {}, ile, max}); }
    void error(int err) { add({Kind::Error, {}, err, 0}); }

    QStringList logs() const
    {
        QMutexLocker lock(&m_mutex);
        QStringList out;
        for (const Event& e : m_events)
            if (e.kind == Kind::Log)
                out << e.text;
        return out;
    }
    bool sawLine(const QString& line) const { return logs().contains(line); }

    // set_progress (1, 1), then the only error, as the very last two
    // signals; progress never going backwards before them, neither the count
    // done nor the share of the bar it fills. The error's value, or -1 when
    // the ending is wrong.
    int outcome() const
    {
        QMutexLocker lock(&m_mutex);
        const int n = m_events.size();
        int errors = 0;
        for (const Event& e : m_events)
            errors += e.kind == Kind::Error;
        if (errors != 1 || n < 2)
            return -1;
        const Event& p = m_events[n - 2];
        const Event& e = m_events[n - 1];
        if (e.kind != Kind::Error || p.kind != Kind::Progress || p.a != 1 || p.b != 1)
            return -1;
        qint64 last = 0, lastMax = 1;
        for (int i = 0; i < n - 2; ++i) {
            if (m_events[i].kind != Kind::Progress)
                continue;
            const qint64 a = m_events[i].a, b = m_events[i].b;
            if (a < last || a > b || b <= 0 || a * lastMax < last * b)
                return -1;
            last = a;
            lastMax = b;
        }
        return e.a;
    }

    // The log lines that start with prefix, in order.
    QStringList linesStartingWith(const QString& prefix) const
    {
        QStringList out;
        for (const QString& line : logs())
            if (line.startsWith(prefix))
                out << line;
        return out;
    }

private:
    enum class Kind { Log, Progress, Error };
    struct Event {
        Kind kind;
        QString text;
        int a;
        int b;
    };
    void add(const Event& e)
    {
        QMutexLocker lock(&m_mutex);
        m_events.push_back(e);
    }
    mutable QMutex m_mutex;
    QVector<Event> m_events;
};

} // namespace

Q_DECLARE_METATYPE(Cartridge)
Q_DECLARE_METATYPE(State)

class TestFaults : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_files;

    struct Run {
        InProcessDumper dumper;
        TestWorker worker;
        kd::jobs::JobSpec spec; // the job, handed to the worker when it starts
        Events events;
        QString userFile;
        QString sramFile;
        QByteArray userBytes; // the user's file before the job
    };

    // Mounts the cartridge, writes the script and the user's file (a previous
    // dump or save for the reading jobs, the source for the writing ones) and
    // sets the worker's fields as the operations page would.
    bool prepare(Run& run, FamicomThread::JobKind kind, Cartridge cartridge, const QStringList& faults)
    {
        const QString dir = m_files.path();
        const QString image = dir + "/cartridge.nes";
        InProcessDumper::Options options;
        options.faults = faults;
        QString mountedImage;
        switch (cartridge) {
        case Cartridge::Rom:
        case Cartridge::RomWithSram:
        case Cartridge::KnownRom:
        case Cartridge::KnownRomOtherEntry:
            if (!writeFile(image, romImage(cartridge == Cartridge::RomWithSram)))
                return false;
            mountedImage = image;
            break;
        case Cartridge::BlankFlash:
        case Cartridge::ErasedFlashWithSram:
            options.board = "nrom-flash";
            // AMD parts: their worst-case erase, 64 s, leaves a hung erase
            // time for the faults and Cancels of the rows (an SST part's
            // 100 ms would end the wait at its first poll).
            options.flashChip = "Am29F040B";
            break;
        case Cartridge::EmptySlot: break;
        }
        if (cartridge == Cartridge::RomWithSram || cartridge == Cartridge::ErasedFlashWithSram) {
            run.sramFile = dir + "/cartridge.sav";
            if (!writeFile(run.sramFile, pattern(kSramSize, 3)))
                return false;
            options.sramFile = run.sramFile;
        }
        if (run.dumper.start(mountedImage, options).isEmpty()) {
            qWarning("%s", qPrintable(run.dumper.errorString()));
            return false;
        }
        run.dumper.attach(run.worker.dumper());

        const QString script = dir + "/0.nut";
        if (!writeFile(script, kScript))
            return false;
        // The user's file sits alone in its folder, so that anything left
        // beside it (a half-written temporary file) shows.
        const QString userDir = dir + "/user";
        QDir(userDir).removeRecursively();
        QDir().mkpath(userDir);
        switch (kind) {
        case FamicomThread::dump_rom:
            run.userFile = userDir + "/game.nes";
            run.userBytes = pattern(1000, 4);
            break;
        case FamicomThread::read_sram:
            run.userFile = userDir + "/game.sav";
            run.userBytes = pattern(kSramSize, 5);
            break;
        case FamicomThread::write_sram:
            run.userFile = userDir + "/game.sav";
            run.userBytes = pattern(kSramSize, 6);
            break;
        case FamicomThread::flash_rom:
            run.userFile = userDir + "/game.nes";
            run.userBytes = romImage(false);
            break;
        }
        if (!writeFile(run.userFile, run.userBytes))
            return false;

        FamicomThread& w = run.worker;
        kd::jobs::JobSpec& spec = run.spec;
        spec = run.worker.jobSpec(kind, run.userFile, script);
        spec.mapperNumber = 0;
        spec.prgSize = kPrgSize;
        spec.chrSize = kChrSize;
        spec.ramSize = (kind == FamicomThread::read_sram || kind == FamicomThread::write_sram) ? kSramSize : 0;
        spec.mirroring = 1;
        spec.oldAdapter = 0;
        if (cartridge == Cartridge::KnownRom || cartridge == Cartridge::KnownRomOtherEntry) {
            const QByteArray prg = pattern(kPrgSize, 1);
            const QByteArray chr = pattern(kChrSize, 2);
            const auto crc = [](const QByteArray& b) {
                return FamicomThread::computeCrc32(reinterpret_cast<const uint8_t*>(b.constData()), uint32_t(b.size()));
            };
            const quint32 other = cartridge == Cartridge::KnownRomOtherEntry ? 1 : 0;
            spec.vouchedChecksums = {{crc(prg) ^ other, crc(chr)}};
            // As the preparation leaves it for a key the catalogue knows: the link
            // open and the window read once.
            if (spec.link.open(0) != kd::device::DeviceLink::Open::Ok)
                return false;
            spec.window = kd::jobs::readIdentifyWindowOnce(spec.link);
            if (!spec.window.stable() || spec.window.checked)
                return false;
        }
        Events* events = &run.events;
        QObject::connect(
            &w, &FamicomThread::log, &w, [events](const QString& t) { events->log(t); }, Qt::DirectConnection);
        QObject::connect(
            &w, &FamicomThread::set_progress, &w, [events](int a, int b) { events->progress(a, b); },
            Qt::DirectConnection);
        QObject::connect(
            &w, &FamicomThread::error, &w, [events](int e) { events->error(e); }, Qt::DirectConnection);
        return true;
    }

    // Runs the job to its end; false when it did not end in time (it is then
    // cancelled and unplugged, so that the thread can be waited for).
    static bool finish(Run& run, int limitMs)
    {
        if (run.worker.wait(limitMs))
            return true;
        run.dumper.setUnplugged(true);
        run.worker.canceled();
        run.worker.wait(kAfterCancelLimitMs);
        return false;
    }

    // The user's file is as it was, and nothing was left beside it.
    static void expectUserFileUntouched(const Run& run)
    {
        QCOMPARE(readFile(run.userFile), run.userBytes);
        const QFileInfo info(run.userFile);
        QCOMPARE(info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{info.fileName()});
    }

private slots:
    void faultEndsJobCleanly_data()
    {
        QTest::addColumn<FamicomThread::JobKind>("kind");
        QTest::addColumn<Cartridge>("cartridge");
        QTest::addColumn<QStringList>("startFaults"); // in force from the mount on
        QTest::addColumn<QString>("trigger");         // "progress", a log line, or none
        QTest::addColumn<int>("delayMs");             // after a log-line trigger, on the device's clock
        QTest::addColumn<QString>("action");          // what the trigger does: unplug, flaky, empty, swap
        QTest::addColumn<int>("cancelMs");            // Cancel this long after the trigger, on that clock; -1 never
        QTest::addColumn<QString>("reason");          // a log line that starts so must appear
        QTest::addColumn<QString>("forbidden");       // a log line that must not appear

        const auto dump = FamicomThread::dump_rom, flash = FamicomThread::flash_rom, readRam = FamicomThread::read_sram,
                   writeRam = FamicomThread::write_sram;
        const QString deviceError = "Device error: ";
        QTest::newRow("unplugged before the job")
            << dump << Cartridge::Rom << QStringList{} << "" << 0 << "unplug" << -1 << "Can not open DE Vedada."
            << "Start dump PRG...";
        QTest::newRow("unplug during dump")
            << dump << Cartridge::Rom << QStringList{} << "progress" << 0 << "unplug" << -1 << deviceError << "";
        // The rest of the dump reads as open bus, the same twice: only the
        // cartridge read again from its power-on state shows it went away.
        QTest::newRow("slot empties during dump")
            << dump << Cartridge::Rom << QStringList{} << "progress" << 0 << "empty" << -1
            << "The cartridge did not stay in the slot" << kConfirmedByReading;
        // The dump itself is whole; after its last read the slot is empty,
        // or holds another cartridge, and what the window shows then is none
        // of the banks just read.
        QTest::newRow("slot empties after the dump")
            << dump << Cartridge::Rom << QStringList{} << "Dump CHR finish." << 0 << "empty" << -1
            << "The cartridge did not stay in the slot" << kConfirmedByReading;
        QTest::newRow("another cartridge after the dump")
            << dump << Cartridge::Rom << QStringList{} << "Dump CHR finish." << 0 << "swap" << -1
            << "The cartridge did not stay in the slot" << kConfirmedByReading;
        QTest::newRow("unplug during SRAM read") << readRam << Cartridge::RomWithSram << QStringList{} << "progress"
                                                 << 0 << "unplug" << -1 << deviceError << "";
        QTest::newRow("unplug during SRAM write") << writeRam << Cartridge::RomWithSram << QStringList{} << "progress"
                                                  << 0 << "unplug" << -1 << deviceError << "";
        // The erase wait polls a vanished device like a busy one; Cancel ends it.
        QTest::newRow("unplug during erase wait")
            << flash << Cartridge::BlankFlash << QStringList{"erase-hang"} << "Start erase PRG..." << 300 << "unplug"
            << 1500 << deviceError << "Erase PRG finish.";
        QTest::newRow("unplug during flash programming") << flash << Cartridge::BlankFlash << QStringList{}
                                                         << "progress" << 0 << "unplug" << -1 << deviceError << "";
        // A cartridge that never reads the same twice.
        QTest::newRow("flaky before the job") << dump << Cartridge::Rom << QStringList{} << "" << 0 << "flaky" << -1
                                              << "The cassette is unstable, try to re-plug."
                                              << "Start dump PRG...";
        QTest::newRow("flaky reads during dump") << dump << Cartridge::Rom << QStringList{} << "progress" << 0
                                                 << "flaky" << -1 << "The cassette is unstable, try to re-plug."
                                                 << "";
        // The single read of a known cartridge goes wrong, so its checksums are
        // not the catalogue's: the job reads again, every range twice, and a
        // cartridge that never reads the same twice still fails as unstable.
        QTest::newRow("flaky reads during a dump the catalogue knows")
            << dump << Cartridge::KnownRom << QStringList{} << "progress" << 0 << "flaky" << -1
            << "The cassette is unstable, try to re-plug." << kConfirmedByCatalogue;
        QTest::newRow("flaky reads during SRAM read")
            << readRam << Cartridge::RomWithSram << QStringList{} << "progress" << 0 << "flaky" << -1
            << "The cassette is unstable, try to re-plug."
            << "";
        // Without the device's key the flash data would go out under a key the
        // device does not hold: nothing may be erased.
        QTest::newRow("key block unreadable: flash") << flash << Cartridge::BlankFlash << QStringList{"no-key"} << ""
                                                     << 0 << "" << -1 << "Can not get the flash key from the device."
                                                     << "Start erase PRG...";
        QTest::newRow("erase never completes, Cancel") << flash << Cartridge::BlankFlash << QStringList{"erase-hang"}
                                                       << "Start erase PRG..." << 0 << "" << 1500 << ""
                                                       << "Start flash PRG...";
        QTest::newRow("no cartridge: dump")
            << dump << Cartridge::EmptySlot << QStringList{} << "" << 0 << "" << -1 << "Find black Cartridge."
            << "Start dump PRG...";
        // An empty slot reads as an erased chip, so the erase and the writes go
        // through; only reading the cartridge back shows that nothing is there.
        // An empty slot answers no flash ID: refused before anything is erased.
        QTest::newRow("no cartridge: flash") << flash << Cartridge::EmptySlot << QStringList{} << "" << 0 << "" << -1
                                             << "The PRG chip does not answer the flash ID command"
                                             << "";
    }

    void faultEndsJobCleanly()
    {
        QFETCH(FamicomThread::JobKind, kind);
        QFETCH(Cartridge, cartridge);
        QFETCH(QStringList, startFaults);
        QFETCH(QString, trigger);
        QFETCH(int, delayMs);
        QFETCH(QString, action);
        QFETCH(int, cancelMs);
        QFETCH(QString, reason);
        QFETCH(QString, forbidden);

        Run run;
        QVERIFY(prepare(run, kind, cartridge, startFaults));

        // A trigger on the worker's first progress acts on the worker's thread,
        // before the native that reported it returns: the very next device
        // access sees the fault.
        InProcessDumper* dumper = &run.dumper;
        const QString other = m_files.filePath("other.nes");
        QVERIFY(writeFile(other, romImage(false, 7)));
        const auto act = [dumper, action, other]() {
            if (action == "unplug")
                return dumper->setUnplugged(true);
            if (action == "flaky")
                return dumper->setFlaky(1.0);
            if (action == "empty")
                return dumper->setNoCartridge(true);
            if (action == "swap")
                return dumper->insertCartridge(other);
            return true;
        };
        std::atomic<bool> fired{false};
        std::atomic<bool> acted{true};

        // A log line, or a time after one, on the device's clock: the job
        // waits on that clock only between its erase polls, so a fault or a
        // Cancel some time after the line comes at the first wait past it,
        // on the worker's thread, as it would come during that wait.
        kd::testsupport::TestClock& deviceClock = run.dumper.clock();
        using TimePoint = kd::device::Clock::TimePoint;
        std::optional<TimePoint> lineAt, firedAt;
        bool cancelled = false;
        const auto fire = [&]() {
            fired = true;
            firedAt = deviceClock.now();
            acted = act() && acted;
        };
        if (trigger == "progress") {
            QObject::connect(
                &run.worker, &FamicomThread::set_progress, &run.worker,
                [&](int, int) {
                    if (!fired.exchange(true)) {
                        firedAt = deviceClock.now();
                        acted = act();
                    }
                },
                Qt::DirectConnection);
        } else if (!trigger.isEmpty()) {
            QObject::connect(
                &run.worker, &FamicomThread::log, &run.worker,
                [&](const QString& line) {
                    if (line != trigger || lineAt)
                        return;
                    lineAt = deviceClock.now();
                    if (delayMs == 0)
                        fire();
                },
                Qt::DirectConnection);
        }
        const auto since = [&deviceClock](const std::optional<TimePoint>& t) {
            return std::chrono::duration_cast<std::chrono::milliseconds>(deviceClock.now() - *t).count();
        };
        deviceClock.onWait([&]() {
            if (lineAt && !fired && since(lineAt) >= delayMs)
                fire();
            if (cancelMs >= 0 && firedAt && !cancelled && since(firedAt) >= cancelMs) {
                run.worker.canceled(); // as the Cancel button does
                cancelled = true;
            }
        });

        if (trigger.isEmpty()) {
            firedAt = deviceClock.now();
            QVERIFY(act());
        }
        run.worker.setJob(run.spec);
        run.worker.start();
        QVERIFY2(finish(run, kJobLimitMs), "the job did not end");
        deviceClock.onWait({});
        const QByteArray jobLog = run.events.logs().join("\n").toLocal8Bit();
        QVERIFY2(firedAt.has_value(), ("the fault's moment never came:\n" + jobLog).constData());
        // Cancel, or the fault, ended the erase wait long before its limit.
        for (const QString& line : run.events.logs())
            QVERIFY2(cancelMs < 0 || !line.startsWith("The cartridge did not finish erasing"), jobLog.constData());
        QVERIFY2(acted, "the fault could not be switched on");

        const QStringList logs = run.events.logs();
        QVERIFY2(run.events.outcome() == 0, jobLog.constData());
        if (!reason.isEmpty()) {
            bool found = false;
            for (const QString& line : logs)
                found = found || line.startsWith(reason);
            QVERIFY2(found, qPrintable("no line starting with \"" + reason + "\" in:\n" + logs.join("\n")));
        }
        if (!forbidden.isEmpty())
            QVERIFY2(!logs.contains(forbidden), qPrintable(logs.join("\n")));
        expectUserFileUntouched(run);
        // The dumper survived whatever the job did, and unmounts cleanly.
        QVERIFY(run.dumper.setUnplugged(false));
        QVERIFY2(run.dumper.stop(), qPrintable(run.dumper.log()));
    }

    // Jobs that write to the cartridge, checked against what the virtual
    // dumper holds afterwards. The flash board starts with an earlier image
    // in its chips. A flash job checks the image and the script before its
    // first erase command, so a refused job leaves the chips as they were; the
    // erase wait has an end; after programming every byte is read back; and a
    // job that loses the dumper half way stops at once and says what the
    // cartridge may hold.
    void writeJobsTellTheTruth_data()
    {
        QTest::addColumn<FamicomThread::JobKind>("kind");
        QTest::addColumn<QByteArray>("image");       // flash: the file to flash
        QTest::addColumn<QByteArray>("scriptExtra"); // appended to the script; "-flash": no erase or flash steps
        QTest::addColumn<int>("jobMapper");
        QTest::addColumn<QStringList>("startFaults");
        QTest::addColumn<QString>("trigger"); // "progress", a log line, or none
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("lines");     // in this order; a '*' at the end: a line starting so
        QTest::addColumn<QStringList>("forbidden"); // lines starting so must not appear
        QTest::addColumn<State>("state");

        const auto flash = FamicomThread::flash_rom;
        const QByteArray good = randomInesImage(0, 2, 1, 11);
        const QStringList noReport = {"AN ERROR HAS OCCURED*", "LOCALS*", "CALLSTACK*"};
        const QString untouchedNote = "Nothing was sent to the cartridge.";
        QTest::newRow("flash: the script has no erase or flash steps")
            << flash << good << QByteArray("-flash") << 0 << QStringList{} << "" << 0
            << QStringList{"The mapper 0 script cannot flash a cartridge: it has no cpu_erase, ppu_erase, cpu_flash, "
                           "ppu_flash. "
                           + untouchedNote}
            << QStringList{"Start erase PRG..."} << State::Untouched;
        QTest::newRow("flash: the script refuses the PRG size")
            << flash << good
            << QByteArray("function flash_check(prg, chr) { if (prg != 0x4000) throw \"PRG must be 16 KiB\"; }") << 0
            << QStringList{} << "" << 0
            << QStringList{"The mapper 0 script cannot flash this image: PRG must be 16 KiB. " + untouchedNote}
            << QStringList{"Start erase PRG..."} << State::Untouched;
        QTest::newRow("flash: the image is for another mapper")
            << flash << randomInesImage(4, 2, 1, 12) << QByteArray() << 0 << QStringList{} << "" << 0
            << QStringList{"The image is for mapper 4, not mapper 0: nothing was sent to the cartridge."}
            << QStringList{"Start erase PRG..."} << State::Untouched;
        QTest::newRow("flash: no PRG") << flash << randomInesImage(0, 0, 1, 13) << QByteArray() << 0 << QStringList{}
                                       << "" << 0 << QStringList{"The image has no PRG ROM: nothing to flash."}
                                       << QStringList{"Start erase PRG..."} << State::Untouched;
        QTest::newRow("flash: a trainer is skipped, not written as PRG")
            << flash << randomInesImage(0, 2, 1, 14, true) << QByteArray() << 0 << QStringList{} << "" << 1
            << QStringList{"The image's 512-byte trainer is not written: a cartridge has no place for it.",
                           "Start flash PRG...", "Start reading back PRG...", "CHR read back."}
            << QStringList{"Flash verify failed*"} << State::Written;
        QTest::newRow("flash: the erase never finishes")
            << flash << good << QByteArray() << 0 << QStringList{"erase-hang"} << "" << 0
            << QStringList{"Start erase PRG...",
                           "The cartridge is still erasing: waiting at most 2 seconds. Cancel stops the wait.",
                           "The cartridge did not finish erasing in 2 seconds*"}
            << QStringList{"Erase PRG finish.", "Start flash PRG..."} << State::NotProgrammed;
        QTest::newRow("flash: the chip ignores some writes")
            << flash << good << QByteArray() << 0 << QStringList{"flash-drop=0.01"} << "" << 0
            << QStringList{"Flash PRG finish.", "CHR read back.",
                           "Flash verify failed: the cartridge does not read back the image.",
                           "* of 40960 bytes differ; the first is *"}
            << QStringList{} << State::Partial;
        // Reading back, a range that does not read as the image is read
        // again until two reads agree: a cell that reads wrong now and then
        // does not fail a flash that worked; a page that never reads the
        // same twice does.
        QTest::newRow("flash: a weak cell reads wrong now and then")
            << flash << good << QByteArray() << 0 << QStringList{"weak-rom=prg:5"} << "" << 1
            << QStringList{"Flash PRG finish.", "PRG read back.", "CHR read back."}
            << QStringList{"Flash verify failed*", "The cassette is unstable*"} << State::Written;
        QTest::newRow("flash: a page that never reads the same twice")
            << flash << good << QByteArray() << 0 << QStringList{"weak-rom=prg:5:all"} << "" << 0
            << QStringList{"PRG read back.", "The cassette is unstable, try to re-plug."} << QStringList{}
            << State::Written;
        QTest::newRow("flash: unplugged while programming")
            << flash << good << QByteArray() << 0 << QStringList{} << "progress" << 0
            << QStringList{"Start flash PRG...",
                           "Device error: 0 cartridge reads came back short and 1 command sends failed.",
                           "The cartridge holds part of the image: flash it again."}
            << (noReport + QStringList{"Flash PRG finish.", "Start flash CHR..."}) << State::Partial;
        QTest::newRow("flash: unplugged while reading back")
            << flash << good << QByteArray() << 0 << QStringList{} << "Start reading back PRG..." << 0
            << QStringList{"Start reading back PRG...", "Device error: 1 cartridge reads came back short*",
                           "The image was programmed but could not be read back: flash it again to be sure of it."}
            << (noReport + QStringList{"PRG read back."}) << State::Written;
        QTest::newRow("flash: the script cannot read the cartridge back")
            << flash << good << QByteArray("function cpu_dump(d, size, crc) { throw \"no way to read this board\"; }")
            << 0 << QStringList{} << "" << 0
            << QStringList{"Flash CHR finish.", "Start reading back PRG...",
                           "*Script error: no way to read this board*", "PRG read back.",
                           "Flash verify failed: the cartridge could not be read back."}
            << QStringList{"Flash verify failed: the cartridge does not read back the image."} << State::Written;
        QTest::newRow("SRAM write: unplugged half way")
            << FamicomThread::write_sram << QByteArray() << QByteArray() << 0 << QStringList{} << "progress" << 0
            << QStringList{"Start write SRAM...",
                           "Device error: 0 cartridge reads came back short and 1 command sends failed.",
                           "The save RAM may now hold part old, part new data: write the save again."}
            << (noReport + QStringList{"SRAM write finish."}) << State::Partial;
    }

    void writeJobsTellTheTruth()
    {
        QFETCH(FamicomThread::JobKind, kind);
        QFETCH(QByteArray, image);
        QFETCH(QByteArray, scriptExtra);
        QFETCH(int, jobMapper);
        QFETCH(QStringList, startFaults);
        QFETCH(QString, trigger);
        QFETCH(int, outcome);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, forbidden);
        QFETCH(State, state);

        const QString dir = m_files.path() + "/write";
        QDir(dir).removeRecursively();
        QVERIFY(QDir().mkpath(dir + "/user"));
        // What the cartridge holds before the job: an earlier image in the flash
        // chips, or a save in the SRAM.
        const QByteArray before = randomInesImage(0, 2, 1, 99);
        const QByteArray oldSave = randomBytes(kSramSize, 98);
        const QByteArray newSave = randomBytes(kSramSize, 97);
        InProcessDumper dumper;
        InProcessDumper::Options options;
        options.faults = startFaults;
        QString mounted;
        if (kind == FamicomThread::flash_rom) {
            QVERIFY(writeFile(dir + "/before.nes", before));
            options.flash = true;
            mounted = dir + "/before.nes";
        } else {
            QVERIFY(writeFile(dir + "/cartridge.nes", romImage(true)));
            QVERIFY(writeFile(dir + "/cartridge.sav", oldSave));
            options.sramFile = dir + "/cartridge.sav";
            mounted = dir + "/cartridge.nes";
        }
        QVERIFY2(!dumper.start(mounted, options).isEmpty(), qPrintable(dumper.errorString()));

        QByteArray script = kScript;
        if (scriptExtra == "-flash") {
            for (const char* entry : {"cpu_erase", "ppu_erase", "cpu_flash", "ppu_flash"})
                script.replace(QByteArray("function ") + entry + '(', QByteArray("function unused_") + entry + '(');
        } else {
            script += scriptExtra;
        }
        QVERIFY(writeFile(dir + "/0.nut", script));
        const QString userFile = dir + (kind == FamicomThread::flash_rom ? "/user/game.nes" : "/user/game.sav");
        const QByteArray userBytes = kind == FamicomThread::flash_rom ? image : newSave;
        QVERIFY(writeFile(userFile, userBytes));

        TestWorker w;
        dumper.attach(w.dumper());
        Events events;
        kd::jobs::JobSpec spec = w.jobSpec(kind, userFile, dir + "/0.nut");
        spec.mapperNumber = jobMapper;
        spec.prgSize = kPrgSize;
        spec.chrSize = kChrSize;
        spec.ramSize = kind == FamicomThread::write_sram ? kSramSize : 0;
        spec.mirroring = 1;
        // A short limit, so that a cartridge that never finishes erasing fails
        // in seconds; the real one is a minute.
        spec.eraseLimitMs = 2000;
        w.setJob(spec);
        QObject::connect(
            &w, &FamicomThread::log, &w, [&events](const QString& t) { events.log(t); }, Qt::DirectConnection);
        QObject::connect(
            &w, &FamicomThread::set_progress, &w, [&events](int a, int b) { events.progress(a, b); },
            Qt::DirectConnection);
        QObject::connect(
            &w, &FamicomThread::error, &w, [&events](int e) { events.error(e); }, Qt::DirectConnection);
        // The fault comes on the worker's thread at the trigger, so the very
        // next device access sees it.
        std::atomic<bool> fired{false};
        InProcessDumper* d = &dumper;
        if (trigger == "progress")
            QObject::connect(
                &w, &FamicomThread::set_progress, &w,
                [&fired, d](int, int) {
                    if (!fired.exchange(true))
                        d->setUnplugged(true);
                },
                Qt::DirectConnection);
        else if (!trigger.isEmpty())
            QObject::connect(
                &w, &FamicomThread::log, &w,
                [&fired, d, trigger](const QString& line) {
                    if (line == trigger && !fired.exchange(true))
                        d->setUnplugged(true);
                },
                Qt::DirectConnection);
        w.start();
        QVERIFY2(w.wait(kJobLimitMs), "the job did not end");
        QVERIFY(trigger.isEmpty() || fired);
        const QStringList logs = events.logs();
        const QByteArray jobLog = logs.join("\n").toLocal8Bit();
        QVERIFY2(events.outcome() == outcome, jobLog.constData());
        int at = 0;
        for (const QString& want : lines) {
            const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(want));
            while (at < logs.size() && !re.match(logs[at]).hasMatch())
                ++at;
            QVERIFY2(at < logs.size(), qPrintable("missing " + want + " in order in:\n" + logs.join("\n")));
            ++at;
        }
        for (const QString& no : forbidden) {
            const QString text = no.endsWith('*') ? no.chopped(1) : no;
            for (const QString& line : logs)
                QVERIFY2(no.endsWith('*') ? !line.startsWith(text) : line != text, jobLog.constData());
        }
        // The user's file is as it was.
        QCOMPARE(readFile(userFile), userBytes);

        // What the cartridge holds now, read through a link of the test's own.
        QVERIFY(dumper.setUnplugged(false));
        QVERIFY(dumper.setEraseHang(false));
        QVERIFY(dumper.setList("weak-rom", "none"));
        const QStringList batches = dumper.recordedBatches();
        const auto sent = [&batches](const char* command) {
            for (const QString& b : batches)
                if (b.contains(QLatin1String(command)))
                    return true;
            return false;
        };
        if (kind == FamicomThread::write_sram) {
            QVERIFY(dumper.stop());
            const QByteArray now = readFile(options.sramFile);
            QVERIFY(now != oldSave && now != newSave);
            return;
        }
        if (state == State::NotProgrammed || state == State::Untouched) {
            QVERIFY(!sent("prg_data") && !sent("chr_data"));
            if (state == State::Untouched)
                QVERIFY(!sent("cpu_flash_write") && !sent("ppu_write") && !sent("key_request"));
        }
        if (state != State::NotProgrammed) {
            kd::device::Dumper reader;
            dumper.attach(reader);
            kd::device::DeviceLink link(reader);
            QCOMPARE(link.open(0), kd::device::DeviceLink::Open::Ok);
            QByteArray cart(kPrgSize + kChrSize, '\0');
            uint8_t* bytes = reinterpret_cast<uint8_t*>(cart.data());
            QCOMPARE(reader.deviceOps().readCpu(0x8000, bytes, kPrgSize), uint32_t(kPrgSize));
            QCOMPARE(reader.deviceOps().readPpu(0, bytes + kPrgSize, kChrSize), uint32_t(kChrSize));
            const QByteArray wanted = image.right(kPrgSize + kChrSize);
            switch (state) {
            case State::Untouched: QCOMPARE(cart, before.mid(kHeaderSize)); break;
            case State::Written: QCOMPARE(cart, wanted); break;
            case State::Partial: QVERIFY(cart != wanted && cart != before.mid(kHeaderSize)); break;
            case State::NotProgrammed: break;
            }
        }
        QVERIFY2(dumper.stop(), qPrintable(dumper.log()));
    }

    // The save jobs against a save RAM that lies: the job's outcome, the line
    // that says why, the user's file and what the cartridge's RAM holds after.
    // A Read RAM never replaces a save with what no RAM answered or with bytes
    // that did not read the same twice; a Write RAM is a success only when
    // the save reads back as the file.
    void saveRamFaults_data()
    {
        QTest::addColumn<FamicomThread::JobKind>("kind");
        QTest::addColumn<Cartridge>("cartridge");
        QTest::addColumn<QStringList>("startFaults");
        QTest::addColumn<bool>("emptiesHalfWay"); // the slot empties at the job's first progress report
        QTest::addColumn<QString>("target");      // the user's file, when not the usual one
        QTest::addColumn<int>("fileSize");        // Write RAM: the file's size, 0 for the RAM's
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("reason");   // a line that starts so must appear
        QTest::addColumn<QString>("ramAfter"); // untouched, written, part (the first 4 KiB written), none
        const auto readRam = FamicomThread::read_sram, writeRam = FamicomThread::write_sram;
        const QString sameByte = "The save RAM reads 0xff at every address";
        const QString openBus = "The save RAM reads as an open bus";
        const QString twice = "The save read differently twice: ";
        const QString notHeld = "The save RAM does not hold the file: ";
        QTest::newRow("read, empty slot")
            << readRam << Cartridge::EmptySlot << QStringList{} << false << "" << 0 << 0 << sameByte << "none";
        QTest::newRow("read, board without save RAM")
            << readRam << Cartridge::Rom << QStringList{} << false << "" << 0 << 0 << sameByte << "none";
        QTest::newRow("read, empty slot, floating bus")
            << readRam << Cartridge::EmptySlot << QStringList{"floating-bus"} << false << "" << 0 << 0 << openBus
            << "none";
        QTest::newRow("read, board without save RAM, floating bus")
            << readRam << Cartridge::Rom << QStringList{"floating-bus"} << false << "" << 0 << 0 << openBus << "none";
        // Every range reads the same twice in a row; the whole save read again
        // does not.
        QTest::newRow("read, save RAM reads differently twice")
            << readRam << Cartridge::RomWithSram << QStringList{"sram-drift"} << false << "" << 0 << 0 << twice
            << "untouched";
        QTest::newRow("read, slot empties half way")
            << readRam << Cartridge::RomWithSram << QStringList{} << true << "" << 0 << 0 << twice << "untouched";
        QTest::newRow("read, folder missing") << readRam << Cartridge::RomWithSram << QStringList{} << false
                                              << "missing/game.sav" << 0 << 0 << "The folder "
                                              << "untouched";
        QTest::newRow("write, empty slot")
            << writeRam << Cartridge::EmptySlot << QStringList{} << false << "" << 0 << 0 << notHeld << "none";
        QTest::newRow("write, board without save RAM")
            << writeRam << Cartridge::Rom << QStringList{} << false << "" << 0 << 0 << notHeld << "none";
        QTest::newRow("write, slot empties half way")
            << writeRam << Cartridge::RomWithSram << QStringList{} << true << "" << 0 << 0 << notHeld << "part";
        // The RAM took the file; what it reads back does not show it.
        QTest::newRow("write, save RAM reads differently")
            << writeRam << Cartridge::RomWithSram << QStringList{"sram-drift"} << false << "" << 0 << 0 << notHeld
            << "written";
        QTest::newRow("write, file longer than the RAM")
            << writeRam << Cartridge::RomWithSram << QStringList{} << false << "" << kSramSize + 100 << 1
            << QString("The file holds %1 bytes and the save RAM %2: its first %2 bytes are written, the other 100 "
                       "ignored.")
                   .arg(kSramSize + 100)
                   .arg(kSramSize)
            << "written";
    }

    void saveRamFaults()
    {
        QFETCH(FamicomThread::JobKind, kind);
        QFETCH(Cartridge, cartridge);
        QFETCH(QStringList, startFaults);
        QFETCH(bool, emptiesHalfWay);
        QFETCH(QString, target);
        QFETCH(int, fileSize);
        QFETCH(int, outcome);
        QFETCH(QString, reason);
        QFETCH(QString, ramAfter);
        std::atomic<bool> emptied{false};
        std::atomic<bool> acted{true};
        Run run;
        QVERIFY(prepare(run, kind, cartridge, startFaults));
        if (!target.isEmpty()) {
            run.userFile = QFileInfo(run.userFile).dir().filePath(target);
            run.spec.filePath = run.userFile;
        }
        if (fileSize > 0) {
            run.userBytes = pattern(fileSize, 7);
            QVERIFY(writeFile(run.userFile, run.userBytes));
        }
        if (emptiesHalfWay) {
            InProcessDumper* dumper = &run.dumper;
            QObject::connect(
                &run.worker, &FamicomThread::set_progress, &run.worker,
                [dumper, &emptied, &acted](int, int) {
                    if (!emptied.exchange(true))
                        acted = dumper->setNoCartridge(true);
                },
                Qt::DirectConnection);
        }
        run.worker.setJob(run.spec);
        run.worker.start();
        QVERIFY2(finish(run, kJobLimitMs), "the job did not end");
        QVERIFY(acted);
        const QStringList logs = run.events.logs();
        QVERIFY2(run.events.outcome() == outcome, qPrintable(logs.join("\n")));
        if (qEnvironmentVariableIsSet("KD_SHOW_LOG"))
            qInfo("%s", qPrintable(logs.join("\n")));
        bool found = false;
        for (const QString& line : logs)
            found = found || line.startsWith(reason);
        QVERIFY2(found, qPrintable("no line starting with \"" + reason + "\" in:\n" + logs.join("\n")));
        if (outcome == 0) {
            QVERIFY2(!logs.contains(">Success!"), qPrintable(logs.join("\n")));
            if (target.isEmpty()) {
                expectUserFileUntouched(run);
            } else {
                // Nothing was started: no file there, nothing sent to the dumper.
                QVERIFY(!QFileInfo::exists(run.userFile));
                QCOMPARE(run.dumper.stats().batches, qint64(0));
            }
        } else {
            QCOMPARE(readFile(run.userFile), run.userBytes);
        }
        QVERIFY(run.dumper.setNoCartridge(false));
        QVERIFY2(run.dumper.stop(), qPrintable(run.dumper.log()));
        const QByteArray before = pattern(kSramSize, 3);
        const QByteArray ram = run.sramFile.isEmpty() ? QByteArray() : readFile(run.sramFile);
        if (ramAfter == "untouched")
            QCOMPARE(ram, before);
        if (ramAfter == "written")
            QCOMPARE(ram, run.userBytes.left(kSramSize));
        if (ramAfter == "part") {
            // The script writes 4 KiB at a time: the first piece arrived.
            QCOMPARE(ram.left(0x1000), run.userBytes.left(0x1000));
            QCOMPARE(ram.mid(0x1000), before.mid(0x1000));
        }
    }

    // A dump the catalogue vouches for reads each range once; one whose single
    // read is not the catalogue's entry is read again, every range twice, and
    // still comes out right.
    void catalogueVouching_data()
    {
        QTest::addColumn<Cartridge>("cartridge");
        QTest::addColumn<QStringList>("startFaults");
        QTest::addColumn<QStringList>("lines"); // in this order, among the others
        QTest::addColumn<QString>("forbidden");
        QTest::newRow("known, read once")
            << Cartridge::KnownRom << QStringList{}
            << QStringList{"Start dump PRG...", "Dump CHR finish.", kConfirmedByCatalogue, "CHR CRC: 0x*"}
            << kNotMatched;
        QTest::newRow("entry has other checksums: read again")
            << Cartridge::KnownRomOtherEntry << QStringList{}
            << QStringList{"Dump CHR finish.", kNotMatched,         "Start dump PRG...",
                           "Dump CHR finish.", kConfirmedByReading, "CHR CRC: 0x*"}
            << kConfirmedByCatalogue;
        // Every read of the single round has a damaged byte; the cartridge
        // steadies before the second round.
        QTest::newRow("known but flaky: read again, right in the end")
            << Cartridge::KnownRom << QStringList{"flaky-until-reread"}
            << QStringList{kNotMatched, kConfirmedByReading, "CHR CRC: 0x*"} << kConfirmedByCatalogue;
        QTest::newRow("unknown: read twice")
            << Cartridge::Rom << QStringList{} << QStringList{kConfirmedByReading, "CHR CRC: 0x*"} << kNotMatched;
        // The preparation's single read of the window went wrong: the dump the
        // catalogue vouches for is still good; one it does not is read twice,
        // its window checked again, and still with the key the job started with.
        QTest::newRow("window misread, known") << Cartridge::KnownRom << QStringList{"flaky-window"}
                                               << QStringList{kConfirmedByCatalogue, "CHR CRC: 0x*"} << kNotMatched;
        QTest::newRow("window misread, entry has other checksums")
            << Cartridge::KnownRomOtherEntry << QStringList{"flaky-window"}
            << QStringList{kNotMatched, kConfirmedByReading, "CHR CRC: 0x*"} << kConfirmedByCatalogue;
    }

    void catalogueVouching()
    {
        QFETCH(Cartridge, cartridge);
        QFETCH(QStringList, startFaults);
        QFETCH(QStringList, lines);
        QFETCH(QString, forbidden);
        Run run;
        const bool untilReread = startFaults == QStringList{"flaky-until-reread"};
        const bool windowMisread = startFaults == QStringList{"flaky-window"};
        QVERIFY(prepare(run, FamicomThread::dump_rom, cartridge,
                        untilReread || windowMisread ? QStringList{} : startFaults));
        if (windowMisread) {
            QVERIFY(run.dumper.setFlaky(1.0));
            run.spec.window = kd::jobs::readIdentifyWindowOnce(run.spec.link);
            QCOMPARE(run.spec.window.outcome, kd::device::ReadCheck::Stable);
            QVERIFY(run.dumper.setFlaky(0.0));
        }
        const quint32 misreadKey = run.spec.window.windowKey;
        std::atomic<bool> acted{true};
        std::atomic<bool> switchedOn{false};
        if (untilReread) {
            // Switched on after the slot check (at the first progress report) and
            // off when the job says it reads again, on the worker's thread.
            InProcessDumper* dumper = &run.dumper;
            QObject::connect(
                &run.worker, &FamicomThread::set_progress, &run.worker,
                [dumper, &acted, &switchedOn](int, int) {
                    if (!switchedOn.exchange(true))
                        acted = dumper->setFlaky(1.0) && acted;
                },
                Qt::DirectConnection);
            QObject::connect(
                &run.worker, &FamicomThread::log, &run.worker,
                [dumper, &acted](const QString& line) {
                    if (line == kNotMatched)
                        acted = dumper->setFlaky(0.0) && acted;
                },
                Qt::DirectConnection);
        }
        run.worker.setJob(run.spec);
        run.worker.start();
        QVERIFY2(finish(run, kJobLimitMs), "the job did not end");
        QVERIFY(acted);
        const QStringList logs = run.events.logs();
        QVERIFY2(run.events.outcome() == 1, qPrintable(logs.join("\n")));
        if (windowMisread) {
            kd::device::Dumper checker;
            run.dumper.attach(checker);
            kd::device::DeviceLink check(checker);
            QCOMPARE(check.open(0), kd::device::DeviceLink::Open::Ok);
            const kd::jobs::IdentifyWindow now = kd::jobs::readIdentifyWindow(check);
            QCOMPARE(now.outcome, kd::device::ReadCheck::Stable);
            QVERIFY(now.windowKey != misreadKey);
            // The entry points of both rounds get the key the job started with.
            QCOMPARE(run.worker.prgCrc, misreadKey);
        }
        QVERIFY(run.dumper.stop());
        QCOMPARE(readFile(run.userFile), romImage(false));
        int at = 0;
        for (const QString& want : lines) {
            const bool prefix = want.endsWith('*');
            const QString text = prefix ? want.chopped(1) : want;
            while (at < logs.size() && !(prefix ? logs[at].startsWith(text) : logs[at] == text))
                ++at;
            QVERIFY2(at < logs.size(), qPrintable("missing " + want + " in order in:\n" + logs.join("\n")));
            ++at;
        }
        QVERIFY2(!logs.contains(forbidden), qPrintable(logs.join("\n")));
    }

    // A dump read again after its single read did not match starts over from
    // the cartridge's power-on state and hands every entry point the key the
    // job started with, though the first round left another bank at 0xE000.
    void secondRoundKeepsTheJobsKey()
    {
        constexpr int kBank = 0x8000;
        // AxROM, two 32 KiB banks of CHR RAM board: any write switches all of
        // 0x8000-0xFFFF, the window included.
        QByteArray image("NES\x1a\x04\x00\x70\x00", 8);
        image.append(QByteArray(8, '\0'));
        const QByteArray prg = pattern(2 * kBank, 7);
        image.append(prg);
        const QString dir = m_files.path();
        QVERIFY(writeFile(dir + "/axrom.nes", image));
        const QString script = dir + "/7.nut";
        QVERIFY(writeFile(script, "function cpu_dump(d, size, key) {\n"
                                  "  show_log(d, \"key \" + key);\n"
                                  "  for (local b = 0; b < size / 0x8000; b++) {\n"
                                  "    cpu_write_safe(d, 0x8000, 0xFFFF, b);\n"
                                  "    cpu_read(d, 0x8000, 0x8000);\n"
                                  "  }\n"
                                  "}\n"));
        Run run;
        InProcessDumper::Options options;
        options.board = "axrom";
        QVERIFY2(!run.dumper.start(dir + "/axrom.nes", options).isEmpty(), qPrintable(run.dumper.errorString()));
        run.dumper.attach(run.worker.dumper());
        FamicomThread& w = run.worker;
        kd::jobs::JobSpec spec = run.worker.jobSpec(FamicomThread::dump_rom, dir + "/axrom-dump.nes", script);
        spec.mapperNumber = 7;
        spec.prgSize = prg.size();
        spec.chrSize = 0;
        spec.ramSize = 0;
        spec.mirroring = 3;
        const auto crc = [](const QByteArray& b) {
            return FamicomThread::computeCrc32(reinterpret_cast<const uint8_t*>(b.constData()), uint32_t(b.size()));
        };
        // Another revision's checksums: the single read cannot match them.
        spec.vouchedChecksums = {{crc(prg) ^ 1, 0}};
        QCOMPARE(spec.link.open(0), kd::device::DeviceLink::Open::Ok);
        spec.window = kd::jobs::readIdentifyWindowOnce(spec.link);
        QCOMPARE(spec.window.outcome, kd::device::ReadCheck::Stable);
        const quint32 startKey = spec.window.windowKey;
        w.setJob(spec);
        QCOMPARE(startKey, crc(prg.mid(kBank - 0x2000, 0x2000))); // bank 0 at power-on
        Events* events = &run.events;
        QObject::connect(
            &w, &FamicomThread::log, &w, [events](const QString& t) { events->log(t); }, Qt::DirectConnection);
        QObject::connect(
            &w, &FamicomThread::set_progress, &w, [events](int a, int b) { events->progress(a, b); },
            Qt::DirectConnection);
        QObject::connect(
            &w, &FamicomThread::error, &w, [events](int e) { events->error(e); }, Qt::DirectConnection);
        w.start();
        QVERIFY2(finish(run, kJobLimitMs), "the job did not end");
        const QStringList logs = run.events.logs();
        QVERIFY2(logs.contains(kNotMatched), qPrintable(logs.join("\n")));
        const QString keyLine = "key " + QString::number(qint32(startKey));
        QCOMPARE(run.events.linesStartingWith("key "), QStringList({keyLine, keyLine}));
        QCOMPARE(w.prgCrc, startKey);
        QVERIFY2(run.events.outcome() == 1, qPrintable(logs.join("\n")));
        QVERIFY(run.dumper.stop());
        QCOMPARE(readFile(spec.filePath).mid(kHeaderSize), prg);
    }

    // The same jobs without a fault succeed, so the faults above are what
    // failed them, and a moderately flaky cartridge is still read correctly.
    void cleanRunSucceeds_data()
    {
        QTest::addColumn<FamicomThread::JobKind>("kind");
        QTest::addColumn<Cartridge>("cartridge");
        QTest::addColumn<QStringList>("startFaults");
        QTest::newRow("dump") << FamicomThread::dump_rom << Cartridge::Rom << QStringList{};
        QTest::newRow("dump, some reads flaky")
            << FamicomThread::dump_rom << Cartridge::Rom << QStringList{"flaky=0.05"};
        QTest::newRow("SRAM read") << FamicomThread::read_sram << Cartridge::RomWithSram << QStringList{};
        QTest::newRow("SRAM write") << FamicomThread::write_sram << Cartridge::RomWithSram << QStringList{};
        QTest::newRow("flash") << FamicomThread::flash_rom << Cartridge::BlankFlash << QStringList{};
        // An all-0xFF window refuses a dump, not a save: an erased flash
        // cartridge with a battery still holds one.
        QTest::newRow("SRAM read, erased flash with battery")
            << FamicomThread::read_sram << Cartridge::ErasedFlashWithSram << QStringList{};
        QTest::newRow("SRAM write, erased flash with battery")
            << FamicomThread::write_sram << Cartridge::ErasedFlashWithSram << QStringList{};
    }

    void cleanRunSucceeds()
    {
        QFETCH(FamicomThread::JobKind, kind);
        QFETCH(Cartridge, cartridge);
        QFETCH(QStringList, startFaults);
        Run run;
        QVERIFY(prepare(run, kind, cartridge, startFaults));
        run.worker.setJob(run.spec);
        run.worker.start();
        QVERIFY2(finish(run, kJobLimitMs), "the job did not end");
        QVERIFY2(run.events.outcome() == 1, qPrintable(run.events.logs().join("\n")));
        QVERIFY(run.dumper.stop());
        switch (kind) {
        case FamicomThread::dump_rom: {
            // The header the job writes for NROM, horizontal, no SRAM.
            const QByteArray image = romImage(false);
            QCOMPARE(readFile(run.userFile), image);
            break;
        }
        case FamicomThread::read_sram: QCOMPARE(readFile(run.userFile), pattern(kSramSize, 3)); break;
        case FamicomThread::write_sram: QCOMPARE(readFile(run.sramFile), run.userBytes); break;
        case FamicomThread::flash_rom: QCOMPARE(readFile(run.userFile), run.userBytes); break;
        }
    }
};

QTEST_GUILESS_MAIN(TestFaults)
#include "test_faults.moc"
