// Boards of the first mapper group. Where one mapper number covers boards
// that decode their registers differently, the board the catalogue's
// cartridges use most comes first (it is what an image of that mapper
// gets); the others are reached with --board NAME.

#include "board_registry.h"
#include "group_A.h"

namespace kd::vdev {

void addGroupABoards(std::vector<BoardInfo>& out)
{
    using namespace boards::a;
    const BoardInfo rows[] = {
        {"mmc5", 5, false, makeMmc5, "mapper 5 (MMC5, EKROM), PRG/CHR modes, PRG RAM keys 0x5102/0x5103"},
        {"mmc2", 9, false, makeMmc2, "mapper 9 (MMC2), CHR latches held at FD/FE"},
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
        {"irem-g101", 32, false, makeIremG101, "mapper 32 (Irem G-101)"},
        {"tc0190", 33, false, makeTaitoTc0190, "mapper 33 (Taito TC0190)"},
        {"tc0690", 48, false, makeTaitoTc0190, "mapper 48 (Taito TC0690)"},
        {"rambo1", 64, false, makeRambo1, "mapper 64 (Tengen RAMBO-1)"},
        {"fme7", 69, false, makeFme7, "mapper 69 (Sunsoft FME-7/5B), PRG RAM at 0x6000 by command 8"},
        {"vrc1", 75, false, makeVrc1, "mapper 75 (Konami VRC1)"},
        {"x1-005", 80, false, makeTaitoX1005, "mapper 80 (Taito X1-005), RAM key 0xA3"},
        {"txsrom", 118, false, makeTxsrom, "mapper 118 (MMC3 TxSROM), SRAM enable/protect"},
        {"datach", 157, false, makeBandaiDatach, "mapper 157 (Bandai Datach), 8 KiB CHR RAM"},
        {"bandai-24c01", 159, false, makeBandaiLz93d50, "mapper 159 (Bandai LZ93D50 with 24C01)"},
        {"namco108", 206, false, makeNamco108, "mapper 206 (Namco 108, DxROM)"},
        {"namco175", 210, false, makeNamco175, "mapper 210 (Namco 175), PRG RAM enable at 0xC000"},
        {"namco340", 210, false, makeNamco340, "mapper 210 (Namco 340), no PRG RAM"},
    };
    out.insert(out.end(), std::begin(rows), std::end(rows));
}

} // namespace kd::vdev
