// kdriver-mapper: 115; boards: Kasheng SFC-02B and kin; dump: yes; sram: no; flash: no
//
// Mapper 115 (Kasheng): an MMC3 with two registers at 0x6000/0x6001. 0x6000
// bit 7 would override the MMC3's PRG banks and stays 0; 0x6001 bit 0 is
// CHR A18 for every 1 KiB bank. PRG: R6 at 0x8000, R7 at 0xA000. CHR: R0/R1
// 2 KiB banks at 0x0000/0x0800, R2-R5 1 KiB banks at 0x1000-0x1C00.

import("mmc3");
board <- Mmc3({
    name = "Kasheng 115",
    chr_max = 0x80000,   // 8 bank bits and A18
    chr_outer = 0x6001
});

// 0x6000 = 0: the MMC3's own PRG banking.
function cpu_dump(d, size, crc)
{
    board.check_prg(size);
    cpu_write(d, 0x6000, 0x00);
    board.prg_window(d, size / board.prg_bank);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
