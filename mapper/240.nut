// kdriver-mapper: 240; boards: Jingke, Waixing 32 KiB latch boards with PRG RAM; dump: yes; sram: yes; flash: no
//
// Mapper 240: a write to 0x4020-0x5FFF (below the ROM: no bus conflicts)
// selects the 32 KiB PRG bank (bits 4-7) and the 8 KiB CHR bank (bits
// 0-3). 8 KiB of battery RAM at 0x6000, always enabled.

import("latch");
board <- Latch({
    name = "Mapper 240",
    at = 0x5000,
    prg_bank = 0x8000,
    prg_max = 0x80000,       // 16 banks: bits 4-7
    prg_shift = 4,
    chr_bank = 0x2000,
    chr_max = 0x20000,       // 16 banks: bits 0-3
    ram_max = 0x2000
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}

function ram_dump(d, size, size2)
{
    board.ram_dump(d, size);
}
