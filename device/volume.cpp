#include "device/volume.h"
#include "device/dumper.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

namespace {

// The dumper's key file answers a small read.
bool keyFileAnswersAt(const std::string& root)
{
    uint8_t probe[kProbeLength];
    return readVolumeFile(volumeFilePath(root, kKeyFile).c_str(), probe, kProbeLength, kProbeOffset) != 0;
}

std::string extraVolumes()
{
#ifdef _WIN32
    return std::string();
#else
    const char* extra = std::getenv("KDRIVER_VOLUMES");
    return extra ? extra : "";
#endif
}

std::vector<platform::Volume> candidateVolumes(const std::string& extra)
{
#ifdef _WIN32
    (void)extra;
    return platform::listVolumes();
#else
    return platform::listVolumes("/proc/self/mountinfo", "/sys", extra);
#endif
}

} // namespace

Dumper::Dumper() = default;

bool Dumper::keyFileAnswers() const { return keyFileAnswersAt(m_volume); }

bool Dumper::tryVolumes(const std::vector<platform::Volume>& volumes)
{
    for (const platform::Volume& volume : volumes) {
        // Set before the test: a failed search leaves the last volume tried.
        m_volume = volume.root;
        if (volume.removable && keyFileAnswers())
            return true;
    }
    return false;
}

std::string Dumper::volumePath(const char* fileName) const { return volumeFilePath(m_volume, fileName); }

#ifndef _WIN32
bool Dumper::findDumperVolumeIn(const std::string& mountInfoPath, const std::string& sysfsRoot,
                                const std::string& extraVolumes)
{
    return tryVolumes(platform::listVolumes(mountInfoPath, sysfsRoot, extraVolumes));
}
#endif

bool dumperAnswersAt(const std::string& root) { return !root.empty() && keyFileAnswersAt(root); }

std::vector<std::string> listDumperVolumes()
{
    std::vector<std::string> found;
    for (const platform::Volume& volume : candidateVolumes(extraVolumes()))
        if (volume.removable && dumperAnswersAt(volume.root))
            found.push_back(volume.root);
    return found;
}

bool Dumper::findDumperVolume()
{
    // A volume the user chose is the only one asked: with several dumpers
    // plugged in, the one the user means.
    if (!m_chosen.empty()) {
        m_volume = m_chosen;
        return keyFileAnswers();
    }
    // The volume found last time is asked first: every job opens the link, and
    // its key file answers in one small read, where the whole search reads the
    // volume list (mount table and sysfs here) and probes every candidate.
    // Unplugged, or the candidates changed, and the whole search runs again.
    const std::string extra = extraVolumes();
    if (!m_lastFound.empty() && extra == m_lastExtra) {
        m_volume = m_lastFound;
        if (keyFileAnswers())
            return true;
    }
    const bool found = tryVolumes(candidateVolumes(extra));
    m_lastFound = found ? m_volume : std::string();
    m_lastExtra = extra;
    return found;
}

uint32_t readVolumeFile(const char* path, void* buffer, uint32_t length, uint32_t offset)
{
    if (buffer == nullptr || path == nullptr)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    const uint32_t blockStart = alignDown(offset);

    if (length >= kReadBlock) {
        // The device is read from the block boundary below the offset; only the
        // bytes from the offset on are delivered, so read them directly.
        const int64_t got = platform::readUncached(path, offset, out, length);
        return got < 0 ? 0 : static_cast<uint32_t>(got);
    }

    // A short read fetches two whole blocks and copies from them. It reports
    // the requested length whenever the read call succeeded, even at the end
    // of the file; such bytes read as kPastEndFill.
    uint8_t scratch[kScratchSize];
    std::memset(scratch, kPastEndFill, sizeof scratch);
    if (platform::readUncached(path, blockStart, scratch, kScratchSize) < 0)
        return 0;
    std::memcpy(out, scratch + (offset - blockStart), length);
    return length;
}

uint32_t Dumper::readDump(uint32_t address, void* buffer, uint32_t length) const
{
    return readVolumeFile(volumePath(kDumpFile).c_str(), buffer, length, address);
}

uint32_t Dumper::writeCommandFile(const void* data, uint32_t size) const
{
    if (data == nullptr && size != 0)
        return 0;
    const int64_t written = platform::createAndWrite(volumePath(kCommandFile).c_str(), data, size);
    return written < 0 ? 0 : static_cast<uint32_t>(written);
}

uint32_t readHostFile(const char* path, void* buffer, uint32_t length, uint32_t offset)
{
    if (buffer == nullptr || path == nullptr)
        return 0;
    const int64_t got = platform::readCached(path, offset, static_cast<uint8_t*>(buffer), length);
    return got < 0 ? 0 : static_cast<uint32_t>(got);
}

} // namespace kd::device
