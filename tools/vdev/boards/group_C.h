#pragma once
// Factories of this group's boards; group_C.cpp lists them by mapper number.
// Their own namespace keeps them apart from the other groups' boards.

#include "../board.h"

#include <memory>

namespace kd::vdev::boards::c {

std::unique_ptr<Board> makeNanjing163(const BoardSetup& setup);
std::unique_ptr<Board> makeFk23c(const BoardSetup& setup);
std::unique_ptr<Board> makeWaixing178(const BoardSetup& setup);
std::unique_ptr<Board> makeKt008(const BoardSetup& setup);
std::unique_ptr<Board> makeSachen8259a(const BoardSetup& setup);
std::unique_ptr<Board> makeJy90(const BoardSetup& setup);
std::unique_ptr<Board> makeWaixing162(const BoardSetup& setup);
std::unique_ptr<Board> makeKasheng121(const BoardSetup& setup);
std::unique_ptr<Board> makeCony83(const BoardSetup& setup);
std::unique_ptr<Board> makeMapper91(const BoardSetup& setup);
std::unique_ptr<Board> makeTxc189(const BoardSetup& setup);
std::unique_ptr<Board> makeGa23c(const BoardSetup& setup);
std::unique_ptr<Board> makeMapper227(const BoardSetup& setup);
std::unique_ptr<Board> makeNtdec112(const BoardSetup& setup);
std::unique_ptr<Board> makeMapper196(const BoardSetup& setup);
std::unique_ptr<Board> makeMapper226(const BoardSetup& setup);
std::unique_ptr<Board> makeKasheng115(const BoardSetup& setup);
std::unique_ptr<Board> makeWaixing199(const BoardSetup& setup);
std::unique_ptr<Board> makeMapper165(const BoardSetup& setup);

} // namespace kd::vdev::boards::c
