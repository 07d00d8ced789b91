// Each board model: banks at power-on and after register writes, bus
// conflicts, SRAM enable/protect, mirroring, and flash programming through
// the board's own address wiring.

#include "board_registry.h"
#include "vdev_test_util.h"

#include <QtTest>

#include <functional>
#include <string>
#include <vector>

using namespace kd::vdev;
using namespace vdevtest;

namespace {

// A bus cycle of a flash sequence: with the flash strobe unless `plain`
// (a bank register select on the way).
struct Cycle {
    uint16_t addr;
    uint8_t value;
    bool plain = false;
};
using Cycles = std::vector<Cycle>;

// MMC1 registers load serially, bit 0 first, five writes to the register's
// address range.
Writes mmc1(uint16_t addr, uint8_t value)
{
    Writes w;
    for (int i = 0; i < 5; ++i)
        w.push_back({addr, static_cast<uint8_t>((value >> i) & 1)});
    return w;
}

struct BankCase {
    const char* label;
    const char* board;
    uint32_t prg, chr;
    Writes writes;
    std::vector<Expect> expect;
};

std::vector<BankCase> bankCases()
{
    const bool C = false, P = true;
    return {
        {"nrom 32K power-on", "nrom", 0x8000, 0x2000, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0x4000}, {C, 0xE000, 0x6000}, {C, 0xFFEC, 0x7FEC}, {P, 0, 0}, {P, 0x1FFC, 0x1FFC}}},
        {"nrom 16K appears twice", "nrom", 0x4000, 0x2000, {}, {{C, 0x8000, 0}, {C, 0xC000, 0}, {C, 0xE000, 0x2000}}},
        {"nrom-flash reads like nrom", "nrom-flash", 0x8000, 0x2000, {},
         {{C, 0x8000, 0}, {C, 0xE000, 0x6000}, {P, 0x1000, 0x1000}}},

