// kdriver-mapper: 148; boards: Sachen SA-0037, Tengen 800008; dump: yes; sram: no; flash: no
//
// Mapper 148 (Sachen SA-0037, Tengen 800008): a write to 0x8000-0xFFFF
// selects the 32 KiB PRG bank (bit 3) and the 8 KiB CHR bank (bits 0-2).
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "SA-0037",
    conflicts = true,
    prg_bank = 0x8000,
    prg_max = 0x10000,       // 2 banks: bit 3
    prg_shift = 3,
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
