// kdriver-mapper: 177; boards: Hengedianzi; dump: yes; sram: yes; flash: no
//
// Mapper 177 (Hengedianzi): a write to 0x8000-0xFFFF selects the 32 KiB PRG
// bank (bits 0-4) and the mirroring (bit 5); no bus conflicts. 8 KiB
// battery-backed PRG RAM at 0x6000, CHR is 8 KiB of RAM.

import("latch");
board <- Latch({
    name = "Mapper 177",
    prg_bank = 0x8000,
    prg_max = 0x100000,      // 32 banks: bits 0-4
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
