// The VirtualDumper fixture that end-to-end tests build on: it mounts,
// points KDRIVER_VOLUMES at the volume, passes faults while mounted, and
// always cleans up. And the in-process fixture that most tests use instead
// answers the program as the mounted volume does.

#include "device/dumper.h"
#include "inprocessdumper.h"
#include "virtualdumper.h"

#include <QtTest>

using kd::testsupport::InProcessDumper;
using kd::testsupport::VirtualDumper;

namespace {

// NROM-256 with a byte pattern that differs per 8 KiB page.
QByteArray nromImage()
{
    QByteArray image("NES\x1a\x02\x01\x01\x00", 8);
    image.append(8, '\0');
    for (int page = 0; page < 4; ++page)
        image.append(0x2000, char(0xC0 + page));
    image.append(0x2000, char(0x3C));
    return image;
}

QByteArray readVolume(const QString& path, qint64 offset, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset))
        return QByteArray();
    return f.read(size);
}

bool writeBatch(const QString& mountPoint, const QByteArray& batch)
{
    QFile f(mountPoint + "/CMD.CMD");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool ok = f.write(batch) == batch.size();
    f.close();
    return ok;
}

// What a program sees of a dumper through its own Dumper: the search, the
// start command, reads of every kind of length and place, command batches
// and a key request, then the same reads again, with counts and bytes.
QByteArray transcript(kd::device::Dumper& dumper)
{
    QByteArray t;
    const auto note = [&t](const char* what, qint64 value) {
        t += QByteArray(what) + ' ' + QByteArray::number(value) + '\n';
    };
    note("found", dumper.findDumperVolume());
    note("init", dumper.initDevice(0));
    const struct {
        uint32_t address, length;
    } reads[] = {{0xE000, 0x2000}, {0x8000, 1},  {0x8001, 16},     {0x7FF0, 0x800},
                 {0x0000, 0x400},  {0x3FF0, 64}, {0xC000, 0x4000}, {0x4000, 0x10000}};
    const auto readAll = [&]() {
        for (const auto& r : reads) {
            QByteArray bytes(int(r.length), char(0xCC));
            note("read", dumper.readDump(r.address, bytes.data(), r.length));
            t += bytes + '\n';
        }
    };
    readAll();
    const int32_t addresses[] = {0x8000, 0x8001, 0x6000};
    const int32_t values[] = {0x11, 0x22, 0x33};
    for (uint32_t pairs = 1; pairs <= 3; ++pairs)
        note("sent", dumper.deviceOps().writeCpu(addresses, values, pairs));
    uint8_t key[16] = {};
    note("key", dumper.fetchKeyBlock(key, sizeof key));
    t += QByteArray(reinterpret_cast<const char*>(key), sizeof key) + '\n';
    readAll();
    return t;
}

} // namespace

class TestVdevFixture : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_image;

