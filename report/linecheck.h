// Dirty or broken lines between the dumper and the cartridge, found in a
// dump's bytes. A contact that fails reads the same wrong way on every pass,
// so two reads agree and prove nothing; what it leaves in the bytes shows:
// - a data line stuck at a level gives that bit in every byte of the area
//   read through it (PRG on the CPU bus, CHR on the PPU bus);
// - an address line the cartridge does not see makes the two halves it
//   selects read the same, in every range the script read.
// Real ROMs of 4 KiB or more never have either: code and graphics use every
// bit, and no bank of them repeats itself at every line. A smaller ROM
// seen twice in a larger area repeats as a whole (RepeatedHalf names it),
// so the lines that repeat explains are not named here; an area of one
// value throughout (an empty socket, an erased chip) is no line's doing.
// Pure functions over the bytes; a dump the catalogue vouches for needs
// none of this.
#pragma once

#include "report/dumpcheck.h"

#include <cstdint>
#include <vector>

namespace kd::report {

// The least an area must hold before its lines are judged: below it a
// table or a tile set may well leave a bit unused.
inline constexpr int kLineCheckMinimum = 4096;

// The address lines the cartridge connector carries: the CPU's A0-A14 (A15
// reaches the cartridge only as /ROMSEL), the PPU's A0-A13.
inline constexpr int kCpuAddressLines = 15;
inline constexpr int kPpuAddressLines = 14;
inline constexpr int kDataLines = 8;

// One range of the dump as the script read it: from where on its bus, into
// where in its area.
struct ReadSpan {
    RomArea area = RomArea::Prg; // PRG on the CPU bus, CHR on the PPU bus
    uint32_t address = 0;        // the bus address of its first byte
    uint32_t length = 0;
    uint32_t offset = 0; // where its bytes are in the area
};

// The findings on the dump's lines, CPU first: DataLineStuck and
// AddressLineIgnored warnings. The spans say where each byte was read from;
// the address lines are judged only where a span covers both halves a line
// selects.
std::vector<DumpWarning> checkLines(const uint8_t* prg, int prgSize, const uint8_t* chr, int chrSize,
                                    const std::vector<ReadSpan>& spans);

} // namespace kd::report
