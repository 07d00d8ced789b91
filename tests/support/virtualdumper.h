#pragma once
// Test fixture: a kdriver-vdev mounted on a temporary directory for the
// length of a test, with KDRIVER_VOLUMES pointing at it so that the
// program's own discovery finds it. stop() (also run by the destructor)
// unmounts and restores KDRIVER_VOLUMES, so a failing test leaves nothing
// mounted; if the test process dies, the file system follows it.
//
// Use from tests that have a QCoreApplication (QTEST_GUILESS_MAIN or
// QTEST_MAIN). FUSE must be usable: a test calls unavailableReason() and
// fails with that text when it is not empty, rather than skipping.

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace kd::testsupport {

class VirtualDumper {
public:
    struct Options {
        QString board;        // --board: a board name or mapper number
        bool flash = false;   // --flash
        QString sramFile;     // --sram
        int eraseTimeMs = 50; // --erase-time: short, so erase waits stay brief
        QStringList faults;   // --fault, e.g. "erase-hang", "flaky=0.1"
        quint64 seed = 1;     // --seed
        QStringList extraArgs;
    };

    // The counters of the stats file; -1 when it could not be read.
    struct Stats {
        qint64 batches = -1;
        qint64 packets = -1;
        qint64 rejected = -1;
        qint64 initBatches = -1;
        qint64 lastPackets = -1;
        qint64 lastRejected = -1;
    };

    VirtualDumper();
    ~VirtualDumper();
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

    QString mountPoint() const { return m_mountPoint; }
    QString recordDir() const; // batch-NNNNNN.bin and batches.log
    QString statsFile() const;
    QString controlFile() const;
    QString errorString() const { return m_error; }
    QString log() const { return m_log; } // kdriver-vdev's stderr, after stop()

    // Faults while mounted: each call rewrites the control file with every
    // fault set so far; the next file operation on the volume sees them.
    bool setUnplugged(bool on);
    bool setEraseHang(bool on);
    bool setNoCartridge(bool on);
    bool setFlaky(double rate);
    // Any other switch of the device's control words ("sram-drift",
    // "floating-bus", ...), by name.
    bool setSwitch(const QString& name, bool on);
    // Any rate of the control words ("short-read", "flash-drop", ...), by name.
    bool setRate(const QString& name, double rate);
    // Asks the device to write its SRAM to the .sav file now; it happens at
    // the next file operation on the volume.
    bool saveSram();
    // Swaps cartridges while mounted: takes the one in the slot out and
    // puts the image at `image` in (a path of an iNES file), or leaves the
    // slot empty. A cartridge taken out keeps its SRAM until it returns.
    bool insertCartridge(const QString& image);
    bool takeOutCartridge();

    Stats stats() const;
    QStringList recordedBatches() const; // lines of batches.log

    static QString binaryPath();
    // Empty when FUSE can be used here; otherwise why it cannot.
    static QString unavailableReason();

private:
    bool writeControl(bool saveSram = false);
    bool isMounted() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_mountPoint;
    QString m_error;
    QString m_log;
    QByteArray m_savedVolumes;
    bool m_hadVolumes = false;
    bool m_volumesSet = false;
    bool m_unplugged = false;
    bool m_eraseHang = false;
    bool m_noCartridge = false;
    double m_flaky = 0.0;
    QString m_cartridge; // the control file's cartridge line; empty: none
    QMap<QString, bool> m_switches;
    QMap<QString, double> m_rates;
};

} // namespace kd::testsupport
