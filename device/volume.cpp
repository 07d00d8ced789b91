#include "device/volume.h"

#include "device/fileaccess.h"
#include "device/platform/platform.h"

#include <cstring>

namespace kd::device {

namespace {

// Bytes that a short read delivers past the end of the file. 0xFF is what
// an open data bus reads back, so a missing byte never looks like data.
constexpr uint8_t kPastEndFill = 0xFF;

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
    // Every read goes straight to the bytes asked for. Reading a short range
    // as two whole 1024-byte blocks around it would make the device deliver
    // up to 2 KiB for a 16-byte probe; the platform reads only the sectors
    // that hold the range.
    const int64_t got = files.readUncached(path, offset, out, length);
    if (got < 0)
        return 0;
    if (length >= kReadBlock)
        return static_cast<uint32_t>(got);
    std::memset(out + got, kPastEndFill, length - static_cast<uint32_t>(got));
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
