// kdriver-mapper: 29; boards: Sealie Computing RET-CUFROM; dump: yes; sram: yes; flash: no
//
// Mapper 29 (RET-CUFROM): a write to 0x8000-0xFFFF selects the 16 KiB PRG
// bank at 0x8000 (bits 2-4) and the 8 KiB page of the CHR RAM (bits 0-1);
// the last bank is fixed at 0xC000. 8 KiB of PRG RAM at 0x6000. The writes
// go to the bank table, which suits the board whether or not its latch
// sees bus conflicts.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "RET-CUFROM",
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x20000,       // 8 banks: bits 2-4
    prg_shift = 2,
    join = true,
    ram_max = 0x2000
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ram_dump(d, size, size2)
{
    board.ram_dump(d, size);
}
