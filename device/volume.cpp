#include "device/volume.h"

#include <cstring>

#include "device/fileaccess.h"
#include "device/platform/platform.h"

namespace kd::device {

namespace {

// Bytes that a short read delivers past the end of the file. 0xFF is what
// an open data bus reads back, so a missing byte never looks like data.
constexpr uint8_t kPastEndFill = 0xFF;

// The largest in-block offset plus the largest short length still lies in
// the two blocks read into the scratch area.
static_assert((kReadBlock - 1) + (kReadBlock - 1) <= kScratchSize);

uint32_t alignDown(uint32_t offset) { return offset - offset % kReadBlock; }

} // namespace

std::string volumeFilePath(const std::string& root, const char* fileName)
{
    std::string path = root;
    if (path.empty() || path.back() != platform::kPathSeparator)
        path += platform::kPathSeparator;
    path += fileName;
    return path;
}

uint32_t readVolumeFile(FileAccess& files, const char* path, void* buffer, uint32_t length, uint32_t offset)
{
    if (buffer == nullptr || path == nullptr)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    const uint32_t blockStart = alignDown(offset);

    if (length >= kReadBlock) {
        // The device is read from the block boundary below the offset; only the
        // bytes from the offset on are delivered, so read them directly.
        const int64_t got = files.readUncached(path, offset, out, length);
        return got < 0 ? 0 : static_cast<uint32_t>(got);
    }

    // A short read fetches two whole blocks and copies from them. It reports
    // the requested length whenever the read call succeeded, even at the end
    // of the file; such bytes read as kPastEndFill.
    uint8_t scratch[kScratchSize];
    std::memset(scratch, kPastEndFill, sizeof scratch);
    if (files.readUncached(path, blockStart, scratch, kScratchSize) < 0)
        return 0;
    std::memcpy(out, scratch + (offset - blockStart), length);
    return length;
}

uint32_t readHostFile(const char* path, void* buffer, uint32_t length, uint32_t offset)
{
    if (buffer == nullptr || path == nullptr)
        return 0;
    const int64_t got = platform::readCached(path, offset, static_cast<uint8_t*>(buffer), length);
    return got < 0 ? 0 : static_cast<uint32_t>(got);
}

} // namespace kd::device
