// kdriver-mapper: 210; boards: Namco 175, Namco 340; dump: yes; sram: yes; flash: no
//
// Mapper 210 (Namco 175 and 340). 0xE000, 0xE800 and 0xF000 (bits 0-5)
// are the 8 KiB PRG banks at 0x8000, 0xA000 and 0xC000; the last bank is
// fixed at 0xE000. 0x8000-0xBFFF hold the eight 1 KiB CHR banks, one
// register per 0x800. The 175 has 2 KiB of PRG RAM at 0x6000 (repeated up
// to 0x7FFF), enabled by 0xC000 bit 0; the 340 has none and takes
// mirroring in 0xE000 bits 6-7 (kept 0 here).

import("common");
const NAME = "Namco 175/340";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;   // 6 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits
const RAM_CHIP = 0x800;
const RAM_WINDOW = 0x2000;
const RAM_MAX = 0x8000;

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

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM sizes a job can have start at 8 KiB, more than the chip's 2 KiB:
// the chip's bytes come first, then the RAM is disabled and the rest of
// the save passes through 0x6000 with nothing answering there (reads give
// the open bus, writes go nowhere), so a write job puts only the save's
// first 2 KiB into the chip and never a repeat over them.
function ram_dump(d, size, size2)
{
    check_ram_size("Namco 175", size, RAM_MAX);
    local chip = size < RAM_CHIP ? size : RAM_CHIP;
    cpu_write(d, 0xC000, 0x01);
    ram_read_write(d, 0x6000, chip);
    cpu_write(d, 0xC000, 0x00);
    for (local done = chip; done < size; done += RAM_WINDOW)
        ram_read_write(d, 0x6000, size - done < RAM_WINDOW ? size - done : RAM_WINDOW);
}
