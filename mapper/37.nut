// kdriver-mapper: 37; boards: Super Mario Bros. + Tetris + Nintendo World Cup (MMC3 multicart); dump: yes; sram: no; flash: no
//
// Mapper 37: an MMC3 whose PRG RAM range holds an outer register instead
// (reached only while 0xA001 allows RAM writes): value 0 shows PRG
// 0x00000-0x0FFFF, 3 shows 0x10000-0x1FFFF, 4 shows 0x20000-0x3FFFF (the
// MMC3's own A16 passes only then); values 0-3 show the first 128 KiB of
// CHR, 4-7 the second. So PRG is dumped as three windows (64, 64 and
// 128 KiB), each through R6/R7 and the fixed last two banks of the window,
// and CHR as two 128 KiB halves. The outer register is left at 0, as at
// power-on. The cartridge has 256 KiB of PRG and 256 KiB of CHR.

import("mmc3");
board <- Mmc3({name = "Mapper 37"});

// Each outer window through R6/R7 and the fixed last two banks of the
// window.
function cpu_dump(d, size, crc)
{
    if (size != 0x40000)
        throw "Mapper 37: PRG must be 256 KiB, not " + size + " bytes";
    board.ram_register(d, 0);
    board.prg_window(d, 8);
    board.ram_register(d, 3);
    board.prg_window(d, 8);
    board.ram_register(d, 4);
    board.prg_window(d, 16);
    board.ram_register(d, 0);
}

function ppu_dump(d, size, crc)
{
    if (size <= 0 || size % 0x2000 != 0 || size > 0x40000)
        throw "Mapper 37: CHR size " + size + " is not a multiple of 8192 up to 256 KiB";
    local half = size < 0x20000 ? size : 0x20000;
    board.ram_register(d, 0);
    board.chr_window(d, half);
    if (size > half) {
        board.ram_register(d, 4);
        board.chr_window(d, size - half);
        board.ram_register(d, 0);
    }
}
