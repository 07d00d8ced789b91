#pragma once
// The dumper's volume: the three files in its root and what each file
// operation on them does to the device behind them (VirtualDevice), with
// the files the virtual dumper keeps outside the volume (the control file,
// the batch recording, the counters, the .sav). The FUSE front end
// (main.cpp) hands each of its callbacks to one of these; the in-process
// front end (inprocess.h) does the same for a program's file calls in its
// own process. Either way the volume answers the same.
//
// Every operation returns 0 (or the byte count) on success and a negated
// errno value on failure, as a FUSE callback does. Each takes the volume's
// lock, and each but release first reads the control file: a fault written
// into it holds for the very next access.

#include "device.h"
#include "flash_chip.h"
#include "recorder.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kd::vdev {

enum class VolumeFile { None, Root, Command, Dump, Id };

// The file a path in the volume names ("/", "/CMD.CMD", "/DUMP.ROM",
// "/K-DRIVER.DMP"); None for any other.
VolumeFile volumeFile(const char* path);
// The names in the root, as a directory listing gives them.
const std::vector<const char*>& volumeFileNames();

// What the dumper's USB link costs the program's file operations: the
// time the device takes for each command file (from its close until the
// device has run the batch) and for each KiB it delivers from DUMP.ROM or
// K-DRIVER.DMP. The volume sleeps that long in the operation, against a
// deadline that runs on from the last one, so that a sleep that wakes late
// is made up by the next and a whole job takes the model's time, not the
// model's time plus every late wake-up. Zero: memory speed.
struct Latency {
    double commandMs = 0;
    double kibMs = 0;
    bool none() const { return commandMs <= 0 && kibMs <= 0; }
};

// The two models a USB mass-storage dumper comes close to (docs/benchmark.md
// derives them). Full speed: 1 ms frames, at most 19 bulk packets of 64
// bytes in each (1.2 MB/s before the mass-storage protocol's own
// transactions), so about 1 ms per KiB, and a command file's few
// transactions take a frame at least. High speed: 125 us microframes, up to
// 13 bulk packets of 512 bytes in each (53 MB/s on the wire, about 30 MB/s
// a mass-storage device gives), so 0.033 ms per KiB, and a command file
// about two microframes.
inline constexpr Latency kFullSpeedLatency{1.0, 1.0};
inline constexpr Latency kHighSpeedLatency{0.25, 0.033};

// "full", "high" or "CMD_MS,KIB_MS" (two non-negative numbers of
// milliseconds); false, with error, for anything else.
bool parseLatency(const std::string& text, Latency& latency, std::string& error);

// What the virtual dumper is started with: the cartridge, its board and
// memories, the faults, and the files outside the volume (empty: none).
struct VolumeSettings {
    std::string image;   // iNES image of the cartridge in the slot; empty: none
    std::string board;   // a board name or mapper number instead of the image's mapper
    bool flash = false;  // the flash variant of the image's board
    std::string sram;    // battery SRAM backed by this .sav
    std::string record;  // each batch into this folder (Recorder)
    std::string control; // the control file, read before every operation
    std::string stats;   // the counters, rewritten after every batch
    std::vector<std::string> faults;
    bool seeded = false; // seed for key blocks and faults; else a random one
    uint64_t seed = 0;
    // The parts in a flash board's sockets, by name (flash_chip.h); empty:
    // the board's usual ones. The PRG part goes into the CHR socket too
    // unless chrChip names another.
    std::string prgChip;
    std::string chrChip;
    long eraseMs = -1;    // every flash chip or sector erase; negative: the chip's typical times
    bool verbose = false; // each batch's log line among the messages
    // The time of the cartridge's chips (erases, write cycles) and of the
    // link's latency; empty: the steady clock.
    FlashChip::Clock clock;
    // What the link costs each operation; none by default.
    Latency latency;
    // How the volume waits out the latency until a point on `clock`'s time;
    // empty: the thread sleeps until then on the steady clock.
    std::function<void(FlashChip::TimePoint)> sleepUntil;
    // Told of each batch as it ran (its number from 1, its bytes, what the
    // device made of it), besides the recording; empty: nobody.
    std::function<void(uint64_t index, const std::vector<uint8_t>& batch, const BatchReport& report)> onBatch;
};

