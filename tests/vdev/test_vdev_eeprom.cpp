// The serial EEPROM model on its own, driven line by line as a master on the
// two-wire bus would: acknowledges, the write cycle, page roll-over,
// sequential reads and what happens to a write that is not ended by STOP.
// The clock is driven by hand, so no case depends on speed.

#include "serial_eeprom.h"

#include <QtTest>

using kd::vdev::FlashChip;
using kd::vdev::SerialEeprom;
using namespace std::chrono_literals;

namespace {

class Master {
public:
    explicit Master(SerialEeprom& chip)
        : m_chip(chip)
    {}
    void start()
    {
        lines(false, true);
        lines(true, true);
        lines(true, false);
        lines(false, false);
    }
    void stop()
    {
        lines(false, false);
        lines(true, false);
        lines(true, true);
    }
    // True when the chip acknowledged.
    bool send(uint8_t v)
    {
        for (int i = 7; i >= 0; --i) {
            const bool b = (v >> i) & 1;
            lines(false, b);
            lines(true, b);
            lines(false, b);
        }
        return !bit();
    }
    uint8_t receive(bool ack)
    {
        int v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 1) | (bit() ? 1 : 0);
        lines(false, !ack);
        lines(true, !ack);
        lines(false, !ack);
        return static_cast<uint8_t>(v);
    }

private:
    bool bit()
    {
        lines(false, true);
        lines(true, true);
        const bool b = m_chip.sda();
        lines(false, true);
        return b;
    }
    void lines(bool scl, bool sda) { m_chip.drive(scl, sda); }
    SerialEeprom& m_chip;
};

struct Rig {
    explicit Rig(SerialEeprom::Kind kind)
        : cells(kind == SerialEeprom::Kind::X24C01 ? 128 : 256, 0)
        , chip(kind, cells, [this] { return now; })
        , bus(chip)
    {
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i] = static_cast<uint8_t>(i * 7 + 3);
        chip.reset();
    }
    void wait() { now += SerialEeprom::kWriteCycle; }
    FlashChip::TimePoint now{};
    std::vector<uint8_t> cells;
    SerialEeprom chip;
    Master bus;
};

} // namespace

class TestVdevEeprom : public QObject {
    Q_OBJECT

private slots:
    // 24C02: device select, word address, data, STOP; busy until the write
    // cycle ends; then a random read returns the byte.
    void byteWriteAndRandomRead()
    {
        Rig r(SerialEeprom::Kind::C24C02);
        r.bus.start();
        QVERIFY(r.bus.send(0xA0));
        QVERIFY(r.bus.send(0x10));
        QVERIFY(r.bus.send(0x5A));
        r.bus.stop();
        QCOMPARE(r.cells[0x10], uint8_t(0x5A));
        r.bus.start();
        QVERIFY(!r.bus.send(0xA0)); // write cycle: no acknowledge
        r.wait();
        r.bus.start();
        QVERIFY(r.bus.send(0xA0));
        QVERIFY(r.bus.send(0x10));
        r.bus.start();
        QVERIFY(r.bus.send(0xA1));
        QCOMPARE(r.bus.receive(false), uint8_t(0x5A));
        r.bus.stop();
    }

    void otherDeviceSelectIsIgnored()
    {
        Rig r(SerialEeprom::Kind::C24C02);
        for (uint8_t select : {uint8_t(0xA2), uint8_t(0xB0), uint8_t(0x50)}) {
            r.bus.start();
            QVERIFY2(!r.bus.send(select), qPrintable(QString::number(select, 16)));
            r.bus.stop();
        }
    }

    // Data followed by a repeated START instead of STOP is never written.
    void writeWithoutStopIsDropped()
    {
        Rig r(SerialEeprom::Kind::C24C02);
        const uint8_t before = r.cells[0x20];
        r.bus.start();
        QVERIFY(r.bus.send(0xA0));
        QVERIFY(r.bus.send(0x20));
        QVERIFY(r.bus.send(uint8_t(~before)));
        r.bus.start();
        QVERIFY(r.bus.send(0xA0)); // not busy: nothing was written
        r.bus.stop();
        QCOMPARE(r.cells[0x20], before);
    }

    // X24C01: the first byte is the word address and R/W; a page write
    // rolls over inside its 4-byte page.
    void x24c01PageRollsOver()
    {
        Rig r(SerialEeprom::Kind::X24C01);
        r.bus.start();
        QVERIFY(r.bus.send(uint8_t(0x42 << 1)));
        for (uint8_t v : {0xA1, 0xA2, 0xA3, 0xA4, 0xA5})
            QVERIFY(r.bus.send(v));
        r.bus.stop();
        QCOMPARE(r.cells[0x42], uint8_t(0xA5));
        QCOMPARE(r.cells[0x43], uint8_t(0xA2));
        QCOMPARE(r.cells[0x40], uint8_t(0xA3));
        QCOMPARE(r.cells[0x41], uint8_t(0xA4));
        QCOMPARE(r.cells[0x44], uint8_t(0x44 * 7 + 3));
    }

    // A sequential read wraps from the last address to the first, and ends
    // when the master does not acknowledge.
    void sequentialReadWraps_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("size");
        QTest::newRow("24C02") << int(SerialEeprom::Kind::C24C02) << 256;
        QTest::newRow("X24C01") << int(SerialEeprom::Kind::X24C01) << 128;
    }
    void sequentialReadWraps()
    {
        QFETCH(int, kind);
        QFETCH(int, size);
        Rig r(static_cast<SerialEeprom::Kind>(kind));
        const uint8_t last = static_cast<uint8_t>(size - 1);
        r.bus.start();
        if (kind == int(SerialEeprom::Kind::C24C02)) {
            QVERIFY(r.bus.send(0xA0));
            QVERIFY(r.bus.send(last));
            r.bus.start();
            QVERIFY(r.bus.send(0xA1));
        } else {
            QVERIFY(r.bus.send(uint8_t((last << 1) | 1)));
        }
        QCOMPARE(r.bus.receive(true), r.cells[last]);
        QCOMPARE(r.bus.receive(true), r.cells[0]);
        QCOMPARE(r.bus.receive(false), r.cells[1]);
        // After the missing acknowledge the chip lets go of SDA.
        QVERIFY(r.chip.sda());
        r.bus.stop();
    }
};

QTEST_APPLESS_MAIN(TestVdevEeprom)
#include "test_vdev_eeprom.moc"
