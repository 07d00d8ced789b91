#pragma once

#include "board.h"

#include <memory>
#include <string>
#include <vector>

namespace kd::vdev {

using BoardFactory = std::unique_ptr<Board> (*)(const BoardSetup&);

struct BoardInfo {
    const char* name; // for --board
    int mapper;       // iNES mapper number
    bool flash;       // carries flash chips
    BoardFactory make;
    const char* description; // for --help
    bool chrFlash = false;   // a flash board whose CHR is a flash chip too
};

const std::vector<BoardInfo>& boardList();
// The board for an image's mapper number; `flash` prefers the flash
// variant where one exists. Null when the mapper is not modelled.
const BoardInfo* findBoard(int mapper, bool flash);
// The same, where a mapper has flash boards with CHR flash and with CHR
// RAM: the one that takes an image with (chrRom) or without CHR ROM.
const BoardInfo* findBoard(int mapper, bool flash, bool chrRom);
// By name ("mmc1") or by mapper number ("1").
const BoardInfo* findBoard(const std::string& nameOrNumber, bool flash);

} // namespace kd::vdev
