#pragma once
// Test fixture: a kdriver-vdev mounted on a temporary directory for the
// length of a test, with KDRIVER_VOLUMES pointing at it so that a program
// the test starts finds it, as a user's would. A Dumper of the test's own
// finds it once attach() has made the mount point one of its extra volumes.
// stop() (also run by the destructor) unmounts and restores KDRIVER_VOLUMES,
// so a failing test leaves nothing mounted; if the test process dies, the
// file system follows it.
//
// For the transport itself: uncached reads, the command file's flush,
// unplugging, whole programs. A test of jobs runs them faster and alike on
// InProcessDumper (inprocessdumper.h), which has the same calls.
//
// Use from tests that have a QCoreApplication (QTEST_GUILESS_MAIN or
// QTEST_MAIN). FUSE must be usable: a test calls unavailableReason() and
// fails with that text when it is not empty, rather than skipping.

#include "dumpercontrol.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace kd::device {
class Dumper;
}

namespace kd::testsupport {

class VirtualDumper : public DumperControls {
public:
    // board: --board, flash: --flash, sramFile: --sram, eraseTimeMs:
    // --erase-time, faults: --fault, seed: --seed.
    using Options = DumperOptions;
    // The counters of the stats file.
    using Stats = DumperStats;

    VirtualDumper();
    ~VirtualDumper() override;
    VirtualDumper(const VirtualDumper&) = delete;
    VirtualDumper& operator=(const VirtualDumper&) = delete;

    // Mounts with the cartridge `image` (empty: an empty slot, or a blank
    // flash board with Options::board) and returns the mount point; returns
    // an empty string on failure, with the reason in errorString().
    QString start(const QString& image, const Options& options);
    QString start(const QString& image) { return start(image, Options()); }
    // Unmounts and ends the process. True when it exited cleanly (the
    // .sav, if any, is then written).
    bool stop();
    bool isRunning() const;

    // The Dumper finds this volume: the operating system's files and clock,
    // the mount point among its extra volumes.
    void attach(kd::device::Dumper& dumper) const;

    QString mountPoint() const { return m_mountPoint; }
    QString recordDir() const; // batch-NNNNNN.bin and batches.log
    QString statsFile() const;
    QString controlFile() const;
    QString errorString() const { return m_error; }
    QString log() const { return m_log; } // kdriver-vdev's stderr, after stop()

    // The faults and cartridge swaps of DumperControls rewrite the control
    // file; the next file operation on the volume sees them.

    Stats stats() const;
    QStringList recordedBatches() const; // lines of batches.log

    static QString binaryPath();
    // Empty when FUSE can be used here; otherwise why it cannot.
    static QString unavailableReason();

private:
    bool applyControlText(const QString& text) override;
    bool isMounted() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_mountPoint;
    QString m_error;
    QString m_log;
    QByteArray m_savedVolumes;
    bool m_hadVolumes = false;
    bool m_volumesSet = false;
};

} // namespace kd::testsupport
