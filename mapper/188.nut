// kdriver-mapper: 188; boards: Bandai Karaoke Studio (with a song cassette); dump: yes; sram: no; flash: no
//
// Mapper 188 (Bandai Karaoke Studio): a write to 0x8000-0xFFFF selects the
// 16 KiB bank at 0x8000 (bits 0-3) and the ROM it comes from (bit 4: 1 the
// 128 KiB ROM inside the unit, 0 the song cassette in its slot); bit 5 is
// the mirroring. 0xC000-0xFFFF is fixed to the unit's last bank. A dump of
// 128 KiB is the unit alone; a larger one is the unit's 128 KiB followed by
// the cassette's ROM (up to 256 KiB), the layout of this mapper's images, so
// the cassette must be in the slot: before it reads anything the script
// looks at 16 places of the cassette's first bank and stops when all of
// them read 0xFF, the open bus of an empty slot, rather than save a file
// whose second half is the open bus. 0x6000-0x7FFF reads the microphone and
// its two buttons, which a dump has no use for. CHR is RAM: nothing to dump
// there. No PRG RAM.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "Karaoke Studio",
    conflicts = true,
    prg_bank = 0x4000,
    prg_value = function(b) { return 0x10 | b; },   // bit 4: the unit's own ROM
    join = true
});

const PRG_BANK = 0x4000;
const UNIT_SIZE = 0x20000;       // the unit's own ROM
const CASSETTE_MAX = 0x40000;    // bits 0-3
const PROBES = 16;

// True when any of PROBES bytes spread over the cassette's bank 0 is not
// 0xFF; leaves the cassette's bank 0 selected.
function cassette_answers(d)
{
    board.write(d, 0);
    for (local i = 0; i < PROBES; i++)
        if (cpu_peek(d, 0x8000 + i * (PRG_BANK / PROBES)) != 0xFF)
            return true;
    return false;
}

function cpu_dump(d, size, crc)
{
    local cassette = size - UNIT_SIZE;
    if (cassette < 0 || cassette % PRG_BANK != 0 || cassette > CASSETTE_MAX)
        throw "Karaoke Studio: PRG size " + size + " is not 128 KiB plus a cassette of up to 256 KiB in 16 KiB banks";
    board.fix(d);
    if (cassette > 0 && !cassette_answers(d))
        throw "Karaoke Studio: no song cassette answers in the slot; dump 128 KiB for the unit alone";
    board.dump_prg16(d, UNIT_SIZE / PRG_BANK);
    // The cassette's banks: bit 4 clear.
    for (local b = 0; b < cassette / PRG_BANK; b++) {
        board.write(d, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}
