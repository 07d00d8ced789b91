// kdriver-mapper: 91; boards: pirate fighting-game boards; dump: yes; sram: no; flash: no
//
// Mapper 91: two 8 KiB PRG banks written at 0x7000 (shown at 0x8000) and
// 0x7001 (at 0xA000), the last two banks fixed at 0xC000; four 2 KiB CHR
// banks written at 0x6000-0x6003. 0x7002/0x7003 are the IRQ.

import("common");
const NAME = "Mapper 91";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x40000;    // 32 banks
const CHR_BANK = 0x800;
const CHR_MAX = 0x80000;    // 256 x 2 KiB

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK - 2; b += 2) {
        cpu_write(d, 0x7000, b, 0x7001, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_read(d, 0xC000, 2 * PRG_BANK);   // the fixed last two banks
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 4 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 4) {
        cpu_write(d, 0x6000, k, 0x6001, k + 1, 0x6002, k + 2, 0x6003, k + 3);
        ppu_read(d, 0x0000, 4 * CHR_BANK);
    }
}
