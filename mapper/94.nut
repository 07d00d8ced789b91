// kdriver-mapper: 94; boards: UN1ROM; dump: yes; sram: no; flash: no
//
// Mapper 94 (UN1ROM): a write to 0x8000-0xFFFF selects the 16 KiB PRG bank
// at 0x8000 (bits 2-4); the last bank is fixed at 0xC000. CHR is RAM:
// nothing to dump there. No PRG RAM.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "UN1ROM",
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x20000,       // 8 banks: bits 2-4
    prg_shift = 2,
    join = true
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}
