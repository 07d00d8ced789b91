// Discrete-logic and latch boards: latch boards, Camerica, NINA, Sachen,
// TXC, Bandai 152, the diode-protected CNROM and a few homebrew boards.
// Rows with the same mapper number: the board the number stands for first.

#include "board_registry.h"
#include "boards/group_B.h"

#include <iterator>

namespace kd::vdev {

void addGroupBBoards(std::vector<BoardInfo>& out)
{
    using namespace boards;
    const BoardInfo rows[] = {
        {"color-dreams", 11, false, makeColorDreams, "mapper 11 (Color Dreams): 32 KiB PRG, 8 KiB CHR; bus conflicts"},
        {"nina03", 79, false, makeNina03, "mapper 79 (NINA-03/06): latch at 0x4100, 32 KiB PRG, 8 KiB CHR"},
        {"action53", 28, false, makeAction53,
         "mapper 28 (Action 53): register select at 0x5000, outer/inner PRG banks, PRG modes and game sizes"},
        {"bf909x", 71, false, makeBf909x, "mapper 71 (Camerica BF909x): 16 KiB bank at 0x8000 chosen at 0xC000"},
        {"bnrom", 34, false, makeBnrom,
         "mapper 34: BNROM (CHR RAM, bus conflicts) or NINA-001 (CHR ROM, registers at 0x7FFD-0x7FFF)"},
        {"m241", 241, false, makeMapper241, "mapper 241: 32 KiB PRG bank, PRG RAM; no bus conflicts"},
        {"sachen-sa015", 150, false, makeSachenSa015, "mapper 150 (Sachen SA-015): indexed registers at 0x4100/0x4101"},
        {"sachen-sa0037", 148, false, makeSachenSa0037,
         "mapper 148 (Sachen SA-0037): 32 KiB PRG (bit 3), 8 KiB CHR (bits 0-2); bus conflicts"},
        {"quattro", 232, false, makeQuattro, "mapper 232 (Camerica Quattro): 64 KiB block at 0x8000, page at 0xC000"},
        {"m242", 242, false, makeMapper242, "mapper 242: address latch, 32 KiB PRG bank from A2-A6, PRG RAM"},
        {"jaleco-jf87", 87, false, makeJalecoJf87, "mapper 87: CHR bank at 0x6000 with its two bits crossed"},
        {"m177", 177, false, makeMapper177, "mapper 177: 32 KiB PRG bank (bits 0-4), PRG RAM"},
        {"gtrom", 111, true, makeGtrom, "mapper 111 (GTROM): 512 KiB PRG flash, register at 0x5000/0x7000"},
        {"cnrom-diode", 185, false, makeCnromDiode,
         "mapper 185 (CNROM with diodes), unknown wiring: CHR off for latch values 0x?0 and 0x13"},
        {"cnrom-diode-0", 185, false, makeCnromDiodeKey0, "mapper 185, CHR on when latch bits 0-1 are 0"},
        {"cnrom-diode-1", 185, false, makeCnromDiodeKey1, "mapper 185, CHR on when latch bits 0-1 are 1"},
        {"cnrom-diode-2", 185, false, makeCnromDiodeKey2, "mapper 185, CHR on when latch bits 0-1 are 2"},
        {"cnrom-diode-3", 185, false, makeCnromDiodeKey3, "mapper 185, CHR on when latch bits 0-1 are 3"},
        {"txc-22000", 36, false, makeTxc22000, "mapper 36 (TXC 01-22000): CHR latch at 0x4200, PRG from the TXC chip"},
        {"bandai152", 152, false, makeBandai152, "mapper 152 (Bandai): 16 KiB PRG (bits 4-6), 8 KiB CHR; bus conflicts"},
        {"whirlwind108", 108, false, makeWhirlwind108, "mapper 108: 8 KiB PRG page at 0x6000, last 32 KiB fixed"},
        {"racermate", 168, false, makeRacermate, "mapper 168 (Racermate): 16 KiB PRG bank, 4 KiB CHR RAM page"},
    };
    out.insert(out.end(), std::begin(rows), std::end(rows));
}

} // namespace kd::vdev
