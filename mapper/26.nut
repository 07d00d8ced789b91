// kdriver-mapper: 26; boards: Konami VRC6b; dump: yes; sram: yes; flash: no
//
// Mapper 26 (Konami VRC6b). Registers come in groups of four per 4 KiB, picked
// by A1 (register bit 0) and A0 (bit 1), so registers 1 and 2 trade addresses. 0x8000 is the 16 KiB PRG bank at 0x8000, 0xC000 the 8 KiB bank
// at 0xC000; the last 8 KiB is fixed at 0xE000. 0xD000-0xD003 and
// 0xE000-0xE003 are the eight 1 KiB CHR pages in PPU banking mode 0, which
// register 3 of 0xB000 selects (bits 0-1 = 0); its bit 7 enables the PRG
// RAM at 0x6000. The catalogue's VRC6b cartridges keep their save in 8 KiB of battery RAM at 0x6000.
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
const PRG_MAX = 0x40000;   // 4 bank bits at 0x8000
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits
const RAM_MAX = 0x2000;
const R1 = 2;
const R2 = 1;
const CONTROL = 0xB003;    // register 3 on both wirings
const RAM_ENABLE = 0x80;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "VRC6b: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// 16 KiB pages through 0x8000. The last one is 0xC000's 8 KiB bank and the
// fixed 0xE000 bank; it is read with the one before it, 32 KiB at once.
function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    local banks = size / PRG_BANK;
    if (banks == 1) {
        cpu_write(d, 0xC000, 0);
        cpu_read(d, 0xC000, PRG_BANK);
        return;
    }
    for (local b = 0; b < banks - 2; b++) {
        cpu_write(d, 0x8000, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_write(d, 0x8000, banks - 2, 0xC000, 2 * (banks - 1));
    cpu_read(d, 0x8000, 2 * PRG_BANK);
}

// 8 KiB per switch: all eight 1 KiB pages in one call, in banking mode 0.
function ppu_dump(d, size, crc)
{
    check_size("CHR", size, 8 * CHR_BANK, CHR_MAX);
    cpu_write(d, CONTROL, 0x00);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0xD000, k, 0xD000 + R1, k + 1, 0xD000 + R2, k + 2, 0xD003, k + 3,
                     0xE000, k + 4, 0xE000 + R1, k + 5, 0xE000 + R2, k + 6, 0xE003, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is disabled again afterwards, as at power-on.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "VRC6b: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    cpu_write(d, CONTROL, RAM_ENABLE);
    ram_read_write(d, 0x6000, size);
    cpu_write(d, CONTROL, 0x00);
}
