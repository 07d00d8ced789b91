// kdriver-mapper: 155; boards: MMC1A boards (SKROM/SNROM wiring with the MMC1A); dump: yes; sram: yes; flash: no
//
// Mapper 155 is the MMC1 in its first revision, the MMC1A, whose PRG register
// bit 4 does not switch the PRG RAM off: the RAM answers always. It banks as
// mapper 1 (mapper/lib/mmc1.nut), and the RAM-off writes are harmless on the
// MMC1A. The MMC1A's bypass of the fixed bank (PRG register bit 3 in 16 KiB
// modes) does not matter here: PRG is read in 32 KiB mode.

import("mmc1");
board <- Mmc1({name = "MMC1", reload = true});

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
