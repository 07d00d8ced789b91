// Mapper 141 (Sachen 8259A): an index register and a data register in
// 0x4100-0x7FFF, decoded on A14, A8 and A0 (0x4100 index, 0x4101 data).
//   R0-R3  low 3 bits of the 2 KiB CHR banks at 0x0000/0x0800/0x1000/0x1800
//   R4     bits 0-2: high CHR bank bits, shared by all four
//   R5     bits 0-2: 32 KiB PRG bank
//   R7     bit 0: every CHR slot uses R0; bits 1-2 mirroring
// The 8259A puts PPU A11 on the CHR chip's lowest bank line: slot n shows
// 2 KiB bank ((R4 << 3 | Rn) << 1) | (n & 1), so R0 = R1 = k shows 4 KiB
// bank k at 0x0000. No SRAM. Power-on: registers 0.
//
// Mapper 139 (Sachen 8259C) is the same chip putting PPU A11 and A12 on the
// two lowest bank lines: slot n shows 2 KiB bank ((R4 << 3 | Rn) << 2) |
// (n & 3), so with R7 bit 0 set one value shows 8 KiB.
// Documents: NESdev Wiki "Sachen 8259" (registers and the CHR wiring of the
// A, B, C and D chips).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Sachen8259a : public Board {
public:
    Sachen8259a(const BoardSetup& setup, int shift)
        : Board(setup)
        , m_shift(shift)
    {}

protected:
    void reset() override
    {
        m_index = 0;
        m_reg.fill(0);
        update();
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x4100)
            return;
        switch (addr & 0x4101) {
        case 0x4100: m_index = value & 7; break;
        case 0x4101:
            m_reg[m_index] = value;
            update();
            break;
        default: break;
        }
    }

private:
    void update()
    {
        mapPrg(0x8000, 0x8000, m_reg[5] & 7);
        for (int slot = 0; slot < 4; ++slot) {
            const int low = m_reg[(m_reg[7] & 1) ? 0 : slot] & 7;
            const int bank = ((m_reg[4] & 7) << 3 | low) << m_shift | (slot & ((1 << m_shift) - 1));
            mapChr(static_cast<uint16_t>(slot * 0x800), 0x800, bank);
        }
    }

    int m_shift; // PPU address lines on the lowest bank lines: 1 (8259A), 2 (8259C)
    uint8_t m_index = 0;
    std::array<uint8_t, 8> m_reg{};
};

} // namespace

std::unique_ptr<Board> makeSachen8259a(const BoardSetup& setup) { return std::make_unique<Sachen8259a>(setup, 1); }
std::unique_ptr<Board> makeSachen8259c(const BoardSetup& setup) { return std::make_unique<Sachen8259a>(setup, 2); }

} // namespace kd::vdev::boards