        {"mmc1 power-on: last bank at C000", "mmc1", 0x20000, 0x8000, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0x1C000}, {C, 0xE000, 0x1E000}, {P, 0, 0}, {P, 0x1000, 0x1000}}},
        {"mmc1 mode 3 switches 8000", "mmc1", 0x20000, 0x8000, mmc1(0xE000, 2),
         {{C, 0x8000, 0x8000}, {C, 0xC000, 0x1C000}}},
        {"mmc1 mode 2 fixes the first bank", "mmc1", 0x20000, 0x8000, mmc1(0x8000, 0x08) + mmc1(0xE000, 5),
         {{C, 0x8000, 0}, {C, 0xC000, 0x14000}}},
        {"mmc1 mode 0 ignores the bank's low bit", "mmc1", 0x20000, 0x8000, mmc1(0x8000, 0x00) + mmc1(0xE000, 3),
         {{C, 0x8000, 0x8000}, {C, 0xC000, 0xC000}}},
        {"mmc1 CHR 8K mode", "mmc1", 0x20000, 0x8000, mmc1(0xA000, 3), {{P, 0, 0x2000}, {P, 0x1000, 0x3000}}},
        {"mmc1 CHR 4K mode", "mmc1", 0x20000, 0x8000, mmc1(0x8000, 0x1C) + mmc1(0xA000, 3) + mmc1(0xC000, 5),
         {{P, 0, 0x3000}, {P, 0x1000, 0x5000}}},
        {"mmc1 bit 7 drops a half-loaded value and sets mode 3", "mmc1", 0x20000, 0x8000,
         mmc1(0x8000, 0x00) + Writes{{0xE000, 1}, {0xE000, 1}, {0x8000, 0x80}} + mmc1(0xE000, 4),
         {{C, 0x8000, 0x10000}, {C, 0xC000, 0x1C000}}},
        {"mmc1 512K power-on: first half", "mmc1", 0x80000, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x3C000}}},
        {"mmc1 512K CHR bit 4 picks the upper half", "mmc1", 0x80000, 0, mmc1(0xA000, 0x10) + mmc1(0xE000, 1),
         {{C, 0x8000, 0x44000}, {C, 0xC000, 0x7C000}}},

        {"uxrom power-on", "uxrom", 0x20000, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x1C000}}},
        {"uxrom bank select", "uxrom", 0x20000, 0, {{0xFFF0, 5}}, {{C, 0x8000, 0x14000}, {C, 0xC000, 0x1C000}}},
        {"cnrom power-on", "cnrom", 0x8000, 0x8000, {}, {{C, 0x8000, 0}, {P, 0, 0}}},
        {"cnrom CHR bank", "cnrom", 0x8000, 0x8000, {{0xFFF0, 2}}, {{C, 0x8000, 0}, {P, 0, 0x4000}, {P, 0x1FFC, 0x5FFC}}},
        {"axrom power-on", "axrom", 0x20000, 0, {}, {{C, 0x8000, 0}, {C, 0xE000, 0x6000}}},
        {"axrom bank select", "axrom", 0x20000, 0, {{0xFFF0, 0x13}}, {{C, 0x8000, 0x18000}, {C, 0xE000, 0x1E000}}},
        {"gxrom power-on", "gxrom", 0x20000, 0x8000, {}, {{C, 0x8000, 0}, {P, 0, 0}}},
        {"gxrom PRG and CHR banks", "gxrom", 0x20000, 0x8000, {{0xFFF0, 0x21}}, {{C, 0x8000, 0x10000}, {P, 0, 0x2000}}},

        {"mmc3 power-on", "mmc3", 0x40000, 0x40000, {},
         {{C, 0x8000, 0}, {C, 0xA000, 0x2000}, {C, 0xC000, 0x3C000}, {C, 0xE000, 0x3E000},
          {P, 0, 0}, {P, 0x0400, 0x0400}, {P, 0x0800, 0x0800}, {P, 0x1000, 0x1000}, {P, 0x1C00, 0x1C00}}},
        {"mmc3 R6 and R7", "mmc3", 0x40000, 0x40000, {{0x8000, 6}, {0x8001, 5}, {0x8000, 7}, {0x8001, 9}},
         {{C, 0x8000, 0xA000}, {C, 0xA000, 0x12000}, {C, 0xC000, 0x3C000}, {C, 0xE000, 0x3E000}}},
        {"mmc3 PRG mode 1 swaps 8000 and C000", "mmc3", 0x40000, 0x40000, {{0x8000, 6}, {0x8001, 5}, {0x8000, 0x40}},
         {{C, 0x8000, 0x3C000}, {C, 0xC000, 0xA000}, {C, 0xE000, 0x3E000}}},
        {"mmc3 2K banks ignore bit 0", "mmc3", 0x40000, 0x40000, {{0x8000, 0}, {0x8001, 9}},
         {{P, 0, 0x2000}, {P, 0x0400, 0x2400}}},
        {"mmc3 CHR A12 inversion", "mmc3", 0x40000, 0x40000, {{0x8000, 0}, {0x8001, 8}, {0x8000, 0x82}, {0x8001, 0x21}},
         {{P, 0x1000, 0x2000}, {P, 0x1400, 0x2400}, {P, 0x0000, 0x8400}, {P, 0x0C00, 0x1C00}}},
        {"mmc3 IRQ registers change no bank", "mmc3", 0x40000, 0x40000,
         {{0xC000, 7}, {0xC001, 7}, {0xE000, 7}, {0xE001, 7}}, {{C, 0x8000, 0}, {C, 0xA000, 0x2000}}},
        {"mmc3-flash power-on", "mmc3-flash", 0x80000, 0x40000, {},
         {{C, 0xA000, 0x2000}, {C, 0xC000, 0x7C000}, {C, 0xE000, 0x7E000}}},

        {"unrom512 power-on", "unrom512", 0x80000, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x7C000}}},
        {"unrom512 bank register at C000", "unrom512", 0x80000, 0, {{0xC000, 3}}, {{C, 0x8000, 0xC000}}},
        {"unrom512 has no register below C000", "unrom512", 0x80000, 0, {{0x8000, 3}}, {{C, 0x8000, 0}}},
    };
}

} // namespace

Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(Cycle)

