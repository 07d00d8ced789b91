#pragma once
// Factories of the discrete-logic and latch boards registered in
// group_B.cpp.

#include "../board.h"

#include <cstdint>
#include <memory>

namespace kd::vdev::boards {

std::unique_ptr<Board> makeColorDreams(const BoardSetup& setup);
std::unique_ptr<Board> makeNina03(const BoardSetup& setup);
std::unique_ptr<Board> makeAction53(const BoardSetup& setup);
std::unique_ptr<Board> makeBf909x(const BoardSetup& setup);
std::unique_ptr<Board> makeBnrom(const BoardSetup& setup);
std::unique_ptr<Board> makeMapper241(const BoardSetup& setup);
std::unique_ptr<Board> makeSachenSa015(const BoardSetup& setup);
std::unique_ptr<Board> makeSachenSa0037(const BoardSetup& setup);
std::unique_ptr<Board> makeQuattro(const BoardSetup& setup);
std::unique_ptr<Board> makeMapper242(const BoardSetup& setup);
std::unique_ptr<Board> makeJalecoJf87(const BoardSetup& setup);
std::unique_ptr<Board> makeMapper177(const BoardSetup& setup);
std::unique_ptr<Board> makeGtrom(const BoardSetup& setup);
// Mapper 185: the board of unknown wiring, and the four keyed wirings.
std::unique_ptr<Board> makeCnromDiode(const BoardSetup& setup);
std::unique_ptr<Board> makeCnromDiodeKey0(const BoardSetup& setup);
std::unique_ptr<Board> makeCnromDiodeKey1(const BoardSetup& setup);
std::unique_ptr<Board> makeCnromDiodeKey2(const BoardSetup& setup);
std::unique_ptr<Board> makeCnromDiodeKey3(const BoardSetup& setup);
std::unique_ptr<Board> makeTxc22000(const BoardSetup& setup);
std::unique_ptr<Board> makeBandai152(const BoardSetup& setup);
std::unique_ptr<Board> makeWhirlwind108(const BoardSetup& setup);
std::unique_ptr<Board> makeRacermate(const BoardSetup& setup);

} // namespace kd::vdev::boards
