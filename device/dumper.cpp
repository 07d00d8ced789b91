#include "device/dumper.h"

#include "device/platform/platform.h"
#include "device/volume.h"

#include <algorithm>
#include <cstring>

namespace kd::device {

Dumper::Dumper()
    : m_files(&platformFiles())
    , m_clock(&systemClock())
{}

void Dumper::useFiles(FileAccess& files)
{
    m_files = &files;
    m_lastFound.clear();
    m_answer.reset();
}

uint32_t Dumper::readFileOf(const std::string& root, const char* fileName, void* buffer, uint32_t length,
                            uint32_t offset) const
{
    return readVolumeFile(*m_files, volumeFilePath(root, fileName).c_str(), buffer, length, offset);
}

bool Dumper::readProbe(const std::string& root, uint8_t* probe) const
{
    return !root.empty() && readFileOf(root, kKeyFile, probe, kProbeLength, kProbeOffset) == kProbeLength;
}

bool Dumper::answersAt(const std::string& root) const
{
    uint8_t probe[kProbeLength];
    return readProbe(root, probe);
}

bool Dumper::keyFileAnswers()
{
    std::array<uint8_t, kProbeLength> probe{};
    m_probe.reset();
    if (!readProbe(m_volume, probe.data()))
        return false;
    m_probe = probe;
    return true;
}

bool Dumper::foundProbe(uint8_t* probe) const
{
    if (!m_probe)
        return false;
    std::copy(m_probe->begin(), m_probe->end(), probe);
    return true;
}

bool Dumper::tryVolumes(const std::vector<Volume>& volumes)
{
    for (const Volume& volume : volumes) {
        // Set before the test: a failed search leaves the last volume tried.
        m_volume = volume.root;
        m_probe.reset();
        if (volume.removable && keyFileAnswers())
            return true;
    }
    return false;
}

std::string Dumper::volumePath(const char* fileName) const { return volumeFilePath(m_volume, fileName); }

#ifndef _WIN32
bool Dumper::findDumperVolumeIn(const std::string& mountInfoPath, const std::string& sysfsRoot,
                                const std::string& extraVolumes)
{
    return tryVolumes(platform::listVolumes(mountInfoPath, sysfsRoot, extraVolumes));
}
#endif

std::vector<Dumper::Answer> Dumper::probeDumperVolumes() const
{
    std::vector<Answer> found;
    for (const Volume& volume : m_files->listVolumes(m_extraVolumes)) {
        Answer answer{volume.root, {}};
        if (volume.removable && readProbe(volume.root, answer.probe.data()))
            found.push_back(answer);
    }
    return found;
}

std::vector<std::string> Dumper::listDumperVolumes() const
{
    std::vector<std::string> found;
    for (const Answer& answer : probeDumperVolumes())
        found.push_back(answer.root);
    return found;
}

bool Dumper::findDumperVolume()
{
    // The caller's probe just now, of the volume it will use: asking its key
    // file again would only read the same bytes once more.
    if (m_answer && (m_chosen.empty() || m_chosen == m_answer->root)) {
        m_volume = m_answer->root;
        m_probe = m_answer->probe;
        m_lastFound = m_volume;
        m_lastExtra = m_extraVolumes;
        m_answer.reset();
        return true;
    }
    m_answer.reset();
    // A volume the user chose is the only one asked: with several dumpers
    // plugged in, the one the user means.
    if (!m_chosen.empty()) {
        m_volume = m_chosen;
        return keyFileAnswers();
    }
    // The volume found last time is asked first: every job opens the link, and
    // its key file answers in one small read, where the whole search reads the
    // volume list (mount table and sysfs here) and probes every candidate.
    // Unplugged, or the candidates changed, and the whole search runs again.
    if (!m_lastFound.empty() && m_extraVolumes == m_lastExtra) {
        m_volume = m_lastFound;
        if (keyFileAnswers())
            return true;
    }
    const bool found = tryVolumes(m_files->listVolumes(m_extraVolumes));
    m_lastFound = found ? m_volume : std::string();
    m_lastExtra = m_extraVolumes;
    return found;
}

uint32_t Dumper::readDump(uint32_t address, void* buffer, uint32_t length) const
{
    return readFileOf(m_volume, kDumpFile, buffer, length, address);
}

uint32_t Dumper::writeCommandFile(const void* data, uint32_t size) const
{
    if (data == nullptr && size != 0)
        return 0;
    const int64_t written = m_files->createAndWrite(volumePath(kCommandFile).c_str(), data, size);
    return written < 0 ? 0 : static_cast<uint32_t>(written);
}

CheckedRead Dumper::readOnce(const ReadOp& read, uint32_t address, uint8_t* buffer, uint32_t length)
{
    CheckedRead result;
    if (!read)
        return result;
    result.count = std::min(read(address, buffer, length), length);
    result.outcome = result.count < length ? ReadCheck::Short : ReadCheck::Stable;
    result.reads = 1;
    return result;
}

CheckedRead Dumper::readExpecting(const ReadOp& read, uint32_t address, uint8_t* buffer, uint32_t length,
                                  const uint8_t* expected)
{
    const CheckedRead first = readOnce(read, address, buffer, length);
    if (first.outcome != ReadCheck::Stable || expected == nullptr || std::memcmp(buffer, expected, length) == 0)
        return first;
    return confirmRead(read, address, buffer, first);
}

CheckedRead Dumper::readChecked(const ReadOp& read, uint32_t address, uint8_t* buffer, uint32_t length)
{
    return confirmRead(read, address, buffer, readOnce(read, address, buffer, length));
}

CheckedRead Dumper::confirmRead(const ReadOp& read, uint32_t address, uint8_t* buffer, CheckedRead first)
{
    const uint32_t length = first.count;
    if (first.outcome != ReadCheck::Stable || length == 0)
        return first;
    CheckedRead result = first;
    std::vector<uint8_t> again(length);
    for (int i = 0; i < kRereads; ++i) {
        ++result.reads;
        if (read(address, again.data(), length) < length)
            return {ReadCheck::Short, 0, result.reads, result.disagreed};
        if (std::memcmp(buffer, again.data(), length) == 0)
            return result;
        // Two reads differ: the newest becomes the one the next must match.
        std::memcpy(buffer, again.data(), length);
        result.disagreed = true;
    }
    return {ReadCheck::Unstable, 0, result.reads, true};
}

uint32_t Dumper::sendPackets(uint8_t* packets, uint32_t size) const
{
    if (packets == nullptr && size != 0)
        return 0;
    framePackets(packets, size);
    return writeCommandFile(packets, size);
}

uint32_t Dumper::send(Packets packets) const
{
    return sendPackets(packets.data(), static_cast<uint32_t>(packets.size()));
}

uint32_t Dumper::initDevice(uint8_t oldAdapter)
{
    // Both read operations read DUMP.ROM: its offsets are the two buses'
    // addresses (PPU below 0x4000, CPU above).
    m_ops.readCpu = [this](uint32_t address, uint8_t* buffer, uint32_t length) {
        return readDump(address, buffer, length);
    };
    m_ops.readPpu = m_ops.readCpu;
    const auto byteWrites = [this](uint8_t command) {
        return [this, command](const int32_t* addresses, const int32_t* values, uint32_t count) -> uint32_t {
            Packets packets;
            return byteWritePackets(command, addresses, values, count, packets) ? send(std::move(packets)) : 0;
        };
    };
    m_ops.writePpu = byteWrites(cmd_ppu_write);
    m_ops.writeCpu = byteWrites(cmd_cpu_write);
    m_ops.writeCpuFlash = byteWrites(cmd_cpu_flash_write);
    const auto flashData = [this](uint8_t command) {
        return [this, command](uint32_t address, const uint8_t* data, uint32_t length) -> uint32_t {
            Packets packets;
            if (!flashDataPackets(m_cipher, command, address, data, length, packets))
                return 0;
            // Nothing but erased bytes: nothing to send, and all of it is
            // where it belongs.
            if (packets.empty() && length != 0)
                return length;
            return send(std::move(packets));
        };
    };
    m_ops.flashPrg = flashData(cmd_prg_data);
    m_ops.flashChr = flashData(cmd_chr_data);
    m_ops.writeCpuRun = [this](uint32_t start, const uint8_t* data, uint32_t length) -> uint32_t {
        Packets packets;
        return byteRunPackets(start, data, length, packets) ? send(std::move(packets)) : 0;
    };
    return send(initPacket(oldAdapter));
}

bool Dumper::fetchKeyBlock(uint8_t* buffer, uint32_t length) const
{
    if (send(keyRequestPacket()) == 0)
        return false;
    return readFileOf(m_volume, kKeyFile, buffer, length, 0) != 0;
}

uint32_t Dumper::configureFlash(uint32_t v0, uint32_t v1, uint32_t v2, uint32_t v3) const
{
    return send(flashConfigPacket(v0, v1, v2, v3));
}

} // namespace kd::device
