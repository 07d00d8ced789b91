// The operating system's files as the Dumper's default FileAccess: the calls
// of the platform file CMake chose (posix.cpp or win32.cpp).
#include "device/fileaccess.h"
#include "device/platform/platform.h"

namespace kd::device {

namespace {

class PlatformFiles final : public FileAccess {
public:
    std::vector<Volume> listVolumes(const std::string& extraVolumes) override
    {
#ifdef _WIN32
        // Drive letters; the extra volumes are a Linux-only aid.
        (void)extraVolumes;
        return platform::listVolumes();
#else
        // The mount table and sysfs of the running system.
        return platform::listVolumes("/proc/self/mountinfo", "/sys", extraVolumes);
#endif
    }
    int64_t readUncached(const char* path, uint64_t offset, uint8_t* destination, uint32_t length) override
    {
        return platform::readUncached(path, offset, destination, length);
    }
    int64_t createAndWrite(const char* path, const void* data, uint32_t size) override
    {
        return platform::createAndWrite(path, data, size);
    }
};

} // namespace

FileAccess& platformFiles()
{
    // Stateless: every Dumper of the process may share it.
    static PlatformFiles files;
    return files;
}

} // namespace kd::device
