// kdriver-mapper: 216; boards: RCM Bonza, Magic Jewelry II; dump: yes; sram: no; flash: no
//
// Mapper 216: a write anywhere in 0x8000-0xFFFF latches its address: A0
// the 32 KiB PRG bank, A1-A3 the 8 KiB CHR bank; the data is ignored, so
// the ROM under the write does not matter. No RAM.

import("latch");
board <- Latch({
    name = "Mapper 216",
    by_address = true,
    prg_bank = 0x8000,
    prg_max = 0x10000,       // 2 banks: A0
    prg16 = true,
    chr_bank = 0x2000,
    chr_max = 0x10000,       // 8 banks: A1-A3
    chr_shift = 1
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
