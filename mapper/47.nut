// kdriver-mapper: 47; boards: NES-QJ (MMC3 multicart); dump: yes; sram: no; flash: no
//
// Mapper 47 (NES-QJ: Super Spike V'Ball + Nintendo World Cup): an MMC3
// whose PRG RAM range holds an outer register instead (reached only while
// 0xA001 allows RAM writes): bit 0 is PRG A17 and CHR A17, so each game
// sees 128 KiB of PRG and 128 KiB of CHR. Both areas are dumped as two
// halves, each through R6/R7 and the fixed last two banks of its half
// (CHR through R0-R5). The outer register is left at 0, as at power-on.

import("mmc3");
board <- Mmc3({name = "NES-QJ"});

const HALF = 0x20000;

// Each half through R6/R7 and the fixed last two banks of the half.
function cpu_dump(d, size, crc)
{
    if (size <= 0 || size % 0x4000 != 0 || size > 0x40000)
        throw "NES-QJ: PRG size " + size + " is not a multiple of 16 KiB up to 256 KiB";
    local half = size < HALF ? size : HALF;
    board.ram_register(d, 0);
    board.prg_window(d, half / board.prg_bank);
    if (size > half) {
        board.ram_register(d, 1);
        board.prg_window(d, (size - half) / board.prg_bank);
        board.ram_register(d, 0);
    }
}

function ppu_dump(d, size, crc)
{
    if (size <= 0 || size % 0x2000 != 0 || size > 0x40000)
        throw "NES-QJ: CHR size " + size + " is not a multiple of 8192 up to 256 KiB";
    local half = size < HALF ? size : HALF;
    board.ram_register(d, 0);
    board.chr_window(d, half);
    if (size > half) {
        board.ram_register(d, 1);
        board.chr_window(d, size - half);
        board.ram_register(d, 0);
    }
}
