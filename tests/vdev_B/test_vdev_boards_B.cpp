// The discrete-logic and latch boards: banks at power-on and after register
// writes, bus conflicts, PRG RAM where the boards have it, the diode-gated
// CHR of mapper 185 and GTROM's flash through its bank register.

#include "../vdev/vdev_test_util.h"
#include "board_registry.h"

#include <QtTest>

#include <string>
#include <vector>

using namespace kd::vdev;
using namespace vdevtest;

namespace {

constexpr long kOpenBus = -1; // all four bytes read 0xFF

// One table row. banking() builds the board from the two sizes, applies the writes in order and
// then checks the expected offsets. One slot runs the whole table, so the label tells a reader
// which row failed; keep labels distinct.
struct BankCase {
    const char* label;
    const char* board;
    // Sizes in bytes, with 0 for an image without CHR ROM. They also choose behaviour: bnrom with
    // 0x80000 and 0 has a bank latch in the ROM area, while bnrom with 0x10000 and 0x10000 answers
    // at 0x7FFD-0x7FFF instead.
    uint32_t prg, chr;
    // Order matters where one write selects the register that the next one fills, as with
    // action53's 0x5000 and sachen-sa015's 0x4100. An empty list checks the power-on state.
    Writes writes;
    std::vector<Expect> expect;
};

// Reads one place back as an image offset, or as kOpenBus when the four bytes there are 0xFF. The
// expected offset in e is not looked at, which lets banking() pass 0 for it when it compares two
// boards.
long probe(Board& b, const Expect& e)
{
    bool open = true;
    for (uint16_t i = 0; i < 4; ++i)
        open = open && (e.ppu ? b.ppuRead(e.addr + i) : b.cpuRead(e.addr + i)) == 0xFF;
    if (open)
        return kOpenBus;
    return e.ppu ? ppuOffset(b, e.addr) : cpuOffset(b, e.addr);
}

// Boards that busConflicts() shows to AND the data with ROM get their latch writes at 0xFFF0 here.
// The expected offsets follow from the value as written, so the ROM byte there must have the
// written bits set.
std::vector<BankCase> bankCases()
{
    const bool C = false, P = true;
    // Used by the cnrom-diode rows, where the latch value decides whether CHR answers:
    // cnrom-diode-2 shows it after 0x12 and hides it after 0x03.
    const long OFF = kOpenBus;
    // An offset is bank number times bank size plus the place within the bank. color-dreams: 0xF2
    // gives PRG bank 2 at 0x10000 and CHR bank 15 at 15 * 0x2000 = 0x1E000. action53 with a 128
    // KiB game: outer bank 4 starts at 0x20000, inner bank 5 of 16 KiB adds 0x14000, which makes
    // 0x34000, and the block's last 16 KiB is at 0x3C000. m242 takes the bank from the address:
    // 0x4C >> 2 is 0x13, and 0x13 * 0x8000 = 0x98000.
    return {
        {"color-dreams power-on", "color-dreams", 0x20000, 0x20000, {}, {{C, 0x8000, 0}, {C, 0xE000, 0x6000}, {P, 0, 0}}},
        {"color-dreams PRG bits 0-1, CHR bits 4-7", "color-dreams", 0x20000, 0x20000, {{0xFFF0, 0xF2}},
         {{C, 0x8000, 0x10000}, {P, 0, 0x1E000}, {P, 0x1FFC, 0x1FFFC}}},

        {"nina03 power-on", "nina03", 0x10000, 0x10000, {}, {{C, 0x8000, 0}, {P, 0, 0}}},
        {"nina03 latch at 0x4100", "nina03", 0x10000, 0x10000, {{0x4100, 0x0D}}, {{C, 0x8000, 0x8000}, {P, 0, 0xA000}}},
        {"nina03 mirror at 0x5F00", "nina03", 0x10000, 0x10000, {{0x5F00, 0x0B}}, {{C, 0x8000, 0x8000}, {P, 0, 0x6000}}},
        {"nina03 ignores A8 = 0, 0x6100 and the ROM", "nina03", 0x10000, 0x10000,
         {{0x4000, 0x0F}, {0x6100, 0x0F}, {0x8100, 0x0F}}, {{C, 0x8000, 0}, {P, 0, 0}}},

        {"action53 power-on: last 32 KiB", "action53", 0x80000, 0, {}, {{C, 0x8000, 0x78000}, {C, 0xC000, 0x7C000}}},
        {"action53 32 KiB mode, outer bank", "action53", 0x80000, 0, {{0x5000, 0x81}, {0x8000, 3}, {0x5000, 0x80}, {0x8000, 0}},
         {{C, 0x8000, 0x18000}, {C, 0xC000, 0x1C000}}},
        {"action53 32 KiB mode, 64 KiB game", "action53", 0x80000, 0,
         {{0x5000, 0x81}, {0x8000, 4}, {0x5000, 0x01}, {0x8000, 1}, {0x5000, 0x80}, {0x8000, 0x10}},
         {{C, 0x8000, 0x28000}, {C, 0xC000, 0x2C000}}},
        {"action53 last bank fixed, 128 KiB game", "action53", 0x80000, 0,
         {{0x5000, 0x81}, {0x8000, 4}, {0x5000, 0x01}, {0x8000, 5}, {0x5000, 0x80}, {0x8000, 0x2C}},
         {{C, 0x8000, 0x34000}, {C, 0xC000, 0x3C000}}},
        {"action53 first bank fixed, 64 KiB game", "action53", 0x80000, 0,
         {{0x5000, 0x81}, {0x8000, 4}, {0x5000, 0x01}, {0x8000, 6}, {0x5000, 0x80}, {0x8000, 0x18}},
         {{C, 0x8000, 0x20000}, {C, 0xC000, 0x28000}}},
        {"action53 CHR register leaves PRG alone", "action53", 0x80000, 0, {{0x5000, 0x00}, {0x8000, 3}},
         {{C, 0x8000, 0x78000}, {C, 0xC000, 0x7C000}}},
        {"action53 select only by 0x5000-0x5FFF", "action53", 0x80000, 0, {{0x5FFF, 0x81}, {0x4100, 0x00}, {0x8000, 2}},
         {{C, 0x8000, 0x10000}}},

        {"bf909x power-on", "bf909x", 0x40000, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x3C000}}},
        {"bf909x bank at 0xC000", "bf909x", 0x40000, 0, {{0xC000, 5}}, {{C, 0x8000, 0x14000}, {C, 0xC000, 0x3C000}}},
        {"bf909x 0x8000 is not the bank", "bf909x", 0x40000, 0, {{0x8000, 5}}, {{C, 0x8000, 0}}},