class TestVdevBoards : public QObject {
    Q_OBJECT

private slots:
    void registryFindsBoards()
    {
        QCOMPARE(std::string(findBoard(0, false)->name), std::string("nrom"));
        QCOMPARE(std::string(findBoard(0, true)->name), std::string("nrom-flash"));
        QCOMPARE(std::string(findBoard(4, true)->name), std::string("mmc3-flash"));
        QCOMPARE(std::string(findBoard(30, false)->name), std::string("unrom512")); // flash only
        QCOMPARE(std::string(findBoard(1, true)->name), std::string("mmc1"));       // no flash variant
        QCOMPARE(std::string(findBoard("66", false)->name), std::string("gxrom"));
        QCOMPARE(std::string(findBoard("mmc3-flash", false)->name), std::string("mmc3-flash"));
        QVERIFY(!findBoard(6, false)); // a mapper no board models
        QVERIFY(!findBoard("256", false));
        QVERIFY(!findBoard("mmc9", false));
    }

    void banking()
    {
        for (const BankCase& c : bankCases()) {
            auto board = make(c.board, latchSetup(c.prg, c.chr));
            QVERIFY2(board, c.label);
            for (const Write& w : c.writes)
                board->cpuWrite(w.addr, w.value);
            for (const Expect& e : c.expect) {
                const long got = e.ppu ? ppuOffset(*board, e.addr) : cpuOffset(*board, e.addr);
                const QByteArray what = QByteArray(c.label) + (e.ppu ? " PPU 0x" : " CPU 0x") +
                                        QByteArray::number(e.addr, 16) + ": image offset 0x" +
                                        QByteArray::number(qlonglong(got), 16) + ", expected 0x" +
                                        QByteArray::number(qlonglong(e.offset), 16);
                QVERIFY2(got == e.offset, what.constData());
            }
            // cmd_init puts every board back to its power-on banks.
            board->powerOn();
            auto fresh = make(c.board, latchSetup(c.prg, c.chr));
            for (uint16_t a : {0x8000, 0xA000, 0xC000, 0xE000})
                QVERIFY2(cpuOffset(*board, a) == cpuOffset(*fresh, a), c.label);
            QVERIFY2(ppuOffset(*board, 0) == ppuOffset(*fresh, 0), c.label);
        }
    }

