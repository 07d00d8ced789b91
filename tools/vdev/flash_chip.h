#pragma once
// A 512 KiB parallel NOR flash chip of the kind homebrew boards carry: JEDEC
// command sequences, byte program, 4 KiB sector erase, chip erase and the
// software ID mode.

#include "memory.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace kd::vdev {

class FlashChip : public Memory {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    static constexpr uint32_t kSize = 512 * 1024;
    static constexpr uint32_t kSectorSize = 4096;
    static constexpr uint32_t kUnlockAddress1 = 0x5555;
    static constexpr uint32_t kUnlockAddress2 = 0x2AAA;
    static constexpr uint8_t kManufacturerId = 0xBF;
    static constexpr uint8_t kDeviceId = 0xB7;
    // While an erase runs, DQ7 reads as the complement of the erased value
    // (0) and DQ6 toggles on every read; the other lines read low here.
    static constexpr uint8_t kToggleBit = 0x40;
    static_assert(kSize % kSectorSize == 0, "sectors tile the chip");

    // commandMask: the address lines the chip compares when it decodes a
    // command cycle. The chip uses A14-A0 (0x7FFF); a board that drives
    // fewer lines (an 8 KiB CHR window drives A12-A0) has the others wired so
    // that its low bits alone select the command addresses.
    explicit FlashChip(uint32_t commandMask = 0x7FFF,
                       std::chrono::milliseconds eraseTime = std::chrono::milliseconds(2000), Clock clock = {});

    uint32_t size() const override { return kSize; }
    uint8_t read(uint32_t offset) override;
    void write(uint32_t offset, uint8_t value) override;
    bool isFlash() const override { return true; }

    // Initial content: the image repeated over the whole chip, so that the
    // banks a board fixes at power-on show the image's own last bank.
    // An empty image leaves the chip erased.
    void fill(const std::vector<uint8_t>& image);

    bool busy();
    void setEraseHang(bool hang) { m_eraseHang = hang; }
    void setEraseTime(std::chrono::milliseconds t) { m_eraseTime = t; }
    // The stored byte, bypassing status and ID reads.
    uint8_t peek(uint32_t offset) const { return m_data[offset % kSize]; }

private:
    enum class Step {
        Idle,       // waiting for the first unlock cycle
        Unlocked1,  // 0xAA seen at 0x5555
        Unlocked2,  // 0x55 seen at 0x2AAA: the next cycle is the command
        Program,    // 0xA0 given: the next write is the data byte
        EraseSetup, // 0x80 given: a second unlock must follow
        EraseUnlocked1,
        EraseUnlocked2 // the next cycle is 0x10 (chip) or 0x30 (sector)
    };

    bool isCommandAddress(uint32_t offset, uint32_t commandAddress) const
    {
        return (offset & m_commandMask) == (commandAddress & m_commandMask);
    }
    void finishEraseIfDone();

    std::vector<uint8_t> m_data;
    uint32_t m_commandMask;
    std::chrono::milliseconds m_eraseTime;
    Clock m_clock;
    Step m_step = Step::Idle;
    bool m_idMode = false;
    bool m_erasing = false;
    bool m_eraseHang = false;
    bool m_toggle = false;
    uint32_t m_eraseStart = 0; // first byte of the range being erased
    uint32_t m_eraseLength = 0;
    TimePoint m_eraseBegan{};
};

} // namespace kd::vdev
