// kdriver-mapper: 16; boards: Bandai FCG-1, FCG-2, LZ93D50 (with 24C02 EEPROM); dump: yes; sram: yes; flash: no
//
// Mapper 16 (Bandai FCG-1/FCG-2 and LZ93D50). Sixteen registers picked by
// A3-A0: 0-7 the 1 KiB CHR banks, 8 the 16 KiB PRG bank at 0x8000 (the last
// bank is fixed at 0xC000). FCG-1/2 answer at 0x6000-0x7FFF, the LZ93D50 at
// 0x8000-0xFFFF; each ignores the other's range, so this script writes
// both. The saves of this mapper's battery cartridges (LZ93D50 boards) are a
// 24C02 serial EEPROM behind register D, driven bit by bit (ram_dump).

import("common");
const NAME = "Bandai FCG";

const PRG_BANK = 0x4000;
const PRG_MAX = 0x40000;   // 4 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits

// The last bank is always at 0xC000.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK - 1; b++) {
        cpu_write(d, 0x6008, b, 0x8008, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_read(d, 0xC000, PRG_BANK);
}

// Four 1 KiB banks, k to k + 3, into registers r to r + 3 of both chips.
function chr_banks(d, r, k)
{
    cpu_write(d, 0x6000 + r, k, 0x6001 + r, k + 1, 0x6002 + r, k + 2, 0x6003 + r, k + 3,
                 0x8000 + r, k, 0x8001 + r, k + 1, 0x8002 + r, k + 2, 0x8003 + r, k + 3);
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        chr_banks(d, 0, k);
        chr_banks(d, 4, k + 4);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}

// The save: the chip behind register D (mapper/lib/eeprom24c0x.nut).
import("eeprom24c0x");
eeprom <- Eeprom24C0x("Bandai FCG", X24C02, LZ93D50_EEPROM);

// The .sav is the chip's array, in address order, as emulators load it.
function ram_size(size)
{
    return eeprom.size;
}

// Serves both SRAM jobs: a read reads the chip twice and keeps it when both
// agree, a write reads it back.
function ram_dump(d, size, size2)
{
    eeprom.ram_dump(d, size);
}
