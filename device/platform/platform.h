// The few operating-system calls of the device link. volume.cpp holds the
// rules (ordering, rounding, scratch area); a platform file only moves bytes.
// platform/files.cpp gives the Dumper these calls as its default FileAccess
// (platformFiles(), device/fileaccess.h).
#pragma once

#include "device/fileaccess.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kd::device::platform {

// One volume that discovery may try. On Windows every present drive from D
// to Z is listed and `removable` says what GetDriveTypeA reported; on POSIX
// only removable volumes are listed at all.
using Volume = device::Volume;

#ifdef _WIN32
std::vector<Volume> listVolumes();
#else
// Mount points of removable block devices from a mountinfo table, plus the
// colon-separated folders in extraVolumes; sorted ascending, no duplicates.
std::vector<Volume> listVolumes(const std::string& mountInfoPath, const std::string& sysfsRoot,
                                const std::string& extraVolumes);
#endif

// Paths are UTF-8 on Windows (opened through the wide calls) and the file
// system's own bytes elsewhere; format/hostpath.h makes them from a QString.

// Reads up to length bytes at byte offset of path, bypassing the OS cache.
// Returns the count read (short at end of file), or -1 when the file does not
// open or the read fails.
int64_t readUncached(const char* path, uint64_t offset, uint8_t* destination, uint32_t length);

// The same through the normal cache.
int64_t readCached(const char* path, uint64_t offset, uint8_t* destination, uint32_t length);

// Creates path anew (replacing it) and writes size bytes with one write call.
// Returns the count written, or -1 on failure.
int64_t createAndWrite(const char* path, const void* data, uint32_t size);

// Uncached reads read whole sectors at sector positions into a buffer at a
// sector-aligned address (O_DIRECT, FILE_FLAG_NO_BUFFERING). The dumper's
// volume, like every USB mass-storage volume, has 512-byte sectors; a
// device with larger ones refuses that alignment, and 4096 covers every
// common one.
inline constexpr uint32_t kSectorSize = 512;
inline constexpr uint32_t kLargestSectorSize = 4096;

// One read of an open file: size bytes at position into buffer, all three
// aligned to the sector size asked for. The count read (short at end of
// file), kRefusedAlignment when the file refuses that alignment (EINVAL,
// ERROR_INVALID_PARAMETER), or -1.
inline constexpr int64_t kRefusedAlignment = -2;
using BlockRead = std::function<int64_t(uint8_t* buffer, uint64_t size, uint64_t position)>;
// The sectors that hold length bytes at offset, each read once through a
// bounce buffer, the bytes from offset on copied out. A short read that is
// not sector-aligned ends the file. Returns the count delivered, or what
// the failed read returned.
int64_t readInBlocks(const BlockRead& read, uint64_t offset, uint8_t* destination, uint32_t length, uint32_t sector);
// readInBlocks in kSectorSize sectors, or in kLargestSectorSize ones when the
// file refuses the smaller. The count delivered, or -1.
int64_t readInSectors(const BlockRead& read, uint64_t offset, uint8_t* destination, uint32_t length);

#ifdef _WIN32
// UTF-8 to UTF-16 for the wide calls; an invalid UTF-8 path gives an empty
// name, which opens nothing.
std::wstring widePath(const char* path);
#endif

// Separator between a volume root and a file name in it.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

} // namespace kd::device::platform
