// kdriver-mapper: 112; boards: NTDEC, Asder; dump: yes; sram: no; flash: no
//
// Mapper 112 (NTDEC/Asder): 0x8000 indexes, 0xA000 loads the register. 0
// and 1: 8 KiB PRG at 0x8000 and 0xA000 (the last two banks fixed at
// 0xC000); 2 and 3: 2 KiB CHR at 0x0000/0x0800; 4-7: 1 KiB CHR at
// 0x1000-0x1C00, whose A18 comes from bits 4-7 of 0xC000.

import("common");
const NAME = "NTDEC 112";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x200000;   // 256 banks
const CHR_BANK = 0x0400;
const CHR_MAX = 0x80000;    // 8 bank bits and A18
const CHR_A18 = 0x100;

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK - 2; b += 2) {
        cpu_write(d, 0x8000, 0, 0xA000, b, 0x8000, 1, 0xA000, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_read(d, 0xC000, 2 * PRG_BANK);   // the fixed last two banks
}

// 4 KiB per read through the four 1 KiB banks at 0x1000.
function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 4 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 4) {
        cpu_write(d, 0xC000, k >= CHR_A18 ? 0xF0 : 0x00,
                     0x8000, 4, 0xA000, k & 0xFF, 0x8000, 5, 0xA000, (k + 1) & 0xFF);
        cpu_write(d, 0x8000, 6, 0xA000, (k + 2) & 0xFF, 0x8000, 7, 0xA000, (k + 3) & 0xFF);
        ppu_read(d, 0x1000, 4 * CHR_BANK);
    }
}
