// The flash chips a flash job knows, one row per part, written from the
// parts' data sheets: the JEDEC software-ID codes it answers with, its size
// and sector size, and its typical and worst-case erase and byte-program
// times. A flash job reads the chip's codes before it erases anything, finds
// the row here, refuses an image larger than the part, and waits for an
// erase at most the part's worst-case chip-erase time.
//
// Adding a part: one row in flashchips.cpp from its data sheet (name the
// document in `dataSheet`, say what was tried in `tested`); the self-check
// (tests/device/test_flashchips.cpp) holds every row to the rules below.
// Plain C++17: no Qt here.
#pragma once

#include <cstdint>
#include <vector>

namespace kd::device {

struct FlashChipInfo {
    const char* name; // the part number as its maker prints it
    const char* maker;
    uint8_t manufacturerId; // read at chip address 0 in software-ID mode
    uint8_t deviceId;       // read at chip address 1
    uint32_t size;          // bytes, a power of two
    uint32_t sectorSize;    // bytes of the smallest erase, a power of two
    // The address lines a command cycle's address is compared on, as a mask:
    // 0x7FFF when the part wants 5555h and 2AAAh on A14-A0, 0x07FF when it
    // looks at A10-A0 only (555h, 2AAh). A board whose lines cannot present
    // the wider pattern can program only the narrower parts.
    uint32_t commandLines;
    // Times from the data sheet's erase and programming table: typical and
    // maximum (worst case of temperature, voltage and cycling).
    uint32_t sectorEraseTypMs;
    uint32_t sectorEraseMaxMs;
    uint32_t chipEraseTypMs;
    uint32_t chipEraseMaxMs;
    uint32_t byteProgramTypUs;
    uint32_t byteProgramMaxUs;
    const char* dataSheet; // the document the row comes from
    const char* tested;    // what it was tried on
};

// Every known part.
const std::vector<FlashChipInfo>& flashChips();
// The part that answers with these codes; null for codes no row has.
const FlashChipInfo* findFlashChip(uint8_t manufacturerId, uint8_t deviceId);

} // namespace kd::device
