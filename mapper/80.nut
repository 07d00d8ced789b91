// kdriver-mapper: 80; boards: Taito X1-005; dump: yes; sram: yes; flash: no
//
// Mapper 80 (Taito X1-005). Registers at 0x7EF0-0x7EFF: 0x7EF0/0x7EF1 the
// 2 KiB CHR banks at 0x0000/0x0800 (in 1 KiB units, bit 0 ignored),
// 0x7EF2-0x7EF5 the 1 KiB CHR banks at 0x1000-0x1C00, 0x7EFA, 0x7EFC and
// 0x7EFE the 8 KiB PRG banks at 0x8000, 0xA000 and 0xC000 (the last bank
// is fixed at 0xE000). The save is the chip's own 128 bytes of RAM
// (lib/x1005.nut).

import("common");
import("x1005");
const NAME = "X1-005";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x40000;
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits

// Two 8 KiB banks per switch. The last bank is always at 0xE000; the one
// before it goes to 0xC000.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b += 2) {
        cpu_write(d, 0x7EFA, b, 0x7EFC, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_write(d, 0x7EFE, banks - 2);
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0x7EF0, k, 0x7EF1, k + 2,
                     0x7EF2, k + 4, 0x7EF3, k + 5, 0x7EF4, k + 6, 0x7EF5, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}

function ram_size(size)
{
    return x1005_ram_size(size);
}

function ram_dump(d, size, size2)
{
    x1005_ram_dump(NAME, d, size);
}
