// The built-in catalogue as the build compiles it: the rows of data/*.tsv
// as constant arrays (tools/catalogue/catalogue_index.py writes them at
// build time), so that a program start copies rows instead of parsing text.
// Only catalogue.cpp reads these; everything else uses catalogue.h.
#pragma once

#include "catalogue/catalogue.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace kd::catalogue::index {

// A text of the pool, by its number. Each distinct text is stored once, in
// UTF-16 code units without a terminator, behind a constant string header
// of its own (kTextHeaders[number]): a QString over it allocates nothing
// and frees nothing, so the tables' texts cost a start nothing but the
// copy of the header's address.
struct Text {
    std::uint32_t number;
};

// CartridgeRecord, its title in the pool.
struct RecordRow {
    Text title;
    std::int32_t mirroring;
    std::int32_t battery;
    std::uint32_t prgCrc;
    std::uint32_t prgSize;
    std::uint32_t chrCrc;
    std::uint32_t chrSize;
    std::uint32_t key;
    std::int32_t mapper;
};

// CartridgeDetails, its texts in the pool.
struct DetailsRow {
    Text englishTitle;
    Text date;
    Text publisher;
    Text localTitle;
    std::int32_t mirroring;
    std::uint32_t prgCrc;
    std::int32_t prgKib;
    std::uint32_t chrCrc;
    std::int32_t chrKib;
    std::int32_t mapper;
    Text saveMemory;
};

// The generated rows initialise these in column order, and the NES 2.0 rows
// are CartridgeNes2 itself, copied as they are.
static_assert(std::is_trivially_copyable_v<CartridgeNes2>);
static_assert(std::is_aggregate_v<RecordRow> && std::is_aggregate_v<DetailsRow>);

extern const QArrayData* const kTextHeaders;
extern const std::size_t kTextCount;

// data/records.tsv then data/homebrew.tsv, in file order.
extern const RecordRow kRecords[];
extern const std::size_t kRecordsCount;
// data/details.tsv, in file order.
extern const DetailsRow kDetails[];
extern const std::size_t kDetailsCount;
// data/nes2.tsv, in file order.
extern const CartridgeNes2 kNes2[];
extern const std::size_t kNes2Count;

} // namespace kd::catalogue::index
