// kdriver-mapper: 96; boards: Bandai Oeka Kids; dump: yes; sram: no; flash: no
//
// Mapper 96 (Bandai Oeka Kids): a write to 0x8000-0xFFFF selects the
// 32 KiB PRG bank (bits 0-1) and the outer half of the 32 KiB CHR RAM (bit
// 2). CHR is RAM: nothing to dump there. No PRG RAM.
//
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each value where the
// 32 KiB bank mapped at that moment holds a byte with all its 1 bits (and
// fails the dump when it holds none); after a read that bank is known, so
// only the first switch reads ROM for it.

const SAFE_FIRST = 0x8000;
const SAFE_LAST = 0xFFFF;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x20000;   // 4 banks: bits 0-1

function cpu_dump(d, size, crc)
{
    if (size <= 0 || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "Oeka Kids: PRG size " + size + " is not a multiple of " + PRG_BANK + " up to " + PRG_MAX;
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}
