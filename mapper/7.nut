// kdriver-mapper: 7; boards: ANROM, AMROM, AOROM (AxROM); dump: yes; sram: no; flash: no
//
// Mapper 7 (AxROM): a write to 0x8000-0xFFFF selects the 32 KiB PRG bank
// (bits 0-2) and the single-screen nametable (bit 4). CHR is 8 KiB of RAM.
//
// Bus conflicts (AOROM, AMROM): the latch sees the written value ANDed
// with the ROM byte at the written address. cpu_write_safe writes each bank
// number where the bank mapped at that moment holds a byte with all its 1
// bits (and fails the dump when it holds none): the bank just read is known
// from the read, so only the first switch reads ROM for it. ANROM has no
// conflicts; the same writes serve it.

const PRG_BANK = 0x8000;
const PRG_MAX = 0x40000;   // 8 banks: 3 latch bits

function cpu_dump(d, size, crc)
{
    if (size <= 0 || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "AxROM: PRG size " + size + " is not a multiple of " + PRG_BANK + " up to " + PRG_MAX;
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write_safe(d, 0x8000, 0xFFFF, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}
