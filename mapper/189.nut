// kdriver-mapper: 189; boards: TXC 01-22018-400 and kin; dump: yes; sram: no; flash: no
//
// Mapper 189 (TXC): an MMC3 whose CHR banking is kept and whose PRG is one
// 32 KiB bank from a register at 0x4120-0x7FFF (the value's two nibbles
// ORed together). CHR: R0/R1 are 2 KiB banks at 0x0000/0x0800, R2-R5 1 KiB
// banks at 0x1000-0x1C00.

import("mmc3");
board <- Mmc3({name = "TXC 189"});

const PRG_BANK = 0x8000;
const PRG_MAX = 0x80000;    // 16 banks: 4 bank bits

function cpu_dump(d, size, crc)
{
    check_size(board.name, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x4120, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
