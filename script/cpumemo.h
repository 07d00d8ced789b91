// What the script phase knows of the bytes a cartridge shows on the CPU bus,
// so that a bus-conflict-safe bank switch need not read ROM it has seen.
//
// A byte learned at an address stays known until the next write to the
// cartridge, since any write may switch the bank mapped there; only where the
// script declared the mapping fixed (a fixed bank, or PRG on a board that
// switches CHR alone) does a byte outlive writes. Writes that program flash
// change the ROM itself and forget everything, fixed or not.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kd::script {

class CpuBusMemo {
public:
    static constexpr uint32_t kSpace = 0x10000;

    // Nothing known, nothing fixed.
    void reset();
    // Bytes seen at address.. (count of them); the part past 0xFFFF is dropped.
    void learn(uint32_t address, const uint8_t* bytes, uint32_t count);
    // The board maps the same bytes at first..last (inclusive) for the rest of
    // the job, whatever is written.
    void fix(uint32_t first, uint32_t last);
    // A write that may switch banks: bytes outside fixed ranges are forgotten.
    void forgetSwitchable();
    // The ROM itself may have changed: every byte is forgotten.
    void forgetAll();
    // The byte at address (0-255), or -1 when it is not known.
    int known(uint32_t address) const;
    // The lowest address in first..last whose byte is known and passes test,
    // or -1. It walks the learned runs, not every address of the range: a
    // search over a fixed bank of which only the window is known would
    // otherwise ask known() for thousands of addresses at every bank switch.
    template <typename Test>
    int64_t lowestKnown(uint32_t first, uint32_t last, Test test) const
    {
        int64_t lowest = -1;
        for (const Run& r : m_runs) {
            const uint32_t to = std::min(last, r.last);
            for (uint32_t a = std::max(first, r.first); a <= to && (lowest < 0 || a < lowest); ++a)
                if (test(m_value[a]) && known(a) >= 0) {
                    lowest = a;
                    break;
                }
        }
        return lowest;
    }

private:
    // Bytes learned in one go, in one write generation. Their values are in
    // m_value; a later run over the same addresses holds the newer ones.
    struct Run {
        uint32_t first, last;
        uint32_t generation;
    };
    // A range declared fixed, from the generation of its declaration on.
    struct Fixed {
        uint32_t first, last;
        uint32_t since;
    };
    bool lasting(uint32_t address, uint32_t learnedIn) const;

    // Filled where runs were learned; a job reads megabytes, and keeping runs
    // instead of a generation per byte keeps learning them at a copy.
    std::vector<uint8_t> m_value;
    std::vector<Run> m_runs; // oldest first
    std::vector<Fixed> m_fixed;
    uint32_t m_generation = 1;
};

} // namespace kd::script
