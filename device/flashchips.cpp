#include "device/flashchips.h"

namespace kd::device {

namespace {

constexpr uint32_t kKiB = 1024;
constexpr uint32_t kA14A0 = 0x7FFF; // commands at 5555h/2AAAh
constexpr uint32_t kA10A0 = 0x07FF; // "A18-A11 are don't cares": 555h/2AAh
// Nothing but the virtual dumper's model of the data sheet has programmed
// these rows yet; a row tried on a cartridge says which board and when.
constexpr const char* kModelOnly = "the virtual dumper's model of its data sheet";

// clang-format off
const std::vector<FlashChipInfo> kChips = {
    // The 5 V SST parts most homebrew boards carry. Microchip DS20005022
    // "1 Mbit / 2 Mbit / 4 Mbit (x8) Multi-Purpose Flash": software ID BFh
    // then B5h/B6h/B7h, commands on A14-A0 ("Address format A14-A0"),
    // uniform 4 KiB sectors, sector erase 18 ms typical
    // and 25 ms maximum, chip erase 70/100 ms, byte program 14/20 us.
    {"SST39SF010A", "SST", 0xBF, 0xB5, 128 * kKiB, 4 * kKiB, kA14A0, 18, 25, 70, 100, 14, 20,
     "Microchip DS20005022", kModelOnly},
    {"SST39SF020A", "SST", 0xBF, 0xB6, 256 * kKiB, 4 * kKiB, kA14A0, 18, 25, 70, 100, 14, 20,
     "Microchip DS20005022", kModelOnly},
    {"SST39SF040", "SST", 0xBF, 0xB7, 512 * kKiB, 4 * kKiB, kA14A0, 18, 25, 70, 100, 14, 20,
     "Microchip DS20005022", kModelOnly},
    // AMD 5 V uniform-sector parts: autoselect manufacturer 01h. Am29F010
    // (AMD publication 16736, device 20h, eight 16 KiB sectors, commands at
    // 5555h/2AAAh) and Am29F040B (publication 21445, device A4h, eight
    // 64 KiB sectors, commands at 555h/2AAh with A18-A11 ignored):
    // sector erase 1 s typical and 8 s maximum, byte program 7 us typical
    // and 300 us maximum. The embedded chip erase goes through the eight
    // sectors: 8 s typical, and its worst case is taken as eight sector
    // erases at their maximum, 64 s.
    {"Am29F010", "AMD", 0x01, 0x20, 128 * kKiB, 16 * kKiB, kA14A0, 1000, 8000, 8000, 64000, 7, 300,
     "AMD 16736 (Am29F010)", kModelOnly},
    {"Am29F040B", "AMD", 0x01, 0xA4, 512 * kKiB, 64 * kKiB, kA10A0, 1000, 8000, 8000, 64000, 7, 300,
     "AMD 21445 (Am29F040B)", kModelOnly},
};
// clang-format on

} // namespace

const std::vector<FlashChipInfo>& flashChips() { return kChips; }

const FlashChipInfo* findFlashChip(uint8_t manufacturerId, uint8_t deviceId)
{
    for (const FlashChipInfo& chip : kChips)
        if (chip.manufacturerId == manufacturerId && chip.deviceId == deviceId)
            return &chip;
    return nullptr;
}

} // namespace kd::device
