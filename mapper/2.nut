// kdriver-mapper: 2; boards: UNROM, UOROM, UxROM, UxROM flash board; dump: yes; sram: no; flash: yes
//
// Mapper 2 (UxROM): a write to 0x8000-0xFFFF selects the 16 KiB bank at
// 0x8000; the last bank is fixed at 0xC000. CHR is 8 KiB of RAM.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).
//
// The UxROM flash board (mapper/lib/flash.nut) has the latch on chip
// A14-A21 in 0x8000-0xBFFF and all of them high in the fixed bank: chip
// 0x5555 is CPU 0xD555 whatever the latch holds, 0x2AAA is 0xAAAA with an
// even bank latched. A byte of a bank other than the last goes in through
// 0x8000 with the device switching the latch to 0 for 0xAAAA and back: its
// bank register is 0xC000, in the chip's last bank, which is still erased
// then (programming goes up, the fixed bank last), so the latch takes each
// value whole despite the bus conflicts. The last bank goes in through
// 0xC000 with bank 0 latched.

import("latch");
import("flash");
board <- Latch({
    name = "UxROM",
    conflicts = true,
    prg_bank = 0x4000,
    prg_max = 0x400000,      // 256 banks: 8 latch bits
    join = true
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

// The fixed bank's address the device switches the latch at while bank
// after bank is programmed.
flash_bank_reg <- 0xC000;

prg_chip <- FlashSocket({
    name = "UxROM",
    unit = 0x4000,
    reach = 0x400000,
    at = function(d, chip) {
        if (chip & 0x4000)
            return 0xC000 | (chip & 0x3FFF);
        ::board.switch_prg(d, chip >> 14);
        return 0x8000 | (chip & 0x3FFF);
    },
    // Every bank but the last with the device switching the latch; the
    // last, fixed, without.
    prepare = function(d) { ::flash_configure(d, 0xD555, 0xAAAA, ::flash_bank_reg, 0x0000); },
    program = function(d, chip, from, length) {
        local bank = chip / unit;
        if (bank == span / unit - 1) {
            ::board.switch_prg(d, 0);
            ::flash_configure(d, 0xD555, 0xAAAA, 0, 0);
            ::prg_flash_at(d, 0xC000 | (chip & 0x3FFF), length, from);
            return;
        }
        ::cpu_write_safe(d, ::flash_bank_reg, ::flash_bank_reg, bank);
        ::prg_flash_at(d, 0x8000 | (chip & 0x3FFF), length, from);
    }
});

// Asked before anything is sent to the cartridge: the sizes this board can
// be flashed with. Its CHR is RAM.
function flash_check(prg, chr)
{
    board.check_prg(prg);
    prg_chip.check("PRG", prg);
    if (chr != 0)
        throw "UxROM: the board has CHR RAM, not " + chr + " bytes of CHR ROM";
}

function cpu_flash_id(d, size, chr) { return prg_chip.identify(d); }
function cpu_erase(d, size, size2) { prg_chip.erase(d); }
function cpu_flash(d, size, size2) { prg_chip.program_image(d, size); }
