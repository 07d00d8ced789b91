// The dumper: its volume and the three files in its root, the eight device
// operations that speak to it, the payload key it hands out, and the rule by
// which a cartridge read counts. A process has one; the front end makes it
// and every layer that talks to the device receives it.
// Plain C++17: no Qt here.
#pragma once

#include "device/cipher.h"
#include "device/clock.h"
#include "device/fileaccess.h"
#include "device/packets.h"
#include "device/volume.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::device {

// The environment variable in which the front ends take the extra volumes
// of the search (setExtraVolumes) from the user; nothing below them reads it.
inline constexpr const char* kExtraVolumesVariable = "KDRIVER_VOLUMES";

// Reads of one range after the first before a cartridge counts as unstable:
// a loose contact rarely gives the same wrong bytes twice in a row, a good
// one always gives the same right ones.
inline constexpr int kRereads = 7;
// The most reads of one range, the limit of the stability rule.
inline constexpr int kMostReads = 1 + kRereads;

enum class ReadCheck {
    Stable,   // two reads in a row agreed; the buffer holds them
    Short,    // a read delivered fewer bytes than asked
    Unstable, // no two reads in a row agreed
};

struct CheckedRead {
    ReadCheck outcome = ReadCheck::Short;
    uint32_t count = 0;     // bytes delivered: length when Stable, what the first read gave when Short, else 0
    int reads = 0;          // reads of the range made
    bool disagreed = false; // two of them differed (Unstable: the buffer holds the last)
};

class Dumper {
public:
    Dumper();
    Dumper(const Dumper&) = delete;
    Dumper& operator=(const Dumper&) = delete;

    // --- How the dumper is reached ----------------------------------------

    // The files of the volume: the operating system's (platformFiles()) until
    // another is given, e.g. a simulated device in the same process. The
    // search starts afresh with other files.
    void useFiles(FileAccess& files);
    FileAccess& files() const { return *m_files; }

    // The clock that waits on the dumper take their time from: the system's
    // until another is given, e.g. the simulated device's own.
    void useClock(Clock& clock) { m_clock = &clock; }
    Clock& clock() const { return *m_clock; }

    // Colon-separated folders the search takes as removable volumes besides
    // the platform's own (Linux; the front ends take them from
    // $KDRIVER_VOLUMES). Empty by default.
    void setExtraVolumes(const std::string& folders) { m_extraVolumes = folders; }
    const std::string& extraVolumes() const { return m_extraVolumes; }

    // --- The volume -------------------------------------------------------

    // Finds the dumper among the removable volumes: candidates in ascending
    // path order, the first removable one whose K-DRIVER.DMP yields 16 bytes
    // at 0x8000 wins. On Linux the candidates are the mount points of
    // removable block devices plus the extra volumes. The volume found by
    // the last search that succeeded is asked first and kept while its key
    // file answers and the extra volumes are unchanged. A volume the user
    // chose is the only one asked.
    bool findDumperVolume();
    // Whether root holds a dumper's K-DRIVER.DMP that answers.
    bool answersAt(const std::string& root) const;
    // A volume whose K-DRIVER.DMP answered, and the bytes it gave at
    // kProbeOffset.
    struct Answer {
        std::string root;
        std::array<uint8_t, kProbeLength> probe{};
    };
    // Every dumper plugged in, in the order the search tries the volumes:
    // the removable ones whose K-DRIVER.DMP answers. Only reads.
    std::vector<Answer> probeDumperVolumes() const;
    std::vector<std::string> listDumperVolumes() const;
    // The kProbeLength bytes at kProbeOffset of root's K-DRIVER.DMP, which
    // identify a dumper and its firmware. False when they cannot be read.
    bool readProbe(const std::string& root, uint8_t* probe) const;
    // A volume that answered the caller's own probe just now: the next
    // search takes it (when the user chose no other) without reading its
    // key file again, so a command that looks for its dumper first probes
    // it once.
    void takeAnswer(const Answer& answer) { m_answer = answer; }
    // The bytes dumperVolume()'s key file gave at kProbeOffset to the probe
    // by which the search found it, without a read; false when no search
    // found the volume (or it was set without one).
    bool foundProbe(uint8_t* probe) const;
#ifndef _WIN32
    // The search with the mount table, the sysfs root and the extra-volume
    // list given explicitly, so tests can feed fake ones.
    bool findDumperVolumeIn(const std::string& mountInfoPath, const std::string& sysfsRoot,
                            const std::string& extraVolumes);
#endif
    // Root path of the dumper's volume (a mount point here, a drive root such
    // as "E:\" on Windows). Empty until findDumperVolume has run; after a
    // failed search, the last volume it tried.
    const std::string& dumperVolume() const { return m_volume; }
    // The dumper at root, without a search: for tests, and for a caller that
    // found the volume itself.
    void setDumperVolume(const std::string& root)
    {
        m_volume = root;
        m_probe.reset();
    }

