// kdriver-mapper: 28; boards: Action 53, Action 53 flash board; dump: yes; sram: no; flash: yes
//
// Mapper 28 (Action 53): a write to 0x5000-0x5FFF selects a register (0x00
// CHR, 0x01 inner PRG bank, 0x80 mode, 0x81 outer PRG bank), a write to
// 0x8000-0xFFFF loads it. Mode 0x00 is 32 KiB PRG banking with a 32 KiB
// game size, so the outer register alone picks the 32 KiB bank. The CPLD
// has no bus conflicts. CHR is 32 KiB of RAM.
//
// The Action 53 flash board (mapper/lib/flash.nut): in mode 0x00 CPU
// A14-A0 are chip A14-A0 and the outer bank the lines above, so chip 0x5555
// and 0x2AAA are CPU 0xD555 and 0xAAAA in every bank: the device's defaults.

import("common");
import("flash");
const NAME = "Action 53";

const SELECT = 0x5000;
const DATA = 0x8000;
const MODE_32K = 0x00;
const PRG_BANK = 0x8000;
const PRG_MAX = 0x800000;  // 256 banks: 8 outer bank bits

// The 32 KiB mode with the 32 KiB bank b.
function select_32k(d, b)
{
    cpu_write(d, SELECT, 0x80, DATA, MODE_32K, SELECT, 0x81, DATA, b);
}

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        select_32k(d, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

prg_chip <- FlashSocket({
    name = NAME,
    unit = PRG_BANK,
    reach = PRG_MAX,
    at = function(d, chip) {
        ::select_32k(d, chip >> 15);
        return 0x8000 | (chip & 0x7FFF);
    },
    prepare = function(d) { ::flash_configure(d, 0xD555, 0xAAAA, 0, 0); },
    program = function(d, chip, from, length) {
        ::select_32k(d, chip >> 15);
        ::prg_flash_at(d, 0x8000 | (chip & 0x7FFF), length, from);
    }
});

// Asked before anything is sent to the cartridge: the sizes this board can
// be flashed with. Its CHR is RAM.
function flash_check(prg, chr)
{
    check_size(NAME, "PRG", prg, PRG_BANK, PRG_MAX);
    prg_chip.check("PRG", prg);
    if (chr != 0)
        throw NAME + ": the board has CHR RAM, not " + chr + " bytes of CHR ROM";
}

function cpu_flash_id(d, size, chr) { return prg_chip.identify(d); }
function cpu_erase(d, size, size2) { prg_chip.erase(d); }
function cpu_flash(d, size, size2) { prg_chip.program_image(d, size); }
