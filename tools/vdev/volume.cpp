#include "volume.h"

#include "board_registry.h"
#include "control.h"
#include "ines.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace kd::vdev {

namespace {

constexpr char kCmdName[] = "CMD.CMD";
constexpr char kDumpName[] = "DUMP.ROM";
constexpr char kIdName[] = "K-DRIVER.DMP";
// Far above any batch the program sends (a whole 512 KiB chip is about
// 560 KiB of packets), low enough that a runaway writer cannot eat memory.
constexpr size_t kMaxBatch = 16 * 1024 * 1024;

// The board in the slot: the one the settings name, else the image's
// mapper's; none (an empty slot) without either. image is nullptr without
// an image.
bool chooseBoard(const VolumeSettings& o, const InesImage* image, const BoardInfo*& info, std::string& error,
                 const VirtualVolume::Messages& say)
{
    info = nullptr;
    if (!o.board.empty()) {
        info = findBoard(o.board, o.flash);
        if (!info) {
            error = "unknown board '" + o.board + "' (see --help)";
            return false;
        }
    } else if (image) {
        info = findBoard(image->mapper, o.flash, !image->chr.empty());
        if (!info) {
            error = "mapper " + std::to_string(image->mapper) + " is not modelled; choose one with --board";
            return false;
        }
    }
    if (info && o.flash && !info->flash)
        say(std::string("board ") + info->name + " has no flash variant; using mask ROM");
    if (info && !image && !info->flash) {
        error = std::string("board ") + info->name + " needs a cartridge image";
        return false;
    }
    return true;
}

// A non-negative number of milliseconds, the whole text.
bool parseMs(const std::string& text, double& ms)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    ms = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && ms >= 0 && ms < 1e6;
}

} // namespace

bool parseLatency(const std::string& text, Latency& latency, std::string& error)
{
    if (text == "full") {
        latency = kFullSpeedLatency;
        return true;
    }
    if (text == "high") {
        latency = kHighSpeedLatency;
        return true;
    }
    const size_t comma = text.find(',');
    Latency parsed;
    if (comma != std::string::npos && parseMs(text.substr(0, comma), parsed.commandMs)
        && parseMs(text.substr(comma + 1), parsed.kibMs)) {
        latency = parsed;
        return true;
    }
    error = "--latency needs full, high or CMD_MS,KIB_MS (milliseconds per command file and per KiB read), not '" + text
            + "'";
    return false;
}

VolumeFile volumeFile(const char* path)
{
    if (path == nullptr || path[0] != '/')
        return VolumeFile::None;
    const char* name = path + 1;
    if (*name == '\0')
        return VolumeFile::Root;
    if (std::strcmp(name, kCmdName) == 0)
        return VolumeFile::Command;
    if (std::strcmp(name, kDumpName) == 0)
        return VolumeFile::Dump;
    if (std::strcmp(name, kIdName) == 0)
        return VolumeFile::Id;
    return VolumeFile::None;
}

const std::vector<const char*>& volumeFileNames()
{
    static const std::vector<const char*> names = {kCmdName, kDumpName, kIdName};
    return names;
}

VirtualVolume::VirtualVolume(Messages messages)
    : m_messages(std::move(messages))
{}

void VirtualVolume::say(const std::string& message) const
{
    if (m_messages)
        m_messages(message);
    else
        std::fprintf(stderr, "kdriver-vdev: %s\n", message.c_str());
}

bool VirtualVolume::start(const VolumeSettings& settings, std::string& error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings = settings;
    if (!buildDevice(error))
        return false;
    m_started = std::time(nullptr);
    pollControl();
    writeStats();
    return true;
}

void VirtualVolume::finish()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device)
        saveSram();
}

