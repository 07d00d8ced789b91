// Mappers 72 (Jaleco JF-17) and 92 (Jaleco JF-19). A 74161 on the top four
// data bits at 0x8000-0xFFFF (bus conflicts: it sees the value ANDed with
// the ROM byte); its bit 7 clocks the PRG 74174 and its bit 6 the CHR
// 74174, which take the low four data bits when their clock goes from 0 to
// 1. Bits 4-5 drive the speech chip. PRG: 16 KiB pages;
//   72: the latched bank at 0x8000, the last bank fixed at 0xC000;
//   92: the first bank fixed at 0x8000, the latched bank at 0xC000.
// CHR: the latched 8 KiB bank. No PRG RAM. The latches have no reset line;
// the model powers on with the power-on bits (the '161 the low byte, the
// PRG '174 bits 8-11, the CHR '174 bits 16-19), every bank and both clocks
// at 0 unless they are set.
// Documents: NESdev Wiki "INES Mapper 072" (hardware section: the '161 and
// the two '174s, loading on a 0-to-1 edge, bus conflicts) and "INES Mapper
// 092" (the swapped PRG layout of JF-19).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class JalecoJf17 : public LatchBoard {
public:
    JalecoJf17(const BoardSetup& setup, bool jf19)
        : LatchBoard(setup)
        , m_jf19(jf19)
    {}

protected:
    void reset() override
    {
        const uint64_t bits = powerOnBits();
        m_clocks = bits & 0xC0;
        mapPrg(m_jf19 ? 0x8000 : 0xC000, 0x4000, m_jf19 ? 0 : -1);
        mapPrg(m_jf19 ? 0xC000 : 0x8000, 0x4000, (bits >> 8) & 0x0F);
        mapChr(0x0000, 0x2000, (bits >> 16) & 0x0F);
    }

private:
    void latch(uint8_t value) override
    {
        const uint8_t rising = value & ~m_clocks & 0xC0;
        m_clocks = value & 0xC0;
        if (rising & 0x80)
            mapPrg(m_jf19 ? 0xC000 : 0x8000, 0x4000, value & 0x0F);
        if (rising & 0x40)
            mapChr(0x0000, 0x2000, value & 0x0F);
    }
    bool m_jf19;
    uint8_t m_clocks = 0;
};

} // namespace

std::unique_ptr<Board> makeJalecoJf17(const BoardSetup& setup) { return std::make_unique<JalecoJf17>(setup, false); }
std::unique_ptr<Board> makeJalecoJf19(const BoardSetup& setup) { return std::make_unique<JalecoJf17>(setup, true); }

} // namespace kd::vdev::boards
