// kdriver-mapper: 94; boards: UN1ROM; dump: yes; sram: no; flash: no
//
// Mapper 94 (UN1ROM): a write to 0x8000-0xFFFF selects the 16 KiB PRG bank
// at 0x8000 (bits 2-4); the last bank is fixed at 0xC000. CHR is RAM:
// nothing to dump there. No PRG RAM.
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
//
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each value where the fixed
// bank (0xC000-0xFFFF) holds a byte with all its 1 bits, and fails the dump
// when it holds none; the bank is declared with cpu_fixed, so its bytes
// are read once for the whole dump.

const SAFE_FIRST = 0xC000;
const SAFE_LAST = 0xFFFF;
const PRG_BANK = 0x4000;
const PRG_MAX = 0x20000;   // 8 banks: bits 2-4

// The second to last bank is read with the fixed last one, 32 KiB at once.
function cpu_dump(d, size, crc)
{
    cpu_fixed(d, SAFE_FIRST, SAFE_LAST);
    if (size <= 0 || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "UN1ROM: PRG size " + size + " is not a multiple of " + PRG_BANK + " up to " + PRG_MAX;
    local banks = size / PRG_BANK;
    if (banks == 1) {
        cpu_read(d, 0xC000, PRG_BANK);
        return;
    }
    for (local b = 0; b < banks - 2; b++) {
        cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, b << 2);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, (banks - 2) << 2);
    cpu_read(d, 0x8000, 2 * PRG_BANK);
}
