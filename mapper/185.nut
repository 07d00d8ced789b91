// kdriver-mapper: 185; boards: CNROM with protection diodes; dump: yes; sram: no; flash: no
//
// Mapper 185 (CNROM with 8 KiB CHR ROM used for copy protection): 16 KiB
// (seen twice) or 32 KiB of fixed PRG and one 8 KiB CHR ROM. The CHR latch
// at 0x8000-0xFFFF banks nothing: bits 0-1 go to chip selects of the CHR
// ROM, which answers only for the one value it was made for (any other
// floats the PPU bus), and bits 4-5 go through the board's security diodes
// to CHR A12 and A10, which read wrong unless the bits match how the diodes
// are fitted. A script cannot try values and look, so the value is looked
// up by the cartridge's identification key (the CRC-32 of 0xE000-0xFFFF):
// each known game gets the whole byte the game itself writes to show its
// graphics, chip-select and diode bits alike. Other cartridges get 0x22,
// the value three of those games write; the log says it is a guess.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).

import("latch");
board <- Latch({
    name = "CNROM diodes",
    conflicts = true
});

const CHR_SIZE = 0x2000;
const UNKNOWN_WIRING = 0x22;

// Identification key -> the latch value that game writes to show its CHR.
// A table cannot be a const, so it is a slot of the root table.
CHR_ENABLE <- {
    [0x7746F67A] = 0x0F,   // Bird Week
    [0x997E33F2] = 0x33,   // B-Wings
    [0x360F5E91] = 0x11,   // Mighty Bomb Jack
    [0xD3EC0E32] = 0x11,   // Mighty Bomb Jack (Rev 1)
    [0xD4E27F8A] = 0x21,   // Spy vs Spy
    [0x2756A8A6] = 0x22,   // Othello
    [0x86C579A4] = 0x22,   // Sansuu 1 Nen
    [0x3541F851] = 0x22,   // Sansuu 2 Nen
    [0x92C75FEA] = 0xFF,   // Sansuu 3 Nen
    [0x2831D065] = 0x20,   // Seicross
};

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

// Keys arrive as signed 32-bit integers; the table holds them unsigned.
function ppu_dump(d, size, crc)
{
    if (size != CHR_SIZE)
        throw "CNROM diodes: CHR must be 8 KiB, not " + size + " bytes";
    local key = crc & 0xFFFFFFFF;
    local value = UNKNOWN_WIRING;
    if (key in CHR_ENABLE)
        value = CHR_ENABLE[key];
    else
        show_log(d, "CNROM diodes: cartridge not in the script's table; CHR read with latch value 0x22, a guess (a CHR of 0xFF bytes only means the board wants another)");
    board.fix(d);
    board.write(d, value);
    ppu_read(d, 0x0000, CHR_SIZE);
}
