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
//   3. Add a row to kBoards below and the file to tools/vdev/CMakeLists.txt
//      (or, for the mapper groups, to boards/group_X.cpp and group_X.cmake).
//   4. Add its power-on and register cases to tests/vdev/test_vdev_boards.cpp.
// Rows with the same mapper number are the ROM board first, then its flash
// variant.

#include "board_registry.h"

#include "boards/boards.h"

#include <cstdlib>

namespace kd::vdev {

#ifdef KD_VDEV_GROUP_A
void addGroupABoards(std::vector<BoardInfo>& out);
#endif
#ifdef KD_VDEV_GROUP_B
void addGroupBBoards(std::vector<BoardInfo>& out);
#endif
#ifdef KD_VDEV_GROUP_C
void addGroupCBoards(std::vector<BoardInfo>& out);
#endif

namespace {
const std::vector<BoardInfo> kBaseBoards = {
    {"nrom", 0, false, boards::makeNrom, "mapper 0: 16/32 KiB PRG, 8 KiB CHR ROM or RAM"},
    {"nrom-flash", 0, true, boards::makeNromFlash, "mapper 0 with PRG and CHR flash chips"},
    {"mmc1", 1, false, boards::makeMmc1, "mapper 1 (MMC1), up to 512 KiB PRG, SRAM enable bit"},
    {"uxrom", 2, false, boards::makeUxrom, "mapper 2 (UxROM), bus conflicts"},
    {"cnrom", 3, false, boards::makeCnrom, "mapper 3 (CNROM), bus conflicts"},
    {"mmc3", 4, false, boards::makeMmc3, "mapper 4 (MMC3), SRAM enable/protect"},
    {"mmc3-flash", 4, true, boards::makeMmc3Flash, "mapper 4 (MMC3) with PRG and CHR flash chips"},
    {"axrom", 7, false, boards::makeAxrom, "mapper 7 (AxROM), bus conflicts"},
    {"unrom512", 30, true, boards::makeUnrom512, "mapper 30 (UNROM-512), PRG flash, 8 KiB CHR RAM"},
    {"gxrom", 66, false, boards::makeGxrom, "mapper 66 (GxROM), bus conflicts"},
};

std::vector<BoardInfo> allBoards()
{
    std::vector<BoardInfo> all = kBaseBoards;
#ifdef KD_VDEV_GROUP_A
    addGroupABoards(all);
#endif
#ifdef KD_VDEV_GROUP_B
    addGroupBBoards(all);
#endif
#ifdef KD_VDEV_GROUP_C
    addGroupCBoards(all);
#endif
    return all;
}

const std::vector<BoardInfo> kBoards = allBoards();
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
