// The entry sequences without the job worker: the erase wait on a clock the
// test drives, and whole script phases of the shipped scripts through a
// fake ScriptJob on the virtual dumper in the test's process.
#include "device/dumper.h"
#include "device/link.h"
#include "fakescriptjob.h"
#include "inprocessdumper.h"
#include "randomimage.h"
#include "script/jobkinds.h"
#include "script/scripthost.h"
#include "script/sequence.h"
#include "testfiles.h"

#include <QtTest>

#include <vector>

using kd::script::EraseWait;
using kd::testsupport::FakeScriptJob;
using kd::testsupport::InProcessDumper;

Q_DECLARE_METATYPE(kd::script::EraseWait)

namespace {

constexpr int kNoAnswer = -1;
constexpr int kBusy = 0x40; // a chip erasing toggles DQ6
constexpr int kPrgBank = 0x4000;
constexpr int kChrBank = 0x2000;

const QString kStillErasing = "The cartridge is still erasing: waiting at most %1 seconds. Cancel stops the wait.";

QString mapperScript(int mapper) { return QStringLiteral(KD_RUNTIME_DIR "/mapper/%1.nut").arg(mapper); }

// What the cartridge shows now at CPU 0x8000 (PRG) and PPU 0 (CHR), read
// through a dumper of the test's own.
QByteArray cartridgeBytes(InProcessDumper& vdev, uint32_t cpuAddress, int prg, int chr)
{
    kd::device::Dumper dumper;
    vdev.attach(dumper);
    kd::device::DeviceLink link(dumper);
    if (link.open(0) != kd::device::DeviceLink::Open::Ok)
        return QByteArray();
    QByteArray bytes(prg + chr, '\0');
    auto* out = reinterpret_cast<uint8_t*>(bytes.data());
    if (dumper.deviceOps().readCpu(cpuAddress, out, uint32_t(prg)) != uint32_t(prg)
        || dumper.deviceOps().readPpu(0, out + prg, uint32_t(chr)) != uint32_t(chr))
        return QByteArray();
    return bytes;
}

} // namespace

