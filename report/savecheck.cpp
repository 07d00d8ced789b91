#include "report/savecheck.h"

#include "report/dumpcheck.h"

namespace kd::report {

namespace {

constexpr uint32_t kPage = 0x100; // one value of the address's high byte

// The high byte of the address at which byte i of a read that began at the
// window's page firstPage lies, the read wrapping in the window as paged
// saves are read.
uint8_t addressHigh(uint32_t firstPage, uint32_t i)
{
    const uint32_t inWindow = (firstPage * kPage + i) % kSaveWindowSize;
    return static_cast<uint8_t>((kSaveWindowStart + inWindow) >> 8);
}

} // namespace

SaveAnswer judgeSave(const uint8_t* data, uint32_t length, uint8_t& value)
{
    value = 0;
    if (data == nullptr || length == 0)
        return SaveAnswer::Answers;
    if (isOneValue(data, length)) {
        value = data[0];
        // Static RAM holds zeros where a game cleared it or nothing was
        // saved yet; a bus that nothing drives reads ones on the dumper.
        return value == 0x00 ? SaveAnswer::AllZero : SaveAnswer::SameByte;
    }
    const uint32_t windowFirst = kSaveWindowStart >> 8;
    const uint32_t windowLast = (kSaveWindowStart + kSaveWindowSize - 1) >> 8;
    if (data[0] < windowFirst || data[0] > windowLast)
        return SaveAnswer::Answers;
    const uint32_t firstPage = data[0] - windowFirst;
    for (uint32_t i = 0; i < length; ++i)
        if (data[i] != addressHigh(firstPage, i))
            return SaveAnswer::Answers;
    return SaveAnswer::AddressBus;
}

ByteDifference compareBytes(const uint8_t* a, const uint8_t* b, uint32_t length)
{
    ByteDifference d;
    for (uint32_t i = 0; i < length; ++i) {
        if (a[i] == b[i])
            continue;
        if (d.count == 0)
            d.first = i;
        ++d.count;
    }
    return d;
}

} // namespace kd::report
