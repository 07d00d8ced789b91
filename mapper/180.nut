// kdriver-mapper: 180; boards: UNROM with 74HC08 (Crazy Climber); dump: yes; sram: no; flash: no
//
// Mapper 180: a write to 0x8000-0xFFFF selects the 16 KiB PRG bank at
// 0xC000 (bits 0-2); the first bank is fixed at 0x8000. CHR is RAM: nothing
// to dump there. No PRG RAM.
//
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each value where the fixed
// bank (0x8000-0xBFFF) holds a byte with all its 1 bits, and fails the dump
// when it holds none; the bank is declared with cpu_fixed, so its bytes
// are read once for the whole dump.

const SAFE_FIRST = 0x8000;
const SAFE_LAST = 0xBFFF;
const PRG_BANK = 0x4000;
const PRG_MAX = 0x20000;   // 8 banks: bits 0-2

// The fixed first bank is read with bank 1, 32 KiB at once.
function cpu_dump(d, size, crc)
{
    cpu_fixed(d, SAFE_FIRST, SAFE_LAST);
    if (size <= 0 || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "Mapper 180: PRG size " + size + " is not a multiple of " + PRG_BANK + " up to " + PRG_MAX;
    local banks = size / PRG_BANK;
    if (banks == 1) {
        cpu_read(d, 0x8000, PRG_BANK);
        return;
    }
    cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, 1);
    cpu_read(d, 0x8000, 2 * PRG_BANK);
    for (local b = 2; b < banks; b++) {
        cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, b);
        cpu_read(d, 0xC000, PRG_BANK);
    }
}