        {"bnrom power-on", "bnrom", 0x80000, 0, {}, {{C, 0x8000, 0}, {C, 0xE000, 0x6000}}},
        {"bnrom bank", "bnrom", 0x80000, 0, {{0xFFF0, 0x0B}}, {{C, 0x8000, 0x58000}}},
        {"bnrom has no NINA registers", "bnrom", 0x80000, 0, {{0x7FFD, 1}}, {{C, 0x8000, 0}}},
        {"nina-001 power-on", "bnrom", 0x10000, 0x10000, {}, {{C, 0x8000, 0}, {P, 0, 0}, {P, 0x1000, 0}}},
        {"nina-001 registers", "bnrom", 0x10000, 0x10000, {{0x7FFD, 1}, {0x7FFE, 3}, {0x7FFF, 0x0E}},
         {{C, 0x8000, 0x8000}, {P, 0, 0x3000}, {P, 0x1000, 0xE000}}},
        {"nina-001 has no latch at 0x8000", "bnrom", 0x10000, 0x10000, {{0xFFF0, 1}}, {{C, 0x8000, 0}}},

        {"m241 bank", "m241", 0x100000, 0, {{0x8000, 0x1F}}, {{C, 0x8000, 0xF8000}}},

        {"sachen-sa015 power-on", "sachen-sa015", 0x10000, 0x20000, {}, {{C, 0x8000, 0}, {P, 0, 0}}},
        {"sachen-sa015 PRG and CHR registers", "sachen-sa015", 0x10000, 0x20000,
         {{0x4100, 5}, {0x4101, 1}, {0x4100, 6}, {0x4101, 3}, {0x4100, 4}, {0x4101, 1}},
         {{C, 0x8000, 0x8000}, {P, 0, 0xE000}}},
        {"sachen-sa015 register 2 is CHR A16", "sachen-sa015", 0x10000, 0x20000, {{0x4100, 2}, {0x4101, 1}},
         {{P, 0, 0x10000}}},
        {"sachen-sa015 mirrors up to 0x7FFF", "sachen-sa015", 0x10000, 0x20000, {{0x7FFE, 6}, {0x7FFF, 2}},
         {{P, 0, 0x4000}}},
        {"sachen-sa015 ignores A8 = 0", "sachen-sa015", 0x10000, 0x20000, {{0x4100, 6}, {0x4001, 2}}, {{P, 0, 0}}},

