// kdriver-mapper: 10; boards: MMC4 (FJROM, FKROM); dump: yes; sram: yes; flash: no
//
// Mapper 10 (MMC4). 0xA000 (bits 0-3) is the 16 KiB PRG bank at 0x8000;
// the last bank is fixed at 0xC000. 0xB000/0xC000 hold the 4 KiB CHR page
// at 0x0000 for latch 0 = FD/FE, 0xD000/0xE000 the page at 0x1000 for latch
// 1 = FD/FE. The PPU's own reads of tiles FD and FE flip the latches, and a
// read through a pattern table reads them, so both registers of a half get
// the same page. FJROM has 8 KiB of battery RAM at 0x6000, always enabled.
//
// How the shipped scripts are written (mapper/README.md has the details):
//  - d is the job's handle; pass it unchanged as the first argument of
//    every native.
//  - Sizes arrive in bytes. Reads and flash calls take or fill the job's
//    buffer at its cursor, in call order: visit each bank once, lowest
//    first, and cover the whole size, no more.
//  - One read or flash call moves at most 0x4000 bytes here (lengths are
//    taken modulo 65536, so never ask for 0x10000 in one call).
//  - cpu_write, ppu_write and cpu_write_flash take up to 8 address/value
//    pairs and send them as one batch; group the writes of one bank switch.
//  - A size the board cannot have is an error (throw): a half-read image
//    must not look like a good one.

const PRG_BANK = 0x4000;
const PRG_MAX = 0x40000;   // 4 bank bits
const CHR_BANK = 0x1000;
const CHR_MAX = 0x20000;   // 5 bank bits
const RAM_MAX = 0x2000;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "MMC4: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// The second to last bank is read with the fixed last one, 32 KiB at once.
function cpu_dump(d, size, crc)
{
    check_size("PRG", size, 2 * PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b++) {
        cpu_write(d, 0xA000, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_write(d, 0xA000, banks - 2);
    cpu_read(d, 0x8000, 2 * PRG_BANK);
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, 2 * CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b += 2) {
        cpu_write(d, 0xB000, b, 0xC000, b, 0xD000, b + 1, 0xE000, b + 1);
        ppu_read(d, 0x0000, 2 * CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "MMC4: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    ram_read_write(d, 0x6000, size);
}
