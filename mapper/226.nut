// kdriver-mapper: 226; boards: 76-in-1, 42-in-1 and similar multicarts; dump: yes; sram: no; flash: no
//
// Mapper 226: two registers in 0x8000-0xFFFF chosen by A0. Even: bits 0-4
// the 16 KiB bank's bits 0-4, bit 5 16 KiB banking (0: the 32 KiB pair),
// bit 6 mirroring, bit 7 bank bit 5. Odd: bit 0 bank bit 6, bit 1 CHR RAM
// write protect. CHR is 8 KiB of RAM.

import("common");
const NAME = "Mapper 226";

const PRG_BANK = 0x8000;
const PRG_MAX = 0x200000;   // 128 x 16 KiB: 7 bank bits

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        local bank = 2 * b;
        cpu_write(d, 0x8001, (bank >> 6) & 1, 0x8000, (bank & 0x1F) | (((bank >> 5) & 1) << 7));
        cpu_read(d, 0x8000, PRG_BANK);
    }
}
