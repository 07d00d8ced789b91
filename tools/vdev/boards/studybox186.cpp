// Mapper 186 (Fukutake Shoten Study Box, the base unit's BIOS): registers at
// 0x4200-0x43FF, decoded with the mask 0xFE03 on writes:
//   0x4200  bits 6-7 the 8 KiB page of the 32 KiB work RAM at 0x6000
//   0x4201  bits 0-3 the 16 KiB PRG bank at 0x8000
//   0x4202, 0x4203  unknown (tape and printer interfaces)
// 0xC000-0xFFFF is fixed to PRG bank 0. Reads (full decoding): 0x4200,
// 0x4201 and 0x4203 return 0x00, 0x4202 returns 0x40, 0x4204-0x43FF 0xFF.
// 8 KiB CHR RAM. The model gives the paged work RAM when the board is set
// up with RAM; the 3 KiB at 0x4400-0x4FFF, whose relation to the 32 KiB the
// documents leave open, and the tape, printer and touch pad are not
// modelled. The registers power on as 0 here.
// Documents: NESdev Wiki "INES Mapper 186" and "Fukutake Study Box"
// (register map, fixed bank, read values; the wiki marks them as taken from
// one emulator, not from the hardware).

#include "boards.h"

namespace kd::vdev::boards {
namespace {

constexpr uint16_t kWriteMask = 0xFE03;

class StudyBox : public Board {
public:
    explicit StudyBox(const BoardSetup& setup)
        : Board(setup)
    {
        if (setup.sram)
            installSram(32 * 1024);
    }

protected:
    void reset() override
    {
        m_ram = 0;
        mapPrg(0x8000, 0x4000, 0);
        mapPrg(0xC000, 0x4000, 0);
    }

    void writeRegister(uint16_t addr, uint8_t value) override
    {
        switch (addr & kWriteMask) {
        case 0x4200: m_ram = (value >> 6) & 3; break;
        case 0x4201: mapPrg(0x8000, 0x4000, value & 0x0F); break;
        default: break;
        }
    }

    bool readPort(uint16_t addr, uint8_t& value) override
    {
        if (addr < 0x4200 || addr >= 0x4400)
            return false;
        value = addr == 0x4202 ? 0x40 : addr < 0x4204 ? 0x00 : 0xFF;
        return true;
    }

    long sramOffset(uint16_t addr) const override { return static_cast<long>(m_ram * kSramSize + (addr - kSramStart)); }

private:
    uint32_t m_ram = 0;
};

} // namespace

std::unique_ptr<Board> makeStudyBox(const BoardSetup& setup) { return std::make_unique<StudyBox>(setup); }

} // namespace kd::vdev::boards
