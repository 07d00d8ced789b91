#include "ines.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace kd::vdev {

namespace {
constexpr uint8_t kMagic[4] = {'N', 'E', 'S', 0x1A};
constexpr uint8_t kFlagVertical = 0x01;
constexpr uint8_t kFlagBattery = 0x02;
constexpr uint8_t kFlagTrainer = 0x04;
constexpr uint8_t kFlagFourScreen = 0x08;
// NES 2.0 (the NES 2.0 format documentation): byte 7 bits 2-3 are 10b, byte 8
// holds mapper bits 8-11, byte 9 the size MSB nibbles; an MSB of 0xF makes the
// LSB byte EEEEEEMM, 2^E * (2 * MM + 1) bytes.
constexpr uint8_t kNes2Mask = 0x0C;
constexpr uint8_t kNes2Id = 0x08;
constexpr uint8_t kExponentForm = 0x0F;
// Larger sizes than this are no cartridge's (and would not fit in memory).
constexpr int kMaxExponent = 40;

size_t nes2Size(uint8_t lsb, uint8_t msb, size_t unit)
{
    if (msb != kExponentForm)
        return (size_t(msb) << 8 | lsb) * unit;
    const int exponent = lsb >> 2;
    if (exponent > kMaxExponent)
        return SIZE_MAX / 2;
    return (size_t(1) << exponent) * size_t((lsb & 0x03) * 2 + 1);
}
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
    const bool nes2 = (flags7 & kNes2Mask) == kNes2Id;
    const size_t prgSize =
        nes2 ? nes2Size(file[4], file[9] & 0x0F, InesImage::kPrgUnit) : size_t(file[4]) * InesImage::kPrgUnit;
    const size_t chrSize =
        nes2 ? nes2Size(file[5], file[9] >> 4, InesImage::kChrUnit) : size_t(file[5]) * InesImage::kChrUnit;
    const size_t prgStart = InesImage::kHeaderSize + ((flags6 & kFlagTrainer) ? InesImage::kTrainerSize : 0);
    if (prgSize == 0) {
        error = "image declares no PRG ROM";
        return false;
    }
    if (prgSize > file.size() || chrSize > file.size() || file.size() < prgStart + prgSize + chrSize) {
        error = "image shorter than the PRG and CHR sizes in its header";
        return false;
    }

    out.mapper = (flags7 & 0xF0) | (flags6 >> 4) | (nes2 ? (file[8] & 0x0F) << 8 : 0);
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
