// kdriver-mapper: 77; boards: Irem (Napoleon Senki); dump: yes; sram: no; flash: no
//
// Mapper 77 (Irem, Napoleon Senki): a write to 0x8000-0xFFFF selects the
// 32 KiB PRG bank (bits 0-3) and the 2 KiB CHR ROM bank at PPU 0x0000
// (bits 4-7). The rest of the pattern tables is CHR RAM, so CHR ROM is
// read 2 KiB per switch through 0x0000. No PRG RAM.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "Mapper 77",
    conflicts = true,
    prg_bank = 0x8000,
    prg_max = 0x80000,       // 16 banks: bits 0-3
    chr_bank = 0x0800,
    chr_max = 0x8000,        // 16 banks: bits 4-7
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
