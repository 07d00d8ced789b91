#pragma once
// A two-wire serial EEPROM as Bandai's LZ93D50 boards carry it: the 24C02
// (256 bytes; after START a device select 1010 A2 A1 A0 R/W, its address
// pins tied low, then for a write the word address) and the X24C01 (128
// bytes; no device select: the first byte after START is the 7-bit word
// address followed by R/W).
//
// Written from: the Xicor X24C01 and X24C02 data sheets (START and STOP,
// acknowledge, byte and page write with the word address rolling over
// inside a 4-byte page, the write cycle started by STOP during which the
// chip acknowledges nothing, current-address, random and sequential reads
// that wrap at the end of the array, a read ended by the master's missing
// acknowledge); the I2C-bus specification (SDA is open drain and reads low
// when either side pulls it low; data changes while SCL is low and is
// valid while it is high; START is SDA falling and STOP is SDA rising while
// SCL is high).

#include "flash_chip.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace kd::vdev {

class SerialEeprom {
public:
    enum class Kind { X24C01, C24C02 };
    static constexpr uint32_t kPageSize = 4;
    // The write cycle; the data sheets give 5 ms typical and 10 ms at most.
    static constexpr std::chrono::milliseconds kWriteCycle{5};

    // cells: the array, 128 or 256 bytes, owned by the board (its .sav).
    SerialEeprom(Kind kind, std::vector<uint8_t>& cells, FlashChip::Clock clock);

    // Power-on: idle, SDA released, no write cycle running.
    void reset();
    // The levels the master puts on the lines now: scl high, sda released
    // (true) or pulled low (false).
    void drive(bool scl, bool sda);
    // The level of SDA: low while either side pulls it low.
    bool sda() const { return m_masterSda && m_out; }

private:
    enum class Phase { Idle, Select, WordAddress, WriteData, ReadData };

    FlashChip::TimePoint now() const;
    bool busy() const;
    void start();
    void stop();
    void rise();
    void fall();
    // A whole byte received: true to acknowledge it.
    bool takeByte(uint8_t byte);
    void loadReadByte();
    uint32_t size() const { return static_cast<uint32_t>(m_cells.size()); }

    Kind m_kind;
    std::vector<uint8_t>& m_cells;
    FlashChip::Clock m_clock;
    bool m_scl = true;
    bool m_masterSda = true;
    bool m_out = true; // what the chip puts on SDA: released or low
    Phase m_phase = Phase::Idle;
    Phase m_next = Phase::Idle; // the phase after the acknowledge clock
    uint8_t m_shift = 0;
    int m_bits = 0;       // data bits of the current byte so far
    bool m_ninth = false; // in the acknowledge clock
    bool m_masterAck = false;
    uint32_t m_address = 0;
    std::vector<std::pair<uint32_t, uint8_t>> m_pending; // a page write until STOP
    FlashChip::TimePoint m_busyUntil{};
};

} // namespace kd::vdev
