// kdriver-mapper: 13; boards: CPROM; dump: yes; sram: no; flash: no
//
// Mapper 13 (CPROM): 32 KiB of fixed PRG; the latch at 0x8000-0xFFFF only
// pages the 16 KiB CHR RAM at PPU 0x1000. CHR is RAM: nothing to dump
// there, and nothing to switch for the PRG. No PRG RAM.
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

function cpu_dump(d, size, crc)
{
    if (size != 0x8000)
        throw "CPROM: PRG must be 32 KiB, not " + size + " bytes";
    cpu_read(d, 0x8000, size);
}
