// Mapper 36 (TXC 01-22000 boards): two parts on the expansion bus.
// - A CHR latch where A15-A13 = 010 and A9 = 1 (0x4200): bits 0-3 the
//   8 KiB CHR bank.
// - The TXC chip where A15-A13 = 010 and A8 = 1, registers by A1-A0:
//   0x4102 staging, 0x4101 inverter (bit 0 complements loaded values),
//   0x4103 mode (bit 0: increment), and 0x4100 steps the accumulator: in
//   increment mode it counts up, otherwise it loads staging (complemented
//   when the inverter is set). Any write to 0x8000-0xFFFF copies the
//   accumulator to the chip's output, whose bits 0-1 are the 32 KiB PRG
//   bank; the data of that write is not used, so no bus conflicts.
// Games use the accumulator as a protection check; a dump only needs the
// load path. Everything powers on as 0.

#include "boards.h"

namespace kd::vdev::boards {
namespace {

constexpr uint16_t kChipMask = 0xE103;
constexpr uint16_t kAccumulator = 0x4100;
constexpr uint16_t kInverter = 0x4101;
constexpr uint16_t kStaging = 0x4102;
constexpr uint16_t kMode = 0x4103;
constexpr uint16_t kChrMask = 0xE200;
constexpr uint16_t kChrLatch = 0x4200;
constexpr uint8_t kNibble = 0x0F; // the chip's registers are four bits wide

class Txc22000 : public Board {
public:
    using Board::Board;

protected:
    void reset() override
    {
        m_staging = m_accumulator = 0;
        m_invert = m_increment = false;
        mapPrg(0x8000, 0x8000, 0);
        mapChr(0x0000, 0x2000, 0);
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        if (addr >= 0x8000) {
            mapPrg(0x8000, 0x8000, m_accumulator & 0x03);
            return;
        }
        if ((addr & kChrMask) == kChrLatch)
            mapChr(0x0000, 0x2000, value & kNibble);
        switch (addr & kChipMask) {
        case kAccumulator:
            if (m_increment)
                m_accumulator = (m_accumulator + 1) & kNibble;
            else
                m_accumulator = (m_invert ? ~m_staging : m_staging) & kNibble;
            break;
        case kInverter: m_invert = value & 1; break;
        case kStaging: m_staging = value & kNibble; break;
        case kMode: m_increment = value & 1; break;
        default: break;
        }
    }

private:
    uint8_t m_staging = 0;
    uint8_t m_accumulator = 0;
    bool m_invert = false;
    bool m_increment = false;
};

} // namespace

std::unique_ptr<Board> makeTxc22000(const BoardSetup& setup) { return std::make_unique<Txc22000>(setup); }

} // namespace kd::vdev::boards
