// The 16-byte iNES header: the one a dump writes, and the few bytes a flash
// job reads back from an image. A dump writes the iNES 1.0 header unless the
// user asks for NES 2.0; every reader accepts both.
//
// NES 2.0 fields follow the NES 2.0 format documentation (the "NES 2.0" page
// of the NESdev wiki: header bytes 8-15, the exponent-multiplier size form,
// the 64 << shift RAM sizes), with the per-board rules of its mapper pages
// ("INES Mapper 016/Submapper table": a 256-byte EEPROM is PRG-NVRAM $20;
// "INES Mapper 019": the Namco 163's 128 bytes of chip RAM are in neither
// RAM field, only the battery bit tells that they are kept).
#pragma once

#include "catalogue/choices.h"

#include <cstdint>

namespace kd::format {

inline constexpr uint32_t kInesHeaderSize = 16;
inline constexpr uint8_t kInesMagic[4] = {0x4E, 0x45, 0x53, 0x1A}; // "NES" 0x1A
inline constexpr uint32_t kInesPrgCountOffset = 4;
inline constexpr uint32_t kInesChrCountOffset = 5;
inline constexpr uint32_t kInesFlags6Offset = 6;
inline constexpr uint32_t kInesFlags7Offset = 7;
inline constexpr int kInesPrgUnit = 16384; // byte 4 counts 16 KiB PRG banks
inline constexpr int kInesChrUnit = 8192;  // byte 5 counts 8 KiB CHR banks
static_assert(kInesFlags7Offset < kInesHeaderSize);

// NES 2.0: byte 7 bits 2-3 are 10b; bytes 8-12 carry what iNES 1.0 left out.
inline constexpr uint8_t kNes2IdMask = 0x0C;
inline constexpr uint8_t kNes2Id = 0x08;
inline constexpr uint32_t kNes2MapperOffset = 8;  // bits 0-3: mapper bits 8-11; bits 4-7: submapper
inline constexpr uint32_t kNes2SizeMsbOffset = 9; // bits 0-3: PRG size MSB; bits 4-7: CHR size MSB
inline constexpr uint32_t kNes2PrgRamOffset = 10; // bits 0-3: PRG-RAM shift; bits 4-7: PRG-NVRAM shift
inline constexpr uint32_t kNes2ChrRamOffset = 11; // bits 0-3: CHR-RAM shift; bits 4-7: CHR-NVRAM shift
inline constexpr uint32_t kNes2TimingOffset = 12; // bits 0-1: CPU/PPU timing
static_assert(kNes2TimingOffset < kInesHeaderSize);
// A size MSB nibble of 0xF makes the LSB byte EEEEEEMM: 2^E * (MM * 2 + 1) bytes.
inline constexpr uint8_t kNes2ExponentForm = 0x0F;
// A RAM shift count s other than 0 stands for 64 << s bytes.
inline constexpr int kNes2RamUnit = 64;
inline constexpr int kNes2MaxShift = 15;

// The header a dump is written with: iNES 1.0, or NES 2.0 on request.
enum class HeaderFormat { Ines1, Nes2 };

// Byte 12: the console's timing.
enum class Timing : uint8_t { Ntsc = 0, Pal = 1, MultipleRegion = 2, Dendy = 3 };

// What an NES 2.0 header says beyond iNES 1.0: sizes in bytes, 0 for none.
struct Nes2Facts {
    int submapper = 0;    // 0 unless a board's variant is known
    bool battery = false; // byte 6 bit 1: some memory keeps its contents
    int prgRam = 0;       // work RAM at 0x6000 that forgets
    int prgNvram = 0;     // battery RAM or EEPROM
    int chrRam = 0;
    int chrNvram = 0;
    Timing timing = Timing::Ntsc;
};

// The facts a dump knows, by the rules of the documentation named above:
// ramSize is the job's RAM size (not 0 marks a battery), saveSize the size of
// the save as the board's script gives it (the EEPROM's size on boards with a
// serial EEPROM; ramSize when the script says nothing), chrSize the CHR ROM
// size (0: the board has CHR RAM). board: what a database's header for this
// cartridge says, when one is known: its submapper, its work RAM that
// forgets, and its CHR RAM on a board without CHR ROM are taken from it. The
// battery memory always follows the job's RAM size, as the save file does.
Nes2Facts nes2FactsFor(int mapperNumber, int chrSize, int ramSize, int saveSize, Timing timing,
                       const Nes2Facts* board = nullptr);

// The CHR RAM a board without CHR ROM carries: 8 KiB, or the larger RAM of
// the few boards that always have one.
int chrRamSizeFor(int mapperNumber);

// Byte 6 flag bits.
inline constexpr uint8_t kInesVertical = 0x01;
inline constexpr uint8_t kInesBattery = 0x02;
inline constexpr uint8_t kInesFourScreen = 0x08;

// Mirroring codes of the cartridge settings (there is no code 2): the
// catalogue's choices define them, the header writer reads them.
using kd::catalogue::kMirrorAuto;
using kd::catalogue::kMirrorFourScreen;
using kd::catalogue::kMirrorHorizontal;
using kd::catalogue::kMirrorVertical;

// Writes the header of a dump into out[0..15]. Sizes are byte counts; the
// unit counts are kept to 8 bits.
void buildInesHeader(int prgSize, int chrSize, int mapperNumber, int mirroring, int ramSize,
                     uint8_t out[kInesHeaderSize]);

// The NES 2.0 header of a dump. Returns false, out untouched, when a size
// can be written in neither form (not a multiple of the unit and not
// 2^E * 1, 3, 5 or 7) or the mapper is above 4095.
bool buildNes2Header(int prgSize, int chrSize, int mapperNumber, int mirroring, const Nes2Facts& facts,
                     uint8_t out[kInesHeaderSize]);

// Whether the header is an NES 2.0 one (byte 7 bits 2-3 are 10b).
bool isNes2Header(const uint8_t* header);

// The two bytes of a size in NES 2.0 form: lsb into byte 4 or 5, msb the
// nibble for byte 9. False when the size has no such form.
bool encodeNes2Size(int64_t bytes, int unit, uint8_t& lsb, uint8_t& msb);
// The size of the two bytes; saturates at INT64_MAX / 2 for the largest
// exponents.
int64_t decodeNes2Size(uint8_t lsb, uint8_t msb, int unit);
// 64 << shift bytes; 0 for shift 0. And the smallest shift that holds bytes.
int nes2RamSize(int shift);
int nes2RamShift(int bytes);

// What a reader makes of an iNES file: Ok, or why it takes nothing from it.
enum class InesCheck {
    Ok,
    LengthError, // shorter than the header, or than the data its header declares
    FormatError, // no iNES signature
};

// Byte 6 bit 2: 512 bytes of trainer sit between the header and the PRG (the
// iNES format as emulators read it). Copiers loaded them into 0x7000; a
// cartridge has no place for them, so no reader takes them as PRG.
inline constexpr uint8_t kInesTrainer = 0x04;
inline constexpr uint32_t kInesTrainerSize = 512;

// An iNES image as its header describes it, in either format.
struct InesImage {
    int mapper = 0; // 0-4095: bytes 6 and 7, and byte 8's low nibble in an NES 2.0 header
    bool nes2 = false;
    // Sizes in bytes; one beyond INT_MAX comes out as INT_MAX, which no
    // loaded file holds.
    int prgSize = 0;
    int chrSize = 0;
    // The mirroring code of the cartridge settings the header's bits stand
    // for (four-screen, else vertical or horizontal), and the battery bit.
    int mirroring = kMirrorHorizontal;
    bool battery = false;
    // The trainer's size (0 or 512) and where PRG and CHR start in the file.
    uint32_t trainerSize = 0;
    uint32_t prgOffset = kInesHeaderSize;
    uint32_t chrOffset = kInesHeaderSize;
};

// The first count bytes as a header: LengthError below 16 bytes,
// FormatError without the signature; on Ok every field of image is filled.
InesCheck parseInesHeader(const uint8_t* bytes, uint64_t count, InesImage& image);

// A whole file as an image, the one reading every reader of iNES files
// shares: the header as parseInesHeader reads it, the trainer skipped (its
// 512 bytes are in trainerSize, not in the PRG), and LengthError when the
// file is shorter than the trainer, PRG and CHR its header declares. Bytes
// after the CHR are the file's own and are not looked at.
InesCheck parseInesImage(const uint8_t* bytes, uint64_t count, InesImage& image);

} // namespace kd::format
