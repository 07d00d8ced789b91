/*
 * Runs a virtual volume inside the test process and joins it to the program's Dumper through a
 * shared file table and a shared manual clock. start() translates the options into volume
 * settings, starts the volume and only then plugs it in under a temporary root; attach() gives a
 * Dumper the same files and clock. While it runs, the volume calls back into this object to record
 * batches and packets, which the query methods copy out under m_batchesLock. stop() unplugs the
 * volume but keeps the object, so counters and flash contents can be read until the next start().
 */
#include "inprocessdumper.h"

#include "device/dumper.h"
#include "inprocess.h"
#include "volume.h"

#include <QDir>
#include <QFile>

namespace kd::testsupport {

InProcessDumper::InProcessDumper()
    : m_files(std::make_unique<kd::vdev::InProcessFiles>())
{
    // Time passes with file calls too, so a loop that only polls the volume still reaches the end
    // of a device wait.
    m_files->onEachCall([this]() { m_clock.advance(kCallTime); });
}

InProcessDumper::~InProcessDumper() { stop(); }

QString InProcessDumper::start(const QString& image, const Options& options)
{
    // Must come before the reset: m_files was given a reference to the old volume, and stop()
    // unplugs it while it still exists.
    stop();
    m_volume.reset();
    m_error.clear();
    m_log.clear();
    clearControls();
    if (!options.extraArgs.isEmpty()) {
        m_error =
            QStringLiteral("kdriver-vdev's own arguments need the mounted dumper: %1").arg(options.extraArgs.join(' '));
        return QString();
    }
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("cannot create a temporary directory");
        return QString();
    }
    const QString root = m_dir->path() + "/volume";
    QDir().mkpath(root);

    kd::vdev::VolumeSettings settings;
    settings.image = QFile::encodeName(image).toStdString();
    settings.board = options.board.toStdString();
    settings.flash = options.flash;
    settings.prgChip = options.flashChip.toStdString();
    settings.chrChip = options.chrFlashChip.toStdString();
    settings.sram = QFile::encodeName(options.sramFile).toStdString();
    {
        std::lock_guard<std::mutex> lock(m_batchesLock);
        m_batches.clear();
        m_packets.clear();
    }
    settings.onBatch = [this](uint64_t index, const std::vector<uint8_t>& batch, const kd::vdev::BatchReport& report) {
        const QString line = QString::fromStdString(kd::vdev::Recorder::logLine(index, report));
        std::lock_guard<std::mutex> lock(m_batchesLock);
        m_batches << line;
        using namespace kd::vdev::packet;
        // Walks whole packets only; a tail shorter than kSize is not recorded.
        for (size_t at = 0; at + kSize <= batch.size(); at += kSize) {
            const uint8_t* p = batch.data() + at;
            Packet packet;
            packet.batch = int(index);
            packet.command = p[kCommand];
            // Low byte first: bytes 0x34, 0x12 give address 0x1234. The length is put together the
            // same way.
            packet.address = uint16_t(p[kAddress] | p[kAddress + 1] << 8);
            packet.length = uint32_t(p[kLength] | p[kLength + 1] << 8);
            packet.value = p[kData];
            m_packets << packet;
        }
    };
    for (const QString& f : options.startFaults())
        settings.faults.push_back(f.toStdString());
    settings.seeded = true;
    settings.seed = options.seed;
    settings.eraseMs = options.eraseTimeMs;
    settings.clock = [this]() { return m_clock.now(); };
    // The link's latency moves the device's time on; nothing sleeps.
    settings.sleepUntil = [this](kd::device::Clock::TimePoint until) {
        // The clock never goes back: at 10 ms, a wait until 15 ms advances it by 5 ms, and one
        // until 8 ms does nothing.
        const auto now = m_clock.now();
        if (until > now)
            m_clock.advance(until - now);
    };
    if (!options.latency.isEmpty()) {
        std::string error;
        if (!kd::vdev::parseLatency(options.latency.toStdString(), settings.latency, error)) {
            m_error = QString::fromStdString(error);
            m_dir.reset();
            return QString();
        }
    }

    // Held locally until it has started, so after a failed start m_volume stays null and stats()
    // returns its -1 defaults.
    auto volume = std::make_unique<kd::vdev::VirtualVolume>(
        [this](const std::string& message) { m_log += QString::fromStdString(message) + '\n'; });
    std::string error;
    if (!volume->start(settings, error)) {
        m_error = QString::fromStdString(error);
        m_dir.reset();
        return QString();
    }
    m_volume = std::move(volume);
    m_running = true;
    m_root = root;
    m_files->plug(QFile::encodeName(m_root).toStdString(), *m_volume);
    return m_root;
}

