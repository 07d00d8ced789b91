// Mapper 79 (AVE NINA-03/06): a latch decoded in the expansion area where
// A15-A13 = 010 and A8 = 1 (0x4100, 0x4300, ... 0x5F00 and their mirrors),
// bit 3 the 32 KiB PRG bank, bits 0-2 the 8 KiB CHR bank. It sits below the
// ROM, so no bus conflicts. A plain latch without reset (Board::hasPlainLatches):
// the model powers it on with the power-on bits, 0 unless they are set.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

constexpr uint16_t kDecodeMask = 0xE100;
constexpr uint16_t kLatch = 0x4100;

class Nina03 : public Board {
public:
    using Board::Board;
    bool hasPlainLatches() const override { return true; }

protected:
    void reset() override { latch(static_cast<uint8_t>(powerOnBits())); }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if ((addr & kDecodeMask) == kLatch)
            latch(value);
    }

private:
    void latch(uint8_t value)
    {
        mapPrg(0x8000, 0x8000, (value >> 3) & 0x01);
        mapChr(0x0000, 0x2000, value & 0x07);
    }
};

} // namespace

std::unique_ptr<Board> makeNina03(const BoardSetup& setup) { return std::make_unique<Nina03>(setup); }

} // namespace kd::vdev::boards
