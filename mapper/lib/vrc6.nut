// Library vrc6: the banking of Konami's VRC6 (mappers 24 and 26). A script
// loads it with import("vrc6") and says where its board puts registers 1
// and 2 of a group:
//
//     import("vrc6");
//     board <- Vrc6({name = "VRC6a", r1 = 1, r2 = 2});
//     function cpu_dump(d, size, crc) { board.cpu_dump(d, size); }
//
// Registers come in groups of four per 4 KiB, picked by A0 and A1; VRC6b
// swaps the two lines, so registers 1 and 2 trade addresses (registers 0
// and 3 stay). 0x8000 is the 16 KiB PRG bank at 0x8000, 0xC000 the 8 KiB
// bank at 0xC000; the last 8 KiB is fixed at 0xE000. 0xD000-0xD003 and
// 0xE000-0xE003 are the eight 1 KiB CHR pages in PPU banking mode 0, which
// register 3 of 0xB000 selects (bits 0-1 = 0); its bit 7 enables the PRG
// RAM at 0x6000. name starts the error messages.

import("common");

class Vrc6 {
    name = null;
    r1 = 0;
    r2 = 0;
    prg_bank = 0x4000;
    prg_max = 0x40000;   // 4 bank bits at 0x8000
    chr_bank = 0x0400;
    chr_max = 0x40000;   // 8 bank bits
    ram_max = 0x2000;
    control = 0xB003;    // register 3 on both wirings
    ram_enable = 0x80;

    constructor(wiring)
    {
        name = wiring.name;
        r1 = wiring.r1;
        r2 = wiring.r2;
    }

    // 16 KiB pages through 0x8000. The last one is 0xC000's 8 KiB bank and
    // the fixed 0xE000 bank; it is read with the one before it, 32 KiB at
    // once.
    function cpu_dump(d, size)
    {
        ::check_size(name, "PRG", size, prg_bank, prg_max);
        local banks = size / prg_bank;
        if (banks == 1) {
            ::cpu_write(d, 0xC000, 0);
            ::cpu_read(d, 0xC000, prg_bank);
            return;
        }
        for (local b = 0; b < banks - 2; b++) {
            ::cpu_write(d, 0x8000, b);
            ::cpu_read(d, 0x8000, prg_bank);
        }
        ::cpu_write(d, 0x8000, banks - 2, 0xC000, 2 * (banks - 1));
        ::cpu_read(d, 0x8000, 2 * prg_bank);
    }

    // 8 KiB per switch: all eight 1 KiB pages in one call, in banking mode 0.
    function ppu_dump(d, size)
    {
        ::check_size(name, "CHR", size, 8 * chr_bank, chr_max);
        ::cpu_write(d, control, 0x00);
        for (local k = 0; k < size / chr_bank; k += 8) {
            ::cpu_write(d, 0xD000, k, 0xD000 + r1, k + 1, 0xD000 + r2, k + 2, 0xD003, k + 3,
                           0xE000, k + 4, 0xE000 + r1, k + 5, 0xE000 + r2, k + 6, 0xE003, k + 7);
            ::ppu_read(d, 0x0000, 8 * chr_bank);
        }
    }

    // Serves both SRAM jobs: ram_read_write reads in one, writes in the
    // other. The RAM is disabled again afterwards, as at power-on.
    function ram_dump(d, size)
    {
        ::check_ram_size(name, size, ram_max);
        ::cpu_write(d, control, ram_enable);
        ::ram_read_write(d, 0x6000, size);
        ::cpu_write(d, control, 0x00);
    }
}
