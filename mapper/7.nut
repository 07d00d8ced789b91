// kdriver-mapper: 7; boards: ANROM, AMROM, AOROM (AxROM), AxROM flash board; dump: yes; sram: no; flash: yes
//
// Mapper 7 (AxROM): a write to 0x8000-0xFFFF selects the 32 KiB PRG bank
// (bits 0-2) and the single-screen nametable (bit 4). CHR is 8 KiB of RAM.
//
// Bus conflicts on AOROM and AMROM, none on ANROM: the same safe writes
// serve all three.
//
// The AxROM flash board (mapper/lib/flash.nut): CPU A14-A0 are chip A14-A0
// and the latch drives A15-A17, so chip 0x5555 and 0x2AAA are CPU 0xD555
// and 0xAAAA in every bank: the device's defaults. Each 32 KiB bank is
// programmed after a safe switch to it; its bytes are read back in the next
// switch's search.

import("latch");
import("flash");
board <- Latch({
    name = "AxROM",
    conflicts = true,
    prg_bank = 0x8000,
    prg_max = 0x40000        // 8 banks: 3 latch bits
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

prg_chip <- FlashSocket({
    name = "AxROM",
    unit = 0x8000,
    reach = 0x40000,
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
        throw "AxROM: the flash board has CHR RAM, not " + chr + " bytes of CHR ROM";
}

function cpu_flash_id(d, size, chr) { return prg_chip.identify(d); }
function cpu_erase(d, size, size2) { prg_chip.erase(d); }
function cpu_flash(d, size, size2) { prg_chip.program_image(d, size); }