bool VirtualVolume::buildDevice(std::string& error)
{
    const VolumeSettings& o = m_settings;
    InesImage image;
    const bool haveImage = !o.image.empty();
    if (haveImage && !loadInes(o.image, image, error))
        return false;
    const BoardInfo* info = nullptr;
    if (!chooseBoard(o, haveImage ? &image : nullptr, info, error, [this](const std::string& m) { say(m); }))
        return false;

    const FlashChipModel* prgChip = nullptr;
    const FlashChipModel* chrChip = nullptr;
    for (auto [name, part] : {std::pair{&o.prgChip, &prgChip}, std::pair{&o.chrChip, &chrChip}}) {
        if (name->empty())
            continue;
        *part = findFlashChipModel(*name);
        if (*part == nullptr) {
            error = "unknown flash chip '" + *name + "' (see --help)";
            return false;
        }
    }
    if (chrChip == nullptr)
        chrChip = prgChip;

    std::unique_ptr<Board> board;
    if (info) {
        BoardSetup setup;
        setup.prgChip = prgChip;
        setup.chrChip = chrChip;
        setup.prg = image.prg;
        setup.chr = image.chr;
        setup.mirroring = image.mirroring;
        setup.sram = image.battery || !o.sram.empty();
        if (o.eraseMs >= 0)
            setup.eraseTime = std::chrono::milliseconds(o.eraseMs);
        setup.clock = o.clock;
        board = info->make(setup);
        if (board->hasSram() && !o.sram.empty() && !loadSramFile(o.sram, *board->sram(), error))
            return false;
    }
    const uint64_t seed = o.seeded ? o.seed : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    m_device = std::make_unique<VirtualDevice>(std::move(board), seed);

    Faults faults;
    for (const std::string& f : o.faults) {
        if (!applyFaultOption(f, faults, error)) {
            error = "--fault " + f + ": " + error;
            return false;
        }
    }
    m_baseFaults = faults;
    m_device->setFaults(faults);

    if (!o.record.empty() && !m_recorder.open(o.record, error))
        return false;
    if (!o.control.empty()) {
        struct stat st;
        if (::stat(o.control.c_str(), &st) != 0)
            std::ofstream(o.control).flush();
    }
    return true;
}

void VirtualVolume::saveSram()
{
    // The .sav belongs to the settings' cartridge, in the slot or not.
    Board* board = m_inserted.empty() ? m_device->board() : m_shelf.count("") ? m_shelf[""].get() : nullptr;
    if (m_settings.sram.empty() || !board || !board->hasSram())
        return;
    std::string error;
    if (!saveSramFile(m_settings.sram, *board->sram(), error))
        say(error);
}

// A cartridge put in through the control text: the image's mapper on mask
// ROM, with SRAM when the image has a battery.
std::unique_ptr<Board> VirtualVolume::makeCartridge(const std::string& path, std::string& error) const
{
    InesImage image;
    if (!loadInes(path, image, error))
        return nullptr;
    const BoardInfo* info = findBoard(image.mapper, false);
    if (!info) {
        error = "mapper " + std::to_string(image.mapper) + " is not modelled";
        return nullptr;
    }
    BoardSetup setup;
    setup.prg = image.prg;
    setup.chr = image.chr;
    setup.mirroring = image.mirroring;
    setup.sram = image.battery;
    if (m_settings.eraseMs >= 0)
        setup.eraseTime = std::chrono::milliseconds(m_settings.eraseMs);
    setup.clock = m_settings.clock;
    return info->make(setup);
}

// Takes the cartridge in the slot out onto the shelf and puts `name` in: a
// cartridge seen before comes back from the shelf with its SRAM, a new one
// is built from its image. A cartridge that cannot be built leaves the
// slot as it was.
void VirtualVolume::insertCartridge(const std::string& name)
{
    if (name == m_inserted)
        return;
    std::unique_ptr<Board> next;
    if (name != kNoCartridge) {
        auto kept = m_shelf.find(name);
        if (kept != m_shelf.end()) {
            next = std::move(kept->second);
            m_shelf.erase(kept);
        } else if (!name.empty()) { // the settings' slot may have been empty
            std::string path = name;
            if (path[0] != '/') {
                const size_t slash = m_settings.control.rfind('/');
                path = m_settings.control.substr(0, slash + 1) + path;
            }
            std::string error;
            next = makeCartridge(path, error);
            if (!next) {
                say("control: cartridge " + name + ": " + error);
                return;
            }
        }
    }
    std::unique_ptr<Board> out = m_device->swapCartridge(std::move(next));
    if (out)
        m_shelf[m_inserted] = std::move(out);
    m_inserted = name;
}

void VirtualVolume::applyControl(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    applyControlLocked(text);
}

// The control text states the faults in force: whenever it changes, the
// faults start again from the settings' and its lines apply in order. A
// change that no file operation saw is thereby never half-applied.
void VirtualVolume::applyControlLocked(const std::string& text)
{
    if (!m_device || text == m_control)
        return;
    m_control = text;
    Faults faults = m_baseFaults;
    ControlEffect effect;
    std::string error;
    if (!applyControlText(m_control, faults, effect, error))
        say("control: " + error);
    m_device->setFaults(faults);
    insertCartridge(effect.cartridge);
    if (effect.saveSram)
        saveSram();
}

