// Mapper 232 (Camerica BF9096, Quattro multicarts): 256 KiB of PRG in four
// 64 KiB blocks. Bits 3-4 of a write to 0x8000-0xBFFF pick the block, bits
// 0-1 of a write to 0xC000-0xFFFF the 16 KiB page at 0x8000; 0xC000 shows
// the block's last page. 8 KiB CHR RAM. No bus conflicts (Camerica chip).
// Both registers power on as 0. (Aladdin Deck Enhancer boards swap the two
// block bits; we model the common wiring.)

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Quattro : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_block = 0;
        m_page = 0;
        update();
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0xC000)
            m_page = value & 0x03;
        else if (addr >= 0x8000)
            m_block = (value >> 3) & 0x03;
        else
            return;
        update();
    }

private:
    void update()
    {
        mapPrg(0x8000, 0x4000, m_block << 2 | m_page);
        mapPrg(0xC000, 0x4000, m_block << 2 | 3);
    }

    int m_block = 0;
    int m_page = 0;
};

} // namespace

std::unique_ptr<Board> makeQuattro(const BoardSetup& setup) { return std::make_unique<Quattro>(setup); }

} // namespace kd::vdev::boards
