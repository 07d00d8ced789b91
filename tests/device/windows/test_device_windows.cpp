// The Windows side of the device link, run under wine against the mounted
// virtual dumper (tests/device/windows/run_wine.sh sets the drives up).
// Plain C++17 and the Win32 API only: no Qt, so the cross-compiler builds it
// with nothing but the device layer.
//
//   test_device_windows.exe IMAGE STATS RECORD
//
// IMAGE is the iNES image in the virtual dumper (an MMC1 board with battery
// RAM), STATS its statistics file and RECORD its batch recording folder,
// all as paths wine can open (Z:/...). The drives are:
//   D:  fixed, holding a copy of the dumper's K-DRIVER.DMP: a fixed drive
//       is never the dumper, whatever it holds;
//   E:  removable and empty: tried and passed over;
//   R:  removable, the mounted virtual dumper: the one found.
//
// What wine cannot show, and this test therefore does not claim:
// - FILE_FLAG_NO_BUFFERING: wine reads through the host's page cache and
//   does not enforce the sector alignment that Windows demands of unbuffered
//   reads. Every read here still reaches the device, because the virtual
//   dumper's file system itself serves each read uncached; the test shows
//   that the aligned reads and the bounce buffer deliver the right bytes,
//   not that Windows would bypass its cache.
// - The drive type of a real USB dumper: wine reports DRIVE_REMOVABLE for a
//   drive marked "floppy" in its registry, which stands in for it here.

#include "device/dumper.h"
#include "device/packets.h"
#include "device/platform/platform.h"
#include "device/volume.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int failures = 0;

void check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok)
        ++failures;
}

// The whole of a host file through the cached Windows read.
std::vector<uint8_t> wholeFile(const std::string& path, uint32_t size)
{
    std::vector<uint8_t> bytes(size);
    const uint32_t got = kd::device::readHostFile(path.c_str(), bytes.data(), size, 0);
    bytes.resize(got);
    return bytes;
}

// One "name value" line of the virtual dumper's statistics file.
long statValue(const std::string& statsPath, const char* name)
{
    const std::vector<uint8_t> bytes = wholeFile(statsPath, 4096);
    const std::string text(bytes.begin(), bytes.end());
    const std::string key = std::string("\n") + name + " ";
    const std::string padded = "\n" + text;
    const size_t at = padded.find(key);
    if (at == std::string::npos)
        return -1;
    return std::strtol(padded.c_str() + at + key.size(), nullptr, 10);
}

