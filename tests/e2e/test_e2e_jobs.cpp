// Whole jobs of the real worker against the virtual dumper, beyond plain
// dumps (test_mapper_dumps): SRAM read and write, flash and dump back on
// every flash board, cancelling a hung erase, scripts that fail, and a dumper
// unplugged in the middle of a dump. They run it in the test's process; a
// flash and dump back and the unplugging also go through the mounted one,
// for the transport: polls of a changing byte through uncached reads, each
// batch on the device before the next read, a volume that fails with EIO.

#include "../support/testworker.h"
#include "e2e_support.h"
#include "inprocessdumper.h"
#include "jobs/famicomthread.h"
#include "virtualdumper.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

using kd::testsupport::InProcessDumper;
using kd::testsupport::VirtualDumper;
using namespace kd::e2e;

namespace {

// A Cancel takes effect at the next erase poll; this is the "ends at all"
// bound, not a speed goal.
constexpr int kCancelBoundMs = 30000;

Cartridge cartridge(int mapper, int prgKib, int chrKib, bool battery = false)
{
    Cartridge c;
    c.mapper = mapper;
    c.prgSize = prgKib * 1024;
    c.chrSize = chrKib * 1024;
    c.battery = battery;
    c.mirroring = kVertical;
    c.seed = quint32(mapper * 7919 + prgKib * 31 + chrKib);
    return c;
}

// Hands the worker the job, after the cartridge was started and its window
// read once, as the page's Info does before a job.
void prepare(TestWorker& w, FamicomThread::JobKind kind, const Cartridge& c, const QString& file,
             const QString& script = QString())
{
    kd::jobs::JobSpec spec = w.jobSpec(kind, file, script.isEmpty() ? mapperScript(c.mapper) : script);
    spec.mapperNumber = c.mapper;
    spec.prgSize = c.prgSize;
    spec.chrSize = c.chrSize;
    spec.ramSize = c.battery ? kSramSize : 0;
    spec.mirroring = c.mirroring;
    quint32 key = 0;
    readWindowKey(w.dumper(), key);
    w.setJob(spec);
}

// Runs the job and checks its closing; lines receives the log. Says what
// went wrong as a warning when it returns false.
bool runChecked(FamicomThread& w, int err, QStringList& lines)
{
    JobRecorder recorder(w);
    if (!runJob(w)) {
        qWarning("the job did not end");
        return false;
    }
    lines = recorder.logLines();
    const QString closing = checkClosing(recorder.events(), err);
    if (!closing.isEmpty()) {
        qWarning("%s\nlog:\n%s", qPrintable(closing), qPrintable(lines.join('\n')));
        return false;
    }
    return true;
}

// "" when the patterns appear in this order ("~text": a line containing
// text; otherwise the whole line).
QString inOrder(const QStringList& lines, const QStringList& patterns)
{
    int at = 0;
    for (const QString& p : patterns) {
        const bool part = p.startsWith('~');
        const QString text = part ? p.mid(1) : p;
        while (at < lines.size() && !(part ? lines[at].contains(text) : lines[at] == text))
            ++at;
        if (at == lines.size())
            return QStringLiteral("'%1' missing or out of order in:\n%2").arg(p, lines.join('\n'));
        ++at;
    }
    return QString();
}

int packetsPerRequest(int bytes) { return (bytes + kFlashChunk - 1) / kFlashChunk; }

// The flash requests a script makes, in order: count requests of size bytes.
QList<int> requests(std::initializer_list<std::pair<int, int>> runs)
{
    QList<int> out;
    for (const auto& r : runs)
        for (int i = 0; i < r.first; ++i)
            out << r.second;
    return out;
}

} // namespace

