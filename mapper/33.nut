// kdriver-mapper: 33; boards: Taito TC0190FMC; dump: yes; sram: no; flash: no
//
// Mapper 33 (Taito TC0190). 0x8000 (bits 0-5; bit 6 mirroring) and 0x8001
// are the 8 KiB PRG banks at 0x8000 and 0xA000; the last two banks are
// fixed at 0xC000. 0x8002/0x8003 are 2 KiB CHR banks at 0x0000/0x0800,
// 0xA000-0xA003 1 KiB CHR banks at 0x1000-0x1C00. No PRG RAM.

import("common");
const NAME = "Taito TC0190";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;   // 6 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits in 1 KiB units

// Two 8 KiB banks per switch; the last two are always at 0xC000-0xFFFF.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK - 2; b += 2) {
        cpu_write(d, 0x8000, b, 0x8001, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

// The 2 KiB registers count in 2 KiB units.
function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0x8002, k / 2, 0x8003, k / 2 + 1,
                     0xA000, k + 4, 0xA001, k + 5, 0xA002, k + 6, 0xA003, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}
