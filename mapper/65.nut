// kdriver-mapper: 65; boards: Irem H3001; dump: yes; sram: no; flash: no
//
// Mapper 65 (Irem H3001). 0x8000, 0xA000 and 0xC000 are the 8 KiB PRG
// banks at 0x8000, 0xA000 and 0xC000 (0x9000 bit 7 = 0: no swap, written
// once); 0xE000 shows the last bank. 0xB000-0xB007 are the eight 1 KiB CHR
// pages. So one call maps 24 KiB of PRG, the last group ending next to the
// fixed bank so that it is read with it, and one call maps 8 KiB of CHR.
// No PRG RAM.

import("common");
const NAME = "Irem H3001";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x200000;  // 8 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    local last = size / PRG_BANK - 1;
    cpu_write(d, 0x9000, 0x00);
    local b = 0;
    for (; last - b > 3; b += 3) {
        cpu_write(d, 0x8000, b, 0xA000, b + 1, 0xC000, b + 2);
        cpu_read(d, 0x8000, 3 * PRG_BANK);
    }
    // One to three banks left before the fixed one: map them to end at
    // 0xDFFF and read them with 0xE000.
    local n = last - b;
    if (n == 3)
        cpu_write(d, 0x8000, b, 0xA000, b + 1, 0xC000, b + 2);
    else if (n == 2)
        cpu_write(d, 0xA000, b, 0xC000, b + 1);
    else
        cpu_write(d, 0xC000, b);
    cpu_read(d, 0xE000 - n * PRG_BANK, (n + 1) * PRG_BANK);
}

// 8 KiB per switch: all eight 1 KiB pages in one call.
function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0xB000, k, 0xB001, k + 1, 0xB002, k + 2, 0xB003, k + 3,
                     0xB004, k + 4, 0xB005, k + 5, 0xB006, k + 6, 0xB007, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}
