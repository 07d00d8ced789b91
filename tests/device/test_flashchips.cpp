// Walks every row of the flash chip table and checks it against what the
// flash job relies on: codes that name one part, sizes a board's address
// lines can cover, erase and program times in the order a data sheet gives
// them, and the source of each row. Every faulty row is listed.

#include "device/flashchips.h"

#include <QSet>
#include <QStringList>
#include <QtTest>

using kd::device::findFlashChip;
using kd::device::FlashChipInfo;
using kd::device::flashChips;

namespace {

constexpr uint32_t kSmallestChip = 32 * 1024; // a 28-pin part; the boards' 32-pin flash is larger
constexpr uint32_t kLargestChip = 8 * 1024 * 1024;
// A JEDEC code of 0x00 or 0xFF is what an undriven or erased bus shows, never
// an answer.
bool isCode(uint8_t code) { return code != 0x00 && code != 0xFF; }
bool isPowerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

} // namespace

class TestFlashChips : public QObject {
    Q_OBJECT

private slots:
    void everyRowIsSane()
    {
        QStringList faults;
        QSet<QString> names;
        QSet<int> codes;
        const auto check = [&faults](bool good, const FlashChipInfo& chip, const char* what) {
            if (!good)
                faults << QString("%1: %2").arg(chip.name ? chip.name : "(no name)", what);
        };
        for (const FlashChipInfo& chip : flashChips()) {
            check(chip.name && *chip.name, chip, "has no name");
            check(chip.maker && *chip.maker, chip, "has no maker");
            check(!names.contains(chip.name), chip, "name given twice");
            names.insert(chip.name);
            const int code = chip.manufacturerId << 8 | chip.deviceId;
            check(!codes.contains(code), chip, "codes of another part: a read could not tell them apart");
            codes.insert(code);
            check(isCode(chip.manufacturerId) && isCode(chip.deviceId), chip, "0x00 or 0xFF as a code");
            check(chip.manufacturerId != chip.deviceId, chip, "manufacturer and device codes equal");
            check(isPowerOfTwo(chip.size) && chip.size >= kSmallestChip && chip.size <= kLargestChip, chip,
                  "size not a power of two from 32 KiB to 8 MiB");
            check(isPowerOfTwo(chip.sectorSize) && chip.sectorSize <= chip.size, chip,
                  "sector size not a power of two within the chip");
            check(chip.sectorEraseTypMs > 0 && chip.sectorEraseTypMs <= chip.sectorEraseMaxMs, chip,
                  "sector erase: typical not above 0 and at most the maximum");
            check(chip.chipEraseTypMs > 0 && chip.chipEraseTypMs <= chip.chipEraseMaxMs, chip,
                  "chip erase: typical not above 0 and at most the maximum");
            check(chip.byteProgramTypUs > 0 && chip.byteProgramTypUs <= chip.byteProgramMaxUs, chip,
                  "byte program: typical not above 0 and at most the maximum");
            check(chip.chipEraseMaxMs >= chip.sectorEraseMaxMs, chip, "the whole chip erases faster than a sector");
            // A14-A0 or fewer low lines, enough to tell 0x5555 from 0x2AAA.
            check(chip.commandLines >= 0x7FF && chip.commandLines <= 0x7FFF && isPowerOfTwo(chip.commandLines + 1),
                  chip, "command lines not A10-A0 up to A14-A0");
            check(chip.dataSheet && *chip.dataSheet, chip, "names no data sheet");
            check(chip.tested && *chip.tested, chip, "says nothing of what it was tested on");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY(!flashChips().empty());
    }

    // The parts most flash boards carry are known by their data sheets'
    // codes, and codes no part has find nothing.
    void lookupByCodes_data()
    {
        QTest::addColumn<int>("manufacturer");
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("name"); // empty: none
        QTest::newRow("SST39SF010A") << 0xBF << 0xB5 << "SST39SF010A";
        QTest::newRow("SST39SF020A") << 0xBF << 0xB6 << "SST39SF020A";
        QTest::newRow("SST39SF040") << 0xBF << 0xB7 << "SST39SF040";
        QTest::newRow("Am29F010") << 0x01 << 0x20 << "Am29F010";
        QTest::newRow("Am29F040B") << 0x01 << 0xA4 << "Am29F040B";
        QTest::newRow("codes swapped") << 0xB7 << 0xBF << "";
        QTest::newRow("an erased chip's bytes") << 0xFF << 0xFF << "";
    }
    void lookupByCodes()
    {
        QFETCH(int, manufacturer);
        QFETCH(int, device);
        QFETCH(QString, name);
        const FlashChipInfo* chip = findFlashChip(uint8_t(manufacturer), uint8_t(device));
        QCOMPARE(chip ? QString(chip->name) : QString(), name);
    }
};

QTEST_APPLESS_MAIN(TestFlashChips)
#include "test_flashchips.moc"
