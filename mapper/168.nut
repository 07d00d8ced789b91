// kdriver-mapper: 168; boards: Racermate; dump: yes; sram: no; flash: no
//
// Mapper 168 (Racermate Challenge II): a write to 0xB000 selects the 16 KiB
// PRG bank at 0x8000 (bits 6-7) and the 4 KiB CHR RAM page at PPU 0x1000
// (bits 0-3); the last 16 KiB is fixed at 0xC000. The saves live in the
// battery-backed 64 KiB CHR RAM, which no SRAM job can reach: those jobs
// read the CPU bus only. There is no PRG RAM, hence no ram_dump.

const BANK_REG = 0xB000;
const PRG_BANK = 0x4000;
const PRG_MAX = 0x10000;   // 4 banks: bits 6-7

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Racermate: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK - 1; b++) {
        cpu_write(d, BANK_REG, b << 6);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_read(d, 0xC000, PRG_BANK);   // the fixed last bank
}
