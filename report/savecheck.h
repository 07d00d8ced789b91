// What a save read from the cartridge says of the RAM behind it, and how two
// blocks of bytes differ. Plain byte rules, so the worker, the tests and the
// fault campaign judge a save the same way.
#pragma once

#include <cstdint>

namespace kd::report {

// The CPU window that battery RAM answers in: 0x6000-0x7FFF. Paged saves are
// read through it page after page.
inline constexpr uint32_t kSaveWindowStart = 0x6000;
inline constexpr uint32_t kSaveWindowSize = 0x2000;

enum class SaveAnswer {
    Answers,   // bytes that some RAM could hold
    AllZero,   // 0x00 at every address: RAM that is new or was erased (an empty slot reads 0xFF)
    SameByte,  // another value at every address: nothing drives the bus (pulled up)
    AddressBus // each byte the high byte of its own address, as a floating bus reads
};

// Judges a save of length bytes read from the window from its start (or
// from 0x7000, where smaller RAM sits): when no RAM answers, the data bus
// keeps what it last carried, and on the console's bus that is the high
// byte of the address just put out. An empty block answers.
// value: the one byte of AllZero and SameByte.
SaveAnswer judgeSave(const uint8_t* data, uint32_t length, uint8_t& value);

struct ByteDifference {
    uint32_t count = 0; // bytes that differ
    uint32_t first = 0; // offset of the first of them (0 when count is 0)
};

ByteDifference compareBytes(const uint8_t* a, const uint8_t* b, uint32_t length);

} // namespace kd::report
