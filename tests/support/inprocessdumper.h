#pragma once
// Test fixture: the virtual dumper in the test's own process, no FUSE mount.
// The same device model, faults, counters, batch recording, .sav and
// cartridge swaps as the mounted VirtualDumper (virtualdumper.h), with the
// same calls, reached through the file-access interface of the program's
// Dumper: a test hands the worker's or the runner's Dumper to attach(), and
// the real link, jobs and scripts run against the device at memory speed.
//
// The device keeps its own time (clock()): it moves on only when the
// program waits on it, or by kCallTime with each file call, so an erase wait
// or a serial EEPROM's write cycle takes no real time and ends after as many
// polls as on the device, however fast the machine is.

#include "dumpercontrol.h"
#include "testclock.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <chrono>
#include <memory>
#include <mutex>

namespace kd::device {
class Dumper;
}

namespace kd::vdev {
class InProcessFiles;
class VirtualVolume;
} // namespace kd::vdev

namespace kd::testsupport {

class InProcessDumper : public DumperControls {
public:
    using Options = DumperOptions;
    using Stats = DumperStats;

    // A full-speed USB device answers once per 1 ms frame, so each file
    // call on the volume takes the device at least that.
    static constexpr std::chrono::milliseconds kCallTime{1};

    InProcessDumper();
    ~InProcessDumper() override;
    InProcessDumper(const InProcessDumper&) = delete;
    InProcessDumper& operator=(const InProcessDumper&) = delete;

    // Starts the device with the cartridge `image` (empty: an empty slot, or
    // a blank flash board with Options::board) and returns the root its
    // volume answers at (an empty folder of the real file system, so that a
    // path shows what it is); empty on failure, with the reason in
    // errorString().
    QString start(const QString& image, const Options& options);
    QString start(const QString& image) { return start(image, Options()); }
    // The volume goes away (a Dumper attached finds nothing there) and the
    // .sav, if any, is written; the counters and the recording stay to be
    // read. True when it went cleanly.
    bool stop();
    bool isRunning() const { return m_running; }

    // The Dumper reaches this device: its files and its clock.
    void attach(kd::device::Dumper& dumper);
    kd::vdev::InProcessFiles& files() { return *m_files; }
    // The device answers on files too, at its root, until files unplugs it
    // (two dumpers plugged in at once); files must not outlive this fixture.
    void plugInto(kd::vdev::InProcessFiles& files) const;
    TestClock& clock() { return m_clock; }

    QString mountPoint() const { return m_root; }
    QString errorString() const { return m_error; }
    QString log() const { return m_log; } // what the device complained of

    // The faults and cartridge swaps of DumperControls hold from the next
    // file call on.

    Stats stats() const;
    // One line per batch, as the mounted fixture's batches.log has them; kept
    // in memory, since a job of a serial EEPROM sends tens of thousands.
    QStringList recordedBatches() const;
    // Every packet of every batch since the start, as the device received
    // it: its command byte, address, length and first data byte.
    struct Packet {
        int batch = 0; // from 1
        uint8_t command = 0;
        uint16_t address = 0;
        uint32_t length = 0;
        uint8_t value = 0;
    };
    QVector<Packet> recordedPackets() const;
    // Whether anything that erases or programs a flash chip went out: a
    // flash data packet, or a flash command byte (0x80 erase setup, 0x10
    // chip erase, 0x30 sector erase, 0xA0 program) written with the flash
    // strobe or to the PPU bus.
    bool sentEraseOrProgram() const;

    // Whether the cartridge in the slot keeps its banks in plain latches
    // without reset, whose power-on value Options::latchesAnywhere draws.
    bool cartridgeHasPlainLatches() const;

    // The flash chip in the slot's PRG (or CHR) socket: its cells, the
    // erases it started and the bytes it programmed since the start.
    struct FlashChipState {
        bool present = false;
        QByteArray cells;
        quint64 erases = 0;
        quint64 programmed = 0;
        QString part;
    };
    FlashChipState flashChip(bool chr = false) const;

    // Always usable: nothing to mount. Empty, as for the mounted fixture
    // where FUSE works.
    static QString unavailableReason() { return QString(); }

private:
    bool applyControlText(const QString& text) override;

    TestClock m_clock;
    std::unique_ptr<kd::vdev::InProcessFiles> m_files;
    std::unique_ptr<kd::vdev::VirtualVolume> m_volume;
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_running = false;
    mutable std::mutex m_batchesLock; // the volume adds lines on the job's thread
    QStringList m_batches;
    QVector<Packet> m_packets;
    QString m_root;
    QString m_error;
    QString m_log;
};

} // namespace kd::testsupport
