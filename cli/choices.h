// The values the settings panel offers, and its values after construction,
// for the command line. The panel's own lists live with its widgets, which
// the command line does not link; a test holds the two equal row by row.
#pragma once

#include <cstdint>

namespace kd::cli {

// Mirroring codes; there is no code 2, AUTO is 3.
inline constexpr int kMirrorVertical = 0;
inline constexpr int kMirrorHorizontal = 1;
inline constexpr int kMirrorAuto = 3;
inline constexpr int kMirrorFourScreen = 4;

struct MirroringChoice {
    int code;
    const char* name;   // the panel's item text
    const char* option; // what --mirroring takes
};

// In the panel's item order.
inline constexpr MirroringChoice kMirroringChoices[] = {
    {kMirrorAuto, "AUTO", "auto"},
    {kMirrorHorizontal, "HORIZONTAL", "horizontal"},
    {kMirrorVertical, "VERTICAL", "vertical"},
    {kMirrorFourScreen, "4-SCREEN", "4-screen"},
};

inline constexpr int kKiB = 1024;
inline constexpr int kPrgSizes[] = {16 * kKiB,  32 * kKiB,  64 * kKiB,   128 * kKiB,
                                    256 * kKiB, 512 * kKiB, 1024 * kKiB, 2048 * kKiB};
inline constexpr int kChrSizes[] = {0,          8 * kKiB,   16 * kKiB,  32 * kKiB,  64 * kKiB,
                                    128 * kKiB, 256 * kKiB, 512 * kKiB, 1024 * kKiB};
inline constexpr int kRamSizes[] = {0, 8 * kKiB, 16 * kKiB, 32 * kKiB};

// The panel after construction: mapper 0, AUTO, PRG 16K, no CHR, no RAM.
inline constexpr int kDefaultMapper = 0;
inline constexpr int kDefaultMirroring = kMirrorAuto;
inline constexpr int kDefaultPrgSize = kPrgSizes[0];
inline constexpr int kDefaultChrSize = 0;
inline constexpr int kDefaultRamSize = 0;

inline constexpr int kMapperCount = 256;

template <int N>
constexpr bool listHas(const int (&list)[N], int value)
{
    for (int v : list)
        if (v == value)
            return true;
    return false;
}

}  // namespace kd::cli
