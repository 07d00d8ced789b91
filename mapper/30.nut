// kdriver-mapper: 30; boards: UNROM-512 (flashable); dump: yes; sram: no; flash: yes
//
// Mapper 30 (UNROM-512): up to 512 KiB of PRG flash. A write to 0xC000-0xFFFF
// selects the 16 KiB bank at 0x8000 (bits 0-4; bits 5-6 CHR RAM bank, bit 7
// one-screen nametable); the last bank is fixed at 0xC000. The flashable
// board has no bus conflicts; the board with a ROM (no flash) decodes the
// latch at 0x8000-0xFFFF with bus conflicts, so a dump switches banks with
// cpu_write_safe in the fixed bank, where both boards take the write. Flash writes go through 0x8000-0xBFFF, so the
// chip sees (bank << 14) | A13-A0: its 0x5555 is CPU 0x9555 in bank 1 and
// its 0x2AAA is CPU 0xAAAA in bank 0.
//
// Flashing: the device switches the bank register (bankReg 0xC000) to bank
// 1 for writes to 0x9555 and bank 0 for 0xAAAA (banks 0x0001), then back to
// the value this script last wrote to 0xC000 for the data byte. The register
// must be written at exactly 0xC000 for the device to know that value.

const BANK_REG = 0xC000;
const PRG_BANK = 0x4000;
const PRG_MAX = 0x80000;   // 32 banks: bits 0-4
const LAST_BANK = 0x1F;

function check_size(size)
{
    if (size <= 0 || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "UNROM-512: PRG size " + size + " is not a multiple of " + PRG_BANK + " up to " + PRG_MAX;
}

// The last bank is fixed at 0xC000.
function cpu_dump(d, size, crc)
{
    check_size(size);
    local banks = size / PRG_BANK;
    if (banks == 1) {
        cpu_read(d, 0xC000, PRG_BANK);
        return;
    }
    cpu_fixed(d, 0xC000, 0xFFFF);
    for (local b = 0; b < banks - 1; b++) {
        cpu_write_safe(d, 0xC000, 0xFFFF, b);
        // The last switch sits beside the fixed last bank: one 32 KiB read.
        cpu_read(d, 0x8000, b == banks - 2 ? 2 * PRG_BANK : PRG_BANK);
    }
}

// JEDEC chip erase: unlock, 0x80, unlock, 0x10; each command cycle needs
// its bank, so the register writes go between them. The program polls the
// chip until it reads 0xFF.
function cpu_erase(d, size, size2)
{
    local cycles = [[1, 0x9555, 0xAA], [0, 0xAAAA, 0x55], [1, 0x9555, 0x80],
                    [1, 0x9555, 0xAA], [0, 0xAAAA, 0x55], [1, 0x9555, 0x10]];
    foreach (c in cycles) {
        cpu_write(d, BANK_REG, c[0]);
        cpu_write_flash(d, c[1], c[2]);
    }
}

// Asked before anything is erased: the sizes this board can be flashed
// with. Its CHR is RAM, which an image's CHR ROM cannot go into.
function flash_check(prg, chr)
{
    check_size(prg);
    if (chr != 0)
        throw "UNROM-512: the board has CHR RAM, not " + chr + " bytes of CHR ROM";
}
// The image's last bank goes into the chip's last bank, which the board
// fixes at 0xC000; bank LAST_BANK is that bank on any chip size, since
// bank bits the chip lacks are not connected.
function cpu_flash(d, size, size2)
{
    check_size(size);
    flash_configure(d, 0x9555, 0xAAAA, BANK_REG, 0x0001);
    local banks = size / PRG_BANK;
    for (local b = 0; b < banks; b++) {
        cpu_write(d, BANK_REG, b < banks - 1 ? b : LAST_BANK);
        prg_flash(d, 0x8000, PRG_BANK);
    }
}
