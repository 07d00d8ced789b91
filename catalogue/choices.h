// The values a cartridge's settings can take, and what they are before anyone
// picks: the rows the settings panel shows in its boxes, and the only values
// the command line accepts. Kept apart from the panel so that a program
// without widgets offers exactly the same choices.
#pragma once

#include <cstdint>

namespace kd::catalogue {

// Mirroring codes of the cartridge settings, as the job's mirroring field,
// the mapper scripts and the iNES header writer take them. Defined here, the
// lowest place that needs them; the job core takes them from here. There is
// no code 2: AUTO is 3.
inline constexpr int kMirrorVertical = 0;
inline constexpr int kMirrorHorizontal = 1;
inline constexpr int kMirrorAuto = 3;
inline constexpr int kMirrorFourScreen = 4;

// One row of a choice list. The text field is fixed-size so the lists can be
// plain constant tables; 15 ASCII characters are enough for every item.
struct ChoiceEntry {
    int32_t index;
    int32_t value;
    char text[16];
};
static_assert(sizeof(ChoiceEntry) == 24, "two 32-bit fields and a 16-byte text");

constexpr int kMapperCount = 256;
constexpr int kMirroringRows = 4;
constexpr int kPrgRows = 8;
constexpr int kChrRows = 9;
constexpr int kRamRows = 8;

// The lists in item order. The mirroring list is built from the named codes.
inline constexpr ChoiceEntry kMirroringList[kMirroringRows] = {
    {0, kMirrorAuto, "AUTO"},
    {1, kMirrorHorizontal, "HORIZONTAL"},
    {2, kMirrorVertical, "VERTICAL"},
    {3, kMirrorFourScreen, "4-SCREEN"},
};

inline constexpr ChoiceEntry kPrgSizeList[kPrgRows] = {
    {0, 16384, "16 K"},   {1, 32768, "32 K"},   {2, 65536, "64 K"},     {3, 131072, "128 K"},
    {4, 262144, "256 K"}, {5, 524288, "512 K"}, {6, 1048576, "1024 K"}, {7, 2097152, "2048 K"},
};

inline constexpr ChoiceEntry kChrSizeList[kChrRows] = {
    {0, 0, "NONE"},       {1, 8192, "8 K"},     {2, 16384, "16 K"},   {3, 32768, "32 K"},     {4, 65536, "64 K"},
    {5, 131072, "128 K"}, {6, 262144, "256 K"}, {7, 524288, "512 K"}, {8, 1048576, "1024 K"},
};

// No blank before the K here, unlike the ROM lists: that is how the RAM box reads.
// 1K is the MMC6's RAM (HKROM); 256B and 128B are the serial EEPROMs of
// Bandai's boards (24C02, 24C01) and the RAM inside a mapper chip (Namco
// 163, Taito X1-005); 2K is a 2 KiB chip that repeats in the 8 KiB window
// (Namco 175, Family BASIC). New rows come last so that the other rows keep
// their indexes.
inline constexpr ChoiceEntry kRamSizeList[kRamRows] = {
    {0, 0, "NONE"},  {1, 8192, "8K"},  {2, 16384, "16K"}, {3, 32768, "32K"},
    {4, 1024, "1K"}, {5, 256, "256B"}, {6, 128, "128B"},  {7, 2048, "2K"},
};

// Each row's index is its position: the panel inserts and selects by it.
template <int N>
constexpr bool indexesInOrder(const ChoiceEntry (&list)[N])
{
    for (int i = 0; i < N; ++i)
        if (list[i].index != i)
            return false;
    return true;
}
static_assert(indexesInOrder(kMirroringList) && indexesInOrder(kPrgSizeList) && indexesInOrder(kChrSizeList)
                  && indexesInOrder(kRamSizeList),
              "item indexes follow the list order");

// The first row holding value, or nullptr when the list has none: a value
// outside the list is never taken.
template <int N>
constexpr const ChoiceEntry* findChoice(const ChoiceEntry (&list)[N], int value)
{
    for (const ChoiceEntry& row : list)
        if (row.value == value)
            return &row;
    return nullptr;
}

// The values the panel holds, as one record for whoever copies them. A new
// record holds what the panel shows before anyone picks: every box on its
// first row and mapper 0.
struct CartridgeSettings {
    int32_t mapper = 0;
    int32_t mirroring = kMirroringList[0].value;
    int32_t prgSize = kPrgSizeList[0].value;
    int32_t chrSize = kChrSizeList[0].value;
    int32_t ramSize = kRamSizeList[0].value;
    bool oldAdapter = false;
    uint32_t prgCrc = 0;
};

} // namespace kd::catalogue
