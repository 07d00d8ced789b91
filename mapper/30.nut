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

import("latch");
board <- Latch({
    name = "UNROM-512",
    at = 0xC000,
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x80000,       // 32 banks: bits 0-4
    join = true
});

const LAST_BANK = 0x1F;

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

// JEDEC chip erase: unlock, 0x80, unlock, 0x10; each command cycle needs
// its bank, so the register writes go between them. The program polls the
// chip until it reads 0xFF.
function cpu_erase(d, size, size2)
{
    local cycles = [[1, 0x9555, 0xAA], [0, 0xAAAA, 0x55], [1, 0x9555, 0x80],
                    [1, 0x9555, 0xAA], [0, 0xAAAA, 0x55], [1, 0x9555, 0x10]];
    foreach (c in cycles) {
        cpu_write(d, board.at, c[0]);
        cpu_write_flash(d, c[1], c[2]);
    }
}

// Asked before anything is erased: the sizes this board can be flashed
// with. Its CHR is RAM, which an image's CHR ROM cannot go into.
function flash_check(prg, chr)
{
    board.check_prg(prg);
    if (chr != 0)
        throw "UNROM-512: the board has CHR RAM, not " + chr + " bytes of CHR ROM";
}

// The image's last bank goes into the chip's last bank, which the board
// fixes at 0xC000; bank LAST_BANK is that bank on any chip size, since
// bank bits the chip lacks are not connected.
function cpu_flash(d, size, size2)
{
    board.check_prg(size);
    flash_configure(d, 0x9555, 0xAAAA, board.at, 0x0001);
    local banks = size / board.prg_bank;
    for (local b = 0; b < banks; b++) {
        cpu_write(d, board.at, b < banks - 1 ? b : LAST_BANK);
        prg_flash(d, 0x8000, board.prg_bank);
    }
}
