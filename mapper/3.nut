// kdriver-mapper: 3; boards: CNROM; dump: yes; sram: no; flash: no
//
// Mapper 3 (CNROM): 16 KiB (seen twice) or 32 KiB of fixed PRG; a write to
// 0x8000-0xFFFF selects the 8 KiB CHR bank.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "CNROM",
    conflicts = true,
    chr_bank = 0x2000,
    chr_max = 0x200000       // 256 banks: 8 latch bits
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
