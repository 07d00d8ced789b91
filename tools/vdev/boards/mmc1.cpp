// Mapper 1 (MMC1). Registers are loaded serially: five writes of bit 0 to
// 0x8000-0xFFFF fill a shift register, and the fifth write's address bits
// 14-13 pick the register (control, CHR bank 0, CHR bank 1, PRG bank). A
// write with bit 7 set clears the shift register and sets PRG mode 3.
// 512 KiB PRG (SUROM) uses bit 4 of CHR bank 0 as PRG A18, choosing the
// 256 KiB half that all PRG banking works in. Bit 4 of the PRG register
// disables PRG RAM (0 = enabled). The chip ignores a write on the cycle
// after another write; packets never produce back-to-back cycles, so that
// is not modelled.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Mmc1 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_shift = 0;
        m_count = 0;
        m_control = 0x0C; // PRG mode 3: last bank fixed at 0xC000
        m_chr0 = m_chr1 = m_prg = 0;
        update();
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr < 0x8000)
            return;
        if (value & 0x80) {
            m_shift = 0;
            m_count = 0;
            m_control |= 0x0C;
            update();
            return;
        }
        m_shift |= static_cast<uint8_t>((value & 1) << m_count);
        if (++m_count < 5)
            return;
        switch ((addr >> 13) & 3) {
        case 0: m_control = m_shift; break;
        case 1: m_chr0 = m_shift; break;
        case 2: m_chr1 = m_shift; break;
        case 3: m_prg = m_shift; break;
        }
        m_shift = 0;
        m_count = 0;
        update();
    }

    bool sramReadable() const override { return !(m_prg & 0x10); }
    bool sramWritable() const override { return !(m_prg & 0x10); }

private:
    void update()
    {
        static constexpr Mirroring kMirroring[] = {Mirroring::SingleScreenLower, Mirroring::SingleScreenUpper,
                                                   Mirroring::Vertical, Mirroring::Horizontal};
        setMirroring(kMirroring[m_control & 3]);

        constexpr uint32_t kHalf = 256 * 1024;
        const int outer = (prgSize() > kHalf && (m_chr0 & 0x10)) ? 16 : 0; // in 16 KiB banks
        const int bank = m_prg & 0x0F;
        switch ((m_control >> 2) & 3) {
        case 0:
        case 1: // one 32 KiB bank; the low bit of the bank number is ignored
            mapPrg(0x8000, 0x8000, (outer + (bank & 0x0E)) / 2);
            break;
        case 2: // first bank of the half fixed at 0x8000
            mapPrg(0x8000, 0x4000, outer);
            mapPrg(0xC000, 0x4000, outer + bank);
            break;
        case 3: // last bank of the half fixed at 0xC000
            mapPrg(0x8000, 0x4000, outer + bank);
            mapPrg(0xC000, 0x4000, outer + 15);
            break;
        }

        if (m_control & 0x10) {
            mapChr(0x0000, 0x1000, m_chr0);
            mapChr(0x1000, 0x1000, m_chr1);
        } else {
            mapChr(0x0000, 0x2000, (m_chr0 & 0x1E) / 2);
        }
    }

    uint8_t m_shift = 0;
    int m_count = 0;
    uint8_t m_control = 0x0C;
    uint8_t m_chr0 = 0;
    uint8_t m_chr1 = 0;
    uint8_t m_prg = 0;
};

} // namespace

std::unique_ptr<Board> makeMmc1(const BoardSetup& setup) { return std::make_unique<Mmc1>(setup); }

} // namespace kd::vdev::boards
