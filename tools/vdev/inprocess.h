#pragma once
// Virtual dumpers reached by the program's file calls in its own process:
// the program's kd::device::FileAccess over VirtualVolume, so that a test
// runs the real Dumper, link and jobs against the device model without a
// FUSE mount. Each file call becomes the volume operations the kernel makes
// of it for the FUSE front end (a lookup, open, the reads in whole blocks as
// the platform's uncached read asks for them, flush at close, release; for
// the command file a truncation, the write, fsync, flush and release), so
// both front ends answer a program alike, faults included.

#include "device/fileaccess.h"
#include "volume.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace kd::vdev {

class InProcessFiles final : public kd::device::FileAccess {
public:
    // volume answers at root (an absolute path, like a mount point) until
    // unplugged; it must outlive its place here.
    void plug(const std::string& root, VirtualVolume& volume);
    void unplug(const std::string& root);
    // Runs before every file call on a plugged volume, e.g. to move the
    // simulated device's clock on by what the call takes it.
    void onEachCall(std::function<void()> hook)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_eachCall = std::move(hook);
    }

    // The plugged volumes, every one removable; the extra volumes name
    // folders of the real file system and are not listed.
    std::vector<kd::device::Volume> listVolumes(const std::string& extraVolumes) override;
    int64_t readUncached(const char* path, uint64_t offset, uint8_t* destination, uint32_t length) override;
    int64_t createAndWrite(const char* path, const void* data, uint32_t size) override;

private:
    // The plugged volume path lies on and the file it names there; null when
    // it lies on none.
    VirtualVolume* find(const char* path, VolumeFile& file);

    mutable std::mutex m_mutex;
    std::map<std::string, VirtualVolume*> m_volumes;
    std::function<void()> m_eachCall;
};

} // namespace kd::vdev
