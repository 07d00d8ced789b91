// Mapper 185 (CNROM with 8 KiB CHR ROM used for copy protection): fixed 16
// or 32 KiB PRG and one 8 KiB CHR ROM. The CHR latch at 0x8000-0xFFFF (bus
// conflicts) banks nothing:
//   bits 0-1  go to two chip-select inputs of the CHR ROM, programmed when
//             the chip was made: CHR answers only when they hold the chip's
//             value (0-3), otherwise the PPU data bus floats (0xFF on the
//             dumper);
//   bit 5     goes through diode D1 to CHR A10, bit 4 through D2 to CHR
//             A12, where the board has them fitted. A diode fitted for '0'
//             conducts when its latch bit is 1, one fitted for '1' when the
//             bit is 0; then the latch fights the PPU's address line. The
//             documents say the result depends on the drivers; the model
//             lets the latch win, so the line reads as the latch bit and
//             the dump comes out wrong.
// Boards of a known wiring: cnrom-diode-K, chip value K and no diodes, and
// cnrom-diode-3-d11, chip value 3 with both diodes fitted for '1' (what the
// values B-Wings and Sansuu 3 Nen write, 0x33 and 0xFF, are consistent
// with). A board of unknown wiring follows the emulators' rule instead: CHR
// answers unless the low four bits are all 0 or the latch holds 0x13. The
// latch powers on with the power-on bits (LatchBoard), 0 unless they are
// set. The floating bus is one more 8 KiB CHR page of 0xFF after the
// image's, mapped while CHR is off.
//
// Documents: NESdev Wiki "CNROM" (the security diodes, their solder-pad
// configurations, mapper 185's chip selects and submappers 4-7), "INES
// Mapper 185" (the games' enabling values) and "Bus conflict".

#include "boards.h"

namespace kd::vdev::boards {
namespace {

constexpr uint32_t kChrPage = 0x2000;
constexpr uint32_t kSlot = 0x0400;
constexpr int kUnknownWiring = -1;
constexpr int kNoDiode = -1;

struct Wiring {
    int chipSelect; // 0-3, or kUnknownWiring
    int d1;         // D1 on CHR A10 from bit 5: the level it is fitted for, or kNoDiode
    int d2;         // D2 on CHR A12 from bit 4
};

bool chrEnabled(uint8_t latch, int chipSelect)
{
    if (chipSelect == kUnknownWiring)
        return (latch & 0x0F) != 0 && latch != 0x13;
    return (latch & 0x03) == chipSelect;
}

// The level a CHR address line gets: the PPU's, unless a fitted diode
// conducts because its latch bit is not the level it is fitted for.
int line(int ppuLevel, int latchBit, int diode)
{
    return (diode == kNoDiode || latchBit == diode) ? ppuLevel : latchBit;
}

BoardSetup withFloatingPage(BoardSetup setup)
{
    if (!setup.chr.empty())
        setup.chr.resize((setup.chr.size() + kChrPage - 1) / kChrPage * kChrPage + kChrPage, 0xFF);
    return setup;
}

class CnromDiode : public LatchBoard {
public:
    CnromDiode(const BoardSetup& setup, Wiring wiring)
        : LatchBoard(withFloatingPage(setup))
        , m_wiring(wiring)
    {}

private:
    void latch(uint8_t value) override
    {
        if (!chrEnabled(value, m_wiring.chipSelect)) {
            mapChr(0x0000, kChrPage, static_cast<int>(chrSize() / kChrPage) - 1);
            return;
        }
        const int bit5 = (value >> 5) & 1;
        const int bit4 = (value >> 4) & 1;
        for (int slot = 0; slot < 8; ++slot) {
            const int a10 = line(slot & 1, bit5, m_wiring.d1);
            const int a12 = line((slot >> 2) & 1, bit4, m_wiring.d2);
            mapChr(static_cast<uint16_t>(slot * kSlot), kSlot, (slot & 2) | a10 | (a12 << 2));
        }
    }

    const Wiring m_wiring;
};

std::unique_ptr<Board> make(const BoardSetup& setup, Wiring wiring)
{
    return std::make_unique<CnromDiode>(setup, wiring);
}

} // namespace

std::unique_ptr<Board> makeCnromDiode(const BoardSetup& setup)
{
    return make(setup, {kUnknownWiring, kNoDiode, kNoDiode});
}
std::unique_ptr<Board> makeCnromDiodeKey0(const BoardSetup& setup) { return make(setup, {0, kNoDiode, kNoDiode}); }
std::unique_ptr<Board> makeCnromDiodeKey1(const BoardSetup& setup) { return make(setup, {1, kNoDiode, kNoDiode}); }
std::unique_ptr<Board> makeCnromDiodeKey2(const BoardSetup& setup) { return make(setup, {2, kNoDiode, kNoDiode}); }
std::unique_ptr<Board> makeCnromDiodeKey3(const BoardSetup& setup) { return make(setup, {3, kNoDiode, kNoDiode}); }
std::unique_ptr<Board> makeCnromDiodeKey3Diodes(const BoardSetup& setup) { return make(setup, {3, 1, 1}); }

} // namespace kd::vdev::boards
