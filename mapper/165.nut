// kdriver-mapper: 165; boards: pirate MMC3 boards with a CHR latch; dump: yes; sram: yes; flash: no
//
// Mapper 165: PRG as the MMC3 (R6 at 0x8000, R7 at 0xA000). CHR in 4 KiB
// halves, each chosen by a latch that PPU reads of tiles 0xFD/0xFE flip:
// 0x0000 shows R0 or R1, 0x1000 R2 or R4, each in 1 KiB units (4 KiB bank
// = value >> 2). The dump sets both registers of a latch to the same bank,
// so its own reads flipping the latch change nothing. PRG RAM at 0x6000
// follows the MMC3's 0xA001 (bit 7 enables).

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;    // R6/R7 carry 6 bank bits
const CHR_BANK = 0x1000;
const CHR_MAX = 0x40000;    // 64 x 4 KiB
const RAM_MAX = 0x2000;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Mapper 165: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// Two 8 KiB banks per switch: R6 at 0x8000 and R7 at 0xA000 (PRG mode 0).
// The last two banks are always at 0xC000-0xFFFF.
function cpu_dump(d, size, crc)
{
    check_size("PRG", size, 2 * PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK - 2; b += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, b, 0x8000, 7, 0x8001, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
    cpu_read(d, 0xC000, 2 * PRG_BANK);
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, 2 * CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b += 2) {
        local lo = b << 2, hi = (b + 1) << 2;
        cpu_write(d, 0x8000, 0, 0x8001, lo, 0x8000, 1, 0x8001, lo,
                     0x8000, 2, 0x8001, hi, 0x8000, 4, 0x8001, hi);
        ppu_read(d, 0x0000, 2 * CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is disabled again afterwards, as at power-on, so that nothing
// written to the cartridge by accident reaches the save.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "Mapper 165: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    cpu_write(d, 0xA001, 0x80);
    ram_read_write(d, 0x6000, size);
    cpu_write(d, 0xA001, 0x00);
}
