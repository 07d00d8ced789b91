// kdriver-mapper: 7; boards: ANROM, AMROM, AOROM (AxROM); dump: yes; sram: no; flash: no
//
// Mapper 7 (AxROM): a write to 0x8000-0xFFFF selects the 32 KiB PRG bank
// (bits 0-2) and the single-screen nametable (bit 4). CHR is 8 KiB of RAM.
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
//
// Bus conflicts (AOROM): the latch sees the written value ANDed with the
// ROM byte at the written address, and a script cannot read ROM bytes into
// its variables. So value v is written to BANK_TABLE + v, where the
// cartridge must hold v. The whole 32 KiB switches, so every bank carries
// the bank table, bytes 0x00-0xFF at CPU 0xFE00-0xFEFF (mapper/README.md,
// Conventions).

const BANK_TABLE = 0xFE00;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x40000;   // 8 banks: 3 latch bits

function cpu_dump(d, size, crc)
{
    if (size <= 0 || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "AxROM: PRG size " + size + " is not a multiple of " + PRG_BANK + " up to " + PRG_MAX;
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, BANK_TABLE + b, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}