        {"sachen-sa0037 latch", "sachen-sa0037", 0x10000, 0x10000, {{0xFFF0, 0x0D}},
         {{C, 0x8000, 0x8000}, {P, 0, 0xA000}}},

        {"quattro power-on", "quattro", 0x40000, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0xC000}}},
        {"quattro block and page", "quattro", 0x40000, 0, {{0x8000, 0x18}, {0xC000, 1}},
         {{C, 0x8000, 0x34000}, {C, 0xC000, 0x3C000}}},
        {"quattro page kept across a block change", "quattro", 0x40000, 0, {{0xC000, 2}, {0xBFFF, 0x08}},
         {{C, 0x8000, 0x18000}, {C, 0xC000, 0x1C000}}},

        {"m242 bank from the address", "m242", 0xA0000, 0, {{0x804C, 0x00}}, {{C, 0x8000, 0x98000}}},
        {"m242 data does not matter", "m242", 0xA0000, 0, {{0x8010, 0xFF}}, {{C, 0x8000, 0x20000}}},

        {"jaleco-jf87 power-on", "jaleco-jf87", 0x4000, 0x8000, {}, {{C, 0x8000, 0}, {C, 0xC000, 0}, {P, 0, 0}}},
        {"jaleco-jf87 bit 0 is CHR A14", "jaleco-jf87", 0x4000, 0x8000, {{0x6000, 1}}, {{P, 0, 0x4000}}},
        {"jaleco-jf87 bit 1 is CHR A13", "jaleco-jf87", 0x4000, 0x8000, {{0x7FFF, 2}}, {{P, 0, 0x2000}}},
        {"jaleco-jf87 ignores the ROM area", "jaleco-jf87", 0x4000, 0x8000, {{0x8000, 3}}, {{P, 0, 0}}},

        {"m177 bank", "m177", 0x100000, 0, {{0x8000, 0x3F}}, {{C, 0x8000, 0xF8000}}},

        {"gtrom power-on", "gtrom", 0x80000, 0, {}, {{C, 0x8000, 0}, {C, 0xE000, 0x6000}}},
        {"gtrom register at 0x5000", "gtrom", 0x80000, 0, {{0x5000, 0xCA}}, {{C, 0x8000, 0x50000}}},
        {"gtrom mirror at 0x7FFF", "gtrom", 0x80000, 0, {{0x7FFF, 0x03}}, {{C, 0x8000, 0x18000}}},
        {"gtrom ignores 0x6000 and 0x4100", "gtrom", 0x80000, 0, {{0x6000, 5}, {0x4100, 5}}, {{C, 0x8000, 0}}},

        {"cnrom-diode power-on: CHR off", "cnrom-diode", 0x4000, 0x2000, {},
         {{C, 0x8000, 0}, {C, 0xC000, 0}, {P, 0, OFF}, {P, 0x1FFC, OFF}}},
        {"cnrom-diode on for 0x01", "cnrom-diode", 0x8000, 0x2000, {{0xFFF0, 0x01}}, {{P, 0, 0}, {P, 0x1FFC, 0x1FFC}}},
        {"cnrom-diode off again for 0x13", "cnrom-diode", 0x8000, 0x2000, {{0xFFF0, 0x01}, {0xFFF0, 0x13}}, {{P, 0, OFF}}},
        {"cnrom-diode off for 0x20", "cnrom-diode", 0x8000, 0x2000, {{0xFFF0, 0x20}}, {{P, 0, OFF}}},
        {"cnrom-diode-0 on at power-on", "cnrom-diode-0", 0x8000, 0x2000, {}, {{P, 0, 0}}},
        {"cnrom-diode-0 off for 0x01", "cnrom-diode-0", 0x8000, 0x2000, {{0xFFF0, 0x01}}, {{P, 0, OFF}}},
        {"cnrom-diode-2 on for 0x12", "cnrom-diode-2", 0x8000, 0x2000, {{0xFFF0, 0x12}}, {{P, 0, 0}}},
        {"cnrom-diode-2 off for 0x03", "cnrom-diode-2", 0x8000, 0x2000, {{0xFFF0, 0x03}}, {{P, 0, OFF}}},
        {"cnrom-diode-3 on for 0x13", "cnrom-diode-3", 0x8000, 0x2000, {{0xFFF0, 0x13}}, {{P, 0, 0}}},

        {"txc-22000 power-on", "txc-22000", 0x20000, 0x20000, {}, {{C, 0x8000, 0}, {P, 0, 0}}},
        {"txc-22000 CHR latch at 0x4200", "txc-22000", 0x20000, 0x20000, {{0x4200, 0x0B}}, {{C, 0x8000, 0}, {P, 0, 0x16000}}},
        {"txc-22000 loaded bank reaches PRG on a ROM write", "txc-22000", 0x20000, 0x20000,
         {{0x4103, 0}, {0x4101, 0}, {0x4102, 2}, {0x4100, 0}, {0x8000, 0}}, {{C, 0x8000, 0x10000}, {P, 0, 0}}},
        {"txc-22000 nothing moves before the ROM write", "txc-22000", 0x20000, 0x20000, {{0x4102, 2}, {0x4100, 0}},
         {{C, 0x8000, 0}}},
        {"txc-22000 inverter complements the load", "txc-22000", 0x20000, 0x20000,
         {{0x4101, 1}, {0x4102, 2}, {0x4100, 0}, {0xFFFF, 0}}, {{C, 0x8000, 0x8000}}},
        {"txc-22000 increment mode counts", "txc-22000", 0x20000, 0x20000,
         {{0x4102, 1}, {0x4100, 0}, {0x4103, 1}, {0x4100, 0}, {0x4100, 0}, {0x8000, 0}}, {{C, 0x8000, 0x18000}}},

        {"bandai152 power-on", "bandai152", 0x20000, 0x20000, {}, {{C, 0x8000, 0}, {C, 0xC000, 0x1C000}, {P, 0, 0}}},
        {"bandai152 PRG bits 4-6, CHR bits 0-3", "bandai152", 0x20000, 0x20000, {{0xFFF0, 0xD3}},
         {{C, 0x8000, 0x14000}, {C, 0xC000, 0x1C000}, {P, 0, 0x6000}}},

        {"whirlwind108 power-on", "whirlwind108", 0x20000, 0, {},
         {{C, 0x6000, 0}, {C, 0x7FE0, 0x1FE0}, {C, 0x8000, 0x18000}, {C, 0xE000, 0x1E000}}},
        {"whirlwind108 page at 0x6000", "whirlwind108", 0x20000, 0, {{0x8000, 5}}, {{C, 0x6000, 0xA000}, {C, 0x8000, 0x18000}}},
        {"whirlwind108 register up to 0xFFFF", "whirlwind108", 0x20000, 0, {{0xF000, 0x0F}}, {{C, 0x6000, 0x1E000}}},
        {"whirlwind108 CHR ROM follows the register", "whirlwind108", 0x10000, 0x8000, {{0xE000, 3}},
         {{C, 0x6000, 0x6000}, {C, 0x8000, 0x8000}, {P, 0, 0x6000}}},

        {"racermate power-on", "racermate", 0x10000, 0, {}, {{C, 0x8000, 0}, {C, 0xC000, 0xC000}}},
        {"racermate bank at 0xB000", "racermate", 0x10000, 0, {{0xB000, 0x8F}}, {{C, 0x8000, 0x8000}, {C, 0xC000, 0xC000}}},
        {"racermate IRQ registers change no bank", "racermate", 0x10000, 0, {{0xF000, 0x80}, {0xC000, 0x40}},
         {{C, 0x8000, 0}}},
    };
}

} // namespace

