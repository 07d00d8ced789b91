// The VirtualDumper fixture that end-to-end tests build on: it mounts,
// points KDRIVER_VOLUMES at the volume, passes faults while mounted, and
// always cleans up.

#include "virtualdumper.h"

#include <QtTest>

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
