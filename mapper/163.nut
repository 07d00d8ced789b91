// kdriver-mapper: 163; boards: Nanjing; dump: yes; sram: yes; flash: no
//
// Mapper 163 (Nanjing): one 32 KiB PRG bank from 0x5000 (bits 0-3, PRG
// A18-A15) and 0x5200 (bits 0-1, PRG A20-A19); bit 7 of 0x5000 switches the
// CHR RAM halves by scanline and stays 0 here. The registers at 0x5100 and
// 0x5300 serve the copy protection. CHR is 8 KiB of RAM; the 8 KiB battery
// SRAM at 0x6000 is always enabled.
//
// How the shipped scripts are written (mapper/README.md has the details):
//  - d is the job's handle; pass it unchanged as the first argument of
//    every native.
//  - Sizes arrive in bytes. Reads and flash calls take or fill the job's
//    buffer at its cursor, in call order: visit each bank once, lowest
//    first, and cover the whole size, no more.
//  - One read or flash call moves at most 0x8000 bytes here (lengths are
//    taken modulo 65536, so never ask for 0x10000 in one call).
//  - cpu_write, ppu_write and cpu_write_flash take up to 8 address/value
//    pairs and send them as one batch; group the writes of one bank switch.
//  - A size the board cannot have is an error (throw): a half-read image
//    must not look like a good one.

const PRG_BANK = 0x8000;
const PRG_MAX = 0x200000;   // 64 banks: 4 + 2 bank bits
const RAM_MAX = 0x2000;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Nanjing 163: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, 0x5000, b & 0x0F, 0x5200, b >> 4);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is always enabled on these boards.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "Nanjing 163: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    ram_read_write(d, 0x6000, size);
}
