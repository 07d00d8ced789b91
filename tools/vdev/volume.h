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
    // The time of the cartridge's chips (erases, write cycles); empty: the
    // steady clock.
    FlashChip::Clock clock;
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
    void runBatch();
    void startBatch();
    bool buildDevice(std::string& error);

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
};

} // namespace kd::vdev
