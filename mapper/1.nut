// kdriver-mapper: 1; boards: SxROM (MMC1), SEROM, SHROM, SH1ROM, SKROM, SLROM, SNROM, SOROM, SUROM, SXROM; dump: yes; sram: yes; flash: no
//
// Mapper 1 (MMC1); the banking is in mapper/lib/mmc1.nut. PRG is read in
// 32 KiB mode, which SEROM, SHROM and SH1ROM (PRG A14 from the CPU) show
// alike; on SUROM and SXROM (512 KiB) CHR bank 0 bit 4 picks the 256 KiB
// half. PRG RAM: 8 KiB at 0x6000 (SNROM gates it with CHR bank 0 bit 4 too);
// SOROM pages 16 KiB by CHR bank 0 bit 3, SXROM 32 KiB by bits 3-2.

import("mmc1");
board <- Mmc1({name = "MMC1"});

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
