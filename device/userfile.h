// The user's own files (a dump, a save, a report, a picture, the user's
// catalogue rows): replaced whole or not at all. The bytes go to a new file
// beside the target, every write and the flush to the disk are checked, and
// only then does the new file take the old one's place in one step of the
// file system (rename on POSIX, ReplaceFileW on Windows). On any failure the
// old file is as it was and no part of the new one is left behind.
// Plain C++17 without Qt: the platform file CMake chose implements it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kd::device {

// Why a file cannot be replaced, as far as this layer can tell.
enum class UserFileError {
    None,
    ReadOnlyFile,   // the existing file is marked read-only
    ReadOnlyFolder, // its folder is marked read-only (POSIX: no write bit)
    NotAFile,       // the path names a folder or a device
    System,         // the system refused: its reason says why
};

struct UserFileResult {
    UserFileError error = UserFileError::None;
    // System: the system's own words ("No space left on device"), in the
    // encoding of the process's locale.
    std::string reason;
    bool ok() const { return error == UserFileError::None; }
};

// Whether the file at path (which need not exist) may be replaced, judged by
// what the file and its folder are marked with, not by what the system would
// allow this process: root, and an elevated Windows user, may write nearly
// anything, but a file or folder the user marked read-only stays so. POSIX:
// an existing file or the folder without any write bit in its mode, or one
// this process may not write. Windows: an existing file with the read-only
// attribute (Windows ignores that attribute on folders, which carry it for
// their looks). Paths as for the device's files: UTF-8 on Windows, the file
// system's bytes elsewhere.
UserFileResult checkUserFile(const std::string& path);

// Replaces (or creates) the file at path with size bytes, as described at
// the top. A replaced file keeps its mode (POSIX; and its owner where the
// process may give it) or its attributes and security (Windows); a new one
// gets the process's default. A symbolic link is followed: the file it
// names is replaced. Runs checkUserFile first.
UserFileResult replaceUserFile(const std::string& path, const uint8_t* data, size_t size);

} // namespace kd::device
