#pragma once
// Factories of the boards registered by group_A.cpp. A namespace of their
// own keeps them apart from the other mapper groups' factories.

#include "../board.h"

#include <memory>

namespace kd::vdev::boards::a {

std::unique_ptr<Board> makeNamco108(const BoardSetup& setup);
std::unique_ptr<Board> makeMmc5(const BoardSetup& setup);
std::unique_ptr<Board> makeNamco163(const BoardSetup& setup);
std::unique_ptr<Board> makeVrc2b(const BoardSetup& setup);
std::unique_ptr<Board> makeVrc4e(const BoardSetup& setup);
std::unique_ptr<Board> makeVrc4f(const BoardSetup& setup);
std::unique_ptr<Board> makeVrc4b(const BoardSetup& setup);
std::unique_ptr<Board> makeVrc4d(const BoardSetup& setup);
std::unique_ptr<Board> makeVrc2c(const BoardSetup& setup);
std::unique_ptr<Board> makeFme7(const BoardSetup& setup);
std::unique_ptr<Board> makeSs88006(const BoardSetup& setup);
std::unique_ptr<Board> makeBandaiLz93d50(const BoardSetup& setup);
std::unique_ptr<Board> makeBandaiFcg(const BoardSetup& setup);
std::unique_ptr<Board> makeBandaiDatach(const BoardSetup& setup);
std::unique_ptr<Board> makeNamco175(const BoardSetup& setup);
std::unique_ptr<Board> makeNamco340(const BoardSetup& setup);
std::unique_ptr<Board> makeTaitoTc0190(const BoardSetup& setup);
std::unique_ptr<Board> makeTxsrom(const BoardSetup& setup);
std::unique_ptr<Board> makeRambo1(const BoardSetup& setup);
std::unique_ptr<Board> makeTaitoX1005(const BoardSetup& setup);
std::unique_ptr<Board> makeIremG101(const BoardSetup& setup);
std::unique_ptr<Board> makeMmc2(const BoardSetup& setup);
std::unique_ptr<Board> makeVrc1(const BoardSetup& setup);

} // namespace kd::vdev::boards::a