    // A dumper the user named (the command line's --volume): the search then
    // asks only this root, removable or not, as the user vouches for it. An
    // empty root brings the search back.
    void chooseDumperVolume(const std::string& root) { m_chosen = root; }
    const std::string& chosenDumperVolume() const { return m_chosen; }

    // Path of a file in the root of the dumper's volume.
    std::string volumePath(const char* fileName) const;

    // readVolumeFile on DUMP.ROM at offset = cartridge address, through the
    // files.
    uint32_t readDump(uint32_t address, void* buffer, uint32_t length) const;

    // Creates CMD.CMD anew and writes size bytes in one write. Count written,
    // 0 on failure (size 0 still creates an empty file and returns 0).
    uint32_t writeCommandFile(const void* data, uint32_t size) const;

    // --- Command packets --------------------------------------------------

    // Frames each 512-byte packet in place (marker, CRC) and writes the block
    // with writeCommandFile. Returns its count.
    uint32_t sendPackets(uint8_t* packets, uint32_t size) const;

    // Installs the device operations (always), then sends cmd_init: the
    // cartridge interface goes to its power-on state. 512 on success, 0 on
    // failure.
    uint32_t initDevice(uint8_t oldAdapter);

    // The operations; empty until the first initDevice.
    const DeviceOps& deviceOps() const { return m_ops; }
    // Operations of the caller's in place of the device's, for tests and
    // simulations; the next initDevice installs the device's again.
    void installDeviceOps(const DeviceOps& ops) { m_ops = ops; }

    // Sends cmd_key_request, then reads length bytes at offset 0 of K-DRIVER.DMP.
    bool fetchKeyBlock(uint8_t* buffer, uint32_t length) const;

    // Sends cmd_flash_config with the low 16 bits of the four values.
    uint32_t configureFlash(uint32_t v0, uint32_t v1, uint32_t v2, uint32_t v3) const;

    // --- The payload key --------------------------------------------------

    // Keys the cipher that the flash operations encipher each chunk's first
    // block with, in the packet.
    void setPayloadKey(const uint8_t* key, uint32_t keyLength) { m_cipher.setPayloadKey(key, keyLength); }
    const PayloadCipher& cipher() const { return m_cipher; }

    // --- The stability rule -----------------------------------------------

    // Read, then read again until two reads in a row agree, at most kRereads
    // more times. A first read that comes back short is reported with its
    // count (the caller keeps what arrived); a later short read counts 0.
    static CheckedRead readChecked(const ReadOp& read, uint32_t address, uint8_t* buffer, uint32_t length);
    // One read, unchecked: the first read of readChecked alone.
    static CheckedRead readOnce(const ReadOp& read, uint32_t address, uint8_t* buffer, uint32_t length);
    // The rest of readChecked: first is a read of first.count bytes at
    // address that buffer holds; it is read again until two reads in a row
    // agree.
    static CheckedRead confirmRead(const ReadOp& read, uint32_t address, uint8_t* buffer, CheckedRead first);
    // One read that is right when it gives expected (bytes known to be the
    // cartridge's, such as an image just flashed): only when it does not is
    // the range read again, until two reads in a row agree. A range that
    // then settles on other bytes holds them.
    static CheckedRead readExpecting(const ReadOp& read, uint32_t address, uint8_t* buffer, uint32_t length,
                                     const uint8_t* expected);

private:
    // Frames and sends one batch.
    uint32_t send(Packets packets) const;
    // The probe of the volume to use, kept as the found volume's.
    bool keyFileAnswers();
    bool tryVolumes(const std::vector<Volume>& volumes);
    // Reads length bytes at offset of a file in root through the files.
    uint32_t readFileOf(const std::string& root, const char* fileName, void* buffer, uint32_t length,
                        uint32_t offset) const;

    FileAccess* m_files;
    Clock* m_clock;
    std::string m_extraVolumes;
    std::string m_volume;
    std::string m_chosen;
    // The volume the last successful search found, and the extra volumes then.
    std::string m_lastFound;
    std::string m_lastExtra;
    // What the key file of m_volume gave the last probe that answered.
    std::optional<std::array<uint8_t, kProbeLength>> m_probe;
    // A probe of the caller's that the next search takes.
    std::optional<Answer> m_answer;
    DeviceOps m_ops;
    PayloadCipher m_cipher;
};

} // namespace kd::device
