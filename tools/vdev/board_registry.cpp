// The boards the virtual dumper can emulate, by iNES mapper number.
//
// Adding a mapper:
//   1. Write boards/<name>.cpp with a class derived from Board: reset() maps
//      the power-on banks with mapPrg()/mapChr() (page size and bank, a
//      negative bank counts from the end), writeRegister() decodes its
//      registers and maps again; override hasBusConflicts(),
//      sramReadable()/sramWritable() or inFlashWindow() only when the board
//      differs from the defaults (no conflicts, SRAM always on, flash window
//      0x8000-0xFFFF). End the file with a one-line make<Name>() factory.
//   2. Declare make<Name>() in boards/boards.h.
//   3. Add a row to kBoards below, in mapper order (CMake picks up every
//      boards/*.cpp).
//   4. Add its power-on and register cases to the bank table of
//      tests/vdev/test_vdev_boards.cpp. A board whose bank registers are
//      plain latch chips without reset says so (hasPlainLatches()), powers
//      them on with powerOnBits() in reset() and gets a row in the
//      power-on latch table there.
// A flash board whose CHR is a flash chip too ends its row with `true`
// (chrFlash): an image with CHR ROM gets it.
// Rows with the same mapper number: the board the number stands for first
// (what an image of that mapper gets, the ROM board before its flash
// variant); the others are reached with --board NAME.

#include "board_registry.h"

#include "boards/boards.h"

#include <cstdlib>

