// kdriver-mapper: 241; boards: BxROM with PRG RAM; dump: yes; sram: yes; flash: no
//
// Mapper 241: a write to 0x8000-0xFFFF selects the 32 KiB PRG bank; no bus
// conflicts. 8 KiB PRG RAM at 0x6000 (battery-backed on some boards), CHR
// is 8 KiB of RAM.

import("latch");
board <- Latch({
    name = "Mapper 241",
    prg_bank = 0x8000,
    prg_max = 0x800000,      // 256 banks: 8 latch bits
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
