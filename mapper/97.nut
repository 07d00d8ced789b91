// kdriver-mapper: 97; boards: Irem TAM-S1 (Kaiketsu Yanchamaru); dump: yes; sram: no; flash: no
//
// Mapper 97 (Irem TAM-S1): a write to 0x8000-0xFFFF selects the 16 KiB PRG
// bank at 0xC000 (bits 0-4) and the mirroring (bit 7); the last bank is
// fixed at 0x8000, the other way round from UxROM. CHR is RAM: nothing to
// dump there. No PRG RAM.
//
// Bus conflicts: whether the ROM drives the bus during the latch write is
// not documented, so the script writes as on a board that does:
// cpu_write_safe writes each value where the fixed bank (0x8000-0xBFFF)
// holds a byte with all its 1 bits, and fails the dump when it holds none.
// The bank is declared with cpu_fixed, so its bytes are read once.

const SAFE_FIRST = 0x8000;
const SAFE_LAST = 0xBFFF;
const PRG_BANK = 0x4000;
const PRG_MAX = 0x80000;   // 32 banks: bits 0-4

// Banks 0 to n-2 through 0xC000, the last one where the board fixes it.
function cpu_dump(d, size, crc)
{
    if (size < 2 * PRG_BANK || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "Mapper 97: PRG size " + size + " is not a multiple of " + PRG_BANK + " from " + 2 * PRG_BANK + " up to " + PRG_MAX;
    cpu_fixed(d, SAFE_FIRST, SAFE_LAST);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks - 1; b++) {
        cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, b);
        cpu_read(d, 0xC000, PRG_BANK);
    }
    cpu_read(d, 0x8000, PRG_BANK);
}