void VirtualVolume::pollControl()
{
    if (m_settings.control.empty())
        return;
    std::ifstream in(m_settings.control);
    if (!in)
        return;
    std::stringstream text;
    text << in.rdbuf();
    applyControlLocked(text.str());
}

// Common entry of every operation: the control file first, then the fault
// that makes the whole volume fail. The root stays visible so that the mount
// point itself can still be inspected and unmounted.
int VirtualVolume::enter(VolumeFile file)
{
    pollControl();
    if (file == VolumeFile::None)
        return -ENOENT;
    if (m_device->faults().unplugged && file != VolumeFile::Root)
        return -EIO;
    return 0;
}

FlashChip::TimePoint VirtualVolume::now() const
{
    return m_settings.clock ? m_settings.clock() : std::chrono::steady_clock::now();
}

void VirtualVolume::takeTime(double ms)
{
    if (ms <= 0)
        return;
    const auto cost =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double, std::milli>(ms));
    // The program's time since the last answer counts from when that answer
    // was due, not from when a sleep that woke late delivered it: the next
    // operation ends that much earlier, so the lateness does not add up.
    const FlashChip::TimePoint start = std::max(m_deadline, now() - m_late);
    m_deadline = start + cost;
    if (m_settings.sleepUntil)
        m_settings.sleepUntil(m_deadline);
    else
        std::this_thread::sleep_until(m_deadline);
    m_late = std::max(std::chrono::nanoseconds(0), now() - m_deadline);
}

void VirtualVolume::writeStats()
{
    if (m_settings.stats.empty())
        return;
    std::string error;
    if (!writeStatsFile(m_settings.stats, statsLocked(), m_lastReport, error))
        say(error);
}

void VirtualVolume::runBatch()
{
    m_cmdPending = false;
    takeTime(m_settings.latency.commandMs);
    m_lastReport = m_device->executeBatch(m_cmd.data(), m_cmd.size());
    const uint64_t index = m_device->stats().batches;
    std::string error;
    if (!m_recorder.record(index, m_cmd.data(), m_cmd.size(), m_lastReport, error))
        say(error);
    writeStats();
    if (m_settings.onBatch)
        m_settings.onBatch(index, m_cmd, m_lastReport);
    if (m_settings.verbose)
        std::fprintf(stderr, "%s\n", Recorder::logLine(index, m_lastReport).c_str());
}

void VirtualVolume::startBatch()
{
    m_cmd.clear();
    m_cmdPending = true;
}

int VirtualVolume::getattr(VolumeFile file, VolumeFileStatus& status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (int r = enter(file))
        return r;
    status = VolumeFileStatus();
    switch (file) {
    case VolumeFile::Root: status.directory = true; return 0;
    case VolumeFile::Command:
        status.writable = true;
        status.size = m_cmd.size();
        return 0;
    case VolumeFile::Dump: status.size = VirtualDevice::kDumpSize; return 0;
    case VolumeFile::Id: status.size = VirtualDevice::kIdFileSize; return 0;
    case VolumeFile::None: break;
    }
    return -ENOENT;
}

int VirtualVolume::listRoot(VolumeFile file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (file != VolumeFile::Root)
        return file == VolumeFile::None ? -ENOENT : -ENOTDIR;
    pollControl();
    return m_device->faults().unplugged ? -EIO : 0;
}

int VirtualVolume::open(VolumeFile file, int flags)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (int r = enter(file))
        return r;
    if (file == VolumeFile::Root)
        return -EISDIR;
    if (file != VolumeFile::Command && (flags & O_ACCMODE) != O_RDONLY)
        return -EACCES;
    if (file == VolumeFile::Command && (flags & O_TRUNC))
        startBatch();
    return 0;
}

int VirtualVolume::create(VolumeFile file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (file == VolumeFile::None)
        return -EACCES; // the volume holds exactly its three files
    if (int r = enter(file))
        return r;
    if (file != VolumeFile::Command)
        return -EACCES;
    startBatch();
    return 0;
}