class TestSequence : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The erase wait: one poll per second on the dumper's clock until the
    // cartridge reads 0xFF, Cancel, the limit or a dumper that stops
    // answering ends it; the lines say how long it has waited.
    void eraseWait_data()
    {
        QTest::addColumn<QVector<int>>("polls"); // what each poll reads; the last repeats
        QTest::addColumn<int>("limitMs");        // the request's; 0 for the full one
        QTest::addColumn<int>("cancelAtWait");   // Cancel during this wait; 0: never
        QTest::addColumn<EraseWait>("result");
        QTest::addColumn<int>("pollsMade");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("erased by the first poll")
            << QVector<int>{0xFF} << 0 << 0 << EraseWait::Erased << 1 << QStringList();
        QTest::newRow("erased by the third poll") << QVector<int>{kBusy, 0x00, 0xFF} << 0 << 0 << EraseWait::Erased << 3
                                                  << QStringList{kStillErasing.arg(64)};
        QTest::newRow("Cancel during the second wait")
            << QVector<int>{kBusy} << 0 << 2 << EraseWait::Cancelled << 2 << QStringList{kStillErasing.arg(64)};
        QTest::newRow("a limit of three seconds")
            << QVector<int>{kBusy} << 3000 << 0 << EraseWait::TimedOut << 3
            << QStringList{kStillErasing.arg(3),
                           "The cartridge did not finish erasing in 3 seconds: it is not a flash cartridge this "
                           "mapper's script can erase, or its chip is broken. Nothing was programmed."};
        QStringList minute{kStillErasing.arg(64)};
        for (int s = 10; s <= 60; s += 10)
            minute << QStringLiteral("Still erasing after %1 seconds.").arg(s);
        minute << "The cartridge did not finish erasing in 64 seconds: it is not a flash cartridge this mapper's "
                  "script can erase, or its chip is broken. Nothing was programmed.";
        QTest::newRow("the full limit") << QVector<int>{kBusy} << 0 << 0 << EraseWait::TimedOut << 64 << minute;
        // An SST part's worst case, 100 ms, is long past at the first poll.
        QTest::newRow("a limit below one poll")
            << QVector<int>{kBusy} << 100 << 0 << EraseWait::TimedOut << 1
            << QStringList{"The cartridge did not finish erasing in 1 seconds: it is not a flash cartridge this "
                           "mapper's script can erase, or its chip is broken. Nothing was programmed."};
        QTest::newRow("the dumper stops answering")
            << QVector<int>{kBusy, kNoAnswer} << 0 << 0 << EraseWait::DeviceFault << 2
            << QStringList{kStillErasing.arg(64)};
    }
    void eraseWait()
    {
        QFETCH(QVector<int>, polls);
        QFETCH(int, limitMs);
        QFETCH(int, cancelAtWait);
        QFETCH(EraseWait, result);
        QFETCH(int, pollsMade);
        QFETCH(QStringList, lines);
        FakeScriptJob job;
        job.request.eraseLimitMs = limitMs;
        kd::testsupport::TestClock clock;
        job.dumper().useClock(clock);
        int waits = 0;
        clock.onWait([&]() {
            if (++waits == cancelAtWait)
                job.cancelled = true;
        });
        int made = 0;
        std::vector<uint32_t> addresses;
        const kd::device::ReadOp read = [&](uint32_t address, uint8_t* buffer, uint32_t length) -> uint32_t {
            addresses.push_back(address);
            const int answer = polls[qMin(made++, polls.size() - 1)];
            if (answer == kNoAnswer || length != 1)
                return 0;
            *buffer = uint8_t(answer);
            return 1;
        };
        QCOMPARE(kd::script::waitForErase(&job, read, kd::script::kPrgErasePoll), result);
        QCOMPARE(made, pollsMade);
        QCOMPARE(addresses, std::vector<uint32_t>(size_t(pollsMade), kd::script::kPrgErasePoll));
        // Every poll after a second's wait, the program's only pause.
        QCOMPARE(clock.waited(), std::chrono::milliseconds(pollsMade * kd::script::kErasePollMs));
        QCOMPARE(waits, pollsMade);
        QCOMPARE(job.lines, lines);
        QCOMPARE(job.bus().faults.shortReads, result == EraseWait::DeviceFault ? 1 : 0);
    }

    // The wait sleeps between its polls: a chip erase takes seconds, and
    // the process must not keep a core busy for them.
    void eraseWaitSleeps()
    {
        struct CountingClock final : kd::device::Clock {
            kd::testsupport::TestClock time;
            int sleeps = 0;
            int spins = 0;
            TimePoint now() const override { return time.now(); }
            void sleepFor(std::chrono::milliseconds d) override
            {
                ++sleeps;
                time.sleepFor(d);
            }
            void spinFor(std::chrono::milliseconds d) override
            {
                ++spins;
                time.spinFor(d);
            }
        } clock;
        FakeScriptJob job;
        job.dumper().useClock(clock);
        int made = 0;
        const kd::device::ReadOp read = [&made](uint32_t, uint8_t* buffer, uint32_t) -> uint32_t {
            *buffer = ++made < 3 ? uint8_t(kBusy) : 0xFF;
            return 1;
        };
        QCOMPARE(kd::script::waitForErase(&job, read, kd::script::kPrgErasePoll), EraseWait::Erased);
        QCOMPARE(clock.sleeps, 3);
        QCOMPARE(clock.spins, 0);
    }

    // A dump's whole script phase with a shipped script: the block holds the
    // cartridge's PRG and CHR, the steps come in order with their lines, and
    // progress never goes back.
    void dumpPhase()
    {
        const QByteArray image = kd::testsupport::randomInesImage(0, 2, 1, 31);
        const QString path = m_dir.filePath("nrom.nes");
        QVERIFY(writeFile(path, image));
        InProcessDumper vdev;
        QVERIFY2(!vdev.start(path).isEmpty(), qPrintable(vdev.errorString()));
        FakeScriptJob job;
        vdev.attach(job.dumper());
        QCOMPARE(job.bus().open(0), kd::device::DeviceLink::Open::Ok);
        job.request.kind = kd::script::dump_rom;
        job.request.scriptPath = mapperScript(0);
        job.request.prgSize = 2 * kPrgBank;
        job.request.chrSize = kChrBank;
        job.layOut(2 * kPrgBank, kChrBank);

        QVERIFY2(kd::script::runJobScript(&job), qPrintable(job.lines.join('\n')));
        QCOMPARE(job.block, image.mid(16));
        QCOMPARE(job.lines,
                 (QStringList{"Start dump PRG...", "Dump PRG finish.", "Start dump CHR...", "Dump CHR finish."}));
        QCOMPARE(job.steps.size(), 2);
        QCOMPARE(QString::fromLatin1(job.steps[0]->entry), QString("cpu_dump"));
        QCOMPARE(QString::fromLatin1(job.steps[1]->entry), QString("ppu_dump"));
        QVERIFY(!job.progress.isEmpty());
        for (int i = 1; i < job.progress.size(); ++i)
            QVERIFY(job.progress[i].first >= job.progress[i - 1].first);
        QCOMPARE(job.prgCursor, 2 * kPrgBank);
        QCOMPARE(job.chrCursor, 2 * kPrgBank + kChrBank);
    }

    // A flash job's script phase on a flash board whose chip erases for
    // three seconds, on the device's clock: the wait polls until it is
    // done, then the image is programmed; with Cancel during the wait
    // nothing is programmed and the chip keeps what the erase left.
    void flashPhase_data()
    {
        QTest::addColumn<int>("cancelAtWait"); // 0: never
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("the erase ends") << 0 << true;
        QTest::newRow("Cancel during the erase") << 2 << false;
    }
    void flashPhase()
    {
        QFETCH(int, cancelAtWait);
        QFETCH(bool, succeeds);
        const QByteArray image = kd::testsupport::randomInesImage(0, 2, 1, 32);
        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.board = "nrom-flash";
        options.eraseTimeMs = 3000;
        QVERIFY2(!vdev.start(QString(), options).isEmpty(), qPrintable(vdev.errorString()));
        FakeScriptJob job;
        vdev.attach(job.dumper());
        QCOMPARE(job.bus().open(0), kd::device::DeviceLink::Open::Ok);
        // The flash data goes out under the device's key, as a flash job
        // keys the cipher before its script phase.
        uint8_t key[16];
        QVERIFY(job.dumper().fetchKeyBlock(key, sizeof key));
        job.dumper().setPayloadKey(key, 8);
        int waits = 0;
        vdev.clock().onWait([&]() {
            if (++waits == cancelAtWait)
                job.cancelled = true;
        });
        job.request.kind = kd::script::flash_rom;
        job.request.scriptPath = mapperScript(0);
        job.request.prgSize = 2 * kPrgBank;
        job.request.chrSize = kChrBank;
        job.request.eraseLimitMs = kd::script::kEraseLimitMs;
        job.block = image.mid(16);
        job.prgCursor = 0;
        job.chrCursor = 2 * kPrgBank;

        QCOMPARE(kd::script::runJobScript(&job), succeeds);
        const QString log = job.lines.join('\n');
        // Both chips answered their ID before anything was erased: the
        // board's SST39SF040 for PRG, its Am29F040B for CHR.
        QCOMPARE(job.chips.size(), 2);
        QCOMPARE(int(job.chips[0].manufacturer) << 8 | job.chips[0].device, 0xBFB7);
        QCOMPARE(int(job.chips[1].manufacturer) << 8 | job.chips[1].device, 0x01A4);
        QVERIFY2(job.lines.contains(kStillErasing.arg(64)), qPrintable(log));
        QVERIFY2(job.lines.contains("Start flash PRG...") == succeeds, qPrintable(log));
        QVERIFY2(job.lines.contains("Erase PRG finish.") == succeeds, qPrintable(log));
        const QByteArray now = cartridgeBytes(vdev, 0x8000, 2 * kPrgBank, kChrBank);
        if (succeeds)
            QCOMPARE(now, image.mid(16));
        else
            QVERIFY(now != image.mid(16));
    }
};

QTEST_GUILESS_MAIN(TestSequence)
#include "test_sequence.moc"
