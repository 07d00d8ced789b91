// kdriver-mapper: 87; boards: Jaleco JF-05 to JF-11, Konami and Taito 74139/74 boards; dump: yes; sram: no; flash: no
//
// Mapper 87: 16 KiB (seen twice) or 32 KiB of fixed PRG; a write to
// 0x6000-0x7FFF selects the 8 KiB CHR bank with its two bits crossed: data
// bit 1 is the bank's bit 0 and data bit 0 its bit 1. Below the ROM, so no
// bus conflicts.

const CHR_REG = 0x6000;
const CHR_BANK = 0x2000;
const CHR_MAX = 0x8000;    // 4 banks: 2 bits

function cpu_dump(d, size, crc)
{
    if (size == 0x4000)
        cpu_read(d, 0xC000, size);
    else if (size == 0x8000)
        cpu_read(d, 0x8000, size);
    else
        throw "Mapper 87: PRG must be 16 or 32 KiB, not " + size + " bytes";
}

function ppu_dump(d, size, crc)
{
    if (size <= 0 || size % CHR_BANK != 0 || size > CHR_MAX)
        throw "Mapper 87: CHR size " + size + " is not a multiple of " + CHR_BANK + " up to " + CHR_MAX;
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write(d, CHR_REG, ((b & 1) << 1) | (b >> 1));
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
