// kdriver-mapper: 32; boards: Irem G-101; dump: yes; sram: no; flash: no
//
// Mapper 32 (Irem G-101). 0x8000 and 0xA000 (bits 0-4) are the 8 KiB PRG
// banks at 0x8000 and 0xA000 while 0x9000 bit 1 (PRG mode) is 0; the last
// two banks are fixed at 0xC000. 0xB000-0xB007 are the eight 1 KiB CHR
// banks. No PRG RAM.

import("common");
const NAME = "Irem G-101";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x40000;   // 5 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits

// Two 8 KiB banks per switch; the last two are always at 0xC000-0xFFFF.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    cpu_write(d, 0x9000, 0);
    for (local b = 0; b < size / PRG_BANK - 2; b += 2) {
        cpu_write(d, 0x8000, b, 0xA000, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0xB000, k, 0xB001, k + 1, 0xB002, k + 2, 0xB003, k + 3,
                     0xB004, k + 4, 0xB005, k + 5, 0xB006, k + 6, 0xB007, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}
