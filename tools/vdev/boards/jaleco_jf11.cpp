// Mappers 140 (Jaleco JF-11, JF-14) and 86 (Jaleco JF-13): one latch at
// 0x6000-0x7FFF, below the ROM, so no bus conflicts.
//   140: bits 4-5 the 32 KiB PRG bank, bits 0-3 the 8 KiB CHR bank.
//   86:  decoded at 0x6000-0x6FFF only (0x7000-0x7FFF drives the speech
//        chip): bits 4-5 the 32 KiB PRG bank, bits 0-1 and bit 6 the 8 KiB
//        CHR bank (bit 6 is CHR A15).
// Neither board has PRG RAM: the latch takes the window. The latch has no
// reset line (Board::hasPlainLatches); the model powers on with the power-on
// bits, 0 unless they are set.
// Documents: NESdev Wiki "INES Mapper 140" and "INES Mapper 086" (register
// layout and address decoding of the JF-11/JF-14 and JF-13 boards).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class JalecoJf11 : public Board {
public:
    JalecoJf11(const BoardSetup& setup, bool jf13)
        : Board(setup)
        , m_jf13(jf13)
    {}
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override { latch(static_cast<uint8_t>(powerOnBits())); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x6000 && addr < (m_jf13 ? 0x7000 : 0x8000))
            latch(value);
    }
    bool sramReadable() const override { return false; }
    bool sramWritable() const override { return false; }

private:
    void latch(uint8_t v)
    {
        mapPrg(0x8000, 0x8000, (v >> 4) & 0x03);
        mapChr(0x0000, 0x2000, m_jf13 ? ((v >> 4) & 0x04) | (v & 0x03) : v & 0x0F);
    }
    bool m_jf13;
};

} // namespace

std::unique_ptr<Board> makeJalecoJf11(const BoardSetup& setup) { return std::make_unique<JalecoJf11>(setup, false); }
std::unique_ptr<Board> makeJalecoJf13(const BoardSetup& setup) { return std::make_unique<JalecoJf11>(setup, true); }

} // namespace kd::vdev::boards
