// kdriver-mapper: 176; boards: FK23C, FK23CA, 8025 and kin; dump: yes; sram: yes; flash: no
//
// Mapper 176 (FK23C): an MMC3 with outer registers at 0x5xx0-0x5xx3 (boards
// that decode only 0x5FF0-0x5FF3 answer there, so that is where they are
// written). 0x5FF0 bits 0-2 are the PRG mode, 4 being one 32 KiB bank; bit
// 6 gives one 8 KiB CHR bank. 0x5FF1 is the PRG bank in 16 KiB units,
// 0x5FF2 the CHR bank in 8 KiB units, 0x5FF3 the extended mode (kept 0).
// PRG RAM at 0x6000 follows the MMC3's 0xA001 (bit 7 enables).

import("mmc3");
board <- Mmc3({name = "FK23C"});   // the PRG RAM follows the MMC3's 0xA001

const PRG_BANK = 0x8000;
const PRG_MAX = 0x400000;   // 0x5FF1 counts 256 x 16 KiB
const CHR_BANK = 0x2000;
const CHR_MAX = 0x200000;   // 0x5FF2 counts 256 x 8 KiB

const NROM_MODE = 0x04;     // 0x5FF0: one 32 KiB bank
const CNROM_CHR = 0x40;     // 0x5FF0: one 8 KiB CHR bank

function cpu_dump(d, size, crc)
{
    check_size(board.name, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x5FF0, NROM_MODE, 0x5FF1, 2 * b, 0x5FF3, 0);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size(board.name, "CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, 0x5FF0, NROM_MODE | CNROM_CHR, 0x5FF2, b, 0x5FF3, 0);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}

function ram_dump(d, size, size2)
{
    board.ram_dump(d, size);
}
