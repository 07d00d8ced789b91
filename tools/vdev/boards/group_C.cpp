// This group's boards, added to the virtual dumper's list by
// board_registry.cpp. Pirate, Chinese and multicart boards; none of them
// carries flash.

#include "group_C.h"

#include "../board_registry.h"

namespace kd::vdev {

void addGroupCBoards(std::vector<BoardInfo>& out)
{
    using namespace boards::c;
    const BoardInfo rows[] = {
        {"jy90", 90, false, makeJy90, "mapper 90 (J.Y. Company): PRG modes 32/16/8 KiB, 16-bit CHR banks 8/4/2/1 KiB"},
        {"cony83", 83, false, makeCony83, "mapper 83 (Cony): 16/32/8 KiB PRG modes, 1 KiB CHR (2 KiB on 512 KiB CHR)"},
        {"mapper91", 91, false, makeMapper91, "mapper 91: 2 KiB CHR at 0x6000-0x6003, 8 KiB PRG at 0x7000/0x7001"},
        {"ntdec112", 112, false, makeNtdec112, "mapper 112 (NTDEC/Asder): index at 0x8000, data at 0xA000, CHR A18 at 0xC000"},
        {"kasheng115", 115, false, makeKasheng115, "mapper 115: MMC3 with a 16/32 KiB PRG override and CHR A18 at 0x6000/0x6001"},
        {"kasheng121", 121, false, makeKasheng121, "mapper 121: MMC3, 256 KiB PRG, CHR A18 on the 2 KiB half"},
        {"sachen8259a", 141, false, makeSachen8259a, "mapper 141 (Sachen 8259A): index/data at 0x4100/0x4101, 32 KiB PRG, 2 KiB CHR"},
        {"waixing162", 162, false, makeWaixing162, "mapper 162: 32 KiB PRG from 0x5000/0x5200 by the 0x5300 mode, battery SRAM"},
        {"nanjing163", 163, false, makeNanjing163, "mapper 163 (Nanjing): 32 KiB PRG from 0x5000/0x5200, battery SRAM"},
        {"mapper165", 165, false, makeMapper165, "mapper 165: MMC3 PRG, 4 KiB CHR banks chosen by MMC2-style latches"},
        {"fk23c", 176, false, makeFk23c, "mapper 176 (FK23C): MMC3 with outer banks and NROM/CNROM modes at 0x5xx0-0x5xx3"},
        {"waixing178", 178, false, makeWaixing178, "mapper 178: NROM/UNROM modes with an outer bank at 0x4800-0x4803, battery SRAM"},
        {"txc189", 189, false, makeTxc189, "mapper 189 (TXC): MMC3 CHR, 32 KiB PRG from 0x4120-0x7FFF"},
        {"mapper196", 196, false, makeMapper196, "mapper 196: MMC3 seeing CPU A1-A3 as its A0, 32 KiB PRG at 0x6000"},
        {"waixing199", 199, false, makeWaixing199, "mapper 199: MMC3 with four PRG banks and two more CHR banks, battery SRAM"},
        {"kt008", 224, false, makeKt008, "mapper 224 (KT-008): mapper 178 with PRG A20 at 0x5000"},
        {"mapper226", 226, false, makeMapper226, "mapper 226: multicart latch at 0x8000/0x8001, 16/32 KiB PRG, 2 MiB"},
        {"mapper227", 227, false, makeMapper227, "mapper 227: multicart address latch, NROM/UNROM modes, 1 MiB"},
        {"ga23c", 45, false, makeGa23c, "mapper 45 (GA23C): MMC3 with AND/OR outer banks loaded at 0x6000, lock bit"},
    };
    out.insert(out.end(), std::begin(rows), std::end(rows));
}

} // namespace kd::vdev
