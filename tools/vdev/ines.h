#pragma once
// The cartridge image the virtual dumper plays: an iNES file. Only what a
// board needs is read: sizes, mapper number, mirroring, battery, trainer.

#include "board.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kd::vdev {

struct InesImage {
    static constexpr size_t kHeaderSize = 16;
    static constexpr size_t kTrainerSize = 512;
    static constexpr uint32_t kPrgUnit = 16 * 1024;
    static constexpr uint32_t kChrUnit = 8 * 1024;

    int mapper = 0;
    Mirroring mirroring = Mirroring::Horizontal;
    bool battery = false;
    std::vector<uint8_t> prg;
    std::vector<uint8_t> chr;
};

// Parses an image held in memory. On failure returns false and says why in
// `error`.
bool parseInes(const std::vector<uint8_t>& file, InesImage& out, std::string& error);
bool loadInes(const std::string& path, InesImage& out, std::string& error);

} // namespace kd::vdev
