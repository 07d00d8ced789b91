// kdriver-mapper: 79; boards: NINA-03, NINA-06; dump: yes; sram: no; flash: no
//
// Mapper 79 (AVE NINA-03/06): a latch at 0x4100 (decoded on A15-A13 and
// A8) selects the 32 KiB PRG bank (bit 3) and the 8 KiB CHR bank (bits
// 0-2). It lies below the ROM, so no bus conflicts. A 16 KiB PRG is seen
// twice.

import("latch");
board <- Latch({
    name = "NINA-03/06",
    at = 0x4100,
    prg_bank = 0x8000,
    prg_max = 0x10000,       // 2 banks: bit 3
    prg_shift = 3,
    prg16 = true,
    chr_bank = 0x2000,
    chr_max = 0x10000        // 8 banks: bits 0-2
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
