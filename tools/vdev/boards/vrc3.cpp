// Mapper 73 (Konami VRC3). Registers decode on A15-A12: 0x8000-0xDFFF the
// IRQ counter, enable and acknowledge (ignored), 0xF000 bits 0-2 the 16 KiB
// PRG bank at 0x8000; the last bank is fixed at 0xC000. CHR is 8 KiB of
// RAM; 8 KiB of PRG RAM sits at 0x6000, always enabled. The registers are
// not cleared at power-on; the model starts at 0.
// Documents: NESdev Wiki "VRC3" (register map, fixed bank, PRG RAM).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

class Vrc3 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        mapPrg(0x8000, 0x4000, 0);
        mapPrg(0xC000, 0x4000, -1);
    }
    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if ((addr & 0xF000) == 0xF000)
            mapPrg(0x8000, 0x4000, value & 0x07);
    }
};

} // namespace

std::unique_ptr<Board> makeVrc3(const BoardSetup& setup) { return std::make_unique<Vrc3>(setup); }

} // namespace kd::vdev::boards
