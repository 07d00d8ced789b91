// kdriver-mapper: 66; boards: GNROM, MHROM (GxROM), GxROM flash board; dump: yes; sram: no; flash: yes
//
// Mapper 66 (GxROM): a write to 0x8000-0xFFFF selects the 32 KiB PRG bank
// (bits 4-5) and the 8 KiB CHR bank (bits 0-1).
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).
// Every PRG switch writes CHR bits 0: CHR bank 0 then needs no switch.
//
// The GxROM flash board (mapper/lib/flash.nut): the PRG chip on CPU A14-A0
// with bits 4-5 on A15-A16 (chip 0x5555 and 0x2AAA at CPU 0xD555 and 0xAAAA
// in every bank), the CHR chip on PPU A12-A0 with bits 0-1 on A13-A14. CHR
// is programmed with PRG bank 0 latched, the device switching the CHR bits
// between its unlock cycles (0x5555 is PPU 0x1555 in CHR bank 2, 0x2AAA PPU
// 0x0AAA in bank 1) at an address whose PRG byte holds every bit it writes.

import("latch");
import("flash");
board <- Latch({
    name = "GxROM",
    conflicts = true,
    prg_bank = 0x8000,
    prg_max = 0x20000,       // 4 banks: bits 4-5
    prg_shift = 4,
    chr_bank = 0x2000,
    chr_max = 0x8000,        // 4 banks: bits 0-1
    chr_follows_prg = true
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
    name = "GxROM PRG",
    unit = 0x8000,
    reach = board.prg_max,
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

chr_chip <- FlashSocket({
    name = "GxROM CHR",
    chr = true,
    unit = 0x2000,
    reach = board.chr_max,
    at = function(d, chip) {
        ::board.switch_chr(d, chip >> 13);
        return chip & 0x1FFF;
    },
    prepare = function(d) { ::board.switch_prg(d, 0); },
    program = function(d, chip, from, length) {
        local bank = chip >> 13;
        local reg = ::cpu_write_safe(d, 0x8000, 0xFFFF, 0x03 | bank);
        ::cpu_write(d, reg, bank);
        ::board.chr_now = bank;
        ::flash_configure(d, 0x1555, 0x0AAA, reg, 0x0102);
        ::chr_flash_at(d, chip & 0x1FFF, length, from);
    }
});

// Asked before anything is sent to the cartridge: the sizes this board can
// be flashed with.
function flash_check(prg, chr)
{
    board.check_prg(prg);
    prg_chip.check("PRG", prg);
    check_size(board.name, "CHR", chr, board.chr_bank, board.chr_max);
    chr_chip.check("CHR", chr);
}

function cpu_flash_id(d, size, chr) { return prg_chip.identify(d); }
function ppu_flash_id(d, size, size2) { return chr_chip.identify(d); }
function cpu_erase(d, size, size2) { prg_chip.erase(d); }
function ppu_erase(d, size, size2) { chr_chip.erase(d); }
function cpu_flash(d, size, size2) { prg_chip.program_image(d, size); }
function ppu_flash(d, size, size2) { chr_chip.program_image(d, size); }
