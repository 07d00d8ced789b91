// Low-level Blowfish is exactly the primitive the payload needs; OpenSSL 3
// marks it deprecated in favour of EVP, whose Blowfish sits in the legacy
// provider that is not loaded by default.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "device.h"

#include "crc16.h"

#include <algorithm>
#include <cstring>

namespace kd::vdev {

namespace {
constexpr uint8_t kGroupCartridge = 0x0E;
constexpr uint8_t kGroupKey = 0xF0;
constexpr uint8_t kOpenBus = 0xFF;
// The address lines of the cartridge connector: the PPU's A0-A13; the CPU's
// A0-A14 (A15 reaches the cartridge only as /ROMSEL).
constexpr uint32_t kPpuAddressLines = 0x3FFF;
constexpr uint32_t kCpuAddressLines = 0x7FFF;

struct CommandInfo {
    uint8_t group;
    uint8_t code;
    Command command;
    uint32_t minLength;
    uint32_t maxLength;
};

constexpr CommandInfo kCommands[] = {
    {kGroupCartridge, 0x01, Command::Init, 0, 0},
    {kGroupKey, 0x04, Command::KeyRequest, 0, 0},
    {kGroupCartridge, 0x05, Command::CpuWrite, 1, 1},
    {kGroupCartridge, 0x06, Command::CpuFlashWrite, 1, 1},
    {kGroupCartridge, 0x08, Command::PpuWrite, 1, 1},
    {kGroupCartridge, 0x09, Command::PrgData, 1, packet::kMaxChunk},
    {kGroupCartridge, 0x0A, Command::ChrData, 1, packet::kMaxChunk},
    {kGroupCartridge, 0x0B, Command::FlashConfig, 0, 0},
};

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool allZero(const uint8_t* begin, const uint8_t* end)
{
    return std::all_of(begin, end, [](uint8_t b) { return b == 0; });
}
} // namespace

const char* rejectName(Reject reason)
{
    switch (reason) {
    case Reject::None: return "none";
    case Reject::Truncated: return "truncated";
    case Reject::Marker: return "marker";
    case Reject::Crc: return "crc";
    case Reject::Command: return "command";
    case Reject::Length: return "length";
    case Reject::Reserved: return "reserved";
    }
    return "?";
}

const char* commandName(Command command)
{
    switch (command) {
    case Command::Init: return "init";
    case Command::KeyRequest: return "key_request";
    case Command::CpuWrite: return "cpu_write";
    case Command::CpuFlashWrite: return "cpu_flash_write";
    case Command::PpuWrite: return "ppu_write";
    case Command::PrgData: return "prg_data";
    case Command::ChrData: return "chr_data";
    case Command::FlashConfig: return "flash_config";
    }
    return "?";
}

namespace {
// Every byte a command does not define must be 0, so a packet built from
// stale memory is caught rather than half-obeyed.
bool reservedBytesZero(const uint8_t* p, Command command, uint32_t length)
{
    using namespace packet;
    size_t dataUsed = 0;
    bool addressUsed = true;
    switch (command) {
    case Command::Init:
        if (p[kOption] > 1 || p[kData] != p[kOption])
            return false;
        dataUsed = 1;
        addressUsed = false;
        break;
    case Command::KeyRequest: addressUsed = false; break;
    case Command::CpuWrite:
    case Command::CpuFlashWrite:
    case Command::PpuWrite: dataUsed = 1; break;
    case Command::PrgData:
    case Command::ChrData:
        // A chunk shorter than one cipher block still carries the whole
        // enciphered block.
        dataUsed = std::max<size_t>(length, kCipherBlock);
        break;
    case Command::FlashConfig:
        // Four 16-bit values at 12, 16, 20, 24, each followed by two zeros.
        for (size_t i = 0; i < 4; ++i)
            if (p[kData + 4 * i + 2] || p[kData + 4 * i + 3])
                return false;
        dataUsed = 16;
        addressUsed = false;
        break;
    }
    if (command != Command::Init && p[kOption] != 0)
        return false;
    if (p[kAddress + 2] || p[kAddress + 3] || (!addressUsed && (p[kAddress] || p[kAddress + 1])))
        return false;
    return allZero(p + kData + dataUsed, p + kCrc);
}
} // namespace

Reject validatePacket(const uint8_t* p, Command& command)
{
    using namespace packet;
    if (p[kMarker] != kMarkerValue)
        return Reject::Marker;
    const uint16_t crc = crc16Xmodem(p, kCrc);
    if (p[kCrc] != (crc >> 8) || p[kCrc + 1] != (crc & 0xFF))
        return Reject::Crc;

    const CommandInfo* info = nullptr;
    for (const CommandInfo& c : kCommands)
        if (c.group == p[kGroup] && c.code == p[kCommand])
            info = &c;
    if (!info)
        return Reject::Command;
    command = info->command;

    const uint32_t length = le32(p + kLength);
    if (length < info->minLength || length > info->maxLength)
        return Reject::Length;
    return reservedBytesZero(p, command, length) ? Reject::None : Reject::Reserved;
}

void decipherPayloadBlock(const BF_KEY& key, const uint8_t in[8], uint8_t out[8])
{
    uint8_t swapped[8];
    for (int i = 0; i < 8; ++i)
        swapped[i] = in[(i & ~3) + 3 - (i & 3)];
    uint8_t plain[8];
    BF_ecb_encrypt(swapped, plain, &key, BF_DECRYPT);
    for (int i = 0; i < 8; ++i)
        out[i] = plain[(i & ~3) + 3 - (i & 3)];
}

VirtualDevice::VirtualDevice(std::unique_ptr<Board> board, uint64_t seed)
    : m_board(std::move(board))
    , m_lastCpuWrite(0x10000, 0)
    , m_rng(seed)
{
    // Until the first key request the key block is zero, and so is the key:
    // the same key the program falls back to when its key fetch fails.
    BF_set_key(&m_key, kKeySize, m_keyBlock.data());
    powerOnCartridge();
}

void VirtualDevice::powerOnCartridge()
{
    if (!m_board)
        return;
    m_board->setPowerOnBits(m_faults.latchesAnywhere ? m_rng() : 0);
    m_board->powerOn();
}

void VirtualDevice::setFaults(const Faults& faults)
{
    const bool driftStarts = faults.sramDrift && !m_faults.sramDrift;
    const bool latchesChange = faults.latchesAnywhere != m_faults.latchesAnywhere;
    const bool weakChange = faults.weakPages != m_faults.weakPages;
    m_faults = faults;
    if (m_board) {
        m_board->setEraseHang(faults.eraseHang);
        m_board->setFloatingBus(faults.floatingBus);
    }
    if (driftStarts)
        moveDrift();
    if (latchesChange)
        powerOnCartridge();
    if (weakChange && !m_faults.weakPages.empty()) {
        m_weakOffset = std::uniform_int_distribution<uint32_t>(0, kPrgPage - 1)(m_rng);
        m_weakBit = std::uniform_int_distribution<int>(0, 7)(m_rng);
    }
}

bool VirtualDevice::chance(double rate)
{
    return rate > 0.0 && std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) < rate;
}

