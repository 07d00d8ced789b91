// The flash chip models: command sequences on each part's decoded address
// lines, program and erase, status reads, the software ID of every part and
// erase timing (on a hand-driven clock, so no test depends on speed).

#include "device/flashchips.h"
#include "flash_chip.h"

#include <QtTest>

#include <thread>

using kd::vdev::findFlashChipModel;
using kd::vdev::FlashChip;
using kd::vdev::FlashChipModel;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(const FlashChipModel*)

namespace {

struct FakeClock {
    FlashChip::TimePoint now{};
    FlashChip::Clock fn()
    {
        return [this] { return now; };
    }
};

const FlashChipModel& part(const char* name) { return *findFlashChipModel(name); }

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

std::vector<uint8_t> pattern(const FlashChip& chip, uint8_t value) { return std::vector<uint8_t>(chip.size(), value); }

void everyPart()
{
    QTest::addColumn<const FlashChipModel*>("model");
    for (const FlashChipModel& m : kd::vdev::flashChipModels())
        QTest::newRow(m.name) << &m;
}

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
        chip.fill(pattern(chip, before));
        program(chip, 0x1234, written);
        QCOMPARE(chip.read(0x1234), after);
        QCOMPARE(chip.read(0x1235), before);
        QCOMPARE(chip.bytesProgrammed(), uint64_t(1));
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
        chip.fill(pattern(chip, 0xCC));
        chip.write(first, 0xAA);
        chip.write(second, 0x55);
        chip.write(command, 0xA0);
        chip.write(0x100, 0x00);
        QCOMPARE(chip.read(0x100), uint8_t(0xCC));
        // A correct sequence afterwards still works: the chip went back to idle.
        program(chip, 0x100, 0x0C);
        QCOMPARE(chip.read(0x100), uint8_t(0x0C));
    }

    // Each part compares the address lines its data sheet names: an SST
    // part and the Am29F010 A14-A0, the Am29F040B A10-A0. Lines above never
    // take part.
    void commandAddressesPerPart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint32_t>("unlock1");
        QTest::addColumn<uint32_t>("unlock2");
        QTest::addColumn<bool>("programs");
        QTest::newRow("SST39SF040, 5555/2AAA") << "SST39SF040" << 0x5555u << 0x2AAAu << true;
        QTest::newRow("SST39SF040, 555/2AA") << "SST39SF040" << 0x0555u << 0x02AAu << false;
        QTest::newRow("SST39SF040, lines above A14") << "SST39SF040" << 0x7D555u << 0x42AAAu << true;
        QTest::newRow("SST39SF010A, PPU A12-A0 only") << "SST39SF010A" << 0x1555u << 0x0AAAu << false;
        QTest::newRow("Am29F010, 555/2AA") << "Am29F010" << 0x0555u << 0x02AAu << false;
        QTest::newRow("Am29F040B, 555/2AA") << "Am29F040B" << 0x0555u << 0x02AAu << true;
        QTest::newRow("Am29F040B, 5555/2AAA") << "Am29F040B" << 0x5555u << 0x2AAAu << true;
        QTest::newRow("Am29F040B, PPU A12-A0 only") << "Am29F040B" << 0x1555u << 0x0AAAu << true;
        QTest::newRow("Am29F040B, A11 differs") << "Am29F040B" << 0x0D55u << 0x02AAu << true;
        QTest::newRow("Am29F040B, A10 differs") << "Am29F040B" << 0x0155u << 0x02AAu << false;
    }
    void commandAddressesPerPart()
    {
        QFETCH(QString, name);
        QFETCH(uint32_t, unlock1);
        QFETCH(uint32_t, unlock2);
        QFETCH(bool, programs);
        FlashChip chip(part(name.toLatin1().constData()));
        chip.fill(pattern(chip, 0xCC));
        unlock(chip, unlock1, unlock2);
        chip.write(unlock1, 0xA0);
        chip.write(0x10, 0x08);
        QCOMPARE(chip.read(0x10), programs ? uint8_t(0x08) : uint8_t(0xCC));
    }

    // Every part answers its data sheet's codes at address 0 and 1 and goes
    // back to its array on either exit.
    void softwareIdOfEveryPart_data() { everyPart(); }
    void softwareIdOfEveryPart()
    {
        QFETCH(const FlashChipModel*, model);
        FlashChip chip(*model);
        chip.fill(pattern(chip, 0xCC));
        unlock(chip);
        chip.write(0x5555, 0x90);
        QVERIFY(chip.inIdMode());
        QCOMPARE(chip.read(0), model->manufacturerId);
        QCOMPARE(chip.read(1), model->deviceId);
        // No programming while in ID mode.
        program(chip, 0x40, 0x00);
        chip.write(0, 0xF0);
        QVERIFY(!chip.inIdMode());
        QCOMPARE(chip.read(0), uint8_t(0xCC));
        QCOMPARE(chip.read(0x40), uint8_t(0xCC));

        // The three-cycle exit works too.
        unlock(chip);
        chip.write(0x5555, 0x90);
        unlock(chip);
        chip.write(0x5555, 0xF0);
        QCOMPARE(chip.read(1), uint8_t(0xCC));
    }

    // Where else the codes show: an SST part defines them at A_MS-A1 = 0
    // only, an AMD part by the address's low byte (X00, X01, and the sector
    // protection code at X02).
    void idCodesElsewhere_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint32_t>("address");
        QTest::addColumn<int>("expected"); // -1: the array byte
        QTest::newRow("SST, 0x8000") << "SST39SF040" << 0x8000u << -1;
        QTest::newRow("SST, 0x8001") << "SST39SF040" << 0x8001u << -1;
        QTest::newRow("SST, 2") << "SST39SF040" << 2u << -1;
        QTest::newRow("AMD, 0x8000") << "Am29F040B" << 0x8000u << 0x01;
        QTest::newRow("AMD, 0x12301") << "Am29F040B" << 0x12301u << 0xA4;
        QTest::newRow("AMD, protection at X02") << "Am29F040B" << 0x40002u << 0x00;
        QTest::newRow("AMD, 0x103") << "Am29F040B" << 0x103u << -1;
    }
    void idCodesElsewhere()
    {
        QFETCH(QString, name);
        QFETCH(uint32_t, address);
        QFETCH(int, expected);
        FlashChip chip(part(name.toLatin1().constData()));
        chip.fill(pattern(chip, 0xCC));
        unlock(chip);
        chip.write(0x5555, 0x90);
        QCOMPARE(int(chip.read(address)), expected < 0 ? 0xCC : expected);
    }

    void eraseRangesAndStatusReads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint32_t>("address");
        QTest::addColumn<uint8_t>("command");
        QTest::addColumn<uint32_t>("first");  // first erased byte
        QTest::addColumn<uint32_t>("length"); // erased bytes
        QTest::newRow("SST chip") << "SST39SF040" << 0x5555u << uint8_t(0x10) << 0u << 0x80000u;
        QTest::newRow("SST 4 KiB sector") << "SST39SF040" << 0x12345u << uint8_t(0x30) << 0x12000u << 0x1000u;
        QTest::newRow("SST last sector") << "SST39SF040" << 0x7FFFFu << uint8_t(0x30) << 0x7F000u << 0x1000u;
        QTest::newRow("SST39SF010A chip") << "SST39SF010A" << 0x5555u << uint8_t(0x10) << 0u << 0x20000u;
        QTest::newRow("Am29F010 16 KiB sector") << "Am29F010" << 0x1A345u << uint8_t(0x30) << 0x18000u << 0x4000u;
        QTest::newRow("Am29F040B 64 KiB sector") << "Am29F040B" << 0x52345u << uint8_t(0x30) << 0x50000u << 0x10000u;
        QTest::newRow("Am29F040B chip") << "Am29F040B" << 0x555u << uint8_t(0x10) << 0u << 0x80000u;
    }
    void eraseRangesAndStatusReads()
    {
        QFETCH(QString, name);
        QFETCH(uint32_t, address);
        QFETCH(uint8_t, command);
        QFETCH(uint32_t, first);
        QFETCH(uint32_t, length);
        FakeClock clock;
        FlashChip chip(part(name.toLatin1().constData()), 100ms, clock.fn());
        chip.fill(pattern(chip, 0xCC));
        startErase(chip, address, command);
        QVERIFY(chip.busy());
        QCOMPARE(chip.erasesStarted(), uint64_t(1));

        // DQ7 reads 0 and DQ6 toggles from one read to the next, whatever
        // the address: an erasing chip never reads as erased. AMD parts
        // hold DQ3 high (the erase has begun).
        const bool amd = chip.model().family == FlashChipModel::Family::Amd;
        uint8_t previous = chip.read(first);
        for (int i = 0; i < 6; ++i) {
            const uint8_t now = chip.read(i % 2 ? first : 0x3333);
            QCOMPARE(now & 0x80, 0);
            QCOMPARE((now ^ previous) & FlashChip::kToggleBit, int(FlashChip::kToggleBit));
            QCOMPARE(bool(now & FlashChip::kEraseStartedBit), amd);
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
        if (first + length < chip.size())
            QCOMPARE(chip.read(first + length), uint8_t(0xCC));
    }

    // An AMD part toggles DQ2 on reads inside the sector it erases, not
    // outside; an SST part has no DQ2 status.
    void sectorToggleBit()
    {
        FakeClock clock;
        FlashChip amd(part("Am29F040B"), 1s, clock.fn());
        startErase(amd, 0x10000, 0x30);
        const uint8_t inside[2] = {amd.read(0x10000), amd.read(0x10001)};
        QCOMPARE((inside[0] ^ inside[1]) & FlashChip::kSectorToggleBit, int(FlashChip::kSectorToggleBit));
        const uint8_t outside[2] = {amd.read(0x30000), amd.read(0x30001)};
        QCOMPARE((outside[0] | outside[1]) & FlashChip::kSectorToggleBit, 0);

        FlashChip sst(part("SST39SF040"), 1s, clock.fn());
        startErase(sst, 0x10000, 0x30);
        QCOMPARE((sst.read(0x10000) | sst.read(0x10001)) & FlashChip::kSectorToggleBit, 0);
    }

    // Without a time of its own an erase takes the data sheet's typical
    // time: a sector less than the whole chip.
    void typicalEraseTimes_data() { everyPart(); }
    void typicalEraseTimes()
    {
        QFETCH(const FlashChipModel*, model);
        for (bool whole : {false, true}) {
            FakeClock clock;
            FlashChip chip(*model, {}, clock.fn());
            startErase(chip, whole ? 0x5555 : 0x0, whole ? 0x10 : 0x30);
            const auto takes = whole ? model->chipErase : model->sectorErase;
            clock.now += takes - 1ms;
            QVERIFY(chip.busy());
            clock.now += 1ms;
            QVERIFY(!chip.busy());
        }
    }

    void eraseHangHoldsUntilCleared()
    {
        FakeClock clock;
        FlashChip chip(part("SST39SF040"), 10ms, clock.fn());
        chip.fill(pattern(chip, 0xCC));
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
        FlashChip chip(part("SST39SF040"), 5ms);
        chip.fill(pattern(chip, 0xCC));
        startErase(chip, 0x5555, 0x10);
        for (int i = 0; i < 500 && chip.busy(); ++i)
            std::this_thread::sleep_for(10ms);
        QVERIFY(!chip.busy());
        QCOMPARE(chip.read(0x4321), uint8_t(0xFF));
    }

    void fillRepeatsTheImage_data() { everyPart(); }
    void fillRepeatsTheImage()
    {
        QFETCH(const FlashChipModel*, model);
        FlashChip chip(*model);
        QCOMPARE(chip.size(), model->size);
        std::vector<uint8_t> image(0x4000, 0xCC);
        image.back() = 0x5A;
        chip.fill(image);
        QCOMPARE(chip.peek(0x3FFF), uint8_t(0x5A));
        QCOMPARE(chip.peek(chip.size() - 1), uint8_t(0x5A));
        chip.fill({});
        QCOMPARE(chip.peek(0x3FFF), uint8_t(0xFF));
    }

    // The program's chip table and these models come from the same data
    // sheets, written apart: every modelled part has its row, with the same
    // codes, size, sector size and typical erase times.
    void theProgramKnowsEveryPart_data() { everyPart(); }
    void theProgramKnowsEveryPart()
    {
        QFETCH(const FlashChipModel*, model);
        const kd::device::FlashChipInfo* row = kd::device::findFlashChip(model->manufacturerId, model->deviceId);
        QVERIFY(row != nullptr);
        QCOMPARE(QString(row->name), QString(model->name));
        QCOMPARE(row->size, model->size);
        QCOMPARE(row->sectorSize, model->sectorSize);
        QCOMPARE(row->commandLines, model->commandMask);
        QCOMPARE(std::chrono::milliseconds(row->sectorEraseTypMs), model->sectorErase);
        QCOMPARE(std::chrono::milliseconds(row->chipEraseTypMs), model->chipErase);
    }

    void partsByName()
    {
        QCOMPARE(findFlashChipModel("sst39sf040"), findFlashChipModel("SST39SF040"));
        QVERIFY(findFlashChipModel("SST39SF04") == nullptr);
        QCOMPARE(QString(kd::vdev::defaultFlashChipModel().name), QString("SST39SF040"));
    }
};

QTEST_APPLESS_MAIN(TestVdevFlash)
#include "test_vdev_flash.moc"
