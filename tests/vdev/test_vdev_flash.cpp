// The flash chip model: command sequences, program and erase, status reads
// and erase timing (on a hand-driven clock, so no test depends on speed).

#include "flash_chip.h"

#include <QtTest>

#include <thread>

using kd::vdev::FlashChip;
using namespace std::chrono_literals;

namespace {

struct FakeClock {
    FlashChip::TimePoint now{};
    FlashChip::Clock fn()
    {
        return [this] { return now; };
    }
};

void unlock(FlashChip& chip, uint32_t a1 = 0x5555, uint32_t a2 = 0x2AAA)
{
    chip.write(a1, 0xAA);
    chip.write(a2, 0x55);
}

void program(FlashChip& chip, uint32_t offset, uint8_t value)
{
    unlock(chip);
    chip.write(0x5555, 0xA0);
    chip.write(offset, value);
}

void startErase(FlashChip& chip, uint32_t offset, uint8_t command)
{
    unlock(chip);
    chip.write(0x5555, 0x80);
    unlock(chip);
    chip.write(offset, command);
}

std::vector<uint8_t> pattern(uint8_t value) { return std::vector<uint8_t>(FlashChip::kSize, value); }

} // namespace

class TestVdevFlash : public QObject {
    Q_OBJECT

private slots:
    void programOnlyClearsBits_data()
    {
        QTest::addColumn<uint8_t>("before");
        QTest::addColumn<uint8_t>("written");
        QTest::addColumn<uint8_t>("after");
        QTest::newRow("erased byte takes the value") << uint8_t(0xFF) << uint8_t(0xC3) << uint8_t(0xC3);
        QTest::newRow("cannot set bits") << uint8_t(0xCC) << uint8_t(0x33) << uint8_t(0x00);
        QTest::newRow("mixed") << uint8_t(0xCC) << uint8_t(0xF0) << uint8_t(0xC0);
    }
    void programOnlyClearsBits()
    {
        QFETCH(uint8_t, before);
        QFETCH(uint8_t, written);
        QFETCH(uint8_t, after);
        FlashChip chip;
        chip.fill(pattern(before));
        program(chip, 0x1234, written);
        QCOMPARE(chip.read(0x1234), after);
        QCOMPARE(chip.read(0x1235), before);
    }

    // Anything but the exact sequence leaves the chip reading its array.
    void wrongSequenceDoesNotProgram_data()
    {
        QTest::addColumn<uint32_t>("first");
        QTest::addColumn<uint32_t>("second");
        QTest::addColumn<uint32_t>("command");
        QTest::newRow("unlock addresses swapped") << 0x2AAAu << 0x5555u << 0x5555u;
        QTest::newRow("first unlock off by one") << 0x5554u << 0x2AAAu << 0x5555u;
        QTest::newRow("command at the wrong address") << 0x5555u << 0x2AAAu << 0x2AAAu;
    }
    void wrongSequenceDoesNotProgram()
    {
        QFETCH(uint32_t, first);
        QFETCH(uint32_t, second);
        QFETCH(uint32_t, command);
        FlashChip chip;
        chip.fill(pattern(0xCC));
        chip.write(first, 0xAA);
        chip.write(second, 0x55);
        chip.write(command, 0xA0);
        chip.write(0x100, 0x00);
        QCOMPARE(chip.read(0x100), uint8_t(0xCC));
        // A correct sequence afterwards still works: the chip went back to idle.
        program(chip, 0x100, 0x0C);
        QCOMPARE(chip.read(0x100), uint8_t(0x0C));
    }

    // The chip compares only the address lines the board lets it decode.
    void commandMaskDecidesUnlockAddresses()
    {
        FlashChip chr(0x1FFF);
        chr.fill(pattern(0xCC));
        unlock(chr, 0x1555, 0x0AAA);
        chr.write(0x1555, 0xA0);
        chr.write(0x10, 0x08);
        QCOMPARE(chr.read(0x10), uint8_t(0x08));

        FlashChip prg(0x7FFF);
        prg.fill(pattern(0xCC));
        unlock(prg, 0x1555, 0x0AAA);
        prg.write(0x1555, 0xA0);
        prg.write(0x10, 0x08);
        QCOMPARE(prg.read(0x10), uint8_t(0xCC));
        // Upper chip lines beyond A14 do not take part in decoding.
        unlock(prg, 0x7D555, 0x42AAA);
        prg.write(0x45555, 0xA0);
        prg.write(0x10, 0x08);
        QCOMPARE(prg.read(0x10), uint8_t(0x08));
    }