Q_DECLARE_METATYPE(Write)

class TestVdevBoardsB : public QObject {
    Q_OBJECT

private slots:
    void registryFindsBoards_data()
    {
        QTest::addColumn<int>("mapper");
        QTest::addColumn<QString>("name");
        const std::pair<int, const char*> rows[] = {
            {11, "color-dreams"}, {79, "nina03"},        {28, "action53"},     {71, "bf909x"},
            {34, "bnrom"},        {241, "m241"},         {150, "sachen-sa015"}, {148, "sachen-sa0037"},
            {232, "quattro"},     {242, "m242"},         {87, "jaleco-jf87"},  {177, "m177"},
            {111, "gtrom"},       {185, "cnrom-diode"},  {36, "txc-22000"},    {152, "bandai152"},
            {108, "whirlwind108"}, {168, "racermate"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.second) << r.first << QString(r.second);
    }
    void registryFindsBoards()
    {
        QFETCH(int, mapper);
        QFETCH(QString, name);
        const BoardInfo* b = findBoard(mapper, false);
        // A failed QVERIFY leaves the slot, so b is not null in the lines below.
        QVERIFY(b);
        QCOMPARE(QString(b->name), name);
        // The lookup by text with the flag switched must return the same pointer, that is the same
        // registry entry and not merely one with an equal name.
        QCOMPARE(findBoard(std::to_string(mapper), true), b); // one form only
    }

    // Runs every row on a board of its own, then checks that powerOn() brings back the banks of a
    // newly built one. A failed check returns from the slot, so the rows after it are not run.
    void banking()
    {
        for (const BankCase& c : bankCases()) {
            auto board = make(c.board, latchSetup(c.prg, c.chr));
            QVERIFY2(board, c.label);
            for (const Write& w : c.writes)
                board->cpuWrite(w.addr, w.value);
            for (const Expect& e : c.expect) {
                const long got = probe(*board, e);
                // QVERIFY2 wants a plain char pointer, and the named byte array keeps the text
                // alive for it. The casts pick one overload of QByteArray::number for a long.
                const QByteArray what = QByteArray(c.label) + (e.ppu ? " PPU 0x" : " CPU 0x") +
                                        QByteArray::number(e.addr, 16) + ": image offset 0x" +
                                        QByteArray::number(qlonglong(got), 16) + ", expected 0x" +
                                        QByteArray::number(qlonglong(e.offset), 16);
                QVERIFY2(got == e.offset, what.constData());
            }
            // cmd_init puts every board back to its power-on banks.
            board->powerOn();
            auto fresh = make(c.board, latchSetup(c.prg, c.chr));
            // 0x6000 is included for whirlwind108, which has a ROM page there. Where both boards
            // read 0xFF, probe gives kOpenBus twice and the comparison still holds.
            for (uint16_t a : {0x6000, 0x8000, 0xA000, 0xC000, 0xE000})
                QVERIFY2(probe(*board, {false, a, 0}) == probe(*fresh, {false, a, 0}), c.label);
            // Both 4 KiB halves are compared, because the nina-001 registers at 0x7FFE and 0x7FFF
            // bank them separately.
            for (uint16_t a : {0x0000, 0x1000})
                QVERIFY2(probe(*board, {true, a, 0}) == probe(*fresh, {true, a, 0}), c.label);
        }
    }

    // A latch on the data bus sees the written value ANDed with the ROM byte
    // at the address; gated latches and address latches see the value.
    void busConflicts_data()
    {
        // Qt Test needs the cell types to match the column types exactly, hence the u and L
        // suffixes and the casts in the rows.
        QTest::addColumn<QString>("board");
        QTest::addColumn<uint32_t>("prg");
        QTest::addColumn<uint32_t>("chr");
        QTest::addColumn<uint16_t>("addr"); // written at power-on banks
        QTest::addColumn<uint8_t>("rom");   // ROM byte there
        QTest::addColumn<uint8_t>("value");
        QTest::addColumn<bool>("ppu");
        QTest::addColumn<long>("offset"); // what CPU 0x8000 or PPU 0 shows afterwards
        // 0x31 & 0x73 is 0x31, so CHR bank 3 shows, offset 0x6000. Without the conflict 0x73 would
        // give bank 7 and 0xE000.
        QTest::newRow("color-dreams") << "color-dreams" << 0x20000u << 0x20000u << uint16_t(0xFF00) << uint8_t(0x31)
                                      << uint8_t(0x73) << true << 0x6000L;
        QTest::newRow("bnrom") << "bnrom" << 0x80000u << 0u << uint16_t(0xFF00) << uint8_t(0x05) << uint8_t(0x07)
                               << false << 0x28000L;
        QTest::newRow("sachen-sa0037") << "sachen-sa0037" << 0x10000u << 0x10000u << uint16_t(0xFF00) << uint8_t(0x03)
                                       << uint8_t(0x0E) << true << 0x4000L;
        QTest::newRow("bandai152") << "bandai152" << 0x20000u << 0x20000u << uint16_t(0x8100) << uint8_t(0x31)
                                   << uint8_t(0x7F) << false << 0xC000L;
        // 0xF0 & 0x01 is 0, so CHR stays off, although 0x01 as written would switch it on.
        QTest::newRow("cnrom-diode: CHR stays off") << "cnrom-diode" << 0x8000u << 0x2000u << uint16_t(0xFF00)
                                                    << uint8_t(0xF0) << uint8_t(0x01) << true << kOpenBus;
        // From here on the boards take the value unchanged. It shares no set bit with the ROM
        // byte, 0x06 against 0x01, so an AND would give bank 0 instead of 6 * 0x8000 = 0x30000.
        QTest::newRow("m241: none") << "m241" << 0x40000u << 0u << uint16_t(0xFF00) << uint8_t(0x01) << uint8_t(0x06)
                                    << false << 0x30000L;
        QTest::newRow("m177: none") << "m177" << 0x40000u << 0u << uint16_t(0xFF00) << uint8_t(0x01) << uint8_t(0x06)
                                    << false << 0x30000L;
        QTest::newRow("bf909x: none") << "bf909x" << 0x40000u << 0u << uint16_t(0xFF00) << uint8_t(0x01)
                                      << uint8_t(0x06) << false << 0x18000L;
        QTest::newRow("quattro: none") << "quattro" << 0x40000u << 0u << uint16_t(0xFF00) << uint8_t(0x00)
                                       << uint8_t(0x02) << false << 0x8000L;
        QTest::newRow("action53: none") << "action53" << 0x80000u << 0u << uint16_t(0xFF00) << uint8_t(0x00)
                                        << uint8_t(0x02) << false << 0x10000L;
    }
    // Builds the board twice: once to find which image byte lies under addr at power-on, then
    // again from the image with that byte replaced. The write under test goes to the second board.
    void busConflicts()
    {
        QFETCH(QString, board);
        QFETCH(uint32_t, prg);
        QFETCH(uint32_t, chr);
        QFETCH(uint16_t, addr);
        QFETCH(uint8_t, rom);
        QFETCH(uint8_t, value);
        QFETCH(bool, ppu);
        QFETCH(long, offset);
        BoardSetup s = setupFor(prg, chr);
        auto b = make(board.toLatin1().constData(), s);
        // Put `rom` under `addr` in whatever bank the board shows there.
        const long at = cpuOffset(*b, addr & 0xFFFC) + (addr & 3);
        // On color-dreams 0xFF00 lies at image offset 0x7F00 at power-on. The new byte spoils the
        // offset pattern in that spot, so the result is read elsewhere, at CPU 0x8000 or PPU 0.
        s.prg[at] = rom;
        b = make(board.toLatin1().constData(), s);
        if (board == "action53") // its data port needs a register selected
            b->cpuWrite(0x5000, 0x81);
        b->cpuWrite(addr, value);
        // Register 0x80 set to 0 means 32 KiB mode, in which outer bank 2 shows 0x10000. A written
        // 0 stays 0 with or without an AND, so this step cannot blur the result.
        if (board == "action53") {
            b->cpuWrite(0x5000, 0x80);
            b->cpuWrite(0x8000, 0x00);
        }
        QCOMPARE(probe(*b, {ppu, uint16_t(ppu ? 0 : 0x8000), 0}), offset);
    }

    // The battery bit and the expected result are separate columns because they can differ: gtrom
    // and racermate have no RAM window even with the bit set.
    void prgRam_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("battery"); // the image's battery bit
        QTest::addColumn<bool>("present");
        QTest::newRow("m241") << "m241" << true << true;
        QTest::newRow("m242") << "m242" << true << true;
        QTest::newRow("m177") << "m177" << true << true;
        QTest::newRow("m241 without battery bit") << "m241" << false << false;
        // Saves live in the PRG flash or in CHR RAM: nothing at 0x6000.
        QTest::newRow("gtrom ignores the battery bit") << "gtrom" << true << false;
        QTest::newRow("racermate ignores the battery bit") << "racermate" << true << false;
    }
    // Writes different values to both ends of the window and reads them back after both writes, so
    // two addresses that fall on one RAM byte would be noticed.
    void prgRam()
    {
        QFETCH(QString, board);
        QFETCH(bool, battery);
        QFETCH(bool, present);
        auto b = make(board.toLatin1().constData(), setupFor(0x80000, 0, battery));
        QCOMPARE(b->hasSram(), present);
        // Remembered before the writes, to see whether one of them moved a PRG bank.
        const long top = cpuOffset(*b, 0x8000);
        b->cpuWrite(0x6000, 0x3C);
        b->cpuWrite(0x7FFF, 0x5A);
        QCOMPARE(b->cpuRead(0x6000), present ? uint8_t(0x3C) : uint8_t(0xFF));
        QCOMPARE(b->cpuRead(0x7FFF), present ? uint8_t(0x5A) : uint8_t(0xFF));
        // On gtrom the 0x5A written to 0x7FFF has 10 in its low four bits and selects that bank,
        // so 0x8000 moves to offset 0x50000.
        if (board != "gtrom") // its register mirror sits at 0x7000-0x7FFF
            QCOMPARE(cpuOffset(*b, 0x8000), top);
    }