namespace kd::vdev {

namespace {
using namespace boards;
// Row order within one mapper number decides what the lookups return, since they scan from the top
// and stop at the first fit: mapper 4 without flash gives mmc3, and mmc6 below it needs its name.
// Rows that leave out the last value get chrFlash false from the struct's default. A factory
// receives just the BoardSetup, not its row, so rows may share one: mappers 90, 209 and 211 use
// makeJy90, and 33 and 48 use makeTaitoTc0190. Names have to be unique, as a second row with the
// same name could not be reached by it.
const std::vector<BoardInfo> kBoards = {
    {"nrom", 0, false, makeNrom, "mapper 0: 16/32 KiB PRG, 8 KiB CHR ROM or RAM"},
    {"nrom-flash", 0, true, makeNromFlash, "mapper 0 with PRG and CHR flash chips", true},
    {"mmc1", 1, false, makeMmc1, "mapper 1 (MMC1), up to 512 KiB PRG, SRAM enable bit"},
    {"mmc1-serom", 1, false, makeMmc1Serom, "mapper 1, SEROM/SHROM: 32 KiB PRG on CPU A14, no PRG bank"},
    {"mmc1-sorom", 1, false, makeMmc1Sorom, "mapper 1, SOROM: 16 KiB SRAM paged by CHR bank 0 bit 3"},
    {"mmc1-sxrom", 1, false, makeMmc1Sxrom, "mapper 1, SXROM: 32 KiB SRAM paged by CHR bank 0 bits 2-3"},
    {"mmc1-flash", 1, true, makeMmc1Flash,
     "mapper 1 with a PRG flash chip (SNROM/SUROM wiring, up to 512 KiB), CHR RAM"},
    {"mmc1-flash-chr", 1, true, makeMmc1FlashChr,
     "mapper 1 with PRG and CHR flash chips (SKROM wiring: 256 KiB PRG, 128 KiB CHR)", true},
    {"uxrom", 2, false, makeUxrom, "mapper 2 (UxROM), bus conflicts"},
    {"uxrom-flash", 2, true, makeUxromFlash, "mapper 2 with a PRG flash chip, bus conflicts"},
    {"cnrom", 3, false, makeCnrom, "mapper 3 (CNROM), bus conflicts"},
    {"cnrom-flash", 3, true, makeCnromFlash, "mapper 3 with PRG and CHR flash chips (128 KiB CHR), bus conflicts",
     true},
    {"mmc3", 4, false, makeMmc3, "mapper 4 (MMC3), SRAM enable/protect"},
    {"mmc3-flash", 4, true, makeMmc3Flash, "mapper 4 (MMC3) with PRG and CHR flash chips", true},
    {"mmc6", 4, false, makeMmc6, "mapper 4, HKROM (MMC6): 1 KiB RAM at 0x7000 in two gated halves"},
    {"mmc5", 5, false, makeMmc5, "mapper 5 (MMC5, EKROM), PRG/CHR modes, PRG RAM keys 0x5102/0x5103"},
    {"axrom", 7, false, makeAxrom, "mapper 7 (AxROM), bus conflicts"},
    {"axrom-flash", 7, true, makeAxromFlash, "mapper 7 with a PRG flash chip (256 KiB reached), bus conflicts"},
    {"mmc2", 9, false, makeMmc2, "mapper 9 (MMC2), CHR latches held at FD/FE"},
    {"mmc4", 10, false, makeMmc4, "mapper 10 (MMC4), 16 KiB PRG, CHR latches held at FD/FE, PRG RAM"},
    {"color-dreams", 11, false, makeColorDreams, "mapper 11 (Color Dreams): 32 KiB PRG, 8 KiB CHR; bus conflicts"},
    {"cprom", 13, false, makeCprom, "mapper 13 (CPROM): 32 KiB PRG, 16 KiB CHR RAM, page at 0x1000; bus conflicts"},
    {"bandai-fcg", 16, false, makeBandaiFcg, "mapper 16 (Bandai FCG-1/2), registers at 0x6000-0x7FFF"},
    {"bandai-lz93d50", 16, false, makeBandaiLz93d50,
     "mapper 16 (Bandai LZ93D50), registers at 0x8000-0xFFFF; with a battery, a 24C02 EEPROM"},
    {"ss88006", 18, false, makeSs88006, "mapper 18 (Jaleco SS88006), PRG RAM enable/write bits"},
    {"namco163", 19, false, makeNamco163, "mapper 19 (Namco 129/163), PRG RAM write key at 0xF800"},
    {"vrc4a", 21, false, makeVrc4a, "mapper 21 (VRC4a, registers on A1/A2), PRG RAM enable"},
    {"vrc4c", 21, false, makeVrc4c, "mapper 21 (VRC4c, registers on A6/A7), PRG RAM enable"},
    {"vrc2a", 22, false, makeVrc2a, "mapper 22 (VRC2a, registers on A1/A0, CHR register >> 1)"},
    {"vrc2b", 23, false, makeVrc2b, "mapper 23 (VRC2b, registers on A0/A1)"},
    {"vrc4e", 23, false, makeVrc4e, "mapper 23 (VRC4e, registers on A2/A3), PRG RAM enable"},
    {"vrc4f", 23, false, makeVrc4f, "mapper 23 (VRC4f, registers on A0/A1), PRG RAM enable"},
    {"vrc6a", 24, false, makeVrc6a, "mapper 24 (VRC6a), PRG RAM enable at 0xB003"},
    {"vrc4b", 25, false, makeVrc4b, "mapper 25 (VRC4b, registers on A1/A0), PRG RAM enable"},
    {"vrc4d", 25, false, makeVrc4d, "mapper 25 (VRC4d, registers on A3/A2), PRG RAM enable"},
    {"vrc2c", 25, false, makeVrc2c, "mapper 25 (VRC2c, registers on A1/A0)"},
    {"vrc6b", 26, false, makeVrc6b, "mapper 26 (VRC6b, A0/A1 swapped), PRG RAM enable at 0xB003"},
    {"action53", 28, false, makeAction53,
     "mapper 28 (Action 53): register select at 0x5000, outer/inner PRG banks, PRG modes and game sizes"},
    {"action53-flash", 28, true, makeAction53Flash, "mapper 28 (Action 53) with a PRG flash chip"},
    {"sealie29", 29, false, makeSealie29, "mapper 29 (RET-CUFROM): 16 KiB PRG from bits 2-4, CHR RAM, PRG RAM"},
    {"unrom512", 30, true, makeUnrom512, "mapper 30 (UNROM-512), PRG flash, 8 KiB CHR RAM"},
    {"inl31", 31, false, makeInl31, "mapper 31: eight 4 KiB PRG banks at 0x5FF8-0x5FFF"},
    {"irem-g101", 32, false, makeIremG101, "mapper 32 (Irem G-101)"},
    {"tc0190", 33, false, makeTaitoTc0190, "mapper 33 (Taito TC0190)"},
    {"bnrom", 34, false, makeBnrom,
     "mapper 34: BNROM (CHR RAM, bus conflicts) or NINA-001 (CHR ROM, registers at 0x7FFD-0x7FFF)"},
    {"bnrom-flash", 34, true, makeBnromFlash, "mapper 34, BNROM with a PRG flash chip, bus conflicts"},
    {"txc-22000", 36, false, makeTxc22000, "mapper 36 (TXC 01-22000): CHR latch at 0x4200, PRG from the TXC chip"},
    {"smb-tetris-nwc", 37, false, makeMmc3Multicart37, "mapper 37: MMC3 multicart, outer register at 0x6000 (QBB)"},
    {"ga23c", 45, false, makeGa23c, "mapper 45 (GA23C): MMC3 with AND/OR outer banks loaded at 0x6000, lock bit"},
    {"nes-qj", 47, false, makeMmc3Multicart47, "mapper 47 (NES-QJ): MMC3 multicart, outer bit at 0x6000"},
    {"tc0690", 48, false, makeTaitoTc0190, "mapper 48 (Taito TC0690)"},
    {"rambo1", 64, false, makeRambo1, "mapper 64 (Tengen RAMBO-1)"},
    {"irem-h3001", 65, false, makeIremH3001, "mapper 65 (Irem H3001), three 8 KiB PRG banks, 1 KiB CHR"},
    {"gxrom", 66, false, makeGxrom, "mapper 66 (GxROM), bus conflicts"},
    {"gxrom-flash", 66, true, makeGxromFlash, "mapper 66 with PRG and CHR flash chips, bus conflicts", true},
    {"sunsoft3", 67, false, makeSunsoft3, "mapper 67 (Sunsoft-3), registers with A11 set"},
    {"sunsoft4", 68, false, makeSunsoft4, "mapper 68 (Sunsoft-4), PRG RAM enable at 0xF000 bit 4, CHR ROM nametables"},
    {"fme7", 69, false, makeFme7, "mapper 69 (Sunsoft FME-7/5B), PRG RAM at 0x6000 by command 8"},
    {"bandai70", 70, false, makeBandai70, "mapper 70 (Bandai 74161/7432): 16 KiB PRG, 8 KiB CHR; bus conflicts"},
    {"bf909x", 71, false, makeBf909x, "mapper 71 (Camerica BF909x): 16 KiB bank at 0x8000 chosen at 0xC000"},
    {"jaleco-jf17", 72, false, makeJalecoJf17,
     "mapper 72 (Jaleco JF-17): banks loaded on a rising clock bit; bus conflicts"},
    {"vrc3", 73, false, makeVrc3, "mapper 73 (VRC3): 16 KiB PRG at 0xF000, PRG RAM"},
    {"vrc1", 75, false, makeVrc1, "mapper 75 (Konami VRC1)"},
    {"namco3446", 76, false, makeNamco3446, "mapper 76 (Namco 3446): 2 KiB CHR pages from R2-R5"},
    {"irem77", 77, false, makeIrem77,
     "mapper 77 (Irem, Napoleon Senki): 32 KiB PRG, 2 KiB CHR ROM at 0x0000, CHR and nametable RAM; bus conflicts"},
    {"irem78", 78, false, makeIrem78, "mapper 78 (Irem IF-12, Jaleco JF-16): 16 KiB PRG, 8 KiB CHR; bus conflicts"},
    {"nina03", 79, false, makeNina03, "mapper 79 (NINA-03/06): latch at 0x4100, 32 KiB PRG, 8 KiB CHR"},
    {"x1-005", 80, false, makeTaitoX1005, "mapper 80 (Taito X1-005), RAM key 0xA3"},
    {"cony83", 83, false, makeCony83, "mapper 83 (Cony): 16/32/8 KiB PRG modes, 1 KiB CHR (2 KiB on 512 KiB CHR)"},
    {"vrc7a", 85, false, makeVrc7a, "mapper 85 (VRC7a, registers on A4), PRG RAM enable"},
    {"vrc7b", 85, false, makeVrc7b, "mapper 85 (VRC7b, registers on A3), PRG RAM enable"},
    {"jaleco-jf13", 86, false, makeJalecoJf13, "mapper 86 (Jaleco JF-13): latch at 0x6000-0x6FFF"},
    {"jaleco-jf87", 87, false, makeJalecoJf87, "mapper 87: CHR bank at 0x6000 with its two bits crossed"},
    {"namco3433", 88, false, makeNamco3433, "mapper 88 (Namco 3433/3443): PPU A12 on CHR A16"},
    {"sunsoft2", 89, false, makeSunsoft2, "mapper 89 (Sunsoft-2 on Sunsoft-3): 16 KiB PRG, 8 KiB CHR; bus conflicts"},
    {"jy90", 90, false, makeJy90, "mapper 90 (J.Y. Company): PRG modes 32/16/8 KiB, 16-bit CHR banks 8/4/2/1 KiB"},
    {"mapper91", 91, false, makeMapper91, "mapper 91: 2 KiB CHR at 0x6000-0x6003, 8 KiB PRG at 0x7000/0x7001"},
    {"jaleco-jf19", 92, false, makeJalecoJf19, "mapper 92 (Jaleco JF-19): first PRG bank fixed; bus conflicts"},
    {"sunsoft2r", 93, false, makeSunsoft2r, "mapper 93 (Sunsoft-2 on Sunsoft-3R): 16 KiB PRG, CHR RAM; bus conflicts"},
    {"un1rom", 94, false, makeUn1rom, "mapper 94 (UN1ROM): 16 KiB PRG from bits 2-4; bus conflicts"},
    {"namco3425", 95, false, makeNamco3425, "mapper 95 (Namco 3425): 32 KiB CHR, R0/R1 bit 5 on the nametables"},
    {"oeka-kids", 96, false, makeOekaKids,
     "mapper 96 (Bandai Oeka Kids): 32 KiB PRG, 32 KiB CHR RAM paged by nametable fetches; bus conflicts"},
    {"irem97", 97, false, makeIrem97,
     "mapper 97 (Irem TAM-S1): last 16 KiB fixed at 0x8000, bank at 0xC000; bus conflicts"},
    {"nes-event", 105, false, makeNesEvent,
     "mapper 105 (NES-EVENT): MMC1 with two 128 KiB PRG chips, locked to the first 32 KiB until the timer starts"},
    {"whirlwind108", 108, false, makeWhirlwind108, "mapper 108: 8 KiB PRG page at 0x6000, last 32 KiB fixed"},
    {"gtrom", 111, true, makeGtrom, "mapper 111 (GTROM): 512 KiB PRG flash, register at 0x5000/0x7000"},
    {"ntdec112", 112, false, makeNtdec112,
     "mapper 112 (NTDEC/Asder): index at 0x8000, data at 0xA000, CHR A18 at 0xC000"},
    {"hes113", 113, false, makeHes113, "mapper 113 (HES): latch at 0x4100, 32 KiB PRG, 8 KiB CHR"},
    {"kasheng115", 115, false, makeKasheng115,
     "mapper 115: MMC3 with a 16/32 KiB PRG override and CHR A18 at 0x6000/0x6001"},
    {"txsrom", 118, false, makeTxsrom, "mapper 118 (MMC3 TxSROM), SRAM enable/protect"},
    {"tqrom", 119, false, makeTqrom, "mapper 119 (MMC3 TQROM): CHR bank bit 6 picks the CHR RAM"},
    {"kasheng121", 121, false, makeKasheng121, "mapper 121: MMC3, 256 KiB PRG, CHR A18 on the 2 KiB half"},
    {"sachen8259c", 139, false, makeSachen8259c,
     "mapper 139 (Sachen 8259C): index/data at 0x4100/0x4101, PPU A11/A12 on CHR"},
    {"jaleco-jf11", 140, false, makeJalecoJf11, "mapper 140 (Jaleco JF-11/JF-14): latch at 0x6000-0x7FFF"},
    {"sachen8259a", 141, false, makeSachen8259a,
     "mapper 141 (Sachen 8259A): index/data at 0x4100/0x4101, 32 KiB PRG, 2 KiB CHR"},
    {"sachen-sa0037", 148, false, makeSachenSa0037,
     "mapper 148 (Sachen SA-0037): 32 KiB PRG (bit 3), 8 KiB CHR (bits 0-2); bus conflicts"},
    {"sachen-sa015", 150, false, makeSachenSa015, "mapper 150 (Sachen SA-015): indexed registers at 0x4100/0x4101"},
    {"bandai152", 152, false, makeBandai152, "mapper 152 (Bandai): 16 KiB PRG (bits 4-6), 8 KiB CHR; bus conflicts"},
    {"bandai153", 153, false, makeBandai153,
     "mapper 153 (Bandai LZ93D50 with WRAM): 256 KiB outer PRG bank, WRAM enable"},
    {"namco3453", 154, false, makeNamco3453, "mapper 154 (Namco 3453): mapper 88 with one-screen select"},
    {"mmc1a", 155, false, makeMmc1a, "mapper 155 (MMC1A): mapper 1 whose PRG RAM cannot be disabled"},
    {"datach", 157, false, makeBandaiDatach,
     "mapper 157 (Bandai Datach), 8 KiB CHR RAM; with a battery, the base unit's 24C02 EEPROM"},
    {"bandai-24c01", 159, false, makeBandai24c01, "mapper 159 (Bandai LZ93D50); with a battery, an X24C01 EEPROM"},
    {"waixing162", 162, false, makeWaixing162,
     "mapper 162: 32 KiB PRG from 0x5000/0x5200 by the 0x5300 mode, battery SRAM"},
    {"nanjing163", 163, false, makeNanjing163, "mapper 163 (Nanjing): 32 KiB PRG from 0x5000/0x5200, battery SRAM"},
    {"mapper165", 165, false, makeMapper165, "mapper 165: MMC3 PRG, 4 KiB CHR banks chosen by MMC2-style latches"},
    {"racermate", 168, false, makeRacermate, "mapper 168 (Racermate): 16 KiB PRG bank, 4 KiB CHR RAM page"},
    {"fk23c", 176, false, makeFk23c, "mapper 176 (FK23C): MMC3 with outer banks and NROM/CNROM modes at 0x5xx0-0x5xx3"},
    {"m177", 177, false, makeMapper177, "mapper 177: 32 KiB PRG bank (bits 0-4), PRG RAM"},
    {"waixing178", 178, false, makeWaixing178,
     "mapper 178: NROM/UNROM modes with an outer bank at 0x4800-0x4803, battery SRAM"},
    {"unrom180", 180, false, makeUnrom180, "mapper 180: 16 KiB PRG at 0xC000, first bank fixed; bus conflicts"},
    {"sunsoft1", 184, false, makeSunsoft1, "mapper 184 (Sunsoft-1): two 4 KiB CHR banks at 0x6000"},
    {"cnrom-diode", 185, false, makeCnromDiode,
     "mapper 185 (CNROM with diodes), unknown wiring: CHR off for latch values 0x?0 and 0x13"},
    {"cnrom-diode-0", 185, false, makeCnromDiodeKey0, "mapper 185, CHR on when latch bits 0-1 are 0"},
    {"cnrom-diode-1", 185, false, makeCnromDiodeKey1, "mapper 185, CHR on when latch bits 0-1 are 1"},
    {"cnrom-diode-2", 185, false, makeCnromDiodeKey2, "mapper 185, CHR on when latch bits 0-1 are 2"},
    {"cnrom-diode-3", 185, false, makeCnromDiodeKey3, "mapper 185, CHR on when latch bits 0-1 are 3"},
    {"cnrom-diode-3-d11", 185, false, makeCnromDiodeKey3Diodes,
     "mapper 185, CHR on when latch bits 0-1 are 3; diodes on CHR A10/A12 want bits 5 and 4 set"},
    {"studybox", 186, false, makeStudyBox,
     "mapper 186 (Study Box BIOS): 16 KiB PRG at 0x4201, bank 0 fixed at 0xC000, paged RAM"},
    {"karaoke188", 188, false, makeBandai188,
     "mapper 188 (Bandai Karaoke Studio): internal or cassette ROM at 0x8000, microphone at 0x6000; bus conflicts"},
    {"txc189", 189, false, makeTxc189, "mapper 189 (TXC): MMC3 CHR, 32 KiB PRG from 0x4120-0x7FFF"},
    {"mapper196", 196, false, makeMapper196, "mapper 196: MMC3 seeing CPU A1-A3 as its A0, 32 KiB PRG at 0x6000"},
    {"waixing199", 199, false, makeWaixing199,
     "mapper 199: MMC3 with four PRG banks and two more CHR banks, battery SRAM"},
    {"namco108", 206, false, makeNamco108, "mapper 206 (Namco 108, DxROM)"},
    {"x1-005-nt", 207, false, makeTaitoX1005Nt, "mapper 207 (Taito X1-005, CHR bit 7 on the nametables), RAM key 0xA3"},
    {"jy209", 209, false, makeJy90,
     "mapper 209 (J.Y. Company): mapper 90's banking; CHR latch, ROM nametables not modelled"},
    {"namco175", 210, false, makeNamco175, "mapper 210 (Namco 175), 2 KiB PRG RAM (mirrored) enabled at 0xC000"},
    {"namco175-8k", 210, false, makeNamco175Wide, "mapper 210 (Namco 175) with 8 KiB PRG RAM enabled at 0xC000"},
    {"namco340", 210, false, makeNamco340, "mapper 210 (Namco 340), no PRG RAM"},
    {"jy211", 211, false, makeJy90, "mapper 211 (J.Y. Company): mapper 90's banking; ROM nametables not modelled"},
    {"bonza216", 216, false, makeBonza216, "mapper 216 (RCM Bonza): address latch, A0 PRG, A1-A3 CHR"},
    {"kt008", 224, false, makeKt008, "mapper 224 (KT-008): mapper 178 with PRG A20 at 0x5000"},
    {"mapper226", 226, false, makeMapper226, "mapper 226: multicart latch at 0x8000/0x8001, 16/32 KiB PRG, 2 MiB"},
    {"mapper227", 227, false, makeMapper227, "mapper 227: multicart address latch, NROM/UNROM modes, 1 MiB"},
    {"quattro", 232, false, makeQuattro, "mapper 232 (Camerica Quattro): 64 KiB block at 0x8000, page at 0xC000"},
    {"m240", 240, false, makeMapper240, "mapper 240: latch at 0x4020-0x5FFF, 32 KiB PRG, 8 KiB CHR, PRG RAM"},
    {"m241", 241, false, makeMapper241, "mapper 241: 32 KiB PRG bank, PRG RAM; no bus conflicts"},
    {"m242", 242, false, makeMapper242, "mapper 242: address latch, 32 KiB PRG bank from A2-A6, PRG RAM"},
};

} // namespace

// Hands out the table itself, not a copy, in row order. The findBoard() overloads return pointers
// into this same vector, and because it is const and lives until the program ends, those pointers
// stay valid and can be compared with the addresses of elements seen here. The vector is built
// during static initialization, so code in another source file must not call this or the lookups
// from its own static initializers, where the table may not exist yet.
const std::vector<BoardInfo>& boardList() { return kBoards; }

// One pass with two grades of match: a row with the right mapper and the wanted flash form ends
// the search, while a row with just the right mapper is kept as a fallback. The flash argument is
// therefore a preference and not a filter, and a caller that cares must look at the flash field of
// the result. Both other overloads build on this one. CHR flash plays no part here: mapper 1 with
// flash gives mmc1-flash because it stands above mmc1-flash-chr.
const BoardInfo* findBoard(int mapper, bool flash)
{
    // Fallback for a mapper without the wanted form. It stays null when no row has the mapper
    // number, and that null is how callers learn that the mapper is unknown.
    const BoardInfo* any = nullptr;
    // The loop variable must stay a reference. Its address is what gets returned, and with a copy
    // the caller would hold a pointer to a dead local.
    for (const BoardInfo& b : kBoards) {
        // The scan goes on past other mapper numbers instead of stopping at the first higher one,
        // so the result does not depend on the table being sorted by mapper, just on the order of
        // rows that share a number.
        if (b.mapper != mapper)
            continue;
        // An exact match wins even when a fallback was noted earlier. For mapper 1 with flash, the
        // mmc1 row becomes the fallback, the SEROM, SOROM and SXROM rows change nothing, and
        // mmc1-flash is then returned from here.
        if (b.flash == flash)
            return &b;
        // The null test keeps the earliest row. Without it the last one would win, and mapper 185
        // with flash requested would give cnrom-diode-3-d11 instead of cnrom-diode.
        if (!any)
            any = &b; // a board that exists only in one form
    }
    // Reached when no row has both the mapper and the wanted form. Mapper 30 without flash still
    // gives unrom512, a flash board, and mapper 5 with flash gives the ROM board mmc5.
    return any;
}

// Refines the two-argument lookup instead of replacing it: that result stands unless it is a flash
// board of the wrong CHR kind and a sibling of the right kind exists. The CHR wish is a preference
// too, so a known mapper never turns into null because of it.
const BoardInfo* findBoard(int mapper, bool flash, bool chrRom)
{
    // This settles the mapper and the flash preference, including the fallback to the other form,
    // before CHR is considered.
    const BoardInfo* first = findBoard(mapper, flash);
    // The null test has to come first, as the other two read through the pointer. The second looks
    // at the board found and not at the flash argument: a ROM board is returned whatever chrRom
    // says, while a flash board that came back as the fallback for flash = false still has its CHR
    // kind checked. The third accepts a board that already fits, such as mmc1-flash for an image
    // without CHR ROM.
    if (first == nullptr || !first->flash || first->chrFlash == chrRom)
        return first;
    // Looks for a sibling with the other CHR kind. The row in first cannot match again, since its
    // chrFlash was just found to differ from chrRom. For mapper 1 with flash and CHR ROM, first is
    // mmc1-flash and this loop finds mmc1-flash-chr.
    for (const BoardInfo& b : kBoards)
        if (b.mapper == mapper && b.flash && b.chrFlash == chrRom)
            return &b;
    // No sibling fits, so the wrong CHR kind is better than no board: mapper 4 with flash but no
    // CHR ROM still gives mmc3-flash, and mapper 2 with flash and CHR ROM gives uxrom-flash.
    return first;
}

// A name picks exactly one row and the flash argument is then ignored: "mmc1" with flash set is
// still the ROM board, while "1" with flash set is mmc1-flash. Null means that the text is neither
// a known name nor the number of a mapper in the table.
const BoardInfo* findBoard(const std::string& nameOrNumber, bool flash)
{
    // Names are compared whole and with case, so "MMC1" finds nothing here and then fails as a
    // number too.
    for (const BoardInfo& b : kBoards)
        if (nameOrNumber == b.name)
            return &b;
    // strtol() sets this to the first character it did not use, which is how trailing text is
    // noticed below. It points into the argument's own buffer.
    char* end = nullptr;
    // Base 10 is fixed, so "010" is mapper 10 and not octal 8, and "0x10" stops at the x and is
    // refused. Leading blanks and a plus sign are accepted, as strtol() skips them.
    const long n = std::strtol(nameOrNumber.c_str(), &end, 10);
    // The empty string needs its own test: strtol() returns 0 for it and leaves end on the
    // terminator, so it would pass as mapper 0 and select nrom. "4a" fails on the leftover
    // character. A number too large for long comes back clamped to the limit of the type and fails
    // the range test, so errno need not be read.
    if (nameOrNumber.empty() || *end != '\0' || n < 0 || n > 255)
        return nullptr;
    // The range test makes the cast lossless. This goes to the overload that ignores CHR, so "1"
    // with flash gives mmc1-flash; mmc1-flash-chr takes its name or the three-argument overload.
    return findBoard(static_cast<int>(n), flash);
}

} // namespace kd::vdev
