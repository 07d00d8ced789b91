// The virtual dumper in the test's own process, as the jobs' tests use it:
// the program's Dumper attached to it finds it, reads its files and sends
// it batches; the faults, counters, recording, .sav and cartridge swaps act
// as they do on the mounted volume; the device keeps its own time.

#include "device/dumper.h"
#include "device/volume.h"
#include "inprocess.h"
#include "inprocessdumper.h"
#include "testfiles.h"

#include <QtTest>

#include <algorithm>

using kd::device::Dumper;
using kd::testsupport::InProcessDumper;

namespace {

constexpr uint32_t kWindow = 0xE000;
constexpr uint32_t kWindowSize = 0x2000;

// NROM-256 with a byte pattern that differs per 8 KiB page, and the battery
// bit when asked.
QByteArray nromImage(char first = char(0xC0), bool battery = false)
{
    QByteArray image("NES\x1a\x02\x01", 6);
    image.append(char(battery ? 0x03 : 0x01)).append('\0');
    image.append(8, '\0');
    for (int page = 0; page < 4; ++page)
        image.append(0x2000, char(first + page));
    image.append(0x2000, char(0x3C));
    return image;
}

QByteArray window(Dumper& dumper)
{
    QByteArray bytes(int(kWindowSize), '\0');
    const uint32_t got = dumper.readDump(kWindow, bytes.data(), kWindowSize);
    return bytes.left(int(got));
}

// One packet that every device rejects: its CRC is wrong.
QByteArray badPacket()
{
    QByteArray packet(512, '\0');
    packet[0] = 'Z';
    packet[1] = 0x0E;
    packet[2] = 0x01;
    return packet;
}

} // namespace

