// kdriver-mapper: 111; boards: GTROM (Cheapocabra); dump: yes; sram: no; flash: no
//
// Mapper 111 (GTROM): a register at 0x5000 (and 0x7000) selects the 32 KiB
// PRG bank (bits 0-3), the CHR RAM page (bit 4) and the nametable page (bit
// 5); bits 6-7 drive LEDs. PRG is a 512 KiB flash chip, and games save into
// it: the PRG dump holds the saves. The board has no PRG RAM. CHR is 16 KiB
// of RAM.

const BANK_REG = 0x5000;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x80000;   // 16 banks: bits 0-3

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "GTROM: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write(d, BANK_REG, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}
