// kdriver-mapper: 163; boards: Nanjing; dump: yes; sram: yes; flash: no
//
// Mapper 163 (Nanjing): one 32 KiB PRG bank from 0x5000 (bits 0-3, PRG
// A18-A15) and 0x5200 (bits 0-1, PRG A20-A19); bit 7 of 0x5000 switches the
// CHR RAM halves by scanline and stays 0 here. The registers at 0x5100 and
// 0x5300 serve the copy protection. CHR is 8 KiB of RAM; the 8 KiB battery
// SRAM at 0x6000 is always enabled.

import("common");
const NAME = "Nanjing 163";

const PRG_BANK = 0x8000;
const PRG_MAX = 0x200000;   // 64 banks: 4 + 2 bank bits
const RAM_MAX = 0x2000;

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x5000, b & 0x0F, 0x5200, b >> 4);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is always enabled on these boards.
function ram_dump(d, size, size2)
{
    check_ram_size(NAME, size, RAM_MAX);
    ram_read_write(d, 0x6000, size);
}
