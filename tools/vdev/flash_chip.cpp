#include "flash_chip.h"

#include <algorithm>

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
} // namespace

FlashChip::FlashChip(uint32_t commandMask, std::chrono::milliseconds eraseTime, Clock clock)
    : m_data(kSize, 0xFF)
    , m_commandMask(commandMask)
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
    for (uint32_t i = 0; i < kSize; ++i)
        m_data[i] = image[i % image.size()];
}

void FlashChip::finishEraseIfDone()
{
    if (!m_erasing || m_eraseHang)
        return;
    if (m_clock() - m_eraseBegan < m_eraseTime)
        return;
    std::fill_n(m_data.begin() + m_eraseStart, m_eraseLength, 0xFF);
    m_erasing = false;
}

bool FlashChip::busy()
{
    finishEraseIfDone();
    return m_erasing;
}

uint8_t FlashChip::read(uint32_t offset)
{
    offset %= kSize;
    if (busy()) {
        m_toggle = !m_toggle;
        return m_toggle ? kToggleBit : 0x00;
    }
    if (m_idMode)
        return (offset & 1) ? kDeviceId : kManufacturerId;
    return m_data[offset];
}

void FlashChip::write(uint32_t offset, uint8_t value)
{
    offset %= kSize;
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
        if (value == kCmdChipErase && isCommandAddress(offset, kUnlockAddress1)) {
            m_eraseStart = 0;
            m_eraseLength = kSize;
        } else if (value == kCmdSectorErase) {
            m_eraseStart = offset - offset % kSectorSize;
            m_eraseLength = kSectorSize;
        } else {
            return;
        }
        m_erasing = true;
        m_toggle = false;
        m_eraseBegan = m_clock();
        return;
    }
}

} // namespace kd::vdev
