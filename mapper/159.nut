// kdriver-mapper: 159; boards: Bandai LZ93D50 with 24C01 EEPROM; dump: yes; sram: yes; flash: no
//
// Mapper 159 (Bandai LZ93D50 with a 24C01 EEPROM). Sixteen registers at
// 0x8000-0xFFFF picked by A3-A0: 0-7 the 1 KiB CHR banks, 8 the 16 KiB PRG
// bank at 0x8000 (the last bank is fixed at 0xC000). The save is the X24C01
// behind register D, driven bit by bit (ram_dump).

import("common");
const NAME = "Bandai LZ93D50";

const PRG_BANK = 0x4000;
const PRG_MAX = 0x40000;   // 4 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits

// The last bank is always at 0xC000.
function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK - 1; b++) {
        cpu_write(d, 0x8008, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_read(d, 0xC000, PRG_BANK);
}

function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0x8000, k, 0x8001, k + 1, 0x8002, k + 2, 0x8003, k + 3,
                     0x8004, k + 4, 0x8005, k + 5, 0x8006, k + 6, 0x8007, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}

// The save: the chip behind register D (mapper/lib/eeprom24c0x.nut).
import("eeprom24c0x");
eeprom <- Eeprom24C0x("Bandai LZ93D50", X24C01, LZ93D50_EEPROM);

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
