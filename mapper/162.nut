// kdriver-mapper: 162; boards: Waixing; dump: yes; sram: yes; flash: no
//
// Mapper 162 (Waixing): one 32 KiB PRG bank from the registers at 0x5000,
// 0x5100, 0x5200 and 0x5300. 0x5200 bits 0-3 are bank bits 4-7; with 0x5300
// bits 0 and 2 both set the low four bank bits are 0x5000 bits 0-3 (the
// other modes mix in 0x5100 for the copy protection). CHR is 8 KiB of RAM;
// the 8 KiB battery SRAM at 0x6000 is always enabled.

import("common");
const NAME = "Waixing 162";

const PRG_BANK = 0x8000;
const PRG_MAX = 0x800000;   // 256 banks: 4 + 4 bank bits
const RAM_MAX = 0x2000;
const DIRECT_MODE = 0x05;   // 0x5300: bank bits 0-3 straight from 0x5000

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x5300, DIRECT_MODE, 0x5000, b & 0x0F, 0x5200, b >> 4);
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
