// kdriver-mapper: 85; boards: Konami VRC7a, VRC7b; dump: yes; sram: yes; flash: no
//
// Mapper 85 (Konami VRC7). The second register of each pair sits at +0x10
// on VRC7a (A4) and at +0x08 on VRC7b (A3); this script writes it at
// +0x18, which both decode alike, so one script serves both boards without
// telling them apart. 0x8000, +0x18 and 0x9000 are the 8 KiB PRG banks at
// 0x8000, 0xA000 and 0xC000; 0xE000 shows the last bank. 0xA000-0xD000 and
// +0x18 are the eight 1 KiB CHR pages. 0xE000 bit 7 enables the 8 KiB of
// PRG RAM at 0x6000 (battery-backed on VRC7a); bit 6 holds the sound chip
// in reset and is kept set. So one call maps 24 KiB of PRG, the last group
// ending next to the fixed bank and read with it, and one call 8 KiB of CHR.

import("common");
const NAME = "VRC7";

const PRG_BANK = 0x2000;
const PRG_MAX = 0x80000;   // 6 bank bits
const CHR_BANK = 0x0400;
const CHR_MAX = 0x40000;   // 8 bank bits
const RAM_MAX = 0x2000;
const ODD = 0x18;
const CONTROL = 0xE000;
const SOUND_OFF = 0x40;
const RAM_ENABLE = 0x80;

function cpu_dump(d, size, crc)
{
    check_size(NAME, "PRG", size, 2 * PRG_BANK, PRG_MAX);
    local last = size / PRG_BANK - 1;
    local b = 0;
    for (; last - b > 3; b += 3) {
        cpu_write(d, 0x8000, b, 0x8000 + ODD, b + 1, 0x9000, b + 2);
        cpu_read(d, 0x8000, 3 * PRG_BANK);
    }
    // One to three banks left before the fixed one: map them to end at
    // 0xDFFF and read them with 0xE000.
    local n = last - b;
    if (n == 3)
        cpu_write(d, 0x8000, b, 0x8000 + ODD, b + 1, 0x9000, b + 2);
    else if (n == 2)
        cpu_write(d, 0x8000 + ODD, b, 0x9000, b + 1);
    else
        cpu_write(d, 0x9000, b);
    cpu_read(d, 0xE000 - n * PRG_BANK, (n + 1) * PRG_BANK);
}

// 8 KiB per switch: all eight 1 KiB pages in one call.
function ppu_dump(d, size, crc)
{
    check_size(NAME, "CHR", size, 8 * CHR_BANK, CHR_MAX);
    for (local k = 0; k < size / CHR_BANK; k += 8) {
        cpu_write(d, 0xA000, k, 0xA000 + ODD, k + 1, 0xB000, k + 2, 0xB000 + ODD, k + 3,
                     0xC000, k + 4, 0xC000 + ODD, k + 5, 0xD000, k + 6, 0xD000 + ODD, k + 7);
        ppu_read(d, 0x0000, 8 * CHR_BANK);
    }
}

// Serves both SRAM jobs: ram_read_write reads in one, writes in the other.
// The RAM is disabled again afterwards, as at power-on.
function ram_dump(d, size, size2)
{
    check_ram_size(NAME, size, RAM_MAX);
    cpu_write(d, CONTROL, RAM_ENABLE | SOUND_OFF);
    ram_read_write(d, 0x6000, size);
    cpu_write(d, CONTROL, SOUND_OFF);
}