bool hasVolume(const std::vector<kd::device::platform::Volume>& volumes, const char* root, bool removable)
{
    for (const auto& v : volumes)
        if (v.root == root)
            return v.removable == removable;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace kd::device;
    if (argc != 4) {
        std::fprintf(stderr, "usage: test_device_windows IMAGE STATS RECORD\n");
        return 2;
    }
    const std::string imagePath = argv[1];
    const std::string statsPath = argv[2];
    const std::string recordPath = argv[3];

    // The image: 16-byte header, PRG, CHR. MMC1 starts in PRG mode 3, so the
    // last 16 KiB of PRG show at 0xC000-0xFFFF.
    const std::vector<uint8_t> image = wholeFile(imagePath, 1u << 20);
    check(image.size() > 16 + 0x4000, "the image reads through the cached Windows call");
    if (image.size() <= 16 + 0x4000)
        return 1;
    const uint32_t prgSize = image[4] * 0x4000u;
    const uint8_t* lastPrg16k = image.data() + 16 + prgSize - 0x4000;

    Dumper dumper;
    std::printf("== discovery over drive letters\n");
    const auto volumes = platform::listVolumes();
    for (const auto& v : volumes)
        std::printf("     %s %s\n", v.root.c_str(), v.removable ? "removable" : "fixed");
    check(hasVolume(volumes, "D:\\", false), "D: is listed as fixed");
    check(hasVolume(volumes, "E:\\", true), "E: is listed as removable");
    check(hasVolume(volumes, "R:\\", true), "R: is listed as removable");
    check(dumper.findDumperVolume(), "findDumperVolume finds a dumper");
    check(dumper.dumperVolume() == "R:\\", "the dumper is R:, not the fixed D: with a key file nor the empty E:");
    check(dumper.volumePath(kDumpFile) == "R:\\DUMP.ROM", "volume paths use the drive root and a backslash");

    std::printf("== command file writes\n");
    // The volume is freshly mounted: nothing was sent before (a missing
    // statistics file counts as none).
    check(statValue(statsPath, "packets") <= 0, "no packet before the first send");
    check(dumper.initDevice(0) == kPacketSize, "initDevice writes one packet through CreateFile/WriteFile");
    check(statValue(statsPath, "packets") == 1, "the device counted exactly one packet");
    check(statValue(statsPath, "rejected") == 0, "the device rejected no packet (marker and CRC right)");

    std::printf("== uncached reads\n");
    std::vector<uint8_t> got(0x4000, 0);
    check(dumper.deviceOps().readCpu(0xC000, got.data(), 0x4000) == 0x4000, "a 16 KiB aligned read delivers it all");
    check(std::memcmp(got.data(), lastPrg16k, 0x4000) == 0, "0xC000-0xFFFF is the last 16 KiB of PRG");
    // Unaligned starts and lengths, long (read directly through the bounce
    // buffer) and short (through the two-block scratch area).
    struct Slice {
        uint32_t address, length;
    } slices[] = {{0xC001, 5000}, {0xD3FF, 1024}, {0xE123, 17}, {0xF7FF, 2}, {0xFBFF, 1023}};
    for (const Slice& s : slices) {
        std::vector<uint8_t> part(s.length, 0);
        char what[96];
        std::snprintf(what, sizeof what, "%u bytes at 0x%04X", s.length, s.address);
        const bool counted = dumper.deviceOps().readCpu(s.address, part.data(), s.length) == s.length;
        check(counted && std::memcmp(part.data(), lastPrg16k + (s.address - 0xC000), s.length) == 0, what);
    }
    // DUMP.ROM is 64 KiB: a long read past its end is short, a short one is
    // filled with 0xFF as an open bus reads.
    std::vector<uint8_t> tail(2048, 0);
    check(dumper.readDump(0xFC00, tail.data(), 2048) == 1024, "a long read past the end of DUMP.ROM is short");
    uint8_t edge[32];
    check(dumper.readDump(0xFFF0, edge, 32) == 32 && std::memcmp(edge, lastPrg16k + 0x3FF0, 16) == 0 && edge[16] == 0xFF
              && edge[31] == 0xFF,
          "a short read past the end is filled with 0xFF");

    std::printf("== a write, then its effect read back\n");
    const int32_t address[] = {0x6000, 0x6001};
    const int32_t value[] = {0x5A, 0xC3};
    check(dumper.deviceOps().writeCpu(address, value, 2) == 2 * kPacketSize, "two SRAM writes go out as one batch");
    uint8_t ram[2] = {0, 0};
    check(dumper.deviceOps().readCpu(0x6000, ram, 2) == 2 && ram[0] == 0x5A && ram[1] == 0xC3,
          "the SRAM bytes read back at 0x6000");

    std::printf("== the key block changes on each request\n");
    uint8_t key1[16], key2[16];
    check(dumper.fetchKeyBlock(key1, 16) && dumper.fetchKeyBlock(key2, 16), "two key requests answered");
    check(std::memcmp(key1, key2, 16) != 0, "the two key blocks differ");
    check(statValue(statsPath, "rejected") == 0, "still no packet rejected");

    // The recording keeps each CMD.CMD batch verbatim: the first one we sent
    // (the init) arrived as one whole 512-byte file.
    const std::vector<uint8_t> batch = wholeFile(recordPath + "/batch-000001.bin", 4096);
    check(batch.size() == kPacketSize && batch[0] == kMarker && batch[1] == kGroupCartridge && batch[2] == cmd_init,
          "the init batch arrived as one 512-byte write");

    std::printf(failures == 0 ? "windows device layer: all checks passed\n" : "windows device layer: %d failed\n",
                failures);
    return failures == 0 ? 0 : 1;
}
