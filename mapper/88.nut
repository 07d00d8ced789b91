// kdriver-mapper: 88; boards: Namco 3433, Namco 3443; dump: yes; sram: no; flash: no
//
// Mapper 88 (Namco 3433/3443): a Namco 118 whose CHR A16 is PPU A12, so the 2 KiB
// pages of R0/R1 (0x0000-0x0FFF) reach the first 64 KiB of CHR and the
// 1 KiB pages of R2-R5 (0x1000-0x1FFF) the second 64 KiB. 0x8000
// selects R0-R7 (bits 0-2), 0x8001 loads it; R6/R7 are the 8 KiB PRG
// banks at 0x8000/0xA000, the last two banks are fixed at 0xC000. No PRG
// RAM.

const PRG_BANK = 0x2000;
const PRG_MAX = 0x20000;   // R6/R7 carry 4 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x20000;   // two halves of 6 bank bits

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Namco 3433/3443: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// Two 8 KiB banks per switch: R6 at 0x8000 and R7 at 0xA000.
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

// The first 64 KiB through R0/R1 at 0x0000 (4 KiB per switch), the second
// through R2-R5 at 0x1000 (4 KiB per switch): PPU A12 picks the half. A
// smaller chip has no A16, so R0/R1 reach all of it.
function ppu_dump(d, size, crc)
{
    check_size("CHR", size, 4 * CHR_BANK, CHR_MAX);
    local low = size < CHR_MAX ? size : CHR_MAX / 2;
    for (local k = 0; k < low / CHR_BANK; k += 4) {
        cpu_write(d, 0x8000, 0, 0x8001, k, 0x8000, 1, 0x8001, k + 2);
        ppu_read(d, 0x0000, 4 * CHR_BANK);
    }
    for (local k = 0; k < (size - low) / CHR_BANK; k += 4) {
        cpu_write(d, 0x8000, 2, 0x8001, k, 0x8000, 3, 0x8001, k + 1,
                     0x8000, 4, 0x8001, k + 2, 0x8000, 5, 0x8001, k + 3);
        ppu_read(d, 0x1000, 4 * CHR_BANK);
    }
}
