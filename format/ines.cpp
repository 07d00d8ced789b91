#include "format/ines.h"

#include <climits>
#include <cstring>

namespace kd::format {

namespace {

// Namco 129/163: the chip's 128 bytes of RAM are saved with the battery but
// counted in no RAM field; its PRG RAM at 0x6000 is 8 KiB at most
// ("INES Mapper 019").
constexpr int kNamco163Mapper = 19;
constexpr int kNamco163PrgRam = 8192;
// Boards that always carry more than 8 KiB of CHR RAM: CPROM (mapper 13,
// 16 KiB, "CPROM") and the Oeka Kids board (mapper 96, 32 KiB, "INES
// Mapper 096").
constexpr int kDefaultChrRam = 8192;
struct ChrRamBoard {
    int mapper;
    int bytes;
};
constexpr ChrRamBoard kChrRamBoards[] = {{13, 16384}, {96, 32768}};

constexpr int kMaxNes2Mapper = 0xFFF; // 12 bits: byte 6, byte 7, byte 8 bits 0-3
constexpr int kExponentBits = 2;      // EEEEEEMM: the low two bits are the multiplier
constexpr int kMaxExponent = 0x3F;
constexpr uint8_t kMultiplierMask = 0x03;
constexpr uint8_t kTimingMask = 0x03;

uint8_t lowNibble(int value) { return static_cast<uint8_t>(value & 0x0F); }

} // namespace

void buildInesHeader(int prgSize, int chrSize, int mapperNumber, int mirroring, int ramSize,
                     uint8_t out[kInesHeaderSize])
{
    std::memset(out, 0, kInesHeaderSize);
    std::memcpy(out, kInesMagic, sizeof kInesMagic);
    out[kInesPrgCountOffset] = static_cast<uint8_t>(prgSize / kInesPrgUnit);
    out[kInesChrCountOffset] = static_cast<uint8_t>(chrSize / kInesChrUnit);
    // The mapper number is split: low nibble in the top of byte 6, high nibble
    // in the top of byte 7. Only its low 8 bits exist in the format; taking
    // them first keeps the shift defined for any int a caller passes.
    const auto mapper = static_cast<uint8_t>(mapperNumber);
    out[kInesFlags6Offset] = static_cast<uint8_t>(mapper << 4);
    out[kInesFlags7Offset] = static_cast<uint8_t>(mapper & 0xF0);
    if (mirroring == kMirrorVertical)
        out[kInesFlags6Offset] |= kInesVertical;
    if (mirroring == kMirrorFourScreen)
        out[kInesFlags6Offset] |= kInesFourScreen;
    if (ramSize != 0)
        out[kInesFlags6Offset] |= kInesBattery;
}

int chrRamSizeFor(int mapperNumber)
{
    for (const ChrRamBoard& board : kChrRamBoards)
        if (board.mapper == mapperNumber)
            return board.bytes;
    return kDefaultChrRam;
}

Nes2Facts nes2FactsFor(int mapperNumber, int chrSize, int ramSize, int saveSize, Timing timing, const Nes2Facts* board)
{
    Nes2Facts facts;
    facts.timing = timing;
    facts.battery = ramSize > 0;
    if (chrSize == 0)
        facts.chrRam = chrRamSizeFor(mapperNumber);
    if (board != nullptr) {
        facts.submapper = board->submapper;
        facts.prgRam = board->prgRam;
        if (chrSize == 0 && board->chrRam + board->chrNvram > 0) {
            facts.chrRam = board->chrRam;
            facts.chrNvram = board->chrNvram;
        }
    }
    if (ramSize <= 0)
        return facts;
    if (mapperNumber == kNamco163Mapper) {
        // A RAM size below the PRG RAM's is the chip's RAM alone.
        facts.prgNvram = ramSize >= kNamco163PrgRam ? kNamco163PrgRam : 0;
        return facts;
    }
    // A script that names a save of its own size has a chip of that size: a
    // serial EEPROM, the whole of the board's non-volatile memory.
    facts.prgNvram = saveSize > 0 && saveSize != ramSize ? saveSize : ramSize;
    return facts;
}

int nes2RamSize(int shift)
{
    if (shift <= 0 || shift > kNes2MaxShift)
        return 0;
    return kNes2RamUnit << shift;
}

int nes2RamShift(int bytes)
{
    if (bytes <= 0)
        return 0;
    int shift = 1;
    while (shift < kNes2MaxShift && nes2RamSize(shift) < bytes)
        ++shift;
    return shift;
}

bool encodeNes2Size(int64_t bytes, int unit, uint8_t& lsb, uint8_t& msb)
{
    if (bytes < 0 || unit <= 0)
        return false;
    // The unit count form holds 12 bits below the 0xF MSB.
    if (bytes % unit == 0 && bytes / unit < (int64_t(kNes2ExponentForm) << 8)) {
        const int64_t units = bytes / unit;
        lsb = static_cast<uint8_t>(units & 0xFF);
        msb = static_cast<uint8_t>(units >> 8);
        return true;
    }
    int exponent = 0;
    int64_t odd = bytes;
    while (odd != 0 && (odd & 1) == 0) {
        odd >>= 1;
        ++exponent;
    }
    if (odd != 1 && odd != 3 && odd != 5 && odd != 7)
        return false;
    if (exponent > kMaxExponent)
        return false;
    lsb = static_cast<uint8_t>((exponent << kExponentBits) | ((odd - 1) / 2));
    msb = kNes2ExponentForm;
    return true;
}

int64_t decodeNes2Size(uint8_t lsb, uint8_t msb, int unit)
{
    msb &= 0x0F;
    if (msb != kNes2ExponentForm)
        return (int64_t(msb) << 8 | lsb) * unit;
    const int exponent = lsb >> kExponentBits;
    const int64_t multiplier = (lsb & kMultiplierMask) * 2 + 1;
    // 2^63 and up do not fit: such a header describes no file that exists.
    if (exponent >= 60)
        return INT64_MAX / 2;
    return (int64_t(1) << exponent) * multiplier;
}

bool buildNes2Header(int prgSize, int chrSize, int mapperNumber, int mirroring, const Nes2Facts& facts,
                     uint8_t out[kInesHeaderSize])
{
    uint8_t prgLsb = 0, prgMsb = 0, chrLsb = 0, chrMsb = 0;
    if (mapperNumber < 0 || mapperNumber > kMaxNes2Mapper || !encodeNes2Size(prgSize, kInesPrgUnit, prgLsb, prgMsb)
        || !encodeNes2Size(chrSize, kInesChrUnit, chrLsb, chrMsb))
        return false;
    buildInesHeader(0, 0, mapperNumber & 0xFF, mirroring, facts.battery ? 1 : 0, out);
    out[kInesPrgCountOffset] = prgLsb;
    out[kInesChrCountOffset] = chrLsb;
    out[kInesFlags7Offset] |= kNes2Id;
    out[kNes2MapperOffset] = static_cast<uint8_t>(lowNibble(facts.submapper) << 4 | lowNibble(mapperNumber >> 8));
    out[kNes2SizeMsbOffset] = static_cast<uint8_t>(lowNibble(chrMsb) << 4 | lowNibble(prgMsb));
    out[kNes2PrgRamOffset] = static_cast<uint8_t>(nes2RamShift(facts.prgNvram) << 4 | nes2RamShift(facts.prgRam));
    out[kNes2ChrRamOffset] = static_cast<uint8_t>(nes2RamShift(facts.chrNvram) << 4 | nes2RamShift(facts.chrRam));
    out[kNes2TimingOffset] = static_cast<uint8_t>(static_cast<uint8_t>(facts.timing) & kTimingMask);
    return true;
}

bool isNes2Header(const uint8_t* header) { return (header[kInesFlags7Offset] & kNes2IdMask) == kNes2Id; }

InesCheck parseInesHeader(const uint8_t* bytes, uint64_t count, InesImage& image)
{
    if (bytes == nullptr || count < kInesHeaderSize)
        return InesCheck::LengthError;
    if (std::memcmp(bytes, kInesMagic, sizeof kInesMagic) != 0)
        return InesCheck::FormatError;
    const uint8_t flags6 = bytes[kInesFlags6Offset];
    image = InesImage();
    image.nes2 = isNes2Header(bytes);
    const int high = image.nes2 ? lowNibble(bytes[kNes2MapperOffset]) << 8 : 0;
    image.mapper = high | (bytes[kInesFlags7Offset] & 0xF0) | (flags6 >> 4);
    if (!image.nes2) {
        image.prgSize = bytes[kInesPrgCountOffset] * kInesPrgUnit;
        image.chrSize = bytes[kInesChrCountOffset] * kInesChrUnit;
    } else {
        const uint8_t msb = bytes[kNes2SizeMsbOffset];
        const int64_t prg = decodeNes2Size(bytes[kInesPrgCountOffset], lowNibble(msb), kInesPrgUnit);
        const int64_t chr = decodeNes2Size(bytes[kInesChrCountOffset], lowNibble(msb >> 4), kInesChrUnit);
        image.prgSize = prg > INT_MAX ? INT_MAX : static_cast<int>(prg);
        image.chrSize = chr > INT_MAX ? INT_MAX : static_cast<int>(chr);
    }
    if (flags6 & kInesFourScreen)
        image.mirroring = kMirrorFourScreen;
    else
        image.mirroring = (flags6 & kInesVertical) ? kMirrorVertical : kMirrorHorizontal;
    image.battery = (flags6 & kInesBattery) != 0;
    image.trainerSize = (flags6 & kInesTrainer) != 0 ? kInesTrainerSize : 0;
    image.prgOffset = kInesHeaderSize + image.trainerSize;
    image.chrOffset = image.prgOffset + static_cast<uint32_t>(image.prgSize);
    return InesCheck::Ok;
}

InesCheck parseInesImage(const uint8_t* bytes, uint64_t count, InesImage& image)
{
    const InesCheck header = parseInesHeader(bytes, count, image);
    if (header != InesCheck::Ok)
        return header;
    // In 64 bits: two sizes near INT_MAX must not wrap into a small length.
    const uint64_t declared = uint64_t(image.prgOffset) + uint64_t(image.prgSize) + uint64_t(image.chrSize);
    return declared <= count ? InesCheck::Ok : InesCheck::LengthError;
}

} // namespace kd::format
