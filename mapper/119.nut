// kdriver-mapper: 119; boards: TQROM (MMC3 with CHR ROM and CHR RAM); dump: yes; sram: no; flash: no
//
// Mapper 119 (TQROM): an MMC3 with 64 KiB of CHR ROM and 8 KiB of CHR RAM;
// bit 6 of a CHR bank number picks the RAM, so the ROM's banks are 0-63
// with bit 6 clear. 0x8000 selects R0-R7 (bits 0-2; PRG mode and CHR
// inversion kept 0), 0x8001 loads it: R6/R7 the 8 KiB PRG banks at
// 0x8000/0xA000, the last two fixed at 0xC000; R0/R1 2 KiB CHR pages at
// 0x0000/0x0800, R2-R5 1 KiB pages at 0x1000-0x1C00. No PRG RAM.

import("mmc3");
board <- Mmc3({name = "TQROM", chr_max = 0x10000});   // 6 bank bits; bit 6 is the RAM

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
