// kdriver-mapper: 9; boards: PNROM (MMC2); dump: yes; sram: no; flash: no
//
// Mapper 9 (MMC2). 0xA000 (bits 0-3) is the 8 KiB PRG bank at 0x8000; the
// last three banks are fixed at 0xA000-0xFFFF. CHR is two 4 KiB halves,
// each with two registers behind a latch: 0xB000 (latch FD) and 0xC000
// (latch FE) for 0x0000-0x0FFF, 0xD000 and 0xE000 for 0x1000-0x1FFF. The
// PPU's own reads flip the latches (0x0FD8, 0x0FE8, 0x1FD8-0x1FDF,
// 0x1FE8-0x1FEF), so a read through a half switches registers half-way:
// this script loads both registers of a half with the same bank.

import("common");
const NAME = "MMC2";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x20000;   // 4 bank bits
const CHR_BANK = 0x1000;
const CHR_MAX = 0x20000;   // 5 bank bits

// The last three banks are always at 0xA000-0xFFFF.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    if (size < 4 * PRG_BANK)
        throw "MMC2: PRG size " + size + " is smaller than its three fixed banks and one more";
    for (local b = 0; b < size / PRG_BANK - 3; b++) {
        cpu_write(d, 0xA000, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_read(d, 0xA000, 3 * PRG_BANK);
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 2 * CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b += 2) {
        cpu_write(d, 0xB000, b, 0xC000, b, 0xD000, b + 1, 0xE000, b + 1);
        ppu_read(d, 0x0000, 2 * CHR_BANK);
    }
}
