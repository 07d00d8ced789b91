// kdriver-mapper: 71; boards: Camerica BF9093, BF9097; dump: yes; sram: no; flash: no
//
// Mapper 71 (Camerica BF909x): a write to 0xC000-0xFFFF selects the 16 KiB
// bank at 0x8000 (bits 0-3); the last bank is fixed at 0xC000. The Camerica
// chips have no bus conflicts. CHR is 8 KiB of RAM.

import("latch");
board <- Latch({
    name = "BF909x",
    at = 0xC000,
    prg_bank = 0x4000,
    prg_max = 0x40000        // 16 banks: bits 0-3
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}
