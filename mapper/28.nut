// kdriver-mapper: 28; boards: Action 53; dump: yes; sram: no; flash: no
//
// Mapper 28 (Action 53): a write to 0x5000-0x5FFF selects a register (0x00
// CHR, 0x01 inner PRG bank, 0x80 mode, 0x81 outer PRG bank), a write to
// 0x8000-0xFFFF loads it. Mode 0x00 is 32 KiB PRG banking with a 32 KiB
// game size, so the outer register alone picks the 32 KiB bank. The CPLD
// has no bus conflicts. CHR is 32 KiB of RAM.

import("common");
const NAME = "Action 53";

const SELECT = 0x5000;
const DATA = 0x8000;
const MODE_32K = 0x00;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x800000;  // 256 banks: 8 outer bank bits

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, SELECT, 0x80, DATA, MODE_32K, SELECT, 0x81, DATA, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}
