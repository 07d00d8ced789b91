// kdriver-mapper: 92; boards: Jaleco JF-19; dump: yes; sram: no; flash: no
//
// Mapper 92 (Jaleco JF-19): a write to 0x8000-0xFFFF goes to a latch whose
// bit 7 clocks the PRG bank register and bit 6 the CHR bank register; each
// takes the low four bits when its clock bit goes from 0 to 1, so every
// switch is two writes: the value with the clock bit clear,
// then set. The first 16 KiB bank is fixed at 0x8000, the latched bank is at
// 0xC000; the CHR bank is 8 KiB. Bits 4-5 drive the speech
// chip (kept 0). No RAM.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "Jaleco JF-19",
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x40000,       // 16 banks: bits 0-3
    prg_strobe = 0x80,
    fixed_at = 0x8000,
    fixed_first = true,
    join = true,
    chr_bank = 0x2000,
    chr_max = 0x20000,       // 16 banks: bits 0-3
    chr_strobe = 0x40
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
