// kdriver-mapper: 76; boards: Namco 3446; dump: yes; sram: no; flash: no
//
// Mapper 76 (Namco 3446): a Namco 118 whose CHR lines are moved up one, so
// R2-R5 select 2 KiB CHR pages at 0x0000, 0x0800, 0x1000 and 0x1800 and
// R0/R1 reach nothing. 0x8000 selects R0-R7 (bits 0-2), 0x8001 loads it;
// R6/R7 the 8 KiB PRG banks at 0x8000/0xA000, the last two banks fixed at
// 0xC000. No PRG RAM.

import("mmc3");
board <- Mmc3({name = "Namco 3446", prg_max = 0x20000});   // R6/R7 carry 4 bank bits

const CHR_BANK = 0x0800;
const CHR_MAX = 0x20000;   // R2-R5 carry 6 bank bits of 2 KiB

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

// 8 KiB per switch: four 2 KiB pages, one call.
function ppu_dump(d, size, crc)
{
    check_size(board.name, "CHR", size, 4 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 4) {
        cpu_write(d, 0x8000, 2, 0x8001, k, 0x8000, 3, 0x8001, k + 1,
                     0x8000, 4, 0x8001, k + 2, 0x8000, 5, 0x8001, k + 3);
        ppu_read(d, 0x0000, 4 * CHR_BANK);
    }
}