    void softwareIdAndExit()
    {
        FlashChip chip;
        chip.fill(pattern(0xCC));
        unlock(chip);
        chip.write(0x5555, 0x90);
        QCOMPARE(chip.read(0), FlashChip::kManufacturerId);
        QCOMPARE(chip.read(1), FlashChip::kDeviceId);
        QCOMPARE(chip.read(0x8000), FlashChip::kManufacturerId);
        // No programming while in ID mode.
        program(chip, 0x40, 0x00);
        chip.write(0, 0xF0);
        QCOMPARE(chip.read(0), uint8_t(0xCC));
        QCOMPARE(chip.read(0x40), uint8_t(0xCC));

        // The three-cycle exit works too.
        unlock(chip);
        chip.write(0x5555, 0x90);
        unlock(chip);
        chip.write(0x5555, 0xF0);
        QCOMPARE(chip.read(1), uint8_t(0xCC));
    }

    void eraseRangesAndStatusReads_data()
    {
        QTest::addColumn<uint32_t>("address");
        QTest::addColumn<uint8_t>("command");
        QTest::addColumn<uint32_t>("first");  // first erased byte
        QTest::addColumn<uint32_t>("length"); // erased bytes
        QTest::newRow("chip") << 0x5555u << uint8_t(0x10) << 0u << FlashChip::kSize;
        QTest::newRow("sector") << 0x12345u << uint8_t(0x30) << 0x12000u << FlashChip::kSectorSize;
        QTest::newRow("last sector") << 0x7FFFFu << uint8_t(0x30) << 0x7F000u << FlashChip::kSectorSize;
    }
    void eraseRangesAndStatusReads()
    {
        QFETCH(uint32_t, address);
        QFETCH(uint8_t, command);
        QFETCH(uint32_t, first);
        QFETCH(uint32_t, length);
        FakeClock clock;
        FlashChip chip(0x7FFF, 100ms, clock.fn());
        chip.fill(pattern(0xCC));
        startErase(chip, address, command);
        QVERIFY(chip.busy());

        // DQ7 reads 0 and DQ6 toggles from one read to the next, whatever
        // the address: an erasing chip never reads as erased.
        uint8_t previous = chip.read(first);
        for (int i = 0; i < 6; ++i) {
            const uint8_t now = chip.read(i % 2 ? first : 0x3333);
            QCOMPARE(now & 0x80, 0);
            QCOMPARE((now ^ previous) & FlashChip::kToggleBit, int(FlashChip::kToggleBit));
            QVERIFY(now != 0xFF);
            previous = now;
        }
        // Commands are ignored while busy.
        program(chip, first, 0x00);

        clock.now += 99ms;
        QVERIFY(chip.busy());
        clock.now += 1ms;
        QVERIFY(!chip.busy());
        QCOMPARE(chip.read(first), uint8_t(0xFF));
        QCOMPARE(chip.read(first + length - 1), uint8_t(0xFF));
        if (first > 0)
            QCOMPARE(chip.read(first - 1), uint8_t(0xCC));
        if (first + length < FlashChip::kSize)
            QCOMPARE(chip.read(first + length), uint8_t(0xCC));
    }

    void eraseHangHoldsUntilCleared()
    {
        FakeClock clock;
        FlashChip chip(0x7FFF, 10ms, clock.fn());
        chip.fill(pattern(0xCC));
        chip.setEraseHang(true);
        startErase(chip, 0x5555, 0x10);
        clock.now += 1h;
        QVERIFY(chip.busy());
        QVERIFY(chip.read(0) != 0xFF);
        chip.setEraseHang(false);
        QVERIFY(!chip.busy());
        QCOMPARE(chip.read(0), uint8_t(0xFF));
    }

    // The real clock: an erase of a few milliseconds ends at all.
    void eraseEndsOnTheSteadyClock()
    {
        FlashChip chip(0x7FFF, 5ms);
        chip.fill(pattern(0xCC));
        startErase(chip, 0x5555, 0x10);
        for (int i = 0; i < 500 && chip.busy(); ++i)
            std::this_thread::sleep_for(10ms);
        QVERIFY(!chip.busy());
        QCOMPARE(chip.read(0x4321), uint8_t(0xFF));
    }

    void fillRepeatsTheImage()
    {
        FlashChip chip;
        std::vector<uint8_t> image(0x4000, 0xCC);
        image.back() = 0x5A;
        chip.fill(image);
        QCOMPARE(chip.peek(0x3FFF), uint8_t(0x5A));
        QCOMPARE(chip.peek(FlashChip::kSize - 1), uint8_t(0x5A));
        chip.fill({});
        QCOMPARE(chip.peek(0x3FFF), uint8_t(0xFF));
    }
};

QTEST_APPLESS_MAIN(TestVdevFlash)
#include "test_vdev_flash.moc"