int VirtualVolume::truncate(VolumeFile file, int64_t size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (int r = enter(file))
        return r;
    if (file != VolumeFile::Command)
        return -EACCES;
    if (size < 0 || static_cast<uint64_t>(size) > kMaxBatch)
        return -EFBIG;
    if (size == 0)
        startBatch();
    else
        m_cmd.resize(static_cast<size_t>(size), 0);
    return 0;
}

int VirtualVolume::read(VolumeFile file, uint64_t offset, uint8_t* out, size_t size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (int r = enter(file))
        return r;
    size = std::min<size_t>(size, INT_MAX);
    switch (file) {
    case VolumeFile::Dump: {
        if (offset >= VirtualDevice::kDumpSize)
            return 0;
        // A read cut short: whole 512-byte sectors, half of what was asked.
        if (m_device->chance(m_device->faults().shortReadRate))
            size = (size / 2) & ~size_t(511);
        const size_t n = m_device->readDump(static_cast<uint32_t>(offset), out, size);
        takeTime(double(n) * m_settings.latency.kibMs / 1024.0);
        return static_cast<int>(n);
    }
    case VolumeFile::Id: {
        if (m_device->faults().noKey && offset < VirtualDevice::kKeyBlockSize)
            return -EIO;
        if (offset >= VirtualDevice::kIdFileSize)
            return 0;
        const size_t n = m_device->readIdFile(static_cast<uint32_t>(offset), out, size);
        takeTime(double(n) * m_settings.latency.kibMs / 1024.0);
        return static_cast<int>(n);
    }
    case VolumeFile::Command: {
        if (offset >= m_cmd.size())
            return 0;
        const size_t n = std::min<size_t>(size, m_cmd.size() - offset);
        std::memcpy(out, m_cmd.data() + offset, n);
        return static_cast<int>(n);
    }
    default: return -EISDIR;
    }
}

int VirtualVolume::write(VolumeFile file, uint64_t offset, const uint8_t* data, size_t size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (int r = enter(file))
        return r;
    if (file != VolumeFile::Command)
        return -EACCES;
    if (offset + size > kMaxBatch)
        return -EFBIG;
    // A send that fails on the bus: the writer is told, the batch is lost.
    if (m_device->chance(m_device->faults().sendFailRate)) {
        m_cmd.clear();
        m_cmdPending = false;
        return -EIO;
    }
    const size_t end = static_cast<size_t>(offset) + size;
    if (m_cmd.size() < end)
        m_cmd.resize(end, 0);
    std::memcpy(m_cmd.data() + offset, data, size);
    m_cmdPending = true;
    return static_cast<int>(size);
}

int VirtualVolume::flush(VolumeFile file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (int r = enter(file))
        return r;
    // A flush before any data arrived is a second descriptor closing (a
    // shell forks after opening the redirection), not the end of a batch.
    if (file == VolumeFile::Command && m_cmdPending && !m_cmd.empty())
        runBatch();
    return 0;
}

int VirtualVolume::release(VolumeFile file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A writer that never flushed (it cannot, normally) still gets its batch.
    if (file == VolumeFile::Command && m_cmdPending && !m_cmd.empty() && !m_device->faults().unplugged)
        runBatch();
    return 0;
}

int VirtualVolume::touch(VolumeFile file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return enter(file);
}

DeviceStats VirtualVolume::stats() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return statsLocked();
}

DeviceStats VirtualVolume::statsLocked() const
{
    if (!m_device)
        return DeviceStats();
    DeviceStats s = m_device->stats();
    if (Board* board = m_device->board())
        for (const FlashChip* chip : {board->prgFlash(), board->chrFlash()})
            if (chip != nullptr) {
                s.flashErases += chip->erasesStarted();
                s.flashBytesProgrammed += chip->bytesProgrammed();
            }
    return s;
}

BatchReport VirtualVolume::lastBatch() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastReport;
}

bool VirtualVolume::cartridgeHasPlainLatches() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Board* board = m_device ? m_device->board() : nullptr;
    return board != nullptr && board->hasPlainLatches();
}

bool VirtualVolume::flashState(bool chr, FlashState& state) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Board* board = m_device ? m_device->board() : nullptr;
    FlashChip* chip = board == nullptr ? nullptr : chr ? board->chrFlash() : board->prgFlash();
    if (chip == nullptr)
        return false;
    state.cells = chip->cells();
    state.erases = chip->erasesStarted();
    state.programmed = chip->bytesProgrammed();
    state.part = chip->model().name;
    return true;
}

} // namespace kd::vdev
