#include "inprocess.h"

#include "device/platform/platform.h"

#include <fcntl.h>

namespace kd::vdev {

void InProcessFiles::plug(const std::string& root, VirtualVolume& volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_volumes[root] = &volume;
}

void InProcessFiles::unplug(const std::string& root)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_volumes.erase(root);
}

std::vector<kd::device::Volume> InProcessFiles::listVolumes(const std::string&)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<kd::device::Volume> volumes;
    for (const auto& v : m_volumes) // a map: in ascending order of the roots
        volumes.push_back(kd::device::Volume{v.first, true});
    return volumes;
}

VirtualVolume* InProcessFiles::find(const char* path, VolumeFile& file)
{
    const std::string p = path != nullptr ? path : "";
    const size_t slash = p.rfind('/');
    if (slash == std::string::npos)
        return nullptr;
    VirtualVolume* volume = nullptr;
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto v = m_volumes.find(p.substr(0, slash));
        if (v == m_volumes.end())
            return nullptr;
        volume = v->second;
        hook = m_eachCall;
    }
    file = volumeFile(p.c_str() + slash);
    if (hook)
        hook();
    return volume;
}

int64_t InProcessFiles::readUncached(const char* path, uint64_t offset, uint8_t* destination, uint32_t length)
{
    VolumeFile file = VolumeFile::None;
    VirtualVolume* volume = find(path, file);
    VolumeFileStatus status;
    if (volume == nullptr || volume->getattr(file, status) != 0 || volume->open(file, O_RDONLY | O_DIRECT) != 0)
        return -1;
    const int64_t got = kd::device::platform::readInSectors(
        [volume, file](uint8_t* buffer, uint64_t size, uint64_t position) -> int64_t {
            // The volume says why with a negated errno; a failure is all
            // the program's read sees.
            const int n = volume->read(file, position, buffer, size);
            return n < 0 ? -1 : n;
        },
        offset, destination, length);
    // close() ignores what the flush says; the read has its bytes.
    volume->flush(file);
    volume->release(file);
    return got;
}

int64_t InProcessFiles::createAndWrite(const char* path, const void* data, uint32_t size)
{
    VolumeFile file = VolumeFile::None;
    VirtualVolume* volume = find(path, file);
    VolumeFileStatus status;
    // open(O_CREAT | O_TRUNC) of a file that exists: the kernel looks it up,
    // truncates it to 0 and opens it.
    if (volume == nullptr || volume->getattr(file, status) != 0 || volume->truncate(file, 0) != 0
        || volume->open(file, O_WRONLY) != 0)
        return -1;
    int written = 0;
    if (size != 0)
        written = volume->write(file, 0, static_cast<const uint8_t*>(data), size);
    bool ok = written >= 0;
    ok = volume->touch(file) == 0 && ok; // fsync
    ok = volume->flush(file) == 0 && ok; // close
    volume->release(file);
    return ok ? written : -1;
}

} // namespace kd::vdev
