// kdriver-mapper: 34; boards: BNROM, NINA-001, BNROM flash board; dump: yes; sram: no; flash: yes
//
// Mapper 34 covers two boards. BNROM (CHR RAM): a write to 0x8000-0xFFFF
// selects the 32 KiB PRG bank, with bus conflicts. AVE NINA-001 (CHR ROM):
// registers in its PRG RAM, 0x7FFD the 32 KiB PRG bank, 0x7FFE and 0x7FFF
// the 4 KiB CHR banks at PPU 0x0000 and 0x1000. Each PRG bank switch writes
// both: BNROM has nothing at 0x7FFD and NINA-001 nothing at 0x8000. Only
// NINA-001 has CHR ROM, so only it gets a ppu_dump call.
//
// Bus conflicts on BNROM: its switches go through cpu_write_safe, the
// NINA-001 register write rides in the same batch.
//
// The BNROM flash board (mapper/lib/flash.nut): CPU A14-A0 are chip A14-A0
// and the latch drives A15 up, so chip 0x5555 and 0x2AAA are CPU 0xD555 and
// 0xAAAA in every bank: the device's defaults. NINA-001 has no flash board.

import("latch");
import("flash");
board <- Latch({
    name = "BNROM/NINA-001",
    conflicts = true,
    prg_bank = 0x8000,
    prg_max = 0x800000,      // BNROM: 256 banks, all 8 latch bits
    prg_also = 0x7FFD,
    chr_bank = 0x1000,
    chr_max = 0x10000,       // NINA-001: 16 banks of 4 KiB
    chr_at = 0x7FFE
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}

prg_chip <- FlashSocket({
    name = "BNROM",
    unit = 0x8000,
    reach = 0x800000,
    at = function(d, chip) {
        ::board.switch_prg(d, chip >> 15);
        return 0x8000 | (chip & 0x7FFF);
    },
    prepare = function(d) { ::flash_configure(d, 0xD555, 0xAAAA, 0, 0); },
    program = function(d, chip, from, length) {
        ::board.switch_prg(d, chip >> 15);
        ::prg_flash_at(d, 0x8000 | (chip & 0x7FFF), length, from);
    }
});

// Asked before anything is sent to the cartridge: the sizes this board can
// be flashed with. Its CHR is RAM.
function flash_check(prg, chr)
{
    board.check_prg(prg);
    prg_chip.check("PRG", prg);
    if (chr != 0)
        throw "BNROM: the flash board has CHR RAM, not " + chr + " bytes of CHR ROM";
}

function cpu_flash_id(d, size, chr) { return prg_chip.identify(d); }
function cpu_erase(d, size, size2) { prg_chip.erase(d); }
function cpu_flash(d, size, size2) { prg_chip.program_image(d, size); }
