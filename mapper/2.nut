// kdriver-mapper: 2; boards: UNROM, UOROM, UxROM; dump: yes; sram: no; flash: no
//
// Mapper 2 (UxROM): a write to 0x8000-0xFFFF selects the 16 KiB bank at
// 0x8000; the last bank is fixed at 0xC000. CHR is 8 KiB of RAM.
//
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each bank number where the
// fixed bank holds a byte with all its 1 bits (and fails the dump when it
// holds none); the fixed bank is declared with cpu_fixed, so its bytes are
// read once for the whole dump.

const FIXED = 0xC000;
const PRG_BANK = 0x4000;
const PRG_MAX = 0x400000;   // 256 banks: 8 latch bits

function cpu_dump(d, size, crc)
{
    if (size <= 0 || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "UxROM: PRG size " + size + " is not a multiple of " + PRG_BANK + " up to " + PRG_MAX;
    local banks = size / PRG_BANK;
    if (banks == 1) {
        cpu_read(d, FIXED, PRG_BANK);
        return;
    }
    cpu_fixed(d, FIXED, 0xFFFF);
    for (local b = 0; b < banks - 1; b++) {
        cpu_write_safe(d, FIXED, 0xFFFF, b);
        // The last switch sits beside the fixed last bank: one 32 KiB read.
        cpu_read(d, 0x8000, b == banks - 2 ? 2 * PRG_BANK : PRG_BANK);
    }
}
