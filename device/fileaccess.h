// How the dumper's volume is reached: through the operating system's files
// (device/platform/), or through a simulated device in the same process.
// The Dumper makes every file operation on its volume through one of these;
// the rules above them (block rounding, the scratch area, which file holds
// what) stay in volume.cpp and dumper.cpp, so every implementation gets them.
// Plain C++17: no Qt here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kd::device {

// One volume that the search may try. `removable` is what the platform says
// of it; only removable volumes can hold the dumper.
struct Volume {
    std::string root;
    bool removable = false;
};

class FileAccess {
public:
    virtual ~FileAccess() = default;

    // The volumes the search tries, in ascending order of their roots.
    // extraVolumes: colon-separated folders that count as removable ones (a
    // platform without that aid ignores them).
    virtual std::vector<Volume> listVolumes(const std::string& extraVolumes) = 0;

    // Reads up to length bytes at byte offset of path, bypassing every cache
    // between the program and the device: a read of the same bytes again
    // reaches the device again. The count read (short at end of file), or -1
    // when the file does not open or the read fails.
    virtual int64_t readUncached(const char* path, uint64_t offset, uint8_t* destination, uint32_t length) = 0;

    // Creates path anew (replacing it), writes size bytes with one write call
    // and closes it: the device takes the file as one command batch once it
    // has it whole. The count written, or -1 on failure.
    virtual int64_t createAndWrite(const char* path, const void* data, uint32_t size) = 0;
};

// The operating system's files: the platform file of device/platform/.
FileAccess& platformFiles();

} // namespace kd::device