    // The 0x6000 window of mapper 108 is ROM: writes change neither it nor
    // the page it shows.
    void whirlwindWindowIsRom()
    {
        auto b = make("whirlwind108", setupFor(0x20000, 0));
        // Page 2 of 8 KiB starts at image offset 0x4000, so 0x6010 reads the byte at 0x4010.
        b->cpuWrite(0x8000, 2);
        const uint8_t before = b->cpuRead(0x6010);
        // The complement differs in every bit, so a write that got through would show whatever the
        // byte was. The cast is there because ~ works on int.
        b->cpuWrite(0x6010, static_cast<uint8_t>(~before));
        QCOMPARE(b->cpuRead(0x6010), before);
        QCOMPARE(cpuOffset(*b, 0x6000), 0x4000L);
    }

    // GTROM programs its own flash. The chip decodes commands on A14-A0,
    // which the 32 KiB window passes straight through, so the device's
    // default unlock addresses work in every bank and the data byte lands
    // in the bank selected.
    void gtromFlash_data()
    {
        QTest::addColumn<uint8_t>("bank");
        QTest::newRow("bank 0") << uint8_t(0);
        QTest::newRow("bank 13") << uint8_t(13);
    }
    void gtromFlash()
    {
        QFETCH(uint8_t, bank);
        BoardSetup s;
        // A constant fill replaces the offset pattern: this slot looks at data bytes, and every
        // bank starts with the same 0xCC.
        s.prg.assign(0x80000, 0xCC);
        auto b = make("gtrom", s);
        b->cpuWrite(0x5000, bank);
        // Three command writes, then the data byte, in the order the chip needs to recognise a
        // program command. The window drops A15, so 0xD555 and 0xAAAA reach the chip as 0x5555 and
        // 0x2AAA.
        for (Write w : {Write{0xD555, 0xAA}, Write{0xAAAA, 0x55}, Write{0xD555, 0xA0}, Write{0x8010, 0x0F}})
            b->cpuWrite(w.addr, w.value, true);
        // Flash programming clears bits but cannot set them, so 0x0F over 0xCC gives 0xCC & 0x0F =
        // 0x0C.
        QCOMPARE(b->cpuRead(0x8010), uint8_t(0x0C));
        // Looks into the chip past the banking: bank 13 has the byte at 13 * 0x8000 + 0x10 =
        // 0x68010. The bank that was not selected must still hold 0xCC.
        for (uint32_t other : {0u, 13u})
            QCOMPARE(b->prgFlash()->peek(other * 0x8000 + 0x10), other == bank ? uint8_t(0x0C) : uint8_t(0xCC));
    }
};

QTEST_APPLESS_MAIN(TestVdevBoardsB)
#include "test_vdev_boards_B.moc"
