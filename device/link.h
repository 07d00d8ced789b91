// The device link: one opening of the dumper for identification or for one
// job, the reads of the identification window, and the job's cartridge bus: every
// read the scripts make goes through it with the stability rule (or once,
// while a dump reads for the catalogue to vouch), and it counts the device
// faults the script is not told about.
// Plain C++17: no Qt here.
#pragma once

#include "device/dumper.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kd::device {

// The identification window: the top 8 KiB of the CPU bus. It holds the
// reset and interrupt vectors of every cartridge, so it is never all 0xFF
// where a cartridge answers; an empty slot reads open bus there.
inline constexpr uint32_t kIdentifyAddress = 0xE000;
inline constexpr uint32_t kIdentifyLength = 0x2000;
static_assert(kIdentifyAddress + kIdentifyLength == 0x10000, "the window ends at the top of the CPU bus");
inline constexpr uint8_t kOpenBus = 0xFF;

// The two buses of the cartridge, as DUMP.ROM shows them.
enum class Bus { Cpu, Ppu };

// What went wrong with the device during a script phase. The script is not
// told (it carries on as before), but a job that saw one cannot claim
// success.
struct DeviceFaults {
    int shortReads = 0;    // cartridge reads that delivered fewer bytes than asked
    int failedSends = 0;   // batches the dumper did not take
    int unstableReads = 0; // cartridge reads that never read the same twice
    // A read or a send failed: the dumper is gone or broken.
    bool deviceFailed() const { return shortReads > 0 || failedSends > 0; }
    bool any() const { return deviceFailed() || unstableReads > 0; }
};

// One range the job's bus read: where it was read from and where it went,
// how many reads it took and whether two of them differed.
struct RangeRead {
    Bus bus = Bus::Cpu;
    uint32_t address = 0;
    uint32_t length = 0; // asked
    uint32_t at = 0;     // offset in the block the link records for (recordInto)
    ReadCheck outcome = ReadCheck::Short;
    uint32_t count = 0; // delivered, as CheckedRead counts it: 0 when the reads never agreed
    int reads = 0;
    bool disagreed = false;
};

class DeviceLink {
public:
    enum class Open { Ok, NoDumper, InitError };
    using Window = std::array<uint8_t, kIdentifyLength>;

    DeviceLink() = default;
    explicit DeviceLink(Dumper& dumper)
        : m_dumper(&dumper)
    {}

    // The dumper this link opens; the link is closed when it changes.
    void use(Dumper& dumper);
    Dumper* dumper() const { return m_dumper; }

    // Finds the dumper volume and sends the start command. The link is open
    // only after both worked; without a dumper to use it finds none.
    Open open(uint8_t oldAdapter);
    bool isOpen() const { return m_opened; }
    // The start command again, on the open link: the cartridge interface and
    // the chips with a reset of their own back in their power-on state (a
    // discrete board's latch keeps its value: no line reaches it). False
    // (counted as a failed send) when the dumper did not take it.
    bool restart(uint8_t oldAdapter);

    // The identification window's reads; the caller keeps what they read
    // (kd::jobs::IdentifyWindow). One read into bytes, unchecked: Stable
    // when it came back whole; bytes are cleared first, so a short read
    // leaves zeros where it delivered nothing.
    ReadCheck readWindowOnce(Window& bytes);
    // The rest of the stability rule for bytes read once with outcome first:
    // that read counts as the first, so two reads in all when it was right.
    // A first read that was short is read anew.
    ReadCheck confirmWindow(Window& bytes, ReadCheck first);
    // The window read with the stability rule: one read, and when it came
    // back whole the reads that confirm it.
    ReadCheck readWindow(Window& bytes);

    // Closes the link: the next job opens the device again.
    void forget();

    // --- The job's bus ------------------------------------------------------

    // The dumper's operations (empty ones without a dumper, or before it was
    // started).
    const DeviceOps& ops() const;
    // The clock the job waits on the dumper with: the dumper's, or the
    // system's without one.
    Clock& clock() const;

    // A cartridge read, checked: where two reads of the range disagree,
    // that range alone is read again, until two reads in a row agree or
    // kMostReads were made, so a loose contact cannot slip a wrong byte into
    // a dump or save; with readOnce set, one read; with expected bytes, one
    // read that gives them, or the rule. Returns the count delivered; 0 when
    // the reads never agreed (the buffer then holds the last). Counts a short
    // read and a read that never agreed in faults.
    uint32_t read(Bus bus, uint32_t address, uint8_t* buffer, uint32_t length);
    // The same, with how the range read.
    RangeRead readRange(Bus bus, uint32_t address, uint8_t* buffer, uint32_t length);
    // Set while a dump reads every range once for the catalogue to vouch.
    void setReadOnce(bool once) { m_readOnce = once; }
    bool readsOnce() const { return m_readOnce; }
    // What a read into the caller's block should give, for a flash job
    // reading back what it programmed: the bytes expected at `buffer`, or
    // null where nothing is expected. Empty: none (the default).
    using Expected = std::function<const uint8_t*(const uint8_t* buffer, uint32_t length)>;
    void setExpected(Expected expected) { m_expected = std::move(expected); }

    // Every read into [block, block + length) from now on is kept, with its
    // offset there, until the next call; a null block keeps none.
    void recordInto(const uint8_t* block, size_t length);
    const std::vector<RangeRead>& recorded() const { return m_recorded; }

    // The faults of the job so far; the worker clears them when a job, or a
    // second round of one, starts.
    DeviceFaults faults;

private:
    // The stability rule's reads after a first one with outcome first.
    ReadCheck settleWindow(Window& bytes, ReadCheck first);

    Dumper* m_dumper = nullptr;
    bool m_opened = false;
    bool m_readOnce = false;
    Expected m_expected;
    const uint8_t* m_recordBlock = nullptr;
    size_t m_recordLength = 0;
    std::vector<RangeRead> m_recorded;
};

} // namespace kd::device
