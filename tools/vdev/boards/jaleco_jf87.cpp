// Mapper 87 (Jaleco JF-05..JF-11, Konami and Taito boards of the same
// design): fixed 16 or 32 KiB PRG; a latch at 0x6000-0x7FFF picks the 8 KiB
// CHR bank with its two bits crossed: data bit 1 drives CHR A13 and data
// bit 0 drives CHR A14. Below the ROM, so no bus conflicts. A plain latch without reset
// (Board::hasPlainLatches): it powers on with the power-on bits, 0 unless
// they are set.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class JalecoJf87 : public Board {
public:
    using Board::Board;
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override { latch(static_cast<uint8_t>(powerOnBits())); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x6000 && addr < 0x8000)
            latch(value);
    }

private:
    void latch(uint8_t value) { mapChr(0x0000, 0x2000, (value & 0x01) << 1 | (value & 0x02) >> 1); }
};

} // namespace

std::unique_ptr<Board> makeJalecoJf87(const BoardSetup& setup) { return std::make_unique<JalecoJf87>(setup); }

} // namespace kd::vdev::boards
