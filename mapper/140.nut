// kdriver-mapper: 140; boards: Jaleco JF-11, JF-14; dump: yes; sram: no; flash: no
//
// Mapper 140 (Jaleco JF-11, JF-14): a write to 0x6000-0x7FFF selects the
// 32 KiB PRG bank (bits 4-5) and the 8 KiB CHR bank (bits 0-3). Below the
// ROM, so no bus conflicts; the register takes the RAM window (no RAM).

import("latch");
board <- Latch({
    name = "Jaleco JF-11",
    at = 0x6000,
    prg_bank = 0x8000,
    prg_max = 0x20000,       // 4 banks: bits 4-5
    prg_shift = 4,
    prg16 = true,
    chr_bank = 0x2000,
    chr_max = 0x20000        // 16 banks: bits 0-3
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
