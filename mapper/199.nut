// kdriver-mapper: 199; boards: Waixing; dump: yes; sram: yes; flash: no
//
// Mapper 199 (Waixing): an MMC3 whose bank select reaches R8-R11 too (R8
// and R9 replace the fixed PRG banks, R10 and R11 add CHR banks) and whose
// PRG banks have eight bits. PRG: R6 at 0x8000 and R7 at 0xA000 in PRG mode
// 0. CHR is 8 KiB of RAM. PRG RAM at 0x6000 follows the MMC3's 0xA001 (bit
// 7 enables).

const PRG_BANK = 0x2000;
const PRG_MAX = 0x200000;   // R6/R7 carry 8 bank bits
const RAM_MAX = 0x2000;

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Waixing 199: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

// Two 8 KiB banks per switch: R6 at 0x8000 and R7 at 0xA000 (PRG mode 0).
function cpu_dump(d, size, crc)
{
    check_size("PRG", size, 2 * PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, b, 0x8000, 7, 0x8001, b + 1);
        cpu_read(d, 0x8000, 2 * PRG_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is disabled again afterwards, as at power-on, so that nothing
// written to the cartridge by accident reaches the save.
function ram_dump(d, size, size2)
{
    if (size <= 0 || size > RAM_MAX)
        throw "Waixing 199: SRAM size " + size + " is not 1 to " + RAM_MAX + " bytes";
    cpu_write(d, 0xA001, 0x80);
    ram_read_write(d, 0x6000, size);
    cpu_write(d, 0xA001, 0x00);
}
