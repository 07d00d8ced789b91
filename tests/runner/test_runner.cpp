// The runner as the front ends use it: a JobRequest in, the job's lines
// through log and a JobReport out, on the virtual dumper in the test's
// process with the shipped mapper scripts. Each row is a cartridge (or none),
// a request and what the runner must give back: whether the job started,
// its outcome, how a dump was confirmed, the catalogue's word on it, the
// device faults and the lines that say so, in order.
#include "catalogue/choices.h"
#include "device/dumper.h"
#include "forcecrc.h"
#include "format/crc32.h"
#include "inprocess.h"
#include "inprocessdumper.h"
#include "jobs/famicomthread.h"
#include "randomimage.h"
#include "report/digests.h"
#include "report/dumpreport.h"
#include "runner/dumpfacts.h"
#include "runner/jobrunner.h"
#include "testfiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using kd::runner::DumpMatch;
using kd::runner::JobReport;
using kd::runner::JobRequest;
using kd::runner::PrepareResult;
using kd::testsupport::forceCrc32;
using kd::testsupport::InProcessDumper;

namespace {

constexpr int kPrgBank = 0x4000;
constexpr int kChrBank = 0x2000;
constexpr int kWindow = 0x2000; // the identification window, CPU 0xE000-0xFFFF
constexpr int kSram = 0x2000;
constexpr int kJobLimitMs = 60000;
// How long a report held back may take to arrive, at most: far longer than
// its interval, for a slow machine.
constexpr int kHeldBackLimitMs = 10000;

// A cartridge the catalogue knows: "Donkey Kong (Japan)", NROM, horizontal.
constexpr quint32 kDonkeyKongKey = 0xA121D339;
constexpr quint32 kDonkeyKongPrgCrc = 0x06D1A012;
constexpr quint32 kDonkeyKongChrCrc = 0xA21D7C2E;

// NROM-128, one 16 KiB PRG bank (its last 8 KiB is the window, forced to
// key) and one 8 KiB CHR bank, both of seeded random bytes; prgCrc and
// chrCrc force the checksums of the whole PRG and CHR when not 0.
QByteArray nromImage(quint32 key, quint32 prgCrc = 0, quint32 chrCrc = 0, quint32 seed = 1)
{
    QByteArray image = kd::testsupport::randomInesImage(0, 1, 1, seed);
    QByteArray prg = image.mid(16, kPrgBank);
    QByteArray window = prg.right(kWindow);
    forceCrc32(window, kWindow - 4, key);
    prg.replace(kPrgBank - kWindow, kWindow, window);
    if (prgCrc != 0)
        forceCrc32(prg, kWindow - 4, prgCrc);
    QByteArray chr = image.mid(16 + kPrgBank, kChrBank);
    if (chrCrc != 0)
        forceCrc32(chr, kChrBank - 4, chrCrc);
    image[6] = 0; // horizontal: the header a dump of the catalogue's entry writes
    return image.left(16) + prg + chr;
}

// The worker's signals as the runner hands them on: every line and the
// outcome as they were emitted, in order; of each run of progress reports
// between them some in order, the last always (a page shows only the
// latest). "L text", "P ile/max" and "E err" each; empty when they agree,
// else why not.
QString relayedInOrder(const QStringList& emitted, const QStringList& relayed)
{
    const auto segments = [](const QStringList& events, QStringList& others) {
        QList<QStringList> runs{QStringList()};
        for (const QString& e : events) {
            if (e.startsWith('P')) {
                runs.last() << e;
            } else {
                others << e;
                runs << QStringList();
            }
        }
        return runs;
    };
    QStringList emittedOthers, relayedOthers;
    const QList<QStringList> emittedRuns = segments(emitted, emittedOthers);
    const QList<QStringList> relayedRuns = segments(relayed, relayedOthers);
    if (emittedOthers != relayedOthers)
        return QStringLiteral("lines and outcome differ:\n") + emittedOthers.join('\n') + "\n---\n"
               + relayedOthers.join('\n');
    for (int i = 0; i < emittedRuns.size(); ++i) {
        const QStringList& from = emittedRuns[i];
        const QStringList& shown = relayedRuns[i];
        if (from.isEmpty() != shown.isEmpty() || (!from.isEmpty() && from.last() != shown.last()))
            return QStringLiteral("progress before event %1: %2 emitted, %3 relayed")
                .arg(i)
                .arg(from.join(' '), shown.join(' '));
        int at = 0;
        for (const QString& p : shown) {
            while (at < from.size() && from[at] != p)
                ++at;
            if (at++ == from.size())
                return QStringLiteral("progress %1 out of order before event %2").arg(p).arg(i);
        }
    }
    return QString();
}

// MMC1 with a battery: 32 KiB PRG, 8 KiB CHR, its SRAM enabled at power-on.
QByteArray mmc1BatteryImage()
{
    QByteArray image = kd::testsupport::randomInesImage(1, 2, 1, 5);
    image[6] = char(uint8_t(image[6]) | 0x02);
    return image;
}

QByteArray pattern(int size, int salt)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(0xA5 ^ (i * 7 + salt) ^ (i >> 8));
    return b;
}