bool InProcessDumper::stop()
{
    // Makes repeated calls harmless, as start() and the destructor call this whether or not a
    // volume is running.
    if (!m_running)
        return true;
    m_running = false;
    // Unplugged before finish(), so that file calls through m_files no longer find the volume
    // while it shuts down. m_root is needed as the key here and is cleared last.
    m_files->unplug(QFile::encodeName(m_root).toStdString());
    m_volume->finish();
    m_root.clear();
    return true;
}

void InProcessDumper::plugInto(kd::vdev::InProcessFiles& files) const
{
    if (m_running)
        files.plug(QFile::encodeName(m_root).toStdString(), *m_volume);
}

void InProcessDumper::attach(kd::device::Dumper& dumper)
{
    // Both are needed: the volume reads its time from m_clock, so a Dumper waiting on another
    // clock would not move the device's time on.
    dumper.useFiles(*m_files);
    dumper.useClock(m_clock);
}

bool InProcessDumper::applyControlText(const QString& text)
{
    // Tests m_running and not m_volume, because a stopped volume still exists for its counters.
    if (!m_running)
        return false;
    m_volume->applyControl(text.toStdString());
    return true;
}

InProcessDumper::Stats InProcessDumper::stats() const
{
    Stats s;
    if (!m_volume)
        return s;
    const kd::vdev::DeviceStats device = m_volume->stats();
    const kd::vdev::BatchReport last = m_volume->lastBatch();
    s.batches = qint64(device.batches);
    s.packets = qint64(device.packets);
    s.rejected = qint64(device.rejected);
    s.initBatches = qint64(device.initBatches);
    s.dumpBytesRead = qint64(device.dumpBytesRead);
    s.keyFileBytesRead = qint64(device.keyFileBytesRead);
    s.flashErases = qint64(device.flashErases);
    s.flashBytesProgrammed = qint64(device.flashBytesProgrammed);
    s.lastPackets = qint64(last.packets);
    s.lastRejected = qint64(last.rejected);
    for (uint64_t n : device.prgPageReads)
        s.prgPageReads << qint64(n);
    for (uint64_t n : device.chrPageReads)
        s.chrPageReads << qint64(n);
    return s;
}

QVector<InProcessDumper::Packet> InProcessDumper::recordedPackets() const
{
    std::lock_guard<std::mutex> lock(m_batchesLock);
    return m_packets;
}

bool InProcessDumper::sentEraseOrProgram() const
{
    constexpr uint8_t kCpuFlashWrite = 0x06, kPpuWrite = 0x08, kPrgData = 0x09, kChrData = 0x0A;
    for (const Packet& p : recordedPackets()) {
        // Flash data packets count whatever they carry. The other two commands count only when
        // their first data byte is one of the four command values: 0x06 with 0xA0 gives true, 0x06
        // with 0xAA does not.
        if (p.command == kPrgData || p.command == kChrData)
            return true;
        const bool command = p.value == 0x80 || p.value == 0x10 || p.value == 0x30 || p.value == 0xA0;
        if ((p.command == kCpuFlashWrite || p.command == kPpuWrite) && command)
            return true;
    }
    return false;
}

bool InProcessDumper::cartridgeHasPlainLatches() const
{
    return m_volume != nullptr && m_volume->cartridgeHasPlainLatches();
}

InProcessDumper::FlashChipState InProcessDumper::flashChip(bool chr) const
{
    FlashChipState s;
    kd::vdev::VirtualVolume::FlashState state;
    // An empty slot state is returned, with present false, when no volume was started or it
    // reports no flash chip for this socket.
    if (!m_volume || !m_volume->flashState(chr, state))
        return s;
    s.present = true;
    // Copies the bytes, which it must, since state is destroyed on return.
    s.cells = QByteArray(reinterpret_cast<const char*>(state.cells.data()), int(state.cells.size()));
    s.erases = state.erases;
    s.programmed = state.programmed;
    s.part = QString::fromStdString(state.part);
    return s;
}

QStringList InProcessDumper::recordedBatches() const
{
    std::lock_guard<std::mutex> lock(m_batchesLock);
    return m_batches;
}

} // namespace kd::testsupport
