// How an uncached read is cut into whole sectors, the same on every
// platform: only the sectors that hold the wanted bytes are read, each once.
#include "device/platform/platform.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace kd::device::platform {

namespace {

// Reads larger than this go through the bounce buffer in several steps, so a
// big read never needs a second copy of its whole size.
constexpr uint32_t kBounceSize = 64 * 1024;
static_assert(kBounceSize % kLargestSectorSize == 0 && kLargestSectorSize % kSectorSize == 0);

} // namespace

int64_t readInBlocks(const BlockRead& read, uint64_t offset, uint8_t* destination, uint32_t length, uint32_t sector)
{
    // Unbuffered reads want the buffer's address aligned too.
    std::unique_ptr<uint8_t[]> storage(new uint8_t[kBounceSize + sector]);
    const uintptr_t base = reinterpret_cast<uintptr_t>(storage.get());
    uint8_t* bounce = storage.get() + (sector - base % sector) % sector;

    uint64_t delivered = 0;
    while (delivered < length) {
        const uint64_t want = offset + delivered;
        const uint64_t position = want - want % sector;
        const uint64_t skip = want - position;
        const uint64_t span = std::min<uint64_t>(kBounceSize, skip + (length - delivered) + sector - 1);
        const uint64_t request = span - span % sector;
        const int64_t n = read(bounce, request, position);
        if (n < 0)
            return n;
        if (static_cast<uint64_t>(n) <= skip)
            break; // end of file before the wanted byte
        const uint64_t take = std::min<uint64_t>(static_cast<uint64_t>(n) - skip, length - delivered);
        std::memcpy(destination + delivered, bounce + skip, take);
        delivered += take;
        // A short read that is not sector-aligned ends at the end of the
        // file; an aligned one may only have been cut short: read on.
        if (static_cast<uint64_t>(n) < request && static_cast<uint64_t>(n) % sector != 0)
            break;
    }
    return static_cast<int64_t>(delivered);
}

int64_t readInSectors(const BlockRead& read, uint64_t offset, uint8_t* destination, uint32_t length)
{
    const int64_t got = readInBlocks(read, offset, destination, length, kSectorSize);
    if (got != kRefusedAlignment)
        return got < 0 ? -1 : got;
    const int64_t again = readInBlocks(read, offset, destination, length, kLargestSectorSize);
    return again < 0 ? -1 : again;
}

} // namespace kd::device::platform