struct Case {
    // The dumper and its cartridge.
    bool plugged = true;
    QByteArray cartridge; // empty: an empty slot, or blank chips on a flash board
    QString board;
    QString flashChip;  // the part in a flash board's sockets; empty: the board's
    QStringList faults; // from the start
    QString lateFault;  // switched on at the job's first progress report: after the slot check
    QByteArray save;    // the board's .sav before the job, when it has one
    // The request.
    kd::script::JobKind kind = kd::script::dump_rom;
    kd::catalogue::CartridgeSettings settings;
    QString file = QStringLiteral("user.bin"); // in the test's folder
    bool hashes = true;                        // a dump's MD5, SHA-1 and SHA-256 asked for
    QByteArray fileBefore;                     // what the user's file holds before; empty: no file
    // What comes back.
    PrepareResult::Outcome prepared = PrepareResult::Ready;
    JobReport::Outcome outcome = JobReport::Outcome::Succeeded;
    JobReport::Confirmation confirmation = JobReport::Confirmation::None;
    DumpMatch::Outcome match = DumpMatch::NoEntry;
    bool deviceFailed = false;
    bool unstable = false;
    // A dump read to its end: its checksums and its record in the report.
    bool checksums = false;
    QStringList lines; // in this order among the runner's; '*' matches any text
    // The user's file after: the dump or save the job wrote, or fileBefore
    // untouched when empty.
    QByteArray fileAfter;
};

kd::catalogue::CartridgeSettings nromSettings()
{
    kd::catalogue::CartridgeSettings s;
    s.mapper = 0;
    s.mirroring = 1;
    s.prgSize = kPrgBank;
    s.chrSize = kChrBank;
    s.ramSize = 0;
    return s;
}

