// kdriver-mapper: 71; boards: Camerica BF9093, BF9097; dump: yes; sram: no; flash: no
//
// Mapper 71 (Camerica BF909x): a write to 0xC000-0xFFFF selects the 16 KiB
// bank at 0x8000 (bits 0-3); the last bank is fixed at 0xC000. The Camerica
// chips have no bus conflicts. CHR is 8 KiB of RAM.

const BANK_REG = 0xC000;
const PRG_BANK = 0x4000;
const PRG_MAX = 0x40000;   // 16 banks: bits 0-3

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "BF909x: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK - 1; b++) {
        cpu_write(d, BANK_REG, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_read(d, 0xC000, PRG_BANK);   // the fixed last bank
}
