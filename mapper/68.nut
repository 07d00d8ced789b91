// kdriver-mapper: 68; boards: Sunsoft-4 (NTBROM) with and without PRG RAM; dump: yes; sram: yes; flash: no
//
// Mapper 68 (Sunsoft-4). 0x8000, 0x9000, 0xA000 and 0xB000 are the 2 KiB
// CHR pages at 0x0000, 0x0800, 0x1000 and 0x1800; 0xF000 bits 0-3 the
// 16 KiB PRG bank at 0x8000, bit 4 the PRG RAM enable; the last bank is
// fixed at 0xC000. 0xC000-0xE000 are the nametable pages and mirroring,
// left alone. Boards with RAM have 8 KiB at 0x6000 (battery-backed on some
// cartridges); boards without it have nothing there. The script does not
// tell them apart: the SRAM size of the job says whether there is RAM, and
// a RAM job on a board without it reads the open bus.

import("common");
const NAME = "Sunsoft-4";

const PRG_BANK = 0x4000;
const PRG_MAX = 0x40000;   // 4 bank bits
const CHR_BANK = 0x0800;
const CHR_MAX = 0x80000;   // 8 bank bits
const RAM_MAX = 0x2000;
const RAM_ENABLE = 0x10;

// The second to last bank is read with the fixed last one, 32 KiB at once.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b++) {
        cpu_write(d, 0xF000, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_write(d, 0xF000, banks - 2);
    cpu_read(d, 0x8000, 2 * PRG_BANK);
}

// 8 KiB per switch: four 2 KiB pages in one call.
function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 4 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 4)  {
        cpu_write(d, 0x8000, k, 0x9000, k + 1, 0xA000, k + 2, 0xB000, k + 3);
        ppu_read(d, 0x0000, 4 * CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is disabled again afterwards, as at power-on.
function ram_dump(d, size, size2)
{
    check_ram_size(NAME, size, RAM_MAX);
    cpu_write(d, 0xF000, RAM_ENABLE);
    ram_read_write(d, 0x6000, size);
    cpu_write(d, 0xF000, 0x00);
}
