// kdriver-mapper: 210; boards: Namco 175, Namco 340; dump: yes; sram: yes; flash: no
//
// Mapper 210 (Namco 175 and 340). 0xE000, 0xE800 and 0xF000 (bits 0-5)
// are the 8 KiB PRG banks at 0x8000, 0xA000 and 0xC000; the last bank is
// fixed at 0xE000. 0x8000-0xBFFF hold the eight 1 KiB CHR banks, one
// register per 0x800. The 175 has PRG RAM at 0x6000 enabled by 0xC000
// bit 0: 2 KiB repeated up to 0x7FFF (Family Circuit '91), or up to 8 KiB;
// the 340 has none and takes mirroring in 0xE000 bits 6-7 (kept 0 here).
// Documents: NESdev Wiki "INES Mapper 210" (registers, the 175's RAM: "2 KB
// PRG RAM bank, mirrored four times", WRAM up to 8K) and "NES 2.0" (the
// PRG-NVRAM field, which names the chip's size).

import("common");
const NAME = "Namco 175/340";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;   // 6 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits
const RAM_CHIP = 0x800;     // Family Circuit '91's chip
const RAM_WINDOW = 0x2000;

// Two 8 KiB banks per switch: 0xE000 at 0x8000 and 0xE800 at 0xA000.
// The last bank is always at 0xE000; the one before it goes to 0xC000.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b += 2) {
        cpu_write(d, 0xE000, b, 0xE800, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_write(d, 0xF000, banks - 2);
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0x8000, k, 0x8800, k + 1, 0x9000, k + 2, 0x9800, k + 3,
                     0xA000, k + 4, 0xA800, k + 5, 0xB000, k + 6, 0xB800, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}

// The save, whole, as emulators keep it: a 2 KiB chip's 2048 bytes (RAM
// 2K in the settings, the size an NES 2.0 header gives Family Circuit '91),
// or the 8 KiB window (RAM 8K or more: a larger chip, or any chip read as
// an iNES 1.0 emulator keeps it, a 2 KiB one then four times over).
function ram_size(size)
{
    return size <= RAM_CHIP ? RAM_CHIP : RAM_WINDOW;
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is disabled again afterwards, as at power-on.
function ram_dump(d, size, size2)
{
    if (size != RAM_CHIP && size != RAM_WINDOW)
        throw NAME + ": save size " + size + " is not " + RAM_CHIP + " (a 2 KiB chip) or " + RAM_WINDOW
              + " (the 8 KiB window) bytes";
    cpu_write(d, 0xC000, 0x01);
    ram_read_write(d, 0x6000, size);
    cpu_write(d, 0xC000, 0x00);
}
