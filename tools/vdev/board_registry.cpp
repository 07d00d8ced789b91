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
//      tests/vdev/test_vdev_boards.cpp.
// Rows with the same mapper number: the board the number stands for first
// (what an image of that mapper gets, the ROM board before its flash
// variant); the others are reached with --board NAME.

#include "board_registry.h"

#include "boards/boards.h"

#include <cstdlib>

namespace kd::vdev {

namespace {
using namespace boards;
const std::vector<BoardInfo> kBoards = {
    {"nrom", 0, false, makeNrom, "mapper 0: 16/32 KiB PRG, 8 KiB CHR ROM or RAM"},
    {"nrom-flash", 0, true, makeNromFlash, "mapper 0 with PRG and CHR flash chips"},
    {"mmc1", 1, false, makeMmc1, "mapper 1 (MMC1), up to 512 KiB PRG, SRAM enable bit"},
    {"uxrom", 2, false, makeUxrom, "mapper 2 (UxROM), bus conflicts"},
    {"cnrom", 3, false, makeCnrom, "mapper 3 (CNROM), bus conflicts"},
    {"mmc3", 4, false, makeMmc3, "mapper 4 (MMC3), SRAM enable/protect"},
    {"mmc3-flash", 4, true, makeMmc3Flash, "mapper 4 (MMC3) with PRG and CHR flash chips"},
    {"mmc5", 5, false, makeMmc5, "mapper 5 (MMC5, EKROM), PRG/CHR modes, PRG RAM keys 0x5102/0x5103"},
    {"axrom", 7, false, makeAxrom, "mapper 7 (AxROM), bus conflicts"},
    {"mmc2", 9, false, makeMmc2, "mapper 9 (MMC2), CHR latches held at FD/FE"},
    {"color-dreams", 11, false, makeColorDreams, "mapper 11 (Color Dreams): 32 KiB PRG, 8 KiB CHR; bus conflicts"},
    {"bandai-fcg", 16, false, makeBandaiFcg, "mapper 16 (Bandai FCG-1/2), registers at 0x6000-0x7FFF"},
    {"bandai-lz93d50", 16, false, makeBandaiLz93d50, "mapper 16 (Bandai LZ93D50), registers at 0x8000-0xFFFF"},
    {"ss88006", 18, false, makeSs88006, "mapper 18 (Jaleco SS88006), PRG RAM enable/write bits"},
    {"namco163", 19, false, makeNamco163, "mapper 19 (Namco 129/163), PRG RAM write key at 0xF800"},
    {"vrc2b", 23, false, makeVrc2b, "mapper 23 (VRC2b, registers on A0/A1)"},
    {"vrc4e", 23, false, makeVrc4e, "mapper 23 (VRC4e, registers on A2/A3), PRG RAM enable"},
    {"vrc4f", 23, false, makeVrc4f, "mapper 23 (VRC4f, registers on A0/A1), PRG RAM enable"},
    {"vrc4b", 25, false, makeVrc4b, "mapper 25 (VRC4b, registers on A1/A0), PRG RAM enable"},
    {"vrc4d", 25, false, makeVrc4d, "mapper 25 (VRC4d, registers on A3/A2), PRG RAM enable"},
    {"vrc2c", 25, false, makeVrc2c, "mapper 25 (VRC2c, registers on A1/A0)"},
    {"action53", 28, false, makeAction53,
     "mapper 28 (Action 53): register select at 0x5000, outer/inner PRG banks, PRG modes and game sizes"},
    {"unrom512", 30, true, makeUnrom512, "mapper 30 (UNROM-512), PRG flash, 8 KiB CHR RAM"},
    {"irem-g101", 32, false, makeIremG101, "mapper 32 (Irem G-101)"},
    {"tc0190", 33, false, makeTaitoTc0190, "mapper 33 (Taito TC0190)"},
    {"bnrom", 34, false, makeBnrom,
     "mapper 34: BNROM (CHR RAM, bus conflicts) or NINA-001 (CHR ROM, registers at 0x7FFD-0x7FFF)"},
    {"txc-22000", 36, false, makeTxc22000, "mapper 36 (TXC 01-22000): CHR latch at 0x4200, PRG from the TXC chip"},
    {"ga23c", 45, false, makeGa23c, "mapper 45 (GA23C): MMC3 with AND/OR outer banks loaded at 0x6000, lock bit"},
    {"tc0690", 48, false, makeTaitoTc0190, "mapper 48 (Taito TC0690)"},
    {"rambo1", 64, false, makeRambo1, "mapper 64 (Tengen RAMBO-1)"},
    {"gxrom", 66, false, makeGxrom, "mapper 66 (GxROM), bus conflicts"},
    {"fme7", 69, false, makeFme7, "mapper 69 (Sunsoft FME-7/5B), PRG RAM at 0x6000 by command 8"},
    {"bf909x", 71, false, makeBf909x, "mapper 71 (Camerica BF909x): 16 KiB bank at 0x8000 chosen at 0xC000"},
    {"vrc1", 75, false, makeVrc1, "mapper 75 (Konami VRC1)"},
    {"nina03", 79, false, makeNina03, "mapper 79 (NINA-03/06): latch at 0x4100, 32 KiB PRG, 8 KiB CHR"},
    {"x1-005", 80, false, makeTaitoX1005, "mapper 80 (Taito X1-005), RAM key 0xA3"},
    {"cony83", 83, false, makeCony83, "mapper 83 (Cony): 16/32/8 KiB PRG modes, 1 KiB CHR (2 KiB on 512 KiB CHR)"},
    {"jaleco-jf87", 87, false, makeJalecoJf87, "mapper 87: CHR bank at 0x6000 with its two bits crossed"},
    {"jy90", 90, false, makeJy90, "mapper 90 (J.Y. Company): PRG modes 32/16/8 KiB, 16-bit CHR banks 8/4/2/1 KiB"},
    {"mapper91", 91, false, makeMapper91, "mapper 91: 2 KiB CHR at 0x6000-0x6003, 8 KiB PRG at 0x7000/0x7001"},
    {"whirlwind108", 108, false, makeWhirlwind108, "mapper 108: 8 KiB PRG page at 0x6000, last 32 KiB fixed"},
    {"gtrom", 111, true, makeGtrom, "mapper 111 (GTROM): 512 KiB PRG flash, register at 0x5000/0x7000"},
    {"ntdec112", 112, false, makeNtdec112, "mapper 112 (NTDEC/Asder): index at 0x8000, data at 0xA000, CHR A18 at 0xC000"},
    {"kasheng115", 115, false, makeKasheng115, "mapper 115: MMC3 with a 16/32 KiB PRG override and CHR A18 at 0x6000/0x6001"},
    {"txsrom", 118, false, makeTxsrom, "mapper 118 (MMC3 TxSROM), SRAM enable/protect"},
    {"kasheng121", 121, false, makeKasheng121, "mapper 121: MMC3, 256 KiB PRG, CHR A18 on the 2 KiB half"},
    {"sachen8259a", 141, false, makeSachen8259a, "mapper 141 (Sachen 8259A): index/data at 0x4100/0x4101, 32 KiB PRG, 2 KiB CHR"},
    {"sachen-sa0037", 148, false, makeSachenSa0037,
     "mapper 148 (Sachen SA-0037): 32 KiB PRG (bit 3), 8 KiB CHR (bits 0-2); bus conflicts"},
    {"sachen-sa015", 150, false, makeSachenSa015, "mapper 150 (Sachen SA-015): indexed registers at 0x4100/0x4101"},
    {"bandai152", 152, false, makeBandai152, "mapper 152 (Bandai): 16 KiB PRG (bits 4-6), 8 KiB CHR; bus conflicts"},
    {"datach", 157, false, makeBandaiDatach, "mapper 157 (Bandai Datach), 8 KiB CHR RAM"},
    {"bandai-24c01", 159, false, makeBandaiLz93d50, "mapper 159 (Bandai LZ93D50 with 24C01)"},
    {"waixing162", 162, false, makeWaixing162, "mapper 162: 32 KiB PRG from 0x5000/0x5200 by the 0x5300 mode, battery SRAM"},
    {"nanjing163", 163, false, makeNanjing163, "mapper 163 (Nanjing): 32 KiB PRG from 0x5000/0x5200, battery SRAM"},
    {"mapper165", 165, false, makeMapper165, "mapper 165: MMC3 PRG, 4 KiB CHR banks chosen by MMC2-style latches"},
    {"racermate", 168, false, makeRacermate, "mapper 168 (Racermate): 16 KiB PRG bank, 4 KiB CHR RAM page"},
    {"fk23c", 176, false, makeFk23c, "mapper 176 (FK23C): MMC3 with outer banks and NROM/CNROM modes at 0x5xx0-0x5xx3"},
    {"m177", 177, false, makeMapper177, "mapper 177: 32 KiB PRG bank (bits 0-4), PRG RAM"},
    {"waixing178", 178, false, makeWaixing178, "mapper 178: NROM/UNROM modes with an outer bank at 0x4800-0x4803, battery SRAM"},
    {"cnrom-diode", 185, false, makeCnromDiode,
     "mapper 185 (CNROM with diodes), unknown wiring: CHR off for latch values 0x?0 and 0x13"},
    {"cnrom-diode-0", 185, false, makeCnromDiodeKey0, "mapper 185, CHR on when latch bits 0-1 are 0"},
    {"cnrom-diode-1", 185, false, makeCnromDiodeKey1, "mapper 185, CHR on when latch bits 0-1 are 1"},
    {"cnrom-diode-2", 185, false, makeCnromDiodeKey2, "mapper 185, CHR on when latch bits 0-1 are 2"},
    {"cnrom-diode-3", 185, false, makeCnromDiodeKey3, "mapper 185, CHR on when latch bits 0-1 are 3"},
    {"txc189", 189, false, makeTxc189, "mapper 189 (TXC): MMC3 CHR, 32 KiB PRG from 0x4120-0x7FFF"},
    {"mapper196", 196, false, makeMapper196, "mapper 196: MMC3 seeing CPU A1-A3 as its A0, 32 KiB PRG at 0x6000"},
    {"waixing199", 199, false, makeWaixing199, "mapper 199: MMC3 with four PRG banks and two more CHR banks, battery SRAM"},
    {"namco108", 206, false, makeNamco108, "mapper 206 (Namco 108, DxROM)"},
    {"namco175", 210, false, makeNamco175, "mapper 210 (Namco 175), PRG RAM enable at 0xC000"},
    {"namco340", 210, false, makeNamco340, "mapper 210 (Namco 340), no PRG RAM"},
    {"kt008", 224, false, makeKt008, "mapper 224 (KT-008): mapper 178 with PRG A20 at 0x5000"},
    {"mapper226", 226, false, makeMapper226, "mapper 226: multicart latch at 0x8000/0x8001, 16/32 KiB PRG, 2 MiB"},
    {"mapper227", 227, false, makeMapper227, "mapper 227: multicart address latch, NROM/UNROM modes, 1 MiB"},
    {"quattro", 232, false, makeQuattro, "mapper 232 (Camerica Quattro): 64 KiB block at 0x8000, page at 0xC000"},
    {"m241", 241, false, makeMapper241, "mapper 241: 32 KiB PRG bank, PRG RAM; no bus conflicts"},
    {"m242", 242, false, makeMapper242, "mapper 242: address latch, 32 KiB PRG bank from A2-A6, PRG RAM"},
};

} // namespace

const std::vector<BoardInfo>& boardList() { return kBoards; }

const BoardInfo* findBoard(int mapper, bool flash)
{
    const BoardInfo* any = nullptr;
    for (const BoardInfo& b : kBoards) {
        if (b.mapper != mapper)
            continue;
        if (b.flash == flash)
            return &b;
        if (!any)
            any = &b; // a board that exists only in one form
    }
    return any;
}

const BoardInfo* findBoard(const std::string& nameOrNumber, bool flash)
{
    for (const BoardInfo& b : kBoards)
        if (nameOrNumber == b.name)
            return &b;
    char* end = nullptr;
    const long n = std::strtol(nameOrNumber.c_str(), &end, 10);
    if (nameOrNumber.empty() || *end != '\0' || n < 0 || n > 255)
        return nullptr;
    return findBoard(static_cast<int>(n), flash);
}

} // namespace kd::vdev
