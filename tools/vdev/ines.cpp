#include "ines.h"

#include <fstream>
#include <iterator>

namespace kd::vdev {

namespace {
constexpr uint8_t kMagic[4] = {'N', 'E', 'S', 0x1A};
constexpr uint8_t kFlagVertical = 0x01;
constexpr uint8_t kFlagBattery = 0x02;
constexpr uint8_t kFlagTrainer = 0x04;
constexpr uint8_t kFlagFourScreen = 0x08;
} // namespace

bool parseInes(const std::vector<uint8_t>& file, InesImage& out, std::string& error)
{
    if (file.size() < InesImage::kHeaderSize) {
        error = "image shorter than its 16-byte header";
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (file[i] != kMagic[i]) {
            error = "not an iNES image (no NES<1A> magic)";
            return false;
        }
    }
    const uint8_t flags6 = file[6];
    const uint8_t flags7 = file[7];
    const size_t prgSize = size_t(file[4]) * InesImage::kPrgUnit;
    const size_t chrSize = size_t(file[5]) * InesImage::kChrUnit;
    const size_t prgStart = InesImage::kHeaderSize + ((flags6 & kFlagTrainer) ? InesImage::kTrainerSize : 0);
    if (prgSize == 0) {
        error = "image declares no PRG ROM";
        return false;
    }
    if (file.size() < prgStart + prgSize + chrSize) {
        error = "image shorter than the PRG and CHR sizes in its header";
        return false;
    }

    out.mapper = (flags7 & 0xF0) | (flags6 >> 4);
    out.battery = flags6 & kFlagBattery;
    if (flags6 & kFlagFourScreen)
        out.mirroring = Mirroring::FourScreen;
    else
        out.mirroring = (flags6 & kFlagVertical) ? Mirroring::Vertical : Mirroring::Horizontal;
    out.prg.assign(file.begin() + prgStart, file.begin() + prgStart + prgSize);
    out.chr.assign(file.begin() + prgStart + prgSize, file.begin() + prgStart + prgSize + chrSize);
    return true;
}

bool loadInes(const std::string& path, InesImage& out, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!parseInes(file, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace kd::vdev
