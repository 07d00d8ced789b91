// kdriver-mapper: 67; boards: Sunsoft-3; dump: yes; sram: no; flash: no
//
// Mapper 67 (Sunsoft-3). Registers answer only with A11 set: 0x8800,
// 0x9800, 0xA800 and 0xB800 are the 2 KiB CHR pages at 0x0000, 0x0800,
// 0x1000 and 0x1800; 0xF800 is the 16 KiB PRG bank at 0x8000, the last
// bank fixed at 0xC000. No PRG RAM.

import("common");
const NAME = "Sunsoft-3";

const PRG_BANK = 0x4000;
const PRG_MAX = 0x40000;   // 4 bank bits
const CHR_BANK = 0x0800;
const CHR_MAX = 0x80000;   // 8 bank bits

// The second to last bank is read with the fixed last one, 32 KiB at once.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b++) {
        cpu_write(d, 0xF800, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_write(d, 0xF800, banks - 2);
    cpu_read(d, 0x8000, 2 * PRG_BANK);
}

// 8 KiB per switch: four 2 KiB pages in one call.
function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 4 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 4) {
        cpu_write(d, 0x8800, k, 0x9800, k + 1, 0xA800, k + 2, 0xB800, k + 3);
        ppu_read(d, 0x0000, 4 * CHR_BANK);
    }
}
