// kdriver-mapper: 29; boards: Sealie Computing RET-CUFROM; dump: yes; sram: yes; flash: no
//
// Mapper 29 (RET-CUFROM): a write to 0x8000-0xFFFF selects the 16 KiB PRG
// bank at 0x8000 (bits 2-4) and the 8 KiB page of the CHR RAM (bits 0-1);
// the last bank is fixed at 0xC000. 8 KiB of PRG RAM at 0x6000. The writes
// go to the bank table, which suits the board whether or not its latch
// sees bus conflicts.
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
const RAM_MAX = 0x2000;

// The second to last bank is read with the fixed last one, 32 KiB at once.
function cpu_dump(d, size, crc)
{
    cpu_fixed(d, SAFE_FIRST, SAFE_LAST);
    if (size <= 0 || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "RET-CUFROM: PRG size " + size + " is not a multiple of " + PRG_BANK + " up to " + PRG_MAX;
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

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "RET-CUFROM: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    ram_read_write(d, 0x6000, size);
}
