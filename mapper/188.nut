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
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each value where the fixed
// bank (0xC000-0xFFFF) holds a byte with all its 1 bits, and fails the dump
// when it holds none; the bank is declared with cpu_fixed, so its bytes are
// read once.

const SAFE_FIRST = 0xC000;
const SAFE_LAST = 0xFFFF;
const PRG_BANK = 0x4000;
const UNIT_SIZE = 0x20000;       // the unit's own ROM
const CASSETTE_MAX = 0x40000;    // bits 0-3
const UNIT_ROM = 0x10;
const PROBES = 16;

// True when any of PROBES bytes spread over the cassette's bank 0 is not
// 0xFF; leaves the cassette's bank 0 selected.
function cassette_answers(d)
{
    cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, 0);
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
    cpu_fixed(d, SAFE_FIRST, SAFE_LAST);
    if (cassette > 0 && !cassette_answers(d))
        throw "Karaoke Studio: no song cassette answers in the slot; dump 128 KiB for the unit alone";
    local unitBanks = UNIT_SIZE / PRG_BANK;
    for (local b = 0; b < unitBanks - 2; b++) {
        cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, UNIT_ROM | b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    // The second to last bank with the fixed last one, 32 KiB at once.
    cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, UNIT_ROM | (unitBanks - 2));
    cpu_read(d, 0x8000, 2 * PRG_BANK);
    for (local b = 0; b < cassette / PRG_BANK; b++) {
        cpu_write_safe(d, SAFE_FIRST, SAFE_LAST, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}