// What getattr tells of a file.
struct VolumeFileStatus {
    bool directory = false;
    bool writable = false;
    uint64_t size = 0;
};

class VirtualVolume {
public:
    // Messages go to messages, one line each without the program's name;
    // empty: to stderr as "kdriver-vdev: <message>".
    using Messages = std::function<void(const std::string&)>;
    explicit VirtualVolume(Messages messages = {});
    VirtualVolume(const VirtualVolume&) = delete;
    VirtualVolume& operator=(const VirtualVolume&) = delete;

    // Builds the device from the settings and applies the control file once.
    // False, with error, on a setting that cannot be used.
    bool start(const VolumeSettings& settings, std::string& error);
    // The volume goes away: the command line's cartridge's SRAM is written
    // to its .sav.
    void finish();

    int getattr(VolumeFile file, VolumeFileStatus& status);
    int listRoot(VolumeFile file);
    // flags: open(2)'s.
    int open(VolumeFile file, int flags);
    int create(VolumeFile file);
    int truncate(VolumeFile file, int64_t size);
    int read(VolumeFile file, uint64_t offset, uint8_t* out, size_t size);
    int write(VolumeFile file, uint64_t offset, const uint8_t* data, size_t size);
    // close() in the writer returns after flush; release comes later (and,
    // under FUSE, asynchronously). Executing the batch at the first flush
    // after CMD.CMD was created means the writer's next read already sees
    // its effect.
    int flush(VolumeFile file);
    int release(VolumeFile file);
    // fsync and time stamps: nothing to do but the common entry.
    int touch(VolumeFile file);

    // Applies a control text as the control file gives it: the faults start
    // again from the settings' and its lines apply in order, then the
    // cartridge it names goes in and a save-sram is done. A text the same as
    // the last one applied changes nothing.
    void applyControl(const std::string& text);

    DeviceStats stats() const;
    BatchReport lastBatch() const;
    // What the cartridge in the slot's PRG (or CHR) flash chip holds, cell
    // by cell, and the erases it started and bytes it programmed; false when
    // the slot holds no such chip.
    struct FlashState {
        std::vector<uint8_t> cells;
        uint64_t erases = 0;
        uint64_t programmed = 0;
        std::string part;
    };
    bool flashState(bool chr, FlashState& state) const;
    // Whether the cartridge in the slot keeps its banks in plain latches
    // without reset (Board::hasPlainLatches); false for an empty slot.
    bool cartridgeHasPlainLatches() const;
    // When start() ran, for the files' time stamps.
    time_t startedAt() const { return m_started; }

private:
    void say(const std::string& message) const;
    void pollControl();
    void applyControlLocked(const std::string& text);
    int enter(VolumeFile file);
    void saveSram();
    std::unique_ptr<Board> makeCartridge(const std::string& path, std::string& error) const;
    void insertCartridge(const std::string& name);
    void writeStats();
    DeviceStats statsLocked() const;
    void runBatch();
    void startBatch();
    bool buildDevice(std::string& error);
    FlashChip::TimePoint now() const;
    // The link's time for an operation that costs ms: slept to the deadline.
    void takeTime(double ms);

    mutable std::mutex m_mutex;
    Messages m_messages;
    VolumeSettings m_settings;
    std::unique_ptr<VirtualDevice> m_device;
    Recorder m_recorder;
    std::vector<uint8_t> m_cmd; // the content of CMD.CMD: the last batch
    bool m_cmdPending = false;  // written since created/truncated, not executed yet
    std::string m_control;      // the control text last applied
    Faults m_baseFaults;        // from the settings; the control text adds to these
    // The cartridge in the slot, as the control text names it: empty for
    // the settings', kNoCartridge for none, else the image's path.
    std::string m_inserted;
    // Cartridges out of the slot, by the same name, each with the SRAM its
    // battery keeps; the settings' is kept under "".
    std::map<std::string, std::unique_ptr<Board>> m_shelf;
    BatchReport m_lastReport;
    time_t m_started = 0;
    // When the link's last operation was due to end, and how late the sleep
    // that waited for it woke.
    FlashChip::TimePoint m_deadline{};
    std::chrono::nanoseconds m_late{0};
};

} // namespace kd::vdev
