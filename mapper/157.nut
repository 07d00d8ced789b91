// kdriver-mapper: 157; boards: Bandai Datach; dump: yes; sram: no; flash: no
//
// Mapper 157 (Bandai Datach Joint ROM System: an LZ93D50 in the base unit).
// Register 8 at 0x8008 (any address 0x8000-0xFFFF with A3-A0 = 8) is the
// 16 KiB PRG bank at 0x8000; the last bank is fixed at 0xC000. CHR is 8 KiB
// of RAM in the base unit, so there is no CHR to dump. The saves are serial
// EEPROMs (a 24C02 in the base unit, a 24C01 on some game packs), which
// these natives cannot drive (see ram_dump).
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

// The last bank is always at 0xC000.
function cpu_dump(d, size, crc)
{
    if (size <= 0 || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "Datach: PRG size " + size + " is not a multiple of " + PRG_BANK + " up to " + PRG_MAX;
    for (local b = 0; b < size / PRG_BANK - 1; b++) {
        cpu_write(d, 0x8008, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_read(d, 0xC000, PRG_BANK);
}

// The EEPROM is reached one bit at a time: the script would have to read
// each acknowledge and data bit back (0x6000 bit 4) and act on it, but
// ram_read_write only copies bus bytes into the job's buffer, and in a
// write job it writes the file's bytes to consecutive addresses. Say so
// rather than save bytes that are not the EEPROM's.
function ram_dump(d, size, size2)
{
    throw "Datach: the save is in a serial EEPROM, which the SRAM jobs cannot read or write";
}
