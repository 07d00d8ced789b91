// Shared pieces of the fuzz targets: a stand-in dumper volume that costs no
// disk syncs, a hard failure that libFuzzer reports as a crash, and the
// cartridge pattern the stand-in serves.
//
// Plain C++17 (no Qt), so the device-layer target can use it too.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace kdfuzz {

// A property the code under test must keep. Aborting is how libFuzzer
// learns about it: the input is saved as a crash artifact.
#define KD_FUZZ_CHECK(cond)                                                                                            \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);                        \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

inline constexpr uint32_t kDeviceFileSize = 0x10000; // DUMP.ROM and K-DRIVER.DMP are 64 KiB

// Neither 0x00 nor 0xFF, and different from address to address, so a byte
// delivered from the wrong offset shows.
inline uint8_t cartridgeByte(uint32_t address)
{
    const uint8_t v = static_cast<uint8_t>(0xCC ^ (address * 7) ^ (address >> 8));
    return (v == 0x00 || v == 0xFF) ? 0xCC : v;
}

inline bool writeWholeFile(const std::string& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

inline std::vector<uint8_t> readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The targets' own reference code is no coverage the fuzzer should chase,
// and instrumenting its loops makes every run slower.
#define KD_FUZZ_NOT_COVERED __attribute__((no_sanitize("coverage")))

// A temporary folder, by default on a memory file system when there is one:
// every command batch is synced, and a synced write to a disk would make each
// run take milliseconds. On Place::Disk the folder is where uncached reads
// really bypass a cache (a memory file system refuses them). Removed with
// everything in it when the process ends.
class ScratchDir {
public:
    enum class Place { Memory, Disk };
    explicit ScratchDir(Place place = Place::Memory)
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string base = "/dev/shm";
        if (place == Place::Disk || !fs::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
            base = fs::temp_directory_path(ec).string();
        std::string pattern = base + "/kdfuzz-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        KD_FUZZ_CHECK(::mkdtemp(name.data()) != nullptr);
        m_path = name.data();
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The dumper's three files in a scratch folder. DUMP.ROM holds the
// cartridge pattern; K-DRIVER.DMP answers the probe and holds a key block.
class StandInVolume {
public:
    StandInVolume()
    {
        std::vector<uint8_t> dump(kDeviceFileSize);
        for (uint32_t a = 0; a < kDeviceFileSize; ++a)
            dump[a] = cartridgeByte(a);
        KD_FUZZ_CHECK(writeWholeFile(m_dir.file("DUMP.ROM"), dump.data(), dump.size()));
        std::vector<uint8_t> key(kDeviceFileSize, 0xCC);
        for (uint8_t i = 0; i < 16; ++i)
            key[i] = static_cast<uint8_t>(0x10 + i);
        KD_FUZZ_CHECK(writeWholeFile(m_dir.file("K-DRIVER.DMP"), key.data(), key.size()));
    }

    const std::string& path() const { return m_dir.path(); }
    std::string file(const char* name) const { return m_dir.file(name); }

private:
    ScratchDir m_dir;
};

} // namespace kdfuzz