kd::catalogue::CartridgeSettings mmc1Settings()
{
    kd::catalogue::CartridgeSettings s;
    s.mapper = 1;
    s.prgSize = 2 * kPrgBank;
    s.chrSize = kChrBank;
    s.ramSize = kSram;
    return s;
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TestRunner : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The user's own catalogue rows: a temporary folder, never the user's.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
    }

    void jobs_data()
    {
        QTest::addColumn<Case>("c");
        const QByteArray known = nromImage(kDonkeyKongKey, kDonkeyKongPrgCrc, kDonkeyKongChrCrc);
        const QByteArray unknown = nromImage(0x00C0FFEE);
        const QByteArray oldFile = pattern(1000, 1);

        Case c;
        c.cartridge = known;
        c.settings = nromSettings();
        c.fileBefore = oldFile;
        c.confirmation = JobReport::Confirmation::ByCatalogue;
        c.match = DumpMatch::PrgAndChr;
        c.checksums = true;
        c.lines = QStringList{"Start dump PRG...", "PRG CRC: 0x06d1a012", "CHR CRC: 0xa21d7c2e",
                              "Catalogue match: Donkey Kong (Japan) (PRG and CHR match)."};
        c.fileAfter = known;
        QTest::newRow("dump, known: vouched by the catalogue") << c;

        c = Case();
        c.cartridge = unknown;
        c.settings = nromSettings();
        c.confirmation = JobReport::Confirmation::ByReading;
        c.checksums = true;
        c.lines = QStringList{"Confirmed by reading: every range read the same twice.",
                              "No catalogue entry has this PRG CRC: a bad dump, or a cartridge not in the catalogue."};
        c.fileAfter = unknown;
        QTest::newRow("dump, unknown: read twice") << c;

        // The catalogue's key, other content: its checksums do not vouch,
        // so the dump is read again, every range twice.
        c = Case();
        c.cartridge = nromImage(kDonkeyKongKey);
        c.settings = nromSettings();
        c.confirmation = JobReport::Confirmation::ByReading;
        c.checksums = true;
        c.lines =
            QStringList{"The dump read once does not match the catalogue's entry: reading it again, every range twice.",
                        "Confirmed by reading: every range read the same twice."};
        c.fileAfter = c.cartridge;
        QTest::newRow("dump, known key, other content") << c;

        // A front end that writes no report: the CRC-32s alone, which the
        // catalogue's word needs, in either round.
        c.hashes = false;
        QTest::newRow("dump, known key, other content, without the hashes") << c;
        c = Case();
        c.cartridge = known;
        c.settings = nromSettings();
        c.confirmation = JobReport::Confirmation::ByCatalogue;
        c.match = DumpMatch::PrgAndChr;
        c.checksums = true;
        c.hashes = false;
        c.lines = QStringList{"Catalogue match: Donkey Kong (Japan) (PRG and CHR match)."};
        c.fileAfter = known;
        QTest::newRow("dump, known, without the hashes") << c;

        c = Case();
        c.cartridge = unknown;
        c.settings = nromSettings();
        c.settings.mapper = 254;
        c.fileBefore = oldFile;
        c.prepared = PrepareResult::NoScript;
        c.outcome = JobReport::Outcome::NotStarted;
        c.lines = QStringList{"Not exists script file :", "*/mapper/254.nut"};
        QTest::newRow("dump, no script for the mapper") << c;

        c = Case();
        c.plugged = false;
        c.settings = nromSettings();
        c.prepared = PrepareResult::NoDumper;
        c.outcome = JobReport::Outcome::NotStarted;
        c.lines = QStringList{"Can not open DE Vedada."};
        QTest::newRow("dump, no dumper") << c;

        c = Case();
        c.cartridge = unknown;
        c.settings = nromSettings();
        c.file = QStringLiteral("no/such/folder/user.bin");
        c.prepared = PrepareResult::BadTarget;
        c.outcome = JobReport::Outcome::NotStarted;
        c.lines = QStringList{"The folder * does not exist: the job did not start."};
        QTest::newRow("dump, target folder missing") << c;

        c = Case();
        c.settings = nromSettings();
        c.fileBefore = oldFile;
        c.outcome = JobReport::Outcome::Failed;
        c.lines = QStringList{"Find black Cartridge."};
        QTest::newRow("dump, empty slot") << c;

        // The slot check finds it out before the script reads anything.
        c = Case();
        c.cartridge = unknown;
        c.faults = QStringList{"flaky=1"};
        c.settings = nromSettings();
        c.fileBefore = oldFile;
        c.outcome = JobReport::Outcome::Failed;
        c.lines = QStringList{"The cassette is unstable, try to re-plug."};
        QTest::newRow("dump, a cartridge that never reads the same twice") << c;

        // The script's reads find it out: counted among the faults.
        c.faults.clear();
        c.lateFault = QStringLiteral("flaky=1");
        c.unstable = true;
        c.checksums = true; // read to its end, its ranges never read the same twice
        c.lines = QStringList{"Start dump PRG...", "The cassette is unstable, try to re-plug."};
        QTest::newRow("dump, the cartridge goes flaky after the slot check") << c;

        c = Case();
        c.cartridge = unknown;
        c.lateFault = QStringLiteral("short-read=1");
        c.settings = nromSettings();
        c.fileBefore = oldFile;
        c.outcome = JobReport::Outcome::Failed;
        c.deviceFailed = true;
        c.lines = QStringList{"Start dump PRG...", "Device error: *"};
        QTest::newRow("dump, reads come back short after the slot check") << c;

        c = Case();
        c.board = QStringLiteral("nrom-flash");
        c.kind = kd::script::flash_rom;
        c.settings = nromSettings();
        c.fileBefore = known;
        c.lines = QStringList{"Start erase PRG...", "Erase PRG finish.", "Flash CHR finish."};
        QTest::newRow("flash") << c;

        c = Case();
        c.board = QStringLiteral("nrom-flash");
        c.kind = kd::script::flash_rom;
        c.settings = nromSettings();
        c.fileBefore = kd::testsupport::randomInesImage(0, 0, 1, 9);
        c.outcome = JobReport::Outcome::Failed;
        c.lines = QStringList{"The image has no PRG ROM: nothing to flash."};
        QTest::newRow("flash refused: no PRG") << c;

        // The wait lasts the chip's worst-case erase time: the Am29F040B's
        // 64 s, the SST39SF040's 100 ms (over at the first poll).
        c = Case();
        c.board = QStringLiteral("nrom-flash");
        c.flashChip = QStringLiteral("Am29F040B");
        c.faults = QStringList{"erase-hang"};
        c.kind = kd::script::flash_rom;
        c.settings = nromSettings();
        c.fileBefore = known;
        c.outcome = JobReport::Outcome::Failed;
        c.lines = QStringList{"Flash chip: Am29F040B, 512 KiB",
                              "Start erase PRG...",
                              "The cartridge is still erasing: waiting at most 64 seconds. Cancel stops the wait.",
                              "Still erasing after 10 seconds.",
                              "Still erasing after 60 seconds.",
                              "The cartridge did not finish erasing in 64 seconds*"};
        QTest::newRow("flash, the erase never ends") << c;
        c.flashChip.clear();
        c.lines = QStringList{"Flash chip: SST39SF040, 512 KiB", "Start erase PRG...",
                              "The cartridge did not finish erasing in 1 seconds*"};
        QTest::newRow("flash, an SST chip's erase never ends") << c;

        const QByteArray save = pattern(kSram, 2);
        c = Case();
        c.cartridge = mmc1BatteryImage();
        c.save = save;
        c.kind = kd::script::read_sram;
        c.settings = mmc1Settings();
        c.fileBefore = oldFile;
        c.lines = QStringList{"Start read SRAM...", "SRAM read finish."};
        c.fileAfter = save;
        QTest::newRow("read the save") << c;

        c = Case();
        c.cartridge = mmc1BatteryImage();
        c.save = save;
        c.kind = kd::script::write_sram;
        c.settings = mmc1Settings();
        c.fileBefore = pattern(kSram, 3);
        c.lines = QStringList{"Start write SRAM...", "SRAM write finish."};
        QTest::newRow("write the save") << c;

        c = Case();
        c.cartridge = mmc1BatteryImage();
        c.save = save;
        c.kind = kd::script::write_sram;
        c.settings = mmc1Settings();
        c.fileBefore = pattern(100, 4);
        c.outcome = JobReport::Outcome::Failed;
        c.lines = QStringList{"Load file failed."};
        QTest::newRow("write the save, file too short") << c;
    }

    void jobs()
    {
        QFETCH(Case, c);
        const QString dir = m_dir.filePath(QString::number(++m_row));
        QVERIFY(QDir().mkpath(dir));

        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.board = c.board;
        options.flashChip = c.flashChip;
        options.faults = c.faults;
        if (!c.save.isEmpty()) {
            options.sramFile = dir + "/cartridge.sav";
            QVERIFY(writeFile(options.sramFile, c.save));
        }
        QString image;
        if (!c.cartridge.isEmpty()) {
            image = dir + "/cartridge.nes";
            QVERIFY(writeFile(image, c.cartridge));
        }
        QVERIFY2(!vdev.start(image, options).isEmpty(), qPrintable(vdev.errorString()));

        kd::device::Dumper dumper;
        if (c.plugged)
            vdev.attach(dumper);
        else
            dumper.useFiles(m_nowhere);
        JobRunner runner(dumper);
        const FamicomThread* worker = &runner.worker();
        QStringList lines;
        QObject::connect(&runner, &JobRunner::log, &runner, [&lines](const QString& text) { lines << text; });
        QSignalSpy outcome(&runner, &JobRunner::error);
        // What the worker emitted, on its thread, and what the runner handed on.
        QMutex emittedLock;
        QStringList emitted, relayed;
        const auto note = [&emittedLock, &emitted](const QString& event) {
            QMutexLocker locker(&emittedLock);
            emitted << event;
        };
        QObject::connect(
            worker, &FamicomThread::log, &runner, [note](const QString& text) { note("L " + text); },
            Qt::DirectConnection);
        QObject::connect(
            worker, &FamicomThread::set_progress, &runner,
            [note](int ile, int max) { note(QStringLiteral("P %1/%2").arg(ile).arg(max)); }, Qt::DirectConnection);
        QObject::connect(
            worker, &FamicomThread::error, &runner, [note](int err) { note(QStringLiteral("E %1").arg(err)); },
            Qt::DirectConnection);
        QObject::connect(&runner, &JobRunner::log, &runner,
                         [&relayed](const QString& text) { relayed << "L " + text; });
        QObject::connect(&runner, &JobRunner::set_progress, &runner,
                         [&relayed](int ile, int max) { relayed << QStringLiteral("P %1/%2").arg(ile).arg(max); });
        QObject::connect(&runner, &JobRunner::error, &runner,
                         [&relayed](int err) { relayed << QStringLiteral("E %1").arg(err); });
        if (!c.lateFault.isEmpty()) {
            // On the worker's thread, before the native that reported returns.
            const QString name = c.lateFault.section('=', 0, 0);
            const double rate = c.lateFault.section('=', 1).toDouble();
            QObject::connect(
                worker, &FamicomThread::set_progress, &runner,
                [&vdev, name, rate, fired = false](int, int) mutable {
                    if (!fired)
                        fired = vdev.setRate(name, rate);
                },
                Qt::DirectConnection);
        }

        JobRequest request;
        request.kind = c.kind;
        request.settings = c.settings;
        request.file = dir + '/' + c.file;
        request.dumpChecksums = c.hashes;
        if (!c.fileBefore.isEmpty())
            QVERIFY(writeFile(request.file, c.fileBefore));
        const PrepareResult prepared = runner.prepare(request);
        QCOMPARE(prepared.outcome, c.prepared);
        if (prepared.outcome == PrepareResult::Ready) {
            runner.start();
            QVERIFY2(outcome.wait(kJobLimitMs), "the job did not end");
            runner.wait();
            QCOMPARE(outcome.first().first().toInt(), c.outcome == JobReport::Outcome::Succeeded ? 1 : 0);
            // Without the runner's own lines (the size warnings, the
            // catalogue's word on the checksums).
            QMutexLocker locker(&emittedLock);
            QStringList jobRelayed;
            for (const QString& e : relayed)
                if (!e.startsWith('L') || emitted.contains(e))
                    jobRelayed << e;
            const QString order = relayedInOrder(emitted, jobRelayed);
            QVERIFY2(order.isEmpty(), qPrintable(order));
        }
        const QString log = lines.join('\n');
        const JobReport& report = runner.report();
        QCOMPARE(report.outcome, c.outcome);
        QCOMPARE(report.prepared, c.prepared);
        QCOMPARE(report.confirmation, c.confirmation);
        QCOMPARE(report.match.outcome, c.match);
        QCOMPARE(report.faults.deviceFailed(), c.deviceFailed);
        QCOMPARE(report.faults.unstableReads > 0, c.unstable);
        QCOMPARE(report.hasChecksums, c.checksums);
        QCOMPARE(report.dump.valid, c.checksums);
        if (c.checksums && !c.fileAfter.isEmpty()) {
            const QByteArray prg = c.fileAfter.mid(16, c.settings.prgSize);
            const QByteArray chr = c.fileAfter.mid(16 + c.settings.prgSize, c.settings.chrSize);
            QCOMPARE(report.prgCrc, kd::format::crc32(reinterpret_cast<const uint8_t*>(prg.constData()), prg.size()));
            QCOMPARE(report.chrCrc, kd::format::crc32(reinterpret_cast<const uint8_t*>(chr.constData()), chr.size()));
            QCOMPARE(report.dump.volume, vdev.mountPoint());
            const kd::report::DumpReport record = kd::report::settled(report.dump);
            const QString md5 =
                c.hashes ? kd::report::digestsOf(reinterpret_cast<const uint8_t*>(prg.constData()), prg.size()).md5
                         : QString();
            QCOMPARE(record.prg.md5, md5);
            QCOMPARE(record.fileDigests.sha256.isEmpty(), !c.hashes);
        }
        int at = 0;
        for (const QString& want : c.lines) {
            QStringList parts;
            for (const QString& part : want.split('*'))
                parts << QRegularExpression::escape(part);
            const QRegularExpression re(QRegularExpression::anchoredPattern(parts.join(".*")));
            while (at < lines.size() && !re.match(lines[at]).hasMatch())
                ++at;
            QVERIFY2(at < lines.size(), qPrintable("missing " + want + " in order in:\n" + log));
            ++at;
        }
        // The user's file: what the job wrote, or as it was.
        if (!c.fileAfter.isEmpty())
            QCOMPARE(readFile(request.file), c.fileAfter);
        else
            QCOMPARE(readFile(request.file), c.fileBefore);
        if (c.kind == kd::script::write_sram) {
            QVERIFY(vdev.stop());
            QCOMPARE(readFile(options.sramFile),
                     c.outcome == JobReport::Outcome::Succeeded ? c.fileBefore.left(kSram) : c.save);
        }
    }

    // A Cancel during a flash job says what it does, by the step the job is
    // in: before the first erase the job stops and the cartridge keeps all
    // it held; during an erase it stops at the next poll (the erase never
    // ends here); once the cartridge programs, the job programs the whole
    // image and reads it back. The Cancel comes as the step's line is logged.
    void cancelDuringFlash_data()
    {
        QTest::addColumn<QString>("at"); // the step's line
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("effect"); // the runner's line
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("closing"); // the job's last line before the outcome
        QTest::newRow("identifying") << "Reading the PRG flash chip's ID..." << QStringList{}
                                     << "Cancelling: the job stops before it erases anything." << false
                                     << "Cancelled before anything was erased: the cartridge holds what it held.";
        QTest::newRow("erasing") << "Start erase PRG..." << QStringList{"erase-hang"}
                                 << "Cancelling: the job stops at its next erase poll." << false
                                 << "Cancelled while the cartridge was erasing: it may be erased in part or in whole. "
                                    "Flash it again to use it.";
        QTest::newRow("programming")
            << "Start flash PRG..." << QStringList{}
            << "The cartridge is erased and being programmed: the job programs the whole image, then ends. Stopped "
               "now, the cartridge would hold part of the image."
            << true << "CHR read back.";
        QTest::newRow("reading back") << "Start reading back PRG..." << QStringList{}
                                      << "The image is on the cartridge: the job ends once it has read it back." << true
                                      << "CHR read back.";
    }
    void cancelDuringFlash()
    {
        QFETCH(QString, at);
        QFETCH(QStringList, faults);
        QFETCH(QString, effect);
        QFETCH(bool, succeeds);
        QFETCH(QString, closing);
        const QString dir = m_dir.filePath(QString::number(++m_row));
        QVERIFY(QDir().mkpath(dir));
        const QByteArray old = kd::testsupport::randomInesImage(0, 2, 1, 40);
        QVERIFY(writeFile(dir + "/old.nes", old));
        const QByteArray image = kd::testsupport::randomInesImage(0, 2, 1, 41);
        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.board = QStringLiteral("nrom-flash");
        options.faults = faults;
        QVERIFY2(!vdev.start(dir + "/old.nes", options).isEmpty(), qPrintable(vdev.errorString()));
        const QByteArray before = vdev.flashChip(false).cells;
        kd::device::Dumper dumper;
        vdev.attach(dumper);
        JobRunner runner(dumper);
        QStringList lines;
        QObject::connect(&runner, &JobRunner::log, &runner, [&lines](const QString& text) { lines << text; });
        // On the worker's thread, as the step's line goes out.
        QObject::connect(
            &runner.worker(), &FamicomThread::log, &runner,
            [&runner, at](const QString& text) {
                if (text == at)
                    runner.cancel();
            },
            Qt::DirectConnection);
        QSignalSpy outcome(&runner, &JobRunner::error);
        JobRequest request;
        request.kind = kd::script::flash_rom;
        request.settings = nromSettings();
        request.file = dir + "/new.nes";
        QVERIFY(writeFile(request.file, image));
        QCOMPARE(runner.prepare(request).outcome, PrepareResult::Ready);
        runner.start();
        QVERIFY2(outcome.wait(kJobLimitMs), "the job did not end");
        runner.wait();
        const QString log = lines.join('\n');
        QVERIFY2(lines.contains(effect), qPrintable(log));
        QCOMPARE(outcome.first().first().toInt(), succeeds ? 1 : 0);
        QVERIFY2(lines.size() >= 2 && lines[lines.size() - 1] == closing, qPrintable(log));
        if (at.startsWith("Reading"))
            QCOMPARE(vdev.flashChip(false).cells, before);
    }

    // A report of progress held back for its interval reaches the front end
    // once the interval is over, not only with the job's next signal: a job
    // that then waits (on a slow read, an erase) never leaves the page
    // showing a stale value. The worker stops at its second report, which
    // follows the first at once, until the runner has handed it over.
    void heldBackProgressArrives()
    {
        const QString dir = m_dir.filePath(QStringLiteral("held"));
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(writeFile(dir + "/cartridge.nes", nromImage(0x00C0FFEE)));
        InProcessDumper vdev;
        QVERIFY2(!vdev.start(dir + "/cartridge.nes", InProcessDumper::Options()).isEmpty(),
                 qPrintable(vdev.errorString()));
        kd::device::Dumper dumper;
        vdev.attach(dumper);
        JobRunner runner(dumper);
        QMutex lock;
        QWaitCondition handedOver;
        QString latest; // the last report the runner handed on
        int reports = 0;
        bool arrived = false;
        QObject::connect(
            &runner.worker(), &FamicomThread::set_progress, &runner,
            [&](int ile, int max) {
                QMutexLocker locker(&lock);
                if (++reports != 2)
                    return;
                const QString held = QStringLiteral("%1/%2").arg(ile).arg(max);
                QDeadlineTimer limit(kHeldBackLimitMs);
                while (latest != held && handedOver.wait(&lock, limit)) {
                }
                arrived = latest == held;
            },
            Qt::DirectConnection);
        QObject::connect(&runner, &JobRunner::set_progress, &runner, [&](int ile, int max) {
            QMutexLocker locker(&lock);
            latest = QStringLiteral("%1/%2").arg(ile).arg(max);
            handedOver.wakeAll();
        });
        QSignalSpy outcome(&runner, &JobRunner::error);
        JobRequest request;
        request.settings = nromSettings();
        request.file = dir + "/dump.nes";
        QCOMPARE(runner.prepare(request).outcome, PrepareResult::Ready);
        runner.start();
        QVERIFY2(outcome.wait(kJobLimitMs), "the job did not end");
        runner.wait();
        QMutexLocker locker(&lock);
        QVERIFY(reports > 2);
        QVERIFY2(arrived, "the held-back report came only with the job's next signal");
    }

    // The header's timing from a catalogue title: its first parenthesised
    // group names the regions.
    void timingForTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("timing");
        const int ntsc = int(kd::format::Timing::Ntsc), pal = int(kd::format::Timing::Pal),
                  both = int(kd::format::Timing::MultipleRegion);
        QTest::newRow("Europe") << "Galaga (Europe)" << pal;
        QTest::newRow("two PAL regions") << "Game (Germany, France)" << pal;
        QTest::newRow("USA and Europe") << "Game (USA, Europe)" << both;
        QTest::newRow("Japan") << "Game (Japan)" << ntsc;
        QTest::newRow("only the first group") << "Game (Japan) (Europe)" << ntsc;
        QTest::newRow("a later group after the regions") << "Game (Europe) (Rev 1)" << pal;
        QTest::newRow("blanks around a region") << "Game ( Europe ,USA)" << both;
        QTest::newRow("no group") << "Game" << ntsc;
        QTest::newRow("never closed") << "Game (Europe" << ntsc;
        QTest::newRow("an opening inside the group") << "Game (Europe (x)" << ntsc;
        QTest::newRow("a region's name only within a word") << "Game (Europeans)" << ntsc;
    }
    void timingForTitle()
    {
        QFETCH(QString, title);
        QFETCH(int, timing);
        QCOMPARE(int(kd::runner::timingForTitle(title)), timing);
    }

private:
    kd::vdev::InProcessFiles m_nowhere; // no dumper plugged in
    int m_row = 0;
};

QTEST_GUILESS_MAIN(TestRunner)
#include "test_runner.moc"