class TestE2eJobs : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;

    QString path(const QString& name) const { return m_tmp.filePath(name); }

    // The flash and the dump back of flashThenDump on either virtual dumper.
    template <typename Fixture>
    void flashThenDumpOn()
    {
        QFETCH(QString, board);
        QFETCH(int, mapper);
        QFETCH(int, prgKib);
        QFETCH(int, chrKib);
        QFETCH(QList<int>, prgRequests);
        QFETCH(QList<int>, chrRequests);
        const Cartridge cart = cartridge(mapper, prgKib, chrKib);
        const QByteArray image = makeImage(cart);
        QVERIFY(writeFile(path("flash.nes"), image));

        Fixture vdev;
        kd::testsupport::DumperOptions options;
        options.board = board; // no image: the chips start erased
        QVERIFY2(!vdev.start(QString(), options).isEmpty(), qPrintable(vdev.errorString()));
        TestWorker w;
        vdev.attach(w.dumper());

        prepare(w, FamicomThread::flash_rom, cart, path("flash.nes"));
        QStringList lines;
        QVERIFY(runChecked(w, 1, lines));
        {
            QStringList expected = {"Reading the PRG flash chip's ID...", "Flash chip: SST39SF040, 512 KiB",
                                    "Start erase PRG...", "Erase PRG finish."};
            if (chrKib)
                expected << "Start erase CHR..."
                         << "Erase CHR finish.";
            expected << "Start flash PRG..."
                     << "Flash PRG finish.";
            if (chrKib)
                expected << "Start flash CHR..."
                         << "Flash CHR finish.";
            QCOMPARE(inOrder(lines, expected), QString());
        }

        const QStringList batches = vdev.recordedBatches();
        const struct {
            const char* command;
            QList<int> requests;
        } areas[] = {{"prg_data", prgRequests}, {"chr_data", chrRequests}};
        for (const auto& area : areas) {
            const QStringList data = flashBatches(batches, area.command);
            QCOMPARE(data.size(), area.requests.size());
            for (int i = 0; i < data.size(); ++i) {
                // At least a packet per 480 bytes; more where 0xFF bytes cut the runs.
                const QStringList fields = data[i].split(' ');
                QVERIFY2(fields.contains("rejected=0"), qPrintable(data[i]));
                const int packets = fields.filter("packets=").value(0).mid(8).toInt();
                QVERIFY2(packets >= packetsPerRequest(area.requests[i]), qPrintable(data[i]));
            }
        }

        prepare(w, FamicomThread::dump_rom, cart, path("back.nes"));
        QVERIFY(runChecked(w, 1, lines));
        const QString diff = firstDifference(readFile(path("back.nes")), image);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(vdev.stats().rejected, qint64(0));
        QVERIFY2(vdev.stop(), qPrintable(vdev.errorString()));
    }

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }

    // Read the .sav the cartridge holds; write another and read it back; the
    // battery file then holds it too.
    void sram_data()
    {
        QTest::addColumn<int>("mapper");
        QTest::addColumn<int>("prgKib");
        QTest::addColumn<int>("chrKib");
        QTest::newRow("MMC1 SUROM") << 1 << 512 << 0;
        QTest::newRow("MMC3 TKROM") << 4 << 512 << 256;
    }

    void sram()
    {
        QFETCH(int, mapper);
        QFETCH(int, prgKib);
        QFETCH(int, chrKib);
        const Cartridge cart = cartridge(mapper, prgKib, chrKib, true);
        const QString image = path("sram.nes");
        QVERIFY(writeFile(image, makeImage(cart)));
        const QByteArray held = randomBytes(kSramSize, 0xCC00 + quint32(mapper));
        const QString battery = path("battery.sav");
        QVERIFY(writeFile(battery, held));

        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.sramFile = battery;
        QVERIFY2(!vdev.start(image, options).isEmpty(), qPrintable(vdev.errorString()));
        TestWorker w;
        vdev.attach(w.dumper());

        prepare(w, FamicomThread::read_sram, cart, path("read1.sav"));
        QStringList lines;
        QVERIFY(runChecked(w, 1, lines));
        QCOMPARE(inOrder(lines, {"Start read SRAM...", "SRAM read finish."}), QString());
        QString diff = firstDifference(readFile(path("read1.sav")), held);
        QVERIFY2(diff.isEmpty(), qPrintable("first read: " + diff));

        const QByteArray written = randomBytes(kSramSize, 0x5A00 + quint32(mapper));
        QVERIFY(writeFile(path("new.sav"), written));
        prepare(w, FamicomThread::write_sram, cart, path("new.sav"));
        QVERIFY(runChecked(w, 1, lines));
        QCOMPARE(inOrder(lines, {"Start write SRAM...", "SRAM write finish."}), QString());

        prepare(w, FamicomThread::read_sram, cart, path("read2.sav"));
        QVERIFY(runChecked(w, 1, lines));
        diff = firstDifference(readFile(path("read2.sav")), written);
        QVERIFY2(diff.isEmpty(), qPrintable("read after write: " + diff));

        QCOMPARE(vdev.stats().rejected, qint64(0));
        QVERIFY2(vdev.stop(), qPrintable(vdev.errorString()));
        diff = firstDifference(readFile(battery), written);
        QVERIFY2(diff.isEmpty(), qPrintable("battery file: " + diff));
    }

    // Flash an image into a blank flash board, then dump it back. The script
    // repeats the image through the chip one bank window per flash request
    // (tests/e2e/test_flash_boards.cpp checks the chips cell by cell): each
    // request is one batch of data packets, as many as the window's runs of
    // bytes other than 0xFF need.
    void flashThenDump_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("mapper");
        QTest::addColumn<int>("prgKib");
        QTest::addColumn<int>("chrKib");
        QTest::addColumn<QList<int>>("prgRequests"); // bytes of each flash request of the script
        QTest::addColumn<QList<int>>("chrRequests");
        QTest::addColumn<bool>("mounted"); // on the mounted virtual dumper
        // The board reaches 32 KiB of PRG and 8 KiB of CHR.
        QTest::newRow("NROM flash 16K") << "nrom-flash" << 0 << 16 << 8 << requests({{2, 0x4000}})
                                        << requests({{1, 0x2000}}) << false;
        QTest::newRow("NROM flash 16K, mounted")
            << "nrom-flash" << 0 << 16 << 8 << requests({{2, 0x4000}}) << requests({{1, 0x2000}}) << true;
        QTest::newRow("NROM flash 32K") << "nrom-flash" << 0 << 32 << 8 << requests({{1, 0x8000}})
                                        << requests({{1, 0x2000}}) << false;
        // Smaller than the chip: repeated through all 32 banks.
        QTest::newRow("UNROM-512 64K") << "unrom512" << 30 << 64 << 0 << requests({{32, 0x4000}}) << QList<int>()
                                       << false;
        QTest::newRow("UNROM-512 512K") << "unrom512" << 30 << 512 << 0 << requests({{32, 0x4000}}) << QList<int>()
                                        << false;
        // 512 KiB PRG chips; the MMC3 reaches 256 KiB of the CHR chip.
        QTest::newRow("MMC3 flash 128K/128K")
            << "mmc3-flash" << 4 << 128 << 128 << requests({{64, 0x2000}}) << requests({{64, 0x1000}}) << false;
        QTest::newRow("MMC3 flash 512K/256K")
            << "mmc3-flash" << 4 << 512 << 256 << requests({{64, 0x2000}}) << requests({{64, 0x1000}}) << false;
    }

    void flashThenDump()
    {
        QFETCH(bool, mounted);
        if (mounted) {
            const QString why = VirtualDumper::unavailableReason();
            QVERIFY2(why.isEmpty(), qPrintable(why));
            flashThenDumpOn<VirtualDumper>();
        } else {
            flashThenDumpOn<InProcessDumper>();
        }
    }

    // An erase that never completes: Cancel, pressed while the job waits
    // after a poll that saw the erase still busy, ends the job at the next
    // poll, before any flashing.
    void cancelDuringHungErase()
    {
        const Cartridge cart = cartridge(0, 32, 8);
        QVERIFY(writeFile(path("hang.nes"), makeImage(cart)));
        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.board = "nrom-flash";
        // An AMD part: its worst case, 64 s, keeps the wait going until the
        // Cancel (an SST part's 100 ms would end it at the first poll).
        options.flashChip = "Am29F040B";
        options.faults = QStringList{"erase-hang"};
        QVERIFY2(!vdev.start(QString(), options).isEmpty(), qPrintable(vdev.errorString()));

        TestWorker w;
        vdev.attach(w.dumper());
        prepare(w, FamicomThread::flash_rom, cart, path("hang.nes"));
        JobRecorder recorder(w);
        // The second wait follows the first poll, which saw the erase busy.
        int waits = 0;
        vdev.clock().onWait([&]() {
            if (++waits == 2)
                w.canceled(); // as the Cancel button does
        });
        w.start();
        QVERIFY2(w.wait(kCancelBoundMs), "the job did not end after Cancel");
        QCOMPARE(waits, 2);

        const QStringList lines = recorder.logLines();
        QCOMPARE(checkClosing(recorder.events(), 0), QString());
        QVERIFY(lines.contains("The cartridge is still erasing: waiting at most 64 seconds. Cancel stops the wait."));
        QVERIFY(!lines.contains("Erase PRG finish."));
        QVERIFY(!lines.contains("Start flash PRG..."));
        QVERIFY(flashBatches(vdev.recordedBatches(), "prg_data").isEmpty());
        QVERIFY2(vdev.stop(), qPrintable(vdev.errorString()));
    }

    // Scripts that fail in the ways a script author meets first.
    void scriptFaults_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("expected"); // in this order; "~x": a line containing x
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("syntax error") << "function cpu_dump(d, size, crc) { local = cpu_read(d, 0x8000, size); }\n"
                                      << QStringList{"~broken.nut", "dump core script error\n"}
                                      << QStringList{"Start dump PRG...", "Dump PRG finish."};
        // A step the script lacks is named, and nothing of it is sent.
        QTest::newRow("missing ppu_dump")
            << "function cpu_dump(d, size, crc) { cpu_read(d, 0x8000, size); }\n"
            << QStringList{"Start dump PRG...", "Dump PRG finish.",
                           "The mapper script broken.nut has no function ppu_dump, which this job calls."}
            << QStringList{"dump core script error\n", "Start dump CHR..."};
        QTest::newRow("cpu_dump error, ppu_dump success")
            << "function cpu_dump(d, size, crc) { throw \"no PRG today\"; }\n"
               "function ppu_dump(d, size, crc) { ppu_read(d, 0, size); }\n"
            << QStringList{"Start dump PRG...", "~no PRG today", "Dump PRG finish.", "Start dump CHR...",
                           "Dump CHR finish."}
            << QStringList{"dump core script error\n"};
    }

    void scriptFaults()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        const Cartridge cart = cartridge(0, 32, 8);
        QVERIFY(writeFile(path("nrom.nes"), makeImage(cart)));
        QVERIFY(writeFile(path("broken.nut"), script.toUtf8()));
        InProcessDumper vdev;
        QVERIFY2(!vdev.start(path("nrom.nes")).isEmpty(), qPrintable(vdev.errorString()));

        TestWorker w;
        vdev.attach(w.dumper());
        prepare(w, FamicomThread::dump_rom, cart, path("fault.nes"), path("broken.nut"));
        QStringList lines;
        QVERIFY(runChecked(w, 0, lines));
        QCOMPARE(inOrder(lines, expected), QString());
        for (const QString& a : absent)
            QVERIFY2(!lines.contains(a), qPrintable("unexpected line: " + a));
        QVERIFY2(vdev.stop(), qPrintable(vdev.errorString()));
    }

    // The dumper disappears after the first bank has been read: the job
    // fails, whatever the script does next. On the mount: the program's file
    // calls fail with EIO from the kernel.
    void unplugMidDump()
    {
        const Cartridge cart = cartridge(4, 512, 256);
        QVERIFY(writeFile(path("mmc3.nes"), makeImage(cart)));
        const QString why = VirtualDumper::unavailableReason();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        VirtualDumper vdev;
        QVERIFY2(!vdev.start(path("mmc3.nes")).isEmpty(), qPrintable(vdev.errorString()));

        TestWorker w;
        vdev.attach(w.dumper());
        prepare(w, FamicomThread::dump_rom, cart, path("unplugged.nes"));
        // The worker stops in its first progress report until the test has
        // pulled the plug, so the unplug lands in the middle of the PRG.
        QSemaphore reported;
        QSemaphore unplugged;
        std::atomic<bool> first{true};
        const auto pause = QObject::connect(&w, &FamicomThread::set_progress, [&](int, int) {
            if (first.exchange(false)) {
                reported.release();
                unplugged.tryAcquire(1, 30000);
            }
        });
        JobRecorder recorder(w);
        w.start();
        QVERIFY(reported.tryAcquire(1, 30000));
        QVERIFY(vdev.setUnplugged(true));
        unplugged.release();
        QVERIFY2(w.wait(120000), "the job did not end");
        QObject::disconnect(pause);

        QCOMPARE(checkClosing(recorder.events(), 0), QString());
        QVERIFY2(vdev.stop(), qPrintable(vdev.errorString()));
    }
};

QTEST_GUILESS_MAIN(TestE2eJobs)
#include "test_e2e_jobs.moc"
