// kdriver-mapper: 157; boards: Bandai Datach; dump: yes; sram: yes; flash: no
//
// Mapper 157 (Bandai Datach Joint ROM System: an LZ93D50 in the base unit).
// Register 8 at 0x8008 (any address 0x8000-0xFFFF with A3-A0 = 8) is the
// 16 KiB PRG bank at 0x8000; the last bank is fixed at 0xC000. CHR is 8 KiB
// of RAM in the base unit, so there is no CHR to dump. The saves are serial
// EEPROMs: the base unit's 24C02, driven bit by bit through register D
// (ram_dump), and on some game packs a 24C01 clocked from another register,
// which this script does not read.

import("common");
const NAME = "Datach";

const PRG_BANK = 0x4000;
const PRG_MAX = 0x40000;   // 4 bank bits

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

// The save: the chip behind register D (mapper/lib/eeprom24c0x.nut).
import("eeprom24c0x");
eeprom <- Eeprom24C0x("Datach", X24C02, LZ93D50_EEPROM);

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
