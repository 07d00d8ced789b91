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

} // namespace kd::vdev::boards
