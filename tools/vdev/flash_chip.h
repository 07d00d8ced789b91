#pragma once
// The parallel NOR flash chips homebrew boards carry, each as its data sheet
// describes it: JEDEC command sequences decoded on the address lines the
// sheet names, byte program (cells only go from 1 to 0), sector and chip
// erase with the status reads of a busy chip, and the software ID mode.
//
// Documents (the command tables, ID codes, sector maps and erase times):
// - SST39SF010A, SST39SF020A, SST39SF040: Microchip data sheet DS20005022
//   ("1 Mbit / 2 Mbit / 4 Mbit (x8) Multi-Purpose Flash"): commands on
//   A14-A0 at 5555H/2AAAH, uniform 4 KiB sectors, ID BFH then B5H/B6H/B7H
//   read at A_MS-A1 = 0 (address 0 and 1 only), exit by F0H at any address
//   or by the three-cycle sequence; while erasing DQ7 reads 0 (Data#
//   polling of the erased value) and DQ6 toggles on every read.
// - Am29F010: AMD publication 16736 (eight 16 KiB sectors, commands at
//   5555H/2AAAH on A14-A0, manufacturer 01H, device 20H).
// - Am29F040B: AMD publication 21445 (eight 64 KiB sectors; "address bits
//   A18-A11 are don't cares for unlock and command cycles", so commands
//   decode on A10-A0 at 555H/2AAH, which 5555H/2AAAH also hit; manufacturer
//   01H, device A4H; autoselect codes at X00, X01, sector protection at
//   X02). AMD parts also set DQ3 once the erase has begun and toggle DQ2
//   when an erasing sector is read.

#include "memory.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kd::vdev {

// One part number, from its data sheet.
struct FlashChipModel {
    enum class Family {
        Sst, // ID at addresses 0 and 1 only; status DQ7, DQ6
        Amd, // autoselect codes by address bits A7-A0; status DQ7, DQ6, DQ3, DQ2
    };
    const char* name;
    Family family;
    uint8_t manufacturerId;
    uint8_t deviceId;
    uint32_t size;
    uint32_t sectorSize;
    // The address lines the chip compares in a command cycle.
    uint32_t commandMask;
    // Typical erase times of the data sheet; the virtual dumper's erases
    // take these unless it is told another time.
    std::chrono::milliseconds sectorErase;
    std::chrono::milliseconds chipErase;
};

// Every chip the virtual dumper can put on a flash board.
const std::vector<FlashChipModel>& flashChipModels();
// By name ("SST39SF040"), ignoring case; null when none has it.
const FlashChipModel* findFlashChipModel(const std::string& name);
// The chip a flash board carries when it is not told another: the
// SST39SF040, the part most homebrew boards are built with.
const FlashChipModel& defaultFlashChipModel();

class FlashChip : public Memory {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    // The chip's own command addresses (its data sheet's, on commandMask).
    static constexpr uint32_t kUnlockAddress1 = 0x5555;
    static constexpr uint32_t kUnlockAddress2 = 0x2AAA;
    // Status bits while an erase runs: DQ7 reads the complement of the
    // erased value (so 0), DQ6 toggles on every read, AMD parts set DQ3
    // once the erase has begun and toggle DQ2 on reads of an erasing sector.
    static constexpr uint8_t kToggleBit = 0x40;
    static constexpr uint8_t kEraseStartedBit = 0x08;
    static constexpr uint8_t kSectorToggleBit = 0x04;
    // An AMD chip's sector protection code at autoselect address X02: 0,
    // not protected (boards never protect their sectors).
    static constexpr uint8_t kUnprotected = 0x00;

    using EraseTime = std::optional<std::chrono::milliseconds>;
    // Every erase takes eraseTime; without one, the data sheet's typical
    // time for a sector or the whole chip.
    explicit FlashChip(const FlashChipModel& model = defaultFlashChipModel(), EraseTime eraseTime = {},
                       Clock clock = {});

    const FlashChipModel& model() const { return m_model; }
    uint32_t size() const override { return m_model.size; }
    uint8_t read(uint32_t offset) override;
    void write(uint32_t offset, uint8_t value) override;
    bool isFlash() const override { return true; }

    // Initial content: the image repeated over the whole chip, so that the
    // banks a board fixes at power-on show the image's own last bank.
    // An empty image leaves the chip erased.
    void fill(const std::vector<uint8_t>& image);

    bool busy();
    bool inIdMode() const { return m_idMode; }
    void setEraseHang(bool hang) { m_eraseHang = hang; }
    void setEraseTime(std::chrono::milliseconds t) { m_eraseTime = t; }
    // How long the running (or the next) erase of length bytes takes.
    std::chrono::milliseconds eraseDuration(uint32_t length) const;
    // The stored byte, bypassing status and ID reads.
    uint8_t peek(uint32_t offset) const { return m_data[offset % m_data.size()]; }
    const std::vector<uint8_t>& cells() const { return m_data; }
    // Erases started and bytes programmed since the chip was made.
    uint64_t erasesStarted() const { return m_erases; }
    uint64_t bytesProgrammed() const { return m_programmed; }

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
        return (offset & m_model.commandMask) == (commandAddress & m_model.commandMask);
    }
    void finishEraseIfDone();
    uint8_t idRead(uint32_t offset) const;
    uint8_t statusRead(uint32_t offset);
    void startErase(uint32_t first, uint32_t length);

    FlashChipModel m_model;
    std::vector<uint8_t> m_data;
    EraseTime m_eraseTime;
    Clock m_clock;
    Step m_step = Step::Idle;
    bool m_idMode = false;
    bool m_erasing = false;
    bool m_eraseHang = false;
    bool m_toggle = false;
    uint32_t m_eraseStart = 0; // first byte of the range being erased
    uint32_t m_eraseLength = 0;
    TimePoint m_eraseBegan{};
    uint64_t m_erases = 0;
    uint64_t m_programmed = 0;
};

} // namespace kd::vdev
