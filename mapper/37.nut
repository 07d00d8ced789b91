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

const PRG_BANK = 0x2000;
const CHR_BANK = 0x0400;

// The outer register is the MMC3's PRG RAM as far as the MMC3 knows: allow
// RAM writes, write it, and lock the RAM again, in one batch.
function outer(d, value)
{
    cpu_write(d, 0xA001, 0x80, 0x6000, value, 0xA001, 0x00);
}

// `count` 8 KiB banks of one outer window, whose MMC3 bank numbers start at
// 0: two per switch through R6/R7, the last two through the fixed
// 0xC000-0xFFFF.
function prg_window(d, count)
{
    for (local b = 0; b < count - 2; b += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, b, 0x8000, 7, 0x8001, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

// `size` bytes of CHR through one outer window, 8 KiB per read: R0/R1 and
// R2-R5 take 12 writes, more than one call carries.
function chr_window(d, size)
{
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0x8000, 0, 0x8001, k, 0x8000, 1, 0x8001, k + 2);
        cpu_write(d, 0x8000, 2, 0x8001, k + 4, 0x8000, 3, 0x8001, k + 5,
                     0x8000, 4, 0x8001, k + 6, 0x8000, 5, 0x8001, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}

function cpu_dump(d, size, crc)
{
    if (size != 0x40000)
        throw "Mapper 37: PRG must be 256 KiB, not " + size + " bytes";
    outer(d, 0);
    prg_window(d, 8);
    outer(d, 3);
    prg_window(d, 8);
    outer(d, 4);
    prg_window(d, 16);
    outer(d, 0);
}

function ppu_dump(d, size, crc)
{
    if (size <= 0 || size % (8 * CHR_BANK) != 0 || size > 0x40000)
        throw "Mapper 37: CHR size " + size + " is not a multiple of " + (8 * CHR_BANK) + " up to 256 KiB";
    local half = size < 0x20000 ? size : 0x20000;
    outer(d, 0);
    chr_window(d, half);
    if (size > half) {
        outer(d, 4);
        chr_window(d, size - half);
        outer(d, 0);
    }
}
