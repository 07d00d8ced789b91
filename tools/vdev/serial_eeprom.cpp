#include "serial_eeprom.h"

namespace kd::vdev {

namespace {
constexpr uint8_t kDeviceSelect = 0xA0; // 1010, A2-A0 tied low
constexpr uint8_t kSelectMask = 0xFE;
} // namespace

SerialEeprom::SerialEeprom(Kind kind, std::vector<uint8_t>& cells, FlashChip::Clock clock)
    : m_kind(kind)
    , m_cells(cells)
    , m_clock(std::move(clock))
{}

FlashChip::TimePoint SerialEeprom::now() const { return m_clock ? m_clock() : std::chrono::steady_clock::now(); }

bool SerialEeprom::busy() const { return now() < m_busyUntil; }

void SerialEeprom::reset()
{
    m_scl = true;
    m_masterSda = true;
    m_out = true;
    m_phase = Phase::Idle;
    m_bits = 0;
    m_ninth = false;
    m_pending.clear();
    m_busyUntil = {};
}

void SerialEeprom::drive(bool scl, bool sda)
{
    const bool before = this->sda();
    const bool sclBefore = m_scl;
    m_masterSda = sda;
    m_scl = scl;
    if (sclBefore && scl) {
        // SDA moving while SCL is high is a condition, not data.
        if (before && !this->sda())
            start();
        else if (!before && this->sda())
            stop();
    } else if (!sclBefore && scl) {
        rise();
    } else if (sclBefore && !scl) {
        fall();
    }
}

void SerialEeprom::start()
{
    m_pending.clear(); // a write not ended by STOP is not written
    m_out = true;
    m_bits = 0;
    m_ninth = false;
    m_shift = 0;
    // During the write cycle the chip ignores the bus.
    m_phase = busy() ? Phase::Idle : Phase::Select;
}

void SerialEeprom::stop()
{
    // STOP after whole data bytes starts the write cycle (the clock that
    // carries the STOP is sampled as the first bit of a byte that never
    // comes); STOP inside a byte aborts the write.
    if (m_phase == Phase::WriteData && !m_pending.empty() && m_bits <= 1 && !m_ninth) {
        for (const auto& [address, value] : m_pending)
            m_cells[address % size()] = value;
        m_busyUntil = now() + kWriteCycle;
    }
    m_pending.clear();
    m_phase = Phase::Idle;
    m_out = true;
    m_bits = 0;
    m_ninth = false;
}

void SerialEeprom::rise()
{
    switch (m_phase) {
    case Phase::Select:
    case Phase::WordAddress:
    case Phase::WriteData:
        if (!m_ninth && m_bits < 8) {
            m_shift = static_cast<uint8_t>((m_shift << 1) | (sda() ? 1 : 0));
            ++m_bits;
        }
        break;
    case Phase::ReadData:
        if (m_ninth)
            m_masterAck = !sda();
        break;
    case Phase::Idle: break;
    }
}

void SerialEeprom::fall()
{
    switch (m_phase) {
    case Phase::Select:
    case Phase::WordAddress:
    case Phase::WriteData:
        if (m_ninth) {
            m_ninth = false;
            m_out = true;
            m_bits = 0;
            m_shift = 0;
            m_phase = m_next;
            if (m_phase == Phase::ReadData)
                loadReadByte();
        } else if (m_bits == 8) {
            if (takeByte(m_shift)) {
                m_out = false; // acknowledge during the ninth clock
                m_ninth = true;
            } else {
                m_phase = Phase::Idle;
                m_out = true;
            }
        }
        break;
    case Phase::ReadData:
        if (m_ninth) {
            m_ninth = false;
            if (m_masterAck) {
                m_address = (m_address + 1) % size();
                loadReadByte();
            } else {
                m_phase = Phase::Idle; // no acknowledge: the read ends
                m_out = true;
            }
        } else if (++m_bits < 8) {
            m_out = ((m_shift >> (7 - m_bits)) & 1) != 0;
        } else {
            m_out = true; // the master acknowledges, or not
            m_ninth = true;
        }
        break;
    case Phase::Idle: break;
    }
}

bool SerialEeprom::takeByte(uint8_t byte)
{
    const bool read = (byte & 1) != 0;
    switch (m_phase) {
    case Phase::Select:
        if (m_kind == Kind::X24C01) {
            m_address = (byte >> 1) % size();
            m_next = read ? Phase::ReadData : Phase::WriteData;
            return true;
        }
        if ((byte & kSelectMask) != kDeviceSelect)
            return false;
        // A read starts at the current address; a write goes on with the
        // word address.
        m_next = read ? Phase::ReadData : Phase::WordAddress;
        return true;
    case Phase::WordAddress:
        m_address = byte % size();
        m_next = Phase::WriteData;
        return true;
    case Phase::WriteData: {
        m_pending.emplace_back(m_address, byte);
        const uint32_t page = m_address - m_address % kPageSize;
        m_address = page + (m_address + 1) % kPageSize;
        m_next = Phase::WriteData;
        return true;
    }
    default: return false;
    }
}

void SerialEeprom::loadReadByte()
{
    m_shift = m_cells[m_address % size()];
    m_bits = 0;
    m_out = (m_shift & 0x80) != 0;
}

} // namespace kd::vdev
