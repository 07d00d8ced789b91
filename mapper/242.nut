// kdriver-mapper: 242; boards: Waixing and other Chinese RPG boards; dump: yes; sram: yes; flash: no
//
// Mapper 242: an address latch. A write to 0x8000-0xFFFF takes the 32 KiB
// PRG bank from address bits 2-6 and ignores the data, so bus conflicts do
// not matter. 8 KiB PRG RAM at 0x6000 (battery-backed on most), CHR is
// 8 KiB of RAM. A 640 KiB board is a 512 KiB and a 128 KiB chip, banks
// 0-15 and 16-19.

import("latch");
board <- Latch({
    name = "Mapper 242",
    by_address = true,
    prg_bank = 0x8000,
    prg_max = 0x100000,      // 32 banks: address bits 2-6
    prg_shift = 2,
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
