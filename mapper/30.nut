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
// Flashing (mapper/lib/flash.nut): the device switches the bank register
// (bankReg 0xC000) to bank 1 for writes to 0x9555 and bank 0 for 0xAAAA
// (banks 0x0001), then back to the value this script last wrote to 0xC000
// for the data byte. The register must be written at exactly 0xC000 for the
// device to know that value. The flashable board has no bus conflicts, so
// those writes go out plain; a flash job on the ROM board stops at the ID,
// which a mask ROM does not answer.

import("latch");
import("flash");
board <- Latch({
    name = "UNROM-512",
    at = 0xC000,
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x80000,       // 32 banks: bits 0-4
    join = true
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

prg_chip <- FlashSocket({
    name = "UNROM-512",
    unit = 0x4000,
    reach = 0x80000,
    at = function(d, chip) {
        ::cpu_write(d, ::board.at, chip >> 14);
        return 0x8000 | (chip & 0x3FFF);
    },
    prepare = function(d) { ::flash_configure(d, 0x9555, 0xAAAA, ::board.at, 0x0001); },
    program = function(d, chip, from, length) {
        ::cpu_write(d, ::board.at, chip >> 14);
        ::prg_flash_at(d, 0x8000 | (chip & 0x3FFF), length, from);
    }
});

// Asked before anything is sent to the cartridge: the sizes this board can
// be flashed with. Its CHR is RAM, which an image's CHR ROM cannot go into.
function flash_check(prg, chr)
{
    board.check_prg(prg);
    prg_chip.check("PRG", prg);
    if (chr != 0)
        throw "UNROM-512: the board has CHR RAM, not " + chr + " bytes of CHR ROM";
}

function cpu_flash_id(d, size, chr) { return prg_chip.identify(d); }
function cpu_erase(d, size, size2) { prg_chip.erase(d); }
function cpu_flash(d, size, size2) { prg_chip.program_image(d, size); }
