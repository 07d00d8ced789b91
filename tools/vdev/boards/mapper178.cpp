// Mapper 178 (Waixing/Nanjing educational boards) and mapper 224 (KT-008),
// which is the same with PRG A20 taken from a register at 0x5000.
// Registers at 0x4800-0x4FFF, decoded on A1-A0:
//   0x4800  bit 0 mirroring (1 horizontal), bit 1 UNROM mode, bit 2 mode option
//   0x4801  bits 0-2 inner 16 KiB bank
//   0x4802  outer bank, 128 KiB units
//   0x4803  PRG RAM bank of boards with 32 KiB work RAM (one 8 KiB SRAM here)
// The 16 KiB bank is outer * 8 + inner. NROM mode: one 32 KiB bank (the
// bank's low bit ignored), or with the option bit the 16 KiB bank twice.
// UNROM mode: the bank at 0x8000, at 0xC000 inner bank 7 of the outer bank,
// or with the option bit inner bank 6 or 7 as the bank's low bit says.
// 8 KiB CHR RAM; SRAM always enabled. Power-on: registers 0 (NROM, bank 0).

#include "boards.h"

#include <array>

namespace kd::vdev::boards {
namespace {

class Waixing178 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_reg.fill(0);
        m_a20 = 0;
        update();
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x4800 && addr < 0x5000) {
            m_reg[addr & 3] = value;
            if ((addr & 3) == 0)
                setMirroring((value & 1) ? Mirroring::Horizontal : Mirroring::Vertical);
            update();
        } else if (hasA20Register() && (addr & 0xF000) == 0x5000) {
            m_a20 = (value >> 2) & 1;
            update();
        }
    }
    virtual bool hasA20Register() const { return false; }

private:
    void update()
    {
        // 128 KiB outer units: A20 is the outer bank's bit 3.
        const int outer = hasA20Register() ? (m_reg[2] & 0xF7) | m_a20 << 3 : m_reg[2];
        const int bank = outer << 3 | (m_reg[1] & 7);
        const bool option = m_reg[0] & 4;
        if (m_reg[0] & 2) {
            mapPrg(0x8000, 0x4000, bank);
            mapPrg(0xC000, 0x4000, outer << 3 | (option ? 6 | (m_reg[1] & 1) : 7));
        } else if (option) {
            mapPrg(0x8000, 0x4000, bank);
            mapPrg(0xC000, 0x4000, bank);
        } else {
            mapPrg(0x8000, 0x8000, bank >> 1);
        }
    }

    std::array<uint8_t, 4> m_reg{};
    int m_a20 = 0;
};

// KT-008: bit 2 of any write to 0x5000-0x5FFF is PRG A20.
class Kt008 : public Waixing178 {
public:
    using Waixing178::Waixing178;

protected:
    bool hasA20Register() const override { return true; }
};

} // namespace

std::unique_ptr<Board> makeWaixing178(const BoardSetup& setup) { return std::make_unique<Waixing178>(setup); }
std::unique_ptr<Board> makeKt008(const BoardSetup& setup) { return std::make_unique<Kt008>(setup); }

} // namespace kd::vdev::boards
