#include "flash_chip.h"

#include <algorithm>
#include <cctype>

namespace kd::vdev {

namespace {
constexpr uint8_t kCmdUnlock1 = 0xAA;
constexpr uint8_t kCmdUnlock2 = 0x55;
constexpr uint8_t kCmdProgram = 0xA0;
constexpr uint8_t kCmdEraseSetup = 0x80;
constexpr uint8_t kCmdSoftwareId = 0x90;
constexpr uint8_t kCmdReset = 0xF0;
constexpr uint8_t kCmdChipErase = 0x10;
constexpr uint8_t kCmdSectorErase = 0x30;

// Autoselect codes of an AMD part sit at the addresses whose low byte is
// 00 (manufacturer), 01 (device) and 02 (sector protection).
constexpr uint32_t kAmdAutoselectMask = 0xFF;
constexpr uint32_t kSstCommandMask = 0x7FFF; // A14-A0
constexpr uint32_t kAm29F010CommandMask = 0x7FFF;
constexpr uint32_t kAm29F040BCommandMask = 0x07FF; // A10-A0

using std::chrono::milliseconds;
using F = FlashChipModel::Family;

// clang-format off
const std::vector<FlashChipModel> kModels = {
    // name           family  mfr   device size       sector    commands               sector erase         chip erase
    {"SST39SF010A",   F::Sst, 0xBF, 0xB5, 0x20000,  0x1000,   kSstCommandMask,       milliseconds(18),    milliseconds(70)},
    {"SST39SF020A",   F::Sst, 0xBF, 0xB6, 0x40000,  0x1000,   kSstCommandMask,       milliseconds(18),    milliseconds(70)},
    {"SST39SF040",    F::Sst, 0xBF, 0xB7, 0x80000,  0x1000,   kSstCommandMask,       milliseconds(18),    milliseconds(70)},
    {"Am29F010",      F::Amd, 0x01, 0x20, 0x20000,  0x4000,   kAm29F010CommandMask,  milliseconds(1000),  milliseconds(8000)},
    {"Am29F040B",     F::Amd, 0x01, 0xA4, 0x80000,  0x10000,  kAm29F040BCommandMask, milliseconds(1000),  milliseconds(8000)},
};
// clang-format on

bool sameName(const std::string& a, const char* b)
{
    const std::string other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

const std::vector<FlashChipModel>& flashChipModels() { return kModels; }

const FlashChipModel* findFlashChipModel(const std::string& name)
{
    for (const FlashChipModel& m : kModels)
        if (sameName(name, m.name))
            return &m;
    return nullptr;
}

const FlashChipModel& defaultFlashChipModel() { return *findFlashChipModel("SST39SF040"); }

FlashChip::FlashChip(const FlashChipModel& model, EraseTime eraseTime, Clock clock)
    : m_model(model)
    , m_data(model.size, 0xFF)
    , m_eraseTime(eraseTime)
    , m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return std::chrono::steady_clock::now(); };
}

void FlashChip::fill(const std::vector<uint8_t>& image)
{
    if (image.empty()) {
        std::fill(m_data.begin(), m_data.end(), 0xFF);
        return;
    }
    for (uint32_t i = 0; i < m_data.size(); ++i)
        m_data[i] = image[i % image.size()];
}

void FlashChip::finishEraseIfDone()
{
    if (!m_erasing || m_eraseHang)
        return;
    if (m_clock() - m_eraseBegan < eraseDuration(m_eraseLength))
        return;
    std::fill_n(m_data.begin() + m_eraseStart, m_eraseLength, 0xFF);
    m_erasing = false;
}

bool FlashChip::busy()
{
    finishEraseIfDone();
    return m_erasing;
}

uint8_t FlashChip::idRead(uint32_t offset) const
{
    if (m_model.family == F::Sst) {
        // Defined with A_MS-A1 = 0 only; elsewhere the sheet promises no
        // code, and the model shows the array.
        if (offset > 1)
            return m_data[offset];
        return offset == 0 ? m_model.manufacturerId : m_model.deviceId;
    }
    switch (offset & kAmdAutoselectMask) {
    case 0: return m_model.manufacturerId;
    case 1: return m_model.deviceId;
    case 2: return kUnprotected;
    default: return m_data[offset];
    }
}

uint8_t FlashChip::statusRead(uint32_t offset)
{
    m_toggle = !m_toggle;
    uint8_t status = m_toggle ? kToggleBit : 0x00;
    if (m_model.family == F::Amd) {
        status |= kEraseStartedBit;
        if (offset >= m_eraseStart && offset - m_eraseStart < m_eraseLength && m_toggle)
            status |= kSectorToggleBit;
    }
    return status;
}

uint8_t FlashChip::read(uint32_t offset)
{
    offset %= m_model.size;
    if (busy())
        return statusRead(offset);
    if (m_idMode)
        return idRead(offset);
    return m_data[offset];
}

std::chrono::milliseconds FlashChip::eraseDuration(uint32_t length) const
{
    if (m_eraseTime)
        return *m_eraseTime;
    return length == m_model.size ? m_model.chipErase : m_model.sectorErase;
}

void FlashChip::startErase(uint32_t first, uint32_t length)
{
    m_eraseStart = first;
    m_eraseLength = length;
    m_erasing = true;
    m_toggle = false;
    m_eraseBegan = m_clock();
    ++m_erases;
}

void FlashChip::write(uint32_t offset, uint8_t value)
{
    offset %= m_model.size;
    if (busy())
        return; // the chip ignores the bus until the erase ends

    // A lone reset leaves ID mode and abandons any half-entered sequence.
    if (value == kCmdReset && m_step != Step::Program) {
        m_idMode = false;
        m_step = Step::Idle;
        return;
    }

    switch (m_step) {
    case Step::Idle:
        m_step = (value == kCmdUnlock1 && isCommandAddress(offset, kUnlockAddress1)) ? Step::Unlocked1 : Step::Idle;
        return;
    case Step::Unlocked1:
        m_step = (value == kCmdUnlock2 && isCommandAddress(offset, kUnlockAddress2)) ? Step::Unlocked2 : Step::Idle;
        return;
    case Step::Unlocked2:
        m_step = Step::Idle;
        if (!isCommandAddress(offset, kUnlockAddress1))
            return;
        if (value == kCmdProgram && !m_idMode)
            m_step = Step::Program;
        else if (value == kCmdEraseSetup && !m_idMode)
            m_step = Step::EraseSetup;
        else if (value == kCmdSoftwareId)
            m_idMode = true;
        return;
    case Step::Program:
        // Programming drives cells from 1 to 0 only; only an erase sets bits.
        m_data[offset] &= value;
        ++m_programmed;
        m_step = Step::Idle;
        return;
    case Step::EraseSetup:
        m_step =
            (value == kCmdUnlock1 && isCommandAddress(offset, kUnlockAddress1)) ? Step::EraseUnlocked1 : Step::Idle;
        return;
    case Step::EraseUnlocked1:
        m_step =
            (value == kCmdUnlock2 && isCommandAddress(offset, kUnlockAddress2)) ? Step::EraseUnlocked2 : Step::Idle;
        return;
    case Step::EraseUnlocked2:
        m_step = Step::Idle;
        if (value == kCmdChipErase && isCommandAddress(offset, kUnlockAddress1))
            startErase(0, m_model.size);
        else if (value == kCmdSectorErase)
            startErase(offset - offset % m_model.sectorSize, m_model.sectorSize);
        return;
    }
}

} // namespace kd::vdev
