// The dumper's volume and the three files in its root.
// Plain C++17: no Qt here, so this layer builds with any compiler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kd::device {

class FileAccess;

// File names in the volume root, as the device presents them.
inline constexpr const char* kCommandFile = "CMD.CMD";
inline constexpr const char* kDumpFile = "DUMP.ROM";
inline constexpr const char* kKeyFile = "K-DRIVER.DMP";

// Offset of the 16 bytes read to recognise the volume in kKeyFile.
inline constexpr uint32_t kProbeOffset = 0x8000;
inline constexpr uint32_t kProbeLength = 16;

// A read of fewer bytes than this reports all it was asked for whenever the
// read call succeeded, even at the end of the file (the bytes past it read
// as open bus); a longer one reports what arrived.
inline constexpr uint32_t kReadBlock = 1024;

// The dumper's volume itself, and the search for it: device/dumper.h.

// Path of a file in the root of a volume.
std::string volumeFilePath(const std::string& root, const char* fileName);

// Reads length bytes at offset of path through files, bypassing every cache:
// the device is asked for the sectors that hold them and nothing more, each
// once. Count delivered, 0 on failure. No buffer: 0, nothing opened.
uint32_t readVolumeFile(FileAccess& files, const char* path, void* buffer, uint32_t length, uint32_t offset);

// Plain cached read of an ordinary file at offset. Count read, 0 on failure.
uint32_t readHostFile(const char* path, void* buffer, uint32_t length, uint32_t offset);

} // namespace kd::device