class TestVdevInProcess : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_image;

    QString file(const QString& name) const { return m_tmp.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_image = file("nrom.nes");
        QVERIFY(writeFile(m_image, nromImage()));
    }

    // Found by the search, read like the device, batches executed,
    // counted and recorded.
    void answersAsTheDevice()
    {
        InProcessDumper vdev;
        const QString root = vdev.start(m_image);
        QVERIFY2(!root.isEmpty(), qPrintable(vdev.errorString()));
        QVERIFY(QFileInfo(root).isDir());
        Dumper dumper;
        vdev.attach(dumper);
        QVERIFY(dumper.findDumperVolume());
        QCOMPARE(QString::fromStdString(dumper.dumperVolume()), root);
        QCOMPARE(window(dumper), QByteArray(int(kWindowSize), char(0xC3)));
        uint8_t probe[kd::device::kProbeLength];
        QVERIFY(dumper.readProbe(dumper.dumperVolume(), probe));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(probe), 4), QByteArray("KDRV"));
        // The platform's files do not see it: it is no folder of theirs.
        Dumper elsewhere;
        QVERIFY(!elsewhere.answersAt(root.toStdString()));

        const QByteArray packet = badPacket();
        QCOMPARE(dumper.writeCommandFile(packet.constData(), uint32_t(packet.size())), 512u);
        QCOMPARE(vdev.stats().batches, 1);
        QCOMPARE(vdev.stats().rejected, 1);
        QCOMPARE(vdev.stats().lastRejected, 1);
        QCOMPARE(vdev.recordedBatches().size(), 1);
        QVERIFY(vdev.recordedBatches().first().startsWith("batch=000001 bytes=512 packets=1 rejected=1"));
        QVERIFY(vdev.recordedBatches().first().contains("rejected:crc"));
        QVERIFY(dumper.initDevice(0) != 0);
        QCOMPARE(vdev.stats().initBatches, 1);
    }

    // Each fault as the mounted volume shows it to the program.
    void faults_data()
    {
        QTest::addColumn<QString>("fault"); // a control word and its setting
        QTest::addColumn<bool>("found");    // the search finds the dumper
        QTest::addColumn<int>("read");      // bytes a window read delivers
        QTest::addColumn<char>("byte");     // what the window reads, when it does
        QTest::addColumn<bool>("sent");     // a batch goes through
        QTest::addColumn<bool>("keyRead");  // the key block reads
        QTest::newRow("none") << "" << true << int(kWindowSize) << char(0xC3) << true << true;
        QTest::newRow("unplugged") << "unplug" << false << 0 << char(0) << false << false;
        QTest::newRow("no cartridge") << "no-cart" << true << int(kWindowSize) << char(0xFF) << true << true;
        // Half of every read, in whole 512-byte sectors: the window's first
        // half, then half of each rest (4, 2, 1 KiB, 512 bytes), until a
        // read of one sector delivers none and so ends the read.
        QTest::newRow("short reads") << "short-read=1" << true << 0x1E00 << char(0xC3) << true << true;
        QTest::newRow("sends fail") << "send-fail=1" << true << int(kWindowSize) << char(0xC3) << false << false;
        QTest::newRow("no key") << "no-key" << true << int(kWindowSize) << char(0xC3) << true << false;
    }
    void faults()
    {
        QFETCH(QString, fault);
        QFETCH(bool, found);
        QFETCH(int, read);
        QFETCH(char, byte);
        QFETCH(bool, sent);
        QFETCH(bool, keyRead);
        InProcessDumper vdev;
        QVERIFY(!vdev.start(m_image).isEmpty());
        Dumper dumper;
        vdev.attach(dumper);
        QVERIFY(dumper.findDumperVolume());
        const QString name = fault.section('=', 0, 0);
        const double rate = fault.section('=', 1).toDouble();
        if (!fault.isEmpty())
            QVERIFY(fault.contains('=') ? vdev.setRate(name, rate) : vdev.setSwitch(name, true));
        QCOMPARE(dumper.findDumperVolume(), found);
        const QByteArray got = window(dumper);
        QCOMPARE(got.size(), read);
        QCOMPARE(got, QByteArray(read, byte));
        const QByteArray packet = badPacket();
        QCOMPARE(dumper.writeCommandFile(packet.constData(), 512) == 512, sent);
        QCOMPARE(vdev.stats().batches, qint64(sent ? 1 : 0));
        uint8_t key[16];
        QCOMPARE(dumper.fetchKeyBlock(key, sizeof key), keyRead);
        // Switched off, the device is itself again.
        if (!fault.isEmpty())
            QVERIFY(fault.contains('=') ? vdev.setRate(name, 0.0) : vdev.setSwitch(name, false));
        QCOMPARE(window(dumper), QByteArray(int(kWindowSize), char(0xC3)));
    }

    // The SRAM reaches the .sav on request and when the device stops.
    void sramFile()
    {
        const QString sav = file("game.sav");
        QFile::remove(sav);
        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.sramFile = sav;
        QVERIFY(!vdev.start(m_image, options).isEmpty());
        QVERIFY(!QFile::exists(sav));
        QVERIFY(vdev.saveSram());
        QCOMPARE(QFileInfo(sav).size(), 0x2000);
        QVERIFY(QFile::remove(sav));
        QVERIFY(vdev.stop());
        QCOMPARE(QFileInfo(sav).size(), 0x2000);
    }

    // Cartridges swapped in front of the dumper: a new one from its image,
    // an empty slot, the first one again.
    void cartridgeSwaps()
    {
        const QString other = file("other.nes");
        QVERIFY(writeFile(other, nromImage(char(0x80))));
        InProcessDumper vdev;
        QVERIFY(!vdev.start(m_image).isEmpty());
        Dumper dumper;
        vdev.attach(dumper);
        QVERIFY(dumper.findDumperVolume());
        QVERIFY(vdev.insertCartridge(other));
        QCOMPARE(window(dumper), QByteArray(int(kWindowSize), char(0x83)));
        QVERIFY(vdev.takeOutCartridge());
        QCOMPARE(window(dumper), QByteArray(int(kWindowSize), char(0xFF)));
        QVERIFY(vdev.insertCartridge(m_image));
        QCOMPARE(window(dumper), QByteArray(int(kWindowSize), char(0xC3)));
    }

    void failedStart_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QStringList>("extraArgs");
        QTest::addColumn<QString>("error"); // the error names it
        QTest::newRow("missing image") << "missing.nes"
                                       << "" << QStringList() << "missing.nes";
        QTest::newRow("unknown board") << "nrom.nes"
                                       << "no-such-board" << QStringList() << "no-such-board";
        QTest::newRow("unknown flash chip") << "nrom.nes"
                                            << "nrom-flash" << QStringList() << "no-such-chip";
        QTest::newRow("a mount's own argument") << "nrom.nes"
                                                << "" << QStringList{"--verbose"} << "--verbose";
    }
    void failedStart()
    {
        QFETCH(QString, image);
        QFETCH(QString, board);
        QFETCH(QStringList, extraArgs);
        QFETCH(QString, error);
        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.board = board;
        options.extraArgs = extraArgs;
        if (QTest::currentDataTag() == QByteArray("unknown flash chip"))
            options.flashChip = "no-such-chip";
        QVERIFY(vdev.start(file(image), options).isEmpty());
        QVERIFY2(vdev.errorString().contains(error), qPrintable(vdev.errorString()));
        QVERIFY(!vdev.isRunning());
        QVERIFY(!vdev.setUnplugged(true));
    }

    // Stopped, the volume is gone for every dumper attached; its counters
    // stay to be read.
    void stoppedIsGone()
    {
        InProcessDumper vdev;
        QVERIFY(!vdev.start(m_image).isEmpty());
        Dumper dumper;
        vdev.attach(dumper);
        QVERIFY(dumper.findDumperVolume());
        QVERIFY(dumper.initDevice(0) != 0);
        QVERIFY(vdev.stop());
        QVERIFY(!vdev.isRunning());
        QVERIFY(!dumper.findDumperVolume());
        QCOMPARE(window(dumper), QByteArray());
        QCOMPARE(vdev.stats().batches, 1);
    }

    // Two dumpers on one set of files: both listed in the search's order,
    // each reached at its own root.
    void severalDumpers()
    {
        const QString other = file("other.nes");
        QVERIFY(writeFile(other, nromImage(char(0x80))));
        InProcessDumper one;
        InProcessDumper two;
        const QString first = one.start(m_image);
        const QString second = two.start(other);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        kd::vdev::InProcessFiles both;
        one.plugInto(both);
        two.plugInto(both);
        Dumper dumper;
        dumper.useFiles(both);
        std::vector<std::string> expected{first.toStdString(), second.toStdString()};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(dumper.listDumperVolumes(), expected);
        dumper.chooseDumperVolume(second.toStdString());
        QVERIFY(dumper.findDumperVolume());
        QCOMPARE(window(dumper), QByteArray(int(kWindowSize), char(0x83)));
        both.unplug(second.toStdString());
        QCOMPARE(dumper.listDumperVolumes(), std::vector<std::string>{first.toStdString()});
    }

    // The parts in a flash board's sockets: the board's own, or the ones
    // named; the PRG part goes into the CHR socket unless another is named.
    void flashChips_data()
    {
        QTest::addColumn<QString>("flashChip");
        QTest::addColumn<QString>("chrFlashChip");
        QTest::addColumn<QString>("prg");
        QTest::addColumn<QString>("chr");
        QTest::newRow("the board's own") << ""
                                         << ""
                                         << "SST39SF040"
                                         << "Am29F040B";
        QTest::newRow("one part for both") << "Am29F010"
                                           << ""
                                           << "Am29F010"
                                           << "Am29F010";
        QTest::newRow("one for each") << "sst39sf020a"
                                      << "Am29F040B"
                                      << "SST39SF020A"
                                      << "Am29F040B";
    }
    void flashChips()
    {
        QFETCH(QString, flashChip);
        QFETCH(QString, chrFlashChip);
        QFETCH(QString, prg);
        QFETCH(QString, chr);
        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.board = "nrom-flash";
        options.flashChip = flashChip;
        options.chrFlashChip = chrFlashChip;
        QVERIFY(!vdev.start(QString(), options).isEmpty());
        QCOMPARE(vdev.flashChip(false).part, prg);
        QCOMPARE(vdev.flashChip(true).part, chr);
        QCOMPARE(vdev.flashChip(false).cells, QByteArray(vdev.flashChip(false).cells.size(), char(0xFF)));
    }

    // The device's time: each file call takes kCallTime, waits add theirs,
    // and a flash chip's erase ends once its time has passed on that clock.
    void deviceTime()
    {
        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.board = "nrom-flash";
        options.eraseTimeMs = 500;
        QVERIFY(!vdev.start(QString(), options).isEmpty());
        Dumper dumper;
        vdev.attach(dumper);
        QCOMPARE(&dumper.clock(), static_cast<kd::device::Clock*>(&vdev.clock()));
        QVERIFY(dumper.findDumperVolume());
        QVERIFY(dumper.initDevice(0) != 0);
        // A chip erase: the JEDEC sequence with the flash strobe.
        const int32_t addresses[] = {0xD555, 0xAAAA, 0xD555, 0xD555, 0xAAAA, 0xD555};
        const int32_t values[] = {0xAA, 0x55, 0x80, 0xAA, 0x55, 0x10};
        QVERIFY(dumper.deviceOps().writeCpuFlash(addresses, values, 6) != 0);
        const auto t0 = vdev.clock().now();
        uint8_t byte = 0;
        QCOMPARE(dumper.readDump(kWindow, &byte, 1), 1u);
        QCOMPARE(vdev.clock().now() - t0,
                 std::chrono::duration_cast<std::chrono::nanoseconds>(InProcessDumper::kCallTime));
        QVERIFY(byte != 0xFF); // still erasing
        int waits = 0;
        vdev.clock().onWait([&waits]() { ++waits; });
        dumper.clock().spinFor(std::chrono::milliseconds(400));
        QCOMPARE(dumper.readDump(kWindow, &byte, 1), 1u);
        QVERIFY(byte != 0xFF);
        dumper.clock().sleepFor(std::chrono::milliseconds(100));
        QCOMPARE(dumper.readDump(kWindow, &byte, 1), 1u);
        QCOMPARE(byte, uint8_t(0xFF));
        QCOMPARE(waits, 2);
        QCOMPARE(vdev.clock().waited(), std::chrono::milliseconds(500));
    }

    // The link's latency moves the device's time on by the model's cost on
    // top of each call's own; a model that cannot be read starts nothing.
    void latency()
    {
        using namespace std::chrono;
        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.latency = "2,4"; // 2 ms per command file, 4 ms per KiB
        QVERIFY2(!vdev.start(m_image, options).isEmpty(), qPrintable(vdev.errorString()));
        Dumper dumper;
        vdev.attach(dumper);
        QVERIFY(dumper.findDumperVolume());
        auto before = vdev.clock().now();
        QVERIFY(dumper.initDevice(0) != 0);
        QCOMPARE(vdev.clock().now() - before, nanoseconds(InProcessDumper::kCallTime + milliseconds(2)));
        before = vdev.clock().now();
        QCOMPARE(window(dumper), QByteArray(int(kWindowSize), char(0xC3)));
        QCOMPARE((vdev.clock().now() - before).count(),
                 nanoseconds(InProcessDumper::kCallTime + milliseconds(8 * 4)).count());
        QCOMPARE(vdev.clock().waited(), milliseconds(0)); // the program waited on nothing of its own

        options.latency = "fast";
        QVERIFY(vdev.start(m_image, options).isEmpty());
        QVERIFY(vdev.errorString().contains("--latency"));
    }
};

QTEST_GUILESS_MAIN(TestVdevInProcess)
#include "test_vdev_inprocess.moc"
