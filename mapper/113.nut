// kdriver-mapper: 113; boards: HES NTD-8 (NINA-03/06 variant); dump: yes; sram: no; flash: no
//
// Mapper 113 (HES): a write to 0x4100 (decoded on A14 and A8, below the
// ROM: no bus conflicts) selects the 32 KiB PRG bank (bits 3-5), the 8 KiB
// CHR bank (bits 0-2, bit 6 as its bit 3) and the mirroring (bit 7, kept
// 0). No RAM.

import("latch");
board <- Latch({
    name = "HES",
    at = 0x4100,
    prg_bank = 0x8000,
    prg_max = 0x40000,       // 8 banks: bits 3-5
    prg_shift = 3,
    chr_bank = 0x2000,
    chr_max = 0x20000,       // 16 banks: bits 0-2 and 6
    chr_value = function(b) { return (b & 7) | ((b & 8) << 3); }
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}