void VirtualDevice::moveDrift()
{
    m_driftAddress =
        static_cast<uint16_t>(std::uniform_int_distribution<uint32_t>(Board::kSramStart, Board::kPrgStart - 1)(m_rng));
    m_driftFlip = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 255)(m_rng));
}

uint8_t VirtualDevice::undriven(uint32_t address) const
{
    if (!m_faults.floatingBus)
        return kOpenBus;
    return address < kPpuWindowEnd ? static_cast<uint8_t>(address & 0xFF) : static_cast<uint8_t>(address >> 8);
}

std::unique_ptr<Board> VirtualDevice::swapCartridge(std::unique_ptr<Board> board)
{
    std::swap(board, m_board);
    // The read counters are the slot's cartridge's.
    m_stats.prgPageReads.clear();
    m_stats.chrPageReads.clear();
    powerOnCartridge();
    if (m_board)
        m_board->setEraseHang(m_faults.eraseHang);
    return board;
}

BatchReport VirtualDevice::executeBatch(const uint8_t* data, size_t size)
{
    BatchReport report;
    report.bytes = size;
    bool init = false;
    for (size_t off = 0; off < size; off += packet::kSize) {
        ++report.packets;
        Reject reason = Reject::Truncated;
        Command command = Command::Init;
        if (size - off >= packet::kSize)
            reason = validatePacket(data + off, command);
        if (reason != Reject::None) {
            ++report.rejected;
            report.entries.push_back(std::string("rejected:") + rejectName(reason));
            continue;
        }
        execute(command, data + off);
        init = init || command == Command::Init;
        report.entries.push_back(commandName(command));
    }
    ++m_stats.batches;
    if (init)
        ++m_stats.initBatches;
    if (m_faults.sramDrift)
        moveDrift();
    m_stats.packets += report.packets;
    m_stats.rejected += report.rejected;
    return report;
}

