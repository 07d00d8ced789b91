#pragma once
// What the two virtual dumper fixtures share: how a dumper is started, the
// counters a test reads back, and the faults set while it runs, written as
// the control text the device applies (tools/vdev/control.h). The mounted
// fixture writes the text into its control file; the in-process one hands
// it to the volume at once.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kd::testsupport {

struct DumperOptions {
    QString board;         // a board name or mapper number instead of the image's mapper
    bool flash = false;    // the flash variant of the image's board
    QString flashChip;     // the part in a flash board's sockets (kdriver-vdev --flash-chip); empty: the board's
    QString chrFlashChip;  // the part in its CHR socket when not flashChip's
    QString sramFile;      // battery SRAM backed by this .sav
    int eraseTimeMs = 50;  // short, so that erase waits on the system's clock stay brief
    QStringList faults;    // in force from the start, e.g. "erase-hang", "flaky=0.1"
    quint64 seed = 1;      // for key blocks, the faults' draws and the latches' power-on values
    QString latency;       // the link's latency (kdriver-vdev --latency: full, high, CMD_MS,KIB_MS); empty: none
    QStringList extraArgs; // further kdriver-vdev arguments (the mounted fixture only)
    // The discrete boards' bank latches come up holding a value drawn from
    // the seed and keep it across the start command, as the real chips do
    // (the device's "latch-anywhere").
    bool latchesAnywhere = false;

    // The faults in force from the start: faults and those the options set.
    QStringList startFaults() const
    {
        return latchesAnywhere ? faults + QStringList{QStringLiteral("latch-anywhere")} : faults;
    }
};

// The device's counters; -1 when they could not be read.
struct DumperStats {
    qint64 batches = -1;
    qint64 packets = -1;
    qint64 rejected = -1;
    qint64 initBatches = -1;
    // Bytes delivered from DUMP.ROM and K-DRIVER.DMP; the mounted fixture's
    // as of its last batch.
    qint64 dumpBytesRead = -1;
    qint64 keyFileBytesRead = -1;
    // The flash chips' erases started and bytes programmed.
    qint64 flashErases = -1;
    qint64 flashBytesProgrammed = -1;
    qint64 lastPackets = -1;
    qint64 lastRejected = -1;
    // The read counters: DUMP.ROM reads that reached each 4 KiB page of the
    // PRG chip and each 1 KiB page of CHR of the cartridge in the slot.
    QVector<qint64> prgPageReads;
    QVector<qint64> chrPageReads;
};

// The faults and the cartridge of a running dumper. Each call states the
// whole state set so far to the device; the next file operation on the
// volume sees it. False when no dumper runs.
class DumperControls {
public:
    virtual ~DumperControls() = default;

    bool setUnplugged(bool on);
    bool setEraseHang(bool on);
    bool setNoCartridge(bool on);
    bool setFlaky(double rate);
    // Any other switch of the device's control words ("sram-drift",
    // "floating-bus", ...), by name.
    bool setSwitch(const QString& name, bool on);
    // Any rate of the control words ("short-read", "flash-drop", ...), by name.
    bool setRate(const QString& name, double rate);
    // Any list of the control words ("weak-rom"), by name: its items, or
    // "none".
    bool setList(const QString& name, const QString& items);
    // Asks the device to write its SRAM to the .sav file now.
    bool saveSram();
    // Swaps cartridges: takes the one in the slot out and puts the image at
    // `image` in (a path of an iNES file), or leaves the slot empty. A
    // cartridge taken out keeps its SRAM until it returns.
    bool insertCartridge(const QString& image);
    bool takeOutCartridge();

protected:
    // Back to no fault and the start's cartridge, for a new start.
    void clearControls();
    // Hands a control text to the device; false when none runs.
    virtual bool applyControlText(const QString& text) = 0;

private:
    // The whole state as a control text. saveSram adds the request to write
    // the .sav, with a number that makes the text differ from every earlier
    // one, so that the device acts on it even when the faults stay the same.
    bool apply(bool saveSram = false);

    bool m_unplugged = false;
    bool m_eraseHang = false;
    bool m_noCartridge = false;
    double m_flaky = 0.0;
    QString m_cartridge; // the control text's cartridge line; empty: none
    QMap<QString, bool> m_switches;
    QMap<QString, double> m_rates;
    QMap<QString, QString> m_lists;
    int m_requests = 0;
};

} // namespace kd::testsupport
