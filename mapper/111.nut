// kdriver-mapper: 111; boards: GTROM (Cheapocabra); dump: yes; sram: no; flash: yes
//
// Mapper 111 (GTROM): a register at 0x5000 (and 0x7000) selects the 32 KiB
// PRG bank (bits 0-3), the CHR RAM page (bit 4) and the nametable page (bit
// 5); bits 6-7 drive LEDs. PRG is a 512 KiB flash chip, and games save into
// it: the PRG dump holds the saves. The board has no PRG RAM. CHR is 16 KiB
// of RAM.
//
// Flashing (mapper/lib/flash.nut): the chip sees the register's bank on
// A15-A18 and CPU A14-A0, so its 0x5555 and 0x2AAA are CPU 0xD555 and 0xAAAA
// in every bank: the device's defaults. The board is self-flashable, so
// every write to 0x8000-0xFFFF reaches the chip; the register sits below.

import("latch");
import("flash");
board <- Latch({
    name = "GTROM",
    at = 0x5000,
    prg_bank = 0x8000,
    prg_max = 0x80000        // 16 banks: bits 0-3
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

prg_chip <- FlashSocket({
    name = "GTROM",
    unit = 0x8000,
    reach = 0x80000,
    at = function(d, chip) {
        ::cpu_write(d, ::board.at, chip >> 15);
        return 0x8000 | (chip & 0x7FFF);
    },
    prepare = function(d) { ::flash_configure(d, 0xD555, 0xAAAA, 0, 0); },
    program = function(d, chip, from, length) {
        ::cpu_write(d, ::board.at, chip >> 15);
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
        throw "GTROM: the board has CHR RAM, not " + chr + " bytes of CHR ROM";
}

function cpu_flash_id(d, size, chr) { return prg_chip.identify(d); }
function cpu_erase(d, size, size2) { prg_chip.erase(d); }
function cpu_flash(d, size, size2) { prg_chip.program_image(d, size); }