void VirtualDevice::execute(Command command, const uint8_t* p)
{
    using namespace packet;
    const uint16_t address = le16(p + kAddress);
    const uint8_t value = p[kData];
    switch (command) {
    case Command::Init:
        m_oldAdapter = p[kOption];
        m_flash = FlashConfig{};
        std::fill(m_lastCpuWrite.begin(), m_lastCpuWrite.end(), 0);
        // The start command resets what has a reset of its own; no line of
        // the cartridge connector reaches a plain latch.
        if (m_board && !(m_faults.latchesAnywhere && m_board->hasPlainLatches()))
            m_board->powerOn();
        break;
    case Command::KeyRequest: newKey(); break;
    case Command::CpuWrite:
        m_lastCpuWrite[address] = value;
        if (cartridgePresent())
            m_board->cpuWrite(address, value, false);
        break;
    case Command::CpuFlashWrite:
        if (cartridgePresent())
            m_board->cpuWrite(address, value, true);
        break;
    case Command::PpuWrite:
        if (cartridgePresent())
            m_board->ppuWrite(address, value);
        break;
    case Command::PrgData:
    case Command::ChrData:
        if (cartridgePresent())
            programChunk(command == Command::ChrData, address, p + kData, le32(p + kLength));
        break;
    case Command::FlashConfig:
        m_flash.unlock1 = le16(p + kData);
        m_flash.unlock2 = le16(p + kData + 4);
        m_flash.bankReg = le16(p + kData + 8);
        m_flash.banks = le16(p + kData + 12);
        break;
    }
}

void VirtualDevice::newKey()
{
    for (size_t i = 0; i < kKeyBlockSize; i += 8) {
        const uint64_t r = m_rng();
        for (size_t j = 0; j < 8; ++j)
            m_keyBlock[i + j] = static_cast<uint8_t>(r >> (8 * j));
    }
    BF_set_key(&m_key, kKeySize, m_keyBlock.data());
}

void VirtualDevice::programChunk(bool chr, uint16_t address, const uint8_t* data, uint32_t length)
{
    uint8_t block[packet::kCipherBlock];
    decipherPayloadBlock(m_key, data, block);
    for (uint32_t i = 0; i < length; ++i) {
        const uint8_t value = i < packet::kCipherBlock ? block[i] : data[i];
        programByte(chr, static_cast<uint16_t>(address + i), value);
    }
}

void VirtualDevice::selectBank(uint8_t value)
{
    if (m_flash.bankReg)
        m_board->cpuWrite(m_flash.bankReg, value, false);
}

void VirtualDevice::flashCycle(bool chr, uint16_t address, uint8_t value)
{
    if (chr)
        m_board->ppuWrite(address, value);
    else
        m_board->cpuWrite(address, value, true);
}

void VirtualDevice::programByte(bool chr, uint16_t address, uint8_t value)
{
    // A chip that does not take the byte (worn cells, a bad contact on a data
    // line): the device sends the sequence, the byte stays as it was, and
    // only reading the chip back shows it.
    if (m_faults.flashDropRate > 0.0
        && std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) < m_faults.flashDropRate)
        return;
    const uint8_t bankForUnlock1 = m_flash.banks & 0xFF;
    const uint8_t bankForUnlock2 = m_flash.banks >> 8;
    selectBank(bankForUnlock1);
    flashCycle(chr, m_flash.unlock1, 0xAA);
    selectBank(bankForUnlock2);
    flashCycle(chr, m_flash.unlock2, 0x55);
    selectBank(bankForUnlock1);
    flashCycle(chr, m_flash.unlock1, 0xA0);
    selectBank(m_lastCpuWrite[m_flash.bankReg]);
    flashCycle(chr, address, value);
    // Byte programming completes within the cycle in this model, so the
    // data poll that follows on the real device always succeeds at once.
}

