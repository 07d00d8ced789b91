// kdriver-mapper: 3; boards: CNROM; dump: yes; sram: no; flash: no
//
// Mapper 3 (CNROM): 16 KiB (seen twice) or 32 KiB of fixed PRG; a write to
// 0x8000-0xFFFF selects the 8 KiB CHR bank.
//
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each CHR bank number where
// the PRG ROM holds a byte with all its 1 bits (and fails the dump when it
// holds none). PRG never switches: it is declared fixed with cpu_fixed, so
// the bytes cpu_dump read serve every switch.

const CHR_BANK = 0x2000;
const CHR_MAX = 0x200000;   // 256 banks: 8 latch bits

function cpu_dump(d, size, crc)
{
    if (size == 0x4000)
        cpu_read(d, 0xC000, size);
    else if (size == 0x8000)
        cpu_read(d, 0x8000, size);
    else
        throw "CNROM: PRG must be 16 or 32 KiB, not " + size + " bytes";
}

function ppu_dump(d, size, crc)
{
    if (size <= 0 || size % CHR_BANK != 0 || size > CHR_MAX)
        throw "CNROM: CHR size " + size + " is not a multiple of " + CHR_BANK + " up to " + CHR_MAX;
    cpu_fixed(d, 0x8000, 0xFFFF);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write_safe(d, 0x8000, 0xFFFF, b);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