    // The latch sees the written value ANDed with the ROM byte at the address.
    void busConflicts_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<uint32_t>("romOffset"); // ROM byte under the write
        QTest::addColumn<uint16_t>("addr");
        QTest::addColumn<uint8_t>("rom");
        QTest::addColumn<uint8_t>("value");
        QTest::addColumn<bool>("ppu");
        QTest::addColumn<uint16_t>("probe");
        QTest::addColumn<long>("offset");
        QTest::newRow("uxrom") << "uxrom" << 0x1FF00u << uint16_t(0xFF00) << uint8_t(0x03) << uint8_t(0x06) << false
                               << uint16_t(0x8000) << 0x8000L;
        QTest::newRow("cnrom") << "cnrom" << 0x7F00u << uint16_t(0xFF00) << uint8_t(0x01) << uint8_t(0x03) << true
                               << uint16_t(0) << 0x2000L;
        QTest::newRow("axrom") << "axrom" << 0x7F00u << uint16_t(0xFF00) << uint8_t(0x01) << uint8_t(0x03) << false
                               << uint16_t(0x8000) << 0x8000L;
        QTest::newRow("gxrom") << "gxrom" << 0x7F00u << uint16_t(0xFF00) << uint8_t(0x11) << uint8_t(0x33) << false
                               << uint16_t(0x8000) << 0x8000L;
        QTest::newRow("gxrom CHR") << "gxrom" << 0x7F00u << uint16_t(0xFF00) << uint8_t(0x11) << uint8_t(0x33)
                                   << true << uint16_t(0) << 0x2000L;
        // The flashable UNROM-512 gates its latch: no conflict.
        QTest::newRow("unrom512") << "unrom512" << 0x7FF00u << uint16_t(0xFF00) << uint8_t(0x01) << uint8_t(0x06)
                                  << false << uint16_t(0x8000) << 0x18000L;
    }
    void busConflicts()
    {
        QFETCH(QString, board);
        QFETCH(uint32_t, romOffset);
        QFETCH(uint16_t, addr);
        QFETCH(uint8_t, rom);
        QFETCH(uint8_t, value);
        QFETCH(bool, ppu);
        QFETCH(uint16_t, probe);
        QFETCH(long, offset);
        const uint32_t prg = board == "unrom512" ? 0x80000 : board == "uxrom" ? 0x20000 : board == "cnrom" ? 0x8000 : 0x20000;
        BoardSetup s = setupFor(prg, board == "cnrom" || board == "gxrom" ? 0x8000 : 0);
        s.prg[romOffset] = rom;
        auto b = make(board.toLatin1().constData(), s);
        b->cpuWrite(addr, value);
        QCOMPARE(ppu ? ppuOffset(*b, probe) : cpuOffset(*b, probe), offset);
    }

    void sram_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("present");
        QTest::addColumn<std::vector<Write>>("setup");      // before the SRAM byte is written
        QTest::addColumn<bool>("writable");
        QTest::addColumn<std::vector<Write>>("afterwards"); // before it is read back
        QTest::addColumn<bool>("readable");
        const Writes none;
        QTest::newRow("nrom without battery: open bus") << "nrom" << false << none << false << none << false;
        QTest::newRow("nrom with battery") << "nrom" << true << none << true << none << true;
        QTest::newRow("mmc1 enabled at power-on") << "mmc1" << true << none << true << none << true;
        QTest::newRow("mmc1 PRG bit 4 disables") << "mmc1" << true << mmc1(0xE000, 0x10) << false << none << false;
        QTest::newRow("mmc1 disabled, then enabled") << "mmc1" << true << mmc1(0xE000, 0x10) << false
                                                     << mmc1(0xE000, 0x00) << true;
        QTest::newRow("mmc3 disabled at power-on") << "mmc3" << true << none << false << Writes{{0xA001, 0x80}} << true;
        QTest::newRow("mmc3 enabled") << "mmc3" << true << Writes{{0xA001, 0x80}} << true << none << true;
        QTest::newRow("mmc3 write-protected") << "mmc3" << true << Writes{{0xA001, 0xC0}} << false << none << true;
        QTest::newRow("mmc3 enable bit clear") << "mmc3" << true << Writes{{0xA001, 0x80}} << true
                                               << Writes{{0xA001, 0x00}} << false;
    }
    void sram()
    {
        QFETCH(QString, board);
        QFETCH(bool, present);
        QFETCH(std::vector<Write>, setup);
        QFETCH(bool, writable);
        QFETCH(std::vector<Write>, afterwards);
        QFETCH(bool, readable);
        BoardSetup s = setupFor(0x20000, 0x2000, present);
        auto b = make(board.toLatin1().constData(), s);
        QCOMPARE(b->hasSram(), present);
        if (present)
            std::fill(b->sram()->begin(), b->sram()->end(), 0xCC);
        const long top = cpuOffset(*b, 0xE000);
        for (const Write& w : setup)
            b->cpuWrite(w.addr, w.value);
        b->cpuWrite(0x6000, 0x3C);
        b->cpuWrite(0x7FFF, 0x5A);
        for (const Write& w : afterwards)
            b->cpuWrite(w.addr, w.value);
        if (present) {
            QCOMPARE((*b->sram())[0], writable ? uint8_t(0x3C) : uint8_t(0xCC));
            QCOMPARE((*b->sram())[0x1FFF], writable ? uint8_t(0x5A) : uint8_t(0xCC));
        }
        const uint8_t expected = !readable ? 0xFF : writable ? 0x3C : 0xCC;
        QCOMPARE(b->cpuRead(0x6000), expected);
        // Banking is untouched by SRAM traffic.
        QCOMPARE(cpuOffset(*b, 0xE000), top);
    }

    void mirroring_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("header");
        QTest::addColumn<std::vector<Write>>("writes");
        QTest::addColumn<int>("a10at2400");
        QTest::addColumn<int>("a10at2800");
        const int H = int(Mirroring::Horizontal), V = int(Mirroring::Vertical), F = int(Mirroring::FourScreen);
        QTest::newRow("nrom vertical header") << "nrom" << V << Writes{} << 1 << 0;
        QTest::newRow("nrom horizontal header") << "nrom" << H << Writes{} << 0 << 1;
        QTest::newRow("mmc1 control 2: vertical") << "mmc1" << H << mmc1(0x8000, 0x0E) << 1 << 0;
        QTest::newRow("mmc1 control 3: horizontal") << "mmc1" << V << mmc1(0x8000, 0x0F) << 0 << 1;
        QTest::newRow("mmc1 control 1: upper screen") << "mmc1" << V << mmc1(0x8000, 0x0D) << 1 << 1;
        QTest::newRow("mmc3 A000 = 1: horizontal") << "mmc3" << V << Writes{{0xA000, 1}} << 0 << 1;
        QTest::newRow("mmc3 A000 = 0: vertical") << "mmc3" << H << Writes{{0xA000, 0}} << 1 << 0;
        QTest::newRow("mmc3 four-screen ignores A000") << "mmc3" << F << Writes{{0xA000, 1}} << 1 << 0;
        QTest::newRow("axrom bit 4: upper screen") << "axrom" << V << Writes{{0xFFF0, 0x10}} << 1 << 1;
        QTest::newRow("axrom power-on: lower screen") << "axrom" << V << Writes{} << 0 << 0;
    }
    void mirroring()
    {
        QFETCH(QString, board);
        QFETCH(int, header);
        QFETCH(std::vector<Write>, writes);
        QFETCH(int, a10at2400);
        QFETCH(int, a10at2800);
        BoardSetup s = latchSetup(0x20000, 0x2000);
        s.mirroring = static_cast<Mirroring>(header);
        auto b = make(board.toLatin1().constData(), s);
        for (const Write& w : writes)
            b->cpuWrite(w.addr, w.value);
        QCOMPARE(b->ciramA10(0x2400), a10at2400);
        QCOMPARE(b->ciramA10(0x2800), a10at2800);
    }

    // No console, so no nametable RAM: the upper PPU half and everything
    // below 0x6000 on the CPU side read open bus.
    void unmappedReadsOpenBus()
    {
        auto b = make("nrom", setupFor(0x8000, 0x2000));
        for (uint16_t a : {0x2000, 0x2FFF, 0x3FFF})
            QCOMPARE(b->ppuRead(a), uint8_t(0xFF));
        QCOMPARE(b->ppuRead(0x4000), b->ppuRead(0x0000)); // 14 address lines
        for (uint16_t a : {0x0000, 0x4020, 0x5FFF})
            QCOMPARE(b->cpuRead(a), uint8_t(0xFF));
    }

    void chrRamAndRom()
    {
        auto ram = make("uxrom", setupFor(0x20000, 0));
        ram->ppuWrite(0x1234, 0x3C);
        QCOMPARE(ram->ppuRead(0x1234), uint8_t(0x3C));
        auto rom = make("nrom", setupFor(0x8000, 0x2000));
        const uint8_t before = rom->ppuRead(0x1234);
        rom->ppuWrite(0x1234, static_cast<uint8_t>(~before));
        QCOMPARE(rom->ppuRead(0x1234), before);
    }

    // Flash boards: the JEDEC sequence at the device's documented addresses
    // programs the chip only when it arrives with the flash strobe and, on
    // banked boards, with the right banks selected.
    void flashProgramming_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("chr");
        QTest::addColumn<std::vector<Write>>("banks"); // plain CPU writes before the sequence
        QTest::addColumn<Cycles>("cycles");
        QTest::addColumn<uint16_t>("target");
        QTest::addColumn<bool>("programs");
        const Writes none;
        const Cycles jedecPrg = {{0xD555, 0xAA}, {0xAAAA, 0x55}, {0xD555, 0xA0}};
        const Cycles jedecChr = {{0x1555, 0xAA}, {0x0AAA, 0x55}, {0x1555, 0xA0}};
        QTest::newRow("nrom-flash PRG") << "nrom-flash" << false << none << jedecPrg << uint16_t(0x8010) << true;
        QTest::newRow("nrom-flash PRG, unlocks swapped")
            << "nrom-flash" << false << none << Cycles{{0xAAAA, 0xAA}, {0xD555, 0x55}, {0xAAAA, 0xA0}}
            << uint16_t(0x8010) << false;
        QTest::newRow("nrom-flash CHR") << "nrom-flash" << true << none << jedecChr << uint16_t(0x0010) << true;
        QTest::newRow("mmc3-flash PRG at power-on") << "mmc3-flash" << false << none << jedecPrg << uint16_t(0x8010)
                                                    << true;
        QTest::newRow("mmc3-flash PRG, R7 moved") << "mmc3-flash" << false << Writes{{0x8000, 7}, {0x8001, 4}}
                                                  << jedecPrg << uint16_t(0x8010) << false;
        QTest::newRow("mmc3-flash CHR with R1/R3 set")
            << "mmc3-flash" << true << Writes{{0x8000, 1}, {0x8001, 0x0A}, {0x8000, 3}, {0x8001, 0x15}} << jedecChr
            << uint16_t(0x1010) << true;
        QTest::newRow("unrom512 through its bank register")
            << "unrom512" << false << none
            << Cycles{{0xC000, 1, true}, {0x9555, 0xAA}, {0xC000, 0, true}, {0xAAAA, 0x55},
                      {0xC000, 1, true}, {0x9555, 0xA0}, {0xC000, 0, true}}
            << uint16_t(0x8010) << true;
        QTest::newRow("unrom512 without bank switching")
            << "unrom512" << false << none << Cycles{{0x9555, 0xAA}, {0xAAAA, 0x55}, {0x9555, 0xA0}}
            << uint16_t(0x8010) << false;
    }
    void flashProgramming()
    {
        QFETCH(QString, board);
        QFETCH(bool, chr);
        QFETCH(std::vector<Write>, banks);
        QFETCH(Cycles, cycles);
        QFETCH(uint16_t, target);
        QFETCH(bool, programs);
        BoardSetup s;
        s.prg.assign(0x80000, 0xCC);
        s.chr.assign(0x40000, 0xCC);
        auto b = make(board.toLatin1().constData(), s);
        for (const Write& w : banks)
            b->cpuWrite(w.addr, w.value);
        auto strobe = [&](uint16_t addr, uint8_t value) {
            if (chr)
                b->ppuWrite(addr, value);
            else
                b->cpuWrite(addr, value, true);
        };
        for (const Cycle& c : cycles) {
            if (c.plain)
                b->cpuWrite(c.addr, c.value);
            else
                strobe(c.addr, c.value);
        }
        strobe(target, 0x0F);
        const uint8_t got = chr ? b->ppuRead(target) : b->cpuRead(target);
        QCOMPARE(got, programs ? uint8_t(0x0C) : uint8_t(0xCC));
    }

    // Without the strobe a write is a plain bus write: it never reaches the
    // flash chip.
    void plainWritesDoNotProgramFlash()
    {
        BoardSetup s;
        s.prg.assign(0x8000, 0xCC);
        auto b = make("nrom-flash", s);
        for (Write w : {Write{0xD555, 0xAA}, Write{0xAAAA, 0x55}, Write{0xD555, 0xA0}, Write{0x8010, 0x00}})
            b->cpuWrite(w.addr, w.value, false);
        QCOMPARE(b->cpuRead(0x8010), uint8_t(0xCC));
    }

    void eraseThroughTheBoard()
    {
        BoardSetup s;
        s.prg.assign(0x8000, 0xCC);
        s.eraseTime = std::chrono::hours(1);
        auto b = make("nrom-flash", s);
        for (Write w : {Write{0xD555, 0xAA}, Write{0xAAAA, 0x55}, Write{0xD555, 0x80}, Write{0xD555, 0xAA},
                        Write{0xAAAA, 0x55}, Write{0xD555, 0x10}})
            b->cpuWrite(w.addr, w.value, true);
        QVERIFY(b->prgFlash()->busy());
        QVERIFY(b->cpuRead(0xE000) != 0xFF);
        QVERIFY(b->cpuRead(0xE000) != b->cpuRead(0xE000)); // DQ6 toggles
        QVERIFY(!b->chrFlash()->busy());                    // the CHR chip is separate
        b->prgFlash()->setEraseTime(std::chrono::milliseconds(0));
        QCOMPARE(b->cpuRead(0xE000), uint8_t(0xFF));
    }
};

QTEST_APPLESS_MAIN(TestVdevBoards)
#include "test_vdev_boards.moc"