private slots:
    void initTestCase()
    {
        const QString why = VirtualDumper::unavailableReason();
        if (!why.isEmpty())
            QFAIL(qPrintable(why));
        m_image = m_tmp.path() + "/nrom.nes";
        QFile f(m_image);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(nromImage());
    }

    void mountsAndPointsDiscoveryAtIt()
    {
        qputenv("KDRIVER_VOLUMES", "/somewhere/else");
        QString mountPoint;
        {
            VirtualDumper vdev;
            mountPoint = vdev.start(m_image);
            QVERIFY2(!mountPoint.isEmpty(), qPrintable(vdev.errorString()));
            QCOMPARE(QString::fromLocal8Bit(qgetenv("KDRIVER_VOLUMES")), mountPoint);
            QCOMPARE(readVolume(mountPoint + "/DUMP.ROM", 0xE000, 0x2000), QByteArray(0x2000, char(0xC3)));
            QCOMPARE(readVolume(mountPoint + "/K-DRIVER.DMP", 0x8000, 4), QByteArray("KDRV"));

            // A packet with a bad CRC: rejected, counted and recorded.
            QByteArray packet(512, '\0');
            packet[0] = 'Z';
            packet[1] = 0x0E;
            packet[2] = 0x01;
            QVERIFY(writeBatch(mountPoint, packet));
            QCOMPARE(vdev.stats().rejected, 1);
            QCOMPARE(vdev.stats().batches, 1);
            QCOMPARE(vdev.recordedBatches().size(), 1);
            QVERIFY(vdev.recordedBatches().first().contains("rejected:crc"));
            QVERIFY(QFile::exists(vdev.recordDir() + "/batch-000001.bin"));
        } // the destructor unmounts
        QVERIFY(!QFile::exists(mountPoint + "/K-DRIVER.DMP"));
        QCOMPARE(qgetenv("KDRIVER_VOLUMES"), QByteArray("/somewhere/else"));
        qunsetenv("KDRIVER_VOLUMES");
    }

    void faultsWhileMounted()
    {
        VirtualDumper vdev;
        const QString mp = vdev.start(m_image);
        QVERIFY2(!mp.isEmpty(), qPrintable(vdev.errorString()));
        QVERIFY(vdev.setUnplugged(true));
        QFile dump(mp + "/DUMP.ROM");
        QVERIFY(!dump.open(QIODevice::ReadOnly));
        QVERIFY(vdev.setUnplugged(false));
        QVERIFY(vdev.setNoCartridge(true));
        QCOMPARE(readVolume(mp + "/DUMP.ROM", 0xE000, 16), QByteArray(16, char(0xFF)));
        QVERIFY(vdev.setNoCartridge(false));
        QCOMPARE(readVolume(mp + "/DUMP.ROM", 0xE000, 16), QByteArray(16, char(0xC3)));
        QVERIFY(vdev.stop());
        QVERIFY(!qEnvironmentVariableIsSet("KDRIVER_VOLUMES"));
        QVERIFY(!vdev.setUnplugged(true)); // nothing left to control
    }

    // SRAM written through the volume reaches the .sav on request and at
    // unmount.
    void sramFile()
    {
        const QString sav = m_tmp.path() + "/game.sav";
        VirtualDumper vdev;
        VirtualDumper::Options options;
        options.sramFile = sav;
        const QString mp = vdev.start(m_image, options);
        QVERIFY2(!mp.isEmpty(), qPrintable(vdev.errorString()));
        QVERIFY(!QFile::exists(sav));
        QVERIFY(vdev.saveSram());
        QVERIFY(QFile::exists(mp + "/DUMP.ROM")); // any operation applies the request
        QCOMPARE(QFileInfo(sav).size(), 0x2000);
        QVERIFY(vdev.stop());
        QCOMPARE(QFileInfo(sav).size(), 0x2000);
    }

    // The same program against the mounted volume and against the device in
    // its own process, from the same seed: the same answers, byte for byte,
    // the faults' draws included, and the same counters after.
    void sameAnswersInProcess_data()
    {
        QTest::addColumn<QStringList>("faults"); // from the start
        QTest::addColumn<QString>("switchedOn"); // once started
        QTest::newRow("no fault") << QStringList() << "";
        QTest::newRow("short reads") << QStringList{"short-read=0.5"} << "";
        QTest::newRow("flaky reads") << QStringList{"flaky=0.5"} << "";
        QTest::newRow("failing sends") << QStringList{"send-fail=0.5"} << "";
        QTest::newRow("empty slot, floating bus") << QStringList{"no-cart", "floating-bus"} << "";
        QTest::newRow("unplugged") << QStringList() << "unplug";
        QTest::newRow("no key") << QStringList() << "no-key";
    }
    void sameAnswersInProcess()
    {
        QFETCH(QStringList, faults);
        QFETCH(QString, switchedOn);
        VirtualDumper::Options options;
        options.faults = faults;
        options.seed = 7;
        VirtualDumper mounted;
        QVERIFY2(!mounted.start(m_image, options).isEmpty(), qPrintable(mounted.errorString()));
        QVERIFY(switchedOn.isEmpty() || mounted.setSwitch(switchedOn, true));
        kd::device::Dumper overFuse;
        mounted.attach(overFuse);
        const QByteArray viaMount = transcript(overFuse);
        const VirtualDumper::Stats mountedStats = mounted.stats();
        QVERIFY(mounted.stop());

        InProcessDumper local;
        QVERIFY2(!local.start(m_image, options).isEmpty(), qPrintable(local.errorString()));
        QVERIFY(switchedOn.isEmpty() || local.setSwitch(switchedOn, true));
        kd::device::Dumper inProcess;
        local.attach(inProcess);
        const QByteArray viaProcess = transcript(inProcess);
        const QList<QByteArray> a = viaMount.split('\n'), b = viaProcess.split('\n');
        for (int i = 0; i < qMin(a.size(), b.size()); ++i)
            QVERIFY2(a[i] == b[i], qPrintable(QStringLiteral("line %1 differs: %2 against %3")
                                                  .arg(i)
                                                  .arg(QString::fromLatin1(a[i].left(40).toHex()),
                                                       QString::fromLatin1(b[i].left(40).toHex()))));
        QCOMPARE(a.size(), b.size());
        const InProcessDumper::Stats localStats = local.stats();
        QCOMPARE(localStats.batches, mountedStats.batches);
        QCOMPARE(localStats.packets, mountedStats.packets);
        QCOMPARE(localStats.rejected, mountedStats.rejected);
        QCOMPARE(localStats.initBatches, mountedStats.initBatches);
    }

    // The flash chips' counters, as the benchmark reads them from the
    // mounted volume's stats file: the same as the device in the test's
    // process counts, for both command sets. On NROM-256 the CPU's A14-A0
    // are the chip's, so 0xD555 and 0xAAAA reach 0x5555 and 0x2AAA (and
    // 0x555 and 0x2AA on a part that decodes A10-A0).
    void flashCountersBothWays_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QList<int>>("writes"); // address, value, ...
        QTest::addColumn<qint64>("erases");
        QTest::addColumn<qint64>("programmed");
        const QList<int> programTwo = {0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0xA0, 0x8000, 0x12,
                                       0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0xA0, 0x8001, 0x34};
        const QList<int> brokenOff = {0xD555, 0xAA, 0xAAAA, 0x55, 0x9000, 0xA0, 0x8000, 0x12};
        const QList<int> programThenChipErase = {0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0xA0, 0x8000, 0x12, 0xD555, 0xAA,
                                                 0xAAAA, 0x55, 0xD555, 0x80, 0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0x10};
        const QList<int> sectorErase = {0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0x80,
                                        0xD555, 0xAA, 0xAAAA, 0x55, 0x8000, 0x30};
        for (const char* chip : {"SST39SF010A", "Am29F040B"}) {
            QTest::addRow("%s, two bytes programmed", chip) << chip << programTwo << qint64(0) << qint64(2);
            QTest::addRow("%s, a sequence broken off", chip) << chip << brokenOff << qint64(0) << qint64(0);
            QTest::addRow("%s, a byte, then a chip erase", chip)
                << chip << programThenChipErase << qint64(1) << qint64(1);
            QTest::addRow("%s, a sector erase", chip) << chip << sectorErase << qint64(1) << qint64(0);
        }
    }
    void flashCountersBothWays()
    {
        QFETCH(QString, chip);
        QFETCH(QList<int>, writes);
        QFETCH(qint64, erases);
        QFETCH(qint64, programmed);
        VirtualDumper::Options options;
        options.flash = true;
        options.flashChip = chip;
        const auto send = [&writes](kd::device::Dumper& dumper) {
            if (!dumper.findDumperVolume() || dumper.initDevice(0) == 0)
                return false;
            for (int i = 0; i < writes.size(); i += 2) {
                const int32_t address = writes[i], value = writes[i + 1];
                if (dumper.deviceOps().writeCpuFlash(&address, &value, 1) == 0)
                    return false;
            }
            return true;
        };
        VirtualDumper mounted;
        QVERIFY2(!mounted.start(m_image, options).isEmpty(), qPrintable(mounted.errorString()));
        kd::device::Dumper overFuse;
        mounted.attach(overFuse);
        QVERIFY(send(overFuse));
        QCOMPARE(mounted.stats().flashErases, erases);
        QCOMPARE(mounted.stats().flashBytesProgrammed, programmed);
        QVERIFY(mounted.stop());

        InProcessDumper local;
        QVERIFY2(!local.start(m_image, options).isEmpty(), qPrintable(local.errorString()));
        kd::device::Dumper inProcess;
        local.attach(inProcess);
        QVERIFY(send(inProcess));
        QCOMPARE(local.stats().flashErases, erases);
        QCOMPARE(local.stats().flashBytesProgrammed, programmed);
    }

    void failedStartLeavesNothingBehind()
    {
        VirtualDumper vdev;
        QVERIFY(vdev.start(m_tmp.path() + "/missing.nes").isEmpty());
        QVERIFY(vdev.errorString().contains("missing.nes"));
        QVERIFY(!vdev.isRunning());
        QVERIFY(!qEnvironmentVariableIsSet("KDRIVER_VOLUMES"));
        VirtualDumper::Options options;
        options.board = "no-such-board";
        QVERIFY(vdev.start(m_image, options).isEmpty());
        QVERIFY(vdev.errorString().contains("no-such-board"));
    }
};

QTEST_GUILESS_MAIN(TestVdevFixture)
#include "test_vdev_fixture.moc"
