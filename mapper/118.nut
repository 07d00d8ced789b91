// kdriver-mapper: 118; boards: TKSROM, TLSROM (MMC3 TxSROM); dump: yes; sram: yes; flash: no
//
// Mapper 118 (MMC3 on TxSROM boards): an MMC3 whose CHR bank bit 7 drives
// the nametable line instead of CHR A17, so CHR stops at 128 KiB. 0x8000
// selects a bank register (bits 0-2: R0-R7; bit 6 PRG mode; bit 7 CHR
// A12 inversion), 0x8001 loads it. PRG: R6/R7 are the 8 KiB banks at
// 0x8000/0xA000 in mode 0, the last two banks fixed at 0xC000. CHR: R0/R1
// 2 KiB banks (even 1 KiB numbers) at 0x0000/0x0800, R2-R5 1 KiB banks at
// 0x1000-0x1C00. 0xA001 bit 7 enables the 8 KiB PRG RAM at 0x6000 (battery
// on TKSROM), bit 6 protects it against writes; it starts disabled.

import("mmc3");
board <- Mmc3({name = "TxSROM", chr_max = 0x20000});   // 7 CHR bank bits

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}

function ram_dump(d, size, size2)
{
    board.ram_dump(d, size);
}