uint8_t VirtualDevice::weakRead(bool chr, int64_t chipOffset, uint8_t value)
{
    const uint32_t pageSize = chr ? kChrPage : kPrgPage;
    for (const Faults::WeakPage& weak : m_faults.weakPages) {
        if (weak.chr != chr || uint64_t(chipOffset) / pageSize != weak.page)
            continue;
        if (weak.everyCell)
            return static_cast<uint8_t>(m_rng());
        if (uint64_t(chipOffset) % pageSize == m_weakOffset % pageSize && (m_rng() & 1))
            return static_cast<uint8_t>(value ^ (1u << m_weakBit));
    }
    return value;
}

void VirtualDevice::countPage(std::vector<uint64_t>& counters, std::vector<bool>& reached, int64_t chipOffset,
                              uint32_t page, uint32_t chipSize)
{
    const size_t pages = (chipSize + page - 1) / page;
    if (counters.size() != pages)
        counters.assign(pages, 0);
    if (reached.size() != pages)
        reached.assign(pages, false);
    if (chipOffset < 0 || uint64_t(chipOffset) >= chipSize)
        return;
    const size_t at = size_t(chipOffset) / page;
    if (!reached[at]) {
        reached[at] = true;
        ++counters[at];
    }
}

size_t VirtualDevice::readDump(uint32_t offset, uint8_t* out, size_t length)
{
    if (offset >= kDumpSize)
        return 0;
    length = std::min<size_t>(length, kDumpSize - offset);
    m_stats.dumpBytesRead += length;
    std::vector<bool> prgReached, chrReached;
    for (size_t i = 0; i < length; ++i) {
        const uint32_t a = offset + static_cast<uint32_t>(i);
        if (!cartridgePresent()) {
            out[i] = undriven(a);
        } else {
            const bool chr = a < kPpuWindowEnd;
            // What the cartridge sees of the address through its contacts.
            const Faults::Contacts& contacts = chr ? m_faults.ppuContacts : m_faults.cpuContacts;
            const uint32_t lines = chr ? kPpuAddressLines : kCpuAddressLines;
            const auto addr = static_cast<uint16_t>(
                (a & ~lines) | (((a & ~uint32_t(contacts.address0)) | contacts.address1) & lines));
            const int64_t chip = chr ? m_board->chrChipOffset(addr) : m_board->prgChipOffset(addr);
            out[i] = chr ? m_board->ppuRead(addr) : m_board->cpuRead(addr);
            if (chip >= 0)
                out[i] = weakRead(chr, chip, out[i]);
            out[i] = static_cast<uint8_t>((out[i] & ~contacts.data0) | contacts.data1);
            if (chr)
                countPage(m_stats.chrPageReads, chrReached, chip, kChrPage, m_board->chrSize());
            else
                countPage(m_stats.prgPageReads, prgReached, chip, kPrgPage, m_board->prgSize());
        }
        if (m_faults.sramDrift && a == m_driftAddress && cartridgePresent())
            out[i] ^= m_driftFlip;
    }
    if (length && m_faults.flakyRate > 0.0) {
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        if (chance(m_rng) < m_faults.flakyRate) {
            const size_t where = std::uniform_int_distribution<size_t>(0, length - 1)(m_rng);
            const uint8_t flip = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 255)(m_rng));
            out[where] ^= flip;
        }
    }
    return length;
}

size_t VirtualDevice::readIdFile(uint32_t offset, uint8_t* out, size_t length)
{
    if (offset >= kIdFileSize)
        return 0;
    length = std::min<size_t>(length, kIdFileSize - offset);
    m_stats.keyFileBytesRead += length;
    std::memset(out, 0, length);
    auto put = [&](uint32_t at, uint8_t value) {
        if (at >= offset && at < offset + length)
            out[at - offset] = value;
    };
    for (size_t i = 0; i < kKeyBlockSize; ++i)
        put(static_cast<uint32_t>(i), m_keyBlock[i]);
    for (uint32_t i = 0; i < 4; ++i)
        put(kIdOffset + i, kIdMagic[i]);
    put(kIdOffset + 4, kFirmwareMajor);
    put(kIdOffset + 5, kFirmwareMinor);
    return length;
}

} // namespace kd::vdev
