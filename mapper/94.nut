// kdriver-mapper: 94; boards: UN1ROM; dump: yes; sram: no; flash: no
//
// Mapper 94 (UN1ROM): a write to 0x8000-0xFFFF selects the 16 KiB PRG bank
// at 0x8000 (bits 2-4); the last bank is fixed at 0xC000. CHR is RAM:
// nothing to dump there. No PRG RAM.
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
