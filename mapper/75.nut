// kdriver-mapper: 75; boards: Konami VRC1; dump: yes; sram: no; flash: no
//
// Mapper 75 (Konami VRC1). 0x8000, 0xA000 and 0xC000 (bits 0-3) are the
// 8 KiB PRG banks at 0x8000, 0xA000 and 0xC000; the last bank is fixed at
// 0xE000. 0xE000 and 0xF000 hold the low four bits of the 4 KiB CHR banks
// at 0x0000 and 0x1000, 0x9000 bits 1 and 2 their fifth bits (bit 0 is
// mirroring). No PRG RAM.

import("common");
const NAME = "VRC1";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x20000;   // 4 bank bits
const CHR_BANK = 0x1000;
const CHR_MAX = 0x20000;   // 5 bank bits

// Two 8 KiB banks per switch. The last bank is always at 0xE000; the one
// before it goes to 0xC000.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b += 2) {
        cpu_write(d, 0x8000, b, 0xA000, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_write(d, 0xC000, banks - 2);
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 2 * CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b += 2) {
        local high = ((b >> 4) & 1) << 1 | (((b + 1) >> 4) & 1) << 2;
        cpu_write(d, 0x9000, high, 0xE000, b & 0x0F, 0xF000, (b + 1) & 0x0F);
        ppu_read(d, 0x0000, 2 * CHR_BANK);
    }
}
