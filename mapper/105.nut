// kdriver-mapper: 105; boards: NES-EVENT (MMC1, Nintendo World Championships 1990); dump: yes; sram: no; flash: no
//
// Mapper 105 (NES-EVENT): an MMC1 whose CHR outputs do other work. CHR
// bank 0 bit 3 selects one of the two 128 KiB PRG chips: 0 the first, in
// 32 KiB banks from bits 1-2; 1 the second, banked by the MMC1's PRG
// register. Bit 4 runs the board's timer (0) or holds it reset (1). From
// power-on the board shows the first 32 KiB of the first chip whatever is
// written, until the timer has been started once: bit 4 written 0, then 1.
// The script does that first and leaves the timer held reset, so the
// board's IRQ never fires while it dumps.
//
// What a dump cannot hold: the timer's length is set by four DIP switches
// that only load the counter; no register shows them, and the image format
// has no place for them. The counter only drives the IRQ line, which the
// dumper does not see. The board's 8 KiB of PRG RAM has no battery, and its
// 8 KiB CHR is RAM: nothing to dump there.

import("mmc1");
board <- Mmc1({name = "NES-EVENT"});

const PRG_WINDOW = 0x8000;
const PRG_SIZE = 0x40000;       // two 128 KiB chips
const CHIP_BANKS = 4;           // 32 KiB banks per chip
const SECOND_CHIP = 0x08;       // CHR bank 0 bit 3
const TIMER_RESET = 0x10;       // CHR bank 0 bit 4
const PRG_RAM_OFF = 0x10;       // PRG register bit 4

// Empties the shift register, loads the control register (PRG 32 KiB mode,
// CHR 8 KiB mode) and starts and stops the timer once, which unlocks the
// PRG banking.
function start(d)
{
    board.start(d, 0x00);
    board.load(d, 0xA000, 0);
    board.load(d, 0xA000, TIMER_RESET);
    board.load(d, 0xE000, PRG_RAM_OFF);
}

function cpu_dump(d, size, crc)
{
    if (size != PRG_SIZE)
        throw "NES-EVENT: PRG must be 256 KiB, not " + size + " bytes";
    start(d);
    for (local b = 0; b < CHIP_BANKS; b++) {
        board.load(d, 0xA000, TIMER_RESET | (b << 1));
        cpu_read(d, 0x8000, PRG_WINDOW);
    }
    board.load(d, 0xA000, TIMER_RESET | SECOND_CHIP);
    for (local b = 0; b < CHIP_BANKS; b++) {
        board.load(d, 0xE000, PRG_RAM_OFF | (b << 1));
        cpu_read(d, 0x8000, PRG_WINDOW);
    }
}
