// kdriver-mapper: 78; boards: Irem IF-12, Jaleco JF-16; dump: yes; sram: no; flash: no
//
// Mapper 78 (Irem IF-12, Jaleco JF-16): a write to 0x8000-0xFFFF selects
// the 16 KiB PRG bank at 0x8000 (bits 0-2), the 8 KiB CHR bank (bits 4-7)
// and the mirroring or one-screen page (bit 3, kept 0); the last 16 KiB is
// fixed at 0xC000. Both boards bank alike. No RAM.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "Mapper 78",
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x20000,       // 8 banks: bits 0-2
    join = true,
    chr_bank = 0x2000,
    chr_max = 0x20000,       // 16 banks: bits 4-7
    chr_shift = 4
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
