#pragma once
// One factory per board; board_registry.cpp lists them by mapper number.

#include "../board.h"

#include <memory>

namespace kd::vdev::boards {

std::unique_ptr<Board> makeNrom(const BoardSetup& setup);
std::unique_ptr<Board> makeNromFlash(const BoardSetup& setup);
std::unique_ptr<Board> makeMmc1(const BoardSetup& setup);
std::unique_ptr<Board> makeUxrom(const BoardSetup& setup);
std::unique_ptr<Board> makeCnrom(const BoardSetup& setup);
std::unique_ptr<Board> makeMmc3(const BoardSetup& setup);
std::unique_ptr<Board> makeMmc3Flash(const BoardSetup& setup);
std::unique_ptr<Board> makeAxrom(const BoardSetup& setup);
std::unique_ptr<Board> makeUnrom512(const BoardSetup& setup);
std::unique_ptr<Board> makeGxrom(const BoardSetup& setup);

} // namespace kd::vdev::boards
