// kdriver-mapper: 10; boards: MMC4 (FJROM, FKROM); dump: yes; sram: yes; flash: no
//
// Mapper 10 (MMC4). 0xA000 (bits 0-3) is the 16 KiB PRG bank at 0x8000;
// the last bank is fixed at 0xC000. 0xB000/0xC000 hold the 4 KiB CHR page
// at 0x0000 for latch 0 = FD/FE, 0xD000/0xE000 the page at 0x1000 for latch
// 1 = FD/FE. The PPU's own reads of tiles FD and FE flip the latches, and a
// read through a pattern table reads them, so both registers of a half get
// the same page. FJROM has 8 KiB of battery RAM at 0x6000, always enabled.

import("common");
const NAME = "MMC4";

const PRG_BANK = 0x4000;
const PRG_MAX = 0x40000;   // 4 bank bits
const CHR_BANK = 0x1000;
const CHR_MAX = 0x20000;   // 5 bank bits
const RAM_MAX = 0x2000;

// The second to last bank is read with the fixed last one, 32 KiB at once.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b++) {
        cpu_write(d, 0xA000, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_write(d, 0xA000, banks - 2);
    cpu_read(d, 0x8000, 2 * PRG_BANK);
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 2 * CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b += 2) {
        cpu_write(d, 0xB000, b, 0xC000, b, 0xD000, b + 1, 0xE000, b + 1);
        ppu_read(d, 0x0000, 2 * CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
function ram_dump(d, size, size2)
{
    check_ram_size(NAME, size, RAM_MAX);
    ram_read_write(d, 0x6000, size);
}
