// kdriver-mapper: 199; boards: Waixing; dump: yes; sram: yes; flash: no
//
// Mapper 199 (Waixing): an MMC3 whose bank select reaches R8-R11 too (R8
// and R9 replace the fixed PRG banks, R10 and R11 add CHR banks) and whose
// PRG banks have eight bits. PRG: R6 at 0x8000 and R7 at 0xA000 in PRG mode
// 0. CHR is 8 KiB of RAM. PRG RAM at 0x6000 follows the MMC3's 0xA001 (bit
// 7 enables).

import("mmc3");
board <- Mmc3({name = "Waixing 199", prg_max = 0x200000});   // R6/R7 carry 8 bank bits

// Two 8 KiB banks per switch: R6 at 0x8000 and R7 at 0xA000 (PRG mode 0).
function cpu_dump(d, size, crc)
{
    board.check_prg(size);
    for (local b = 0; b < size / board.prg_bank; b += 2) {
        board.prg_switch(d, b);
        cpu_read(d, 0x8000, 2 * board.prg_bank);
    }
}

function ram_dump(d, size, size2)
{
    board.ram_dump(d, size);
}
