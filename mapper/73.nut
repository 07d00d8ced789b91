// kdriver-mapper: 73; boards: Konami VRC3; dump: yes; sram: yes; flash: no
//
// Mapper 73 (Konami VRC3): 0xF000 (bits 0-2) is the 16 KiB PRG bank at
// 0x8000; the last bank is fixed at 0xC000; 0x8000-0xDFFF are the IRQ
// registers, left alone. CHR is RAM: nothing to dump there. 8 KiB of PRG
// RAM at 0x6000, always enabled.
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
const PRG_MAX = 0x20000;   // 3 bank bits
const RAM_MAX = 0x2000;

// The second to last bank is read with the fixed last one, 32 KiB at once.
function cpu_dump(d, size, crc)
{
    if (size < 2 * PRG_BANK || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "VRC3: PRG size " + size + " is not a multiple of " + PRG_BANK + " from " + (2 * PRG_BANK) + " up to " + PRG_MAX;
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 2; b++) {
        cpu_write(d, 0xF000, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_write(d, 0xF000, banks - 2);
    cpu_read(d, 0x8000, 2 * PRG_BANK);
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "VRC3: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    ram_read_write(d, 0x6000, size);
}
