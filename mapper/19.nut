// kdriver-mapper: 19; boards: Namco 129, Namco 163; dump: yes; sram: yes; flash: no
//
// Mapper 19 (Namco 129/163). 0xE000, 0xE800 and 0xF000 (bits 0-5) are the
// 8 KiB PRG banks at 0x8000, 0xA000 and 0xC000; the last bank is fixed at
// 0xE000. 0x8000-0xBFFF hold the eight 1 KiB CHR banks, one register per
// 0x800. A CHR value 0xE0-0xFF selects the console's nametable RAM unless
// 0xE800 bit 6 (0x0000-0x0FFF) or bit 7 (0x1000-0x1FFF) is set, so this
// script keeps both set: the last 32 KiB of a 256 KiB CHR ROM is only
// readable that way. 0xE000 bit 6 silences the sound. 0xF800 unlocks the
// 8 KiB PRG RAM at 0x6000 for writes with 0x40 (reads always pass). The
// chip's 128 bytes of sound RAM, kept on battery by a few games, are
// reached through a port: 0xF800 = 0x80 sets its address to 0 with
// auto-increment (and locks the PRG RAM), then every read or write of
// 0x4800-0x4FFF moves one byte, so 128 consecutive addresses from 0x4800
// carry the whole RAM in order.
//
// The save, as emulators keep these boards' saves (ram_size): with PRG RAM
// (a RAM size of 8K or more in the settings) 8,320 bytes, the 8 KiB PRG RAM
// then the chip's 128 bytes; a cartridge that keeps its save only in the
// chip (no PRG RAM; ask with a RAM size below 8K, e.g. 1K) 128 bytes, the
// chip's RAM alone.

import("common");
const NAME = "Namco 163";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;   // 6 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits
const PRG_RAM = 0x2000;
const CHIP_RAM = 0x80;     // the sound RAM
const CHR_ROM_ONLY = 0xC0; // 0xE800 bits 6-7
const NO_SOUND = 0x40;     // 0xE000 bit 6

// Two 8 KiB banks per switch: 0xE000 at 0x8000 and 0xE800 at 0xA000.
// The last bank is always at 0xE000; the one before it goes to 0xC000.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b += 2) {
        cpu_write(d, 0xE000, NO_SOUND | b, 0xE800, CHR_ROM_ONLY | (b + 1));
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_write(d, 0xF000, banks - 2);
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 8 * CHR_BANK, CHR_MAX);
    cpu_write(d, 0xE800, CHR_ROM_ONLY);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0x8000, k, 0x8800, k + 1, 0x9000, k + 2, 0x9800, k + 3,
                     0xA000, k + 4, 0xA800, k + 5, 0xB000, k + 6, 0xB800, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}

const WITH_PRG_RAM = 0x2080; // PRG_RAM + CHIP_RAM

function ram_size(size)
{
    return size < PRG_RAM ? CHIP_RAM : WITH_PRG_RAM;
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is locked again afterwards, as at power-on.
function ram_dump(d, size, size2)
{
    if (size != CHIP_RAM && size != WITH_PRG_RAM)
        throw "Namco 163: save size " + size + " is not " + CHIP_RAM + " (the chip's RAM) or "
              + WITH_PRG_RAM + " (PRG RAM, then the chip's RAM) bytes";
    if (size == WITH_PRG_RAM) {
        cpu_write(d, 0xF800, 0x40);
        ram_read_write(d, 0x6000, PRG_RAM);
    }
    // Address 0, auto-increment; this also locks the PRG RAM again.
    cpu_write(d, 0xF800, 0x80);
    ram_read_write(d, 0x4800, CHIP_RAM);
    cpu_write(d, 0xF800, 0x00);
}
