// kdriver-mapper: 108; boards: Whirlwind Manu and DH-08 disk conversions; dump: yes; sram: no; flash: no
//
// Mapper 108 (disk-to-cartridge conversions): the last 32 KiB of PRG fixed
// at 0x8000 and an 8 KiB PRG page at 0x6000, selected by bits 0-3 of a
// register that the boards decode in different parts of 0x8000-0xFFFF
// (0x8000-0x8FFF, 0xE000-0xFFFF or 0xF000-0xFFFF); on boards with CHR ROM
// the same bits select the 8 KiB CHR bank. Every bank switch writes both
// 0x8000 and 0xF000, which reaches all of them. The pages below the last
// 32 KiB are read at 0x6000, the last 32 KiB where it is fixed.

import("common");
const NAME = "Mapper 108";

const PRG_BANK = 0x2000;
const PRG_FIXED = 0x8000;
const PRG_MAX = 0x20000;   // 16 pages: bits 0-3
const CHR_BANK = 0x2000;
const CHR_MAX = 0x20000;   // 16 banks: bits 0-3

function select_bank(d, bank)
{
    cpu_write(d, 0x8000, bank, 0xF000, bank);
}

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_FIXED, PRG_MAX);
    for (local b = 0; b < (size - PRG_FIXED) / PRG_BANK; b++) {
        select_bank(d, b);
        cpu_read(d, 0x6000, PRG_BANK);
    }
    cpu_read(d, 0x8000, PRG_FIXED);   // the last 32 KiB, fixed there
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        select_bank(d, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
