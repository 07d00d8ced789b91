#pragma once
// The chips a cartridge board carries behind its address decoding: mask ROM,
// RAM and (in flash_chip.h) rewritable flash. A board maps bus addresses to
// offsets in these; the chip itself decides what a read or a write does.

#include <cstdint>
#include <vector>

namespace kd::vdev {

class Memory {
public:
    virtual ~Memory() = default;
    virtual uint32_t size() const = 0;
    // Reads are not const: a flash chip answers status bits that change
    // from one read to the next while it erases.
    virtual uint8_t read(uint32_t offset) = 0;
    // A write with the chip's write strobe asserted.
    virtual void write(uint32_t offset, uint8_t value) = 0;
    virtual bool isFlash() const { return false; }
};

// Mask ROM: writes reach the pins but change nothing.
class RomMemory : public Memory {
public:
    explicit RomMemory(std::vector<uint8_t> content)
        : m_data(std::move(content))
    {
        if (m_data.empty())
            m_data.assign(1, 0xFF); // an unpopulated socket floats high
    }
    uint32_t size() const override { return static_cast<uint32_t>(m_data.size()); }
    uint8_t read(uint32_t offset) override { return m_data[offset % m_data.size()]; }
    void write(uint32_t, uint8_t) override {}

private:
    std::vector<uint8_t> m_data;
};

class RamMemory : public Memory {
public:
    explicit RamMemory(uint32_t size, uint8_t fill = 0x00)
        : m_data(size ? size : 1, fill)
    {}
    uint32_t size() const override { return static_cast<uint32_t>(m_data.size()); }
    uint8_t read(uint32_t offset) override { return m_data[offset % m_data.size()]; }
    void write(uint32_t offset, uint8_t value) override { m_data[offset % m_data.size()] = value; }
    std::vector<uint8_t>& bytes() { return m_data; }
    const std::vector<uint8_t>& bytes() const { return m_data; }

private:
    std::vector<uint8_t> m_data;
};

} // namespace kd::vdev
