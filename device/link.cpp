#include "device/link.h"

#include "device/packets.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kd::device {

namespace {
const DeviceOps kNoOps;
} // namespace

void DeviceLink::use(Dumper& dumper)
{
    if (m_dumper != &dumper)
        forget();
    m_dumper = &dumper;
}

const DeviceOps& DeviceLink::ops() const { return m_dumper != nullptr ? m_dumper->deviceOps() : kNoOps; }

Clock& DeviceLink::clock() const { return m_dumper != nullptr ? m_dumper->clock() : systemClock(); }

DeviceLink::Open DeviceLink::open(uint8_t oldAdapter)
{
    forget();
    if (m_dumper == nullptr || !m_dumper->findDumperVolume())
        return Open::NoDumper;
    if (m_dumper->initDevice(oldAdapter) == 0)
        return Open::InitError;
    m_opened = true;
    return Open::Ok;
}

bool DeviceLink::restart(uint8_t oldAdapter)
{
    if (m_dumper != nullptr && m_opened && m_dumper->initDevice(oldAdapter) != 0)
        return true;
    ++faults.failedSends;
    return false;
}

ReadCheck DeviceLink::readWindowOnce(Window& bytes)
{
    bytes.fill(0);
    return Dumper::readOnce(ops().readCpu, kIdentifyAddress, bytes.data(), kIdentifyLength).outcome;
}

ReadCheck DeviceLink::confirmWindow(Window& bytes, ReadCheck first)
{
    if (first != ReadCheck::Stable)
        first = readWindowOnce(bytes);
    return settleWindow(bytes, first);
}

ReadCheck DeviceLink::readWindow(Window& bytes) { return settleWindow(bytes, readWindowOnce(bytes)); }

ReadCheck DeviceLink::settleWindow(Window& bytes, ReadCheck first)
{
    // A first read that was not whole stays as it is: confirmRead passes it on.
    return Dumper::confirmRead(ops().readCpu, kIdentifyAddress, bytes.data(), {first, kIdentifyLength}).outcome;
}

void DeviceLink::forget() { m_opened = false; }

uint32_t DeviceLink::read(Bus bus, uint32_t address, uint8_t* buffer, uint32_t length)
{
    return readRange(bus, address, buffer, length).count;
}

RangeRead DeviceLink::readRange(Bus bus, uint32_t address, uint8_t* buffer, uint32_t length)
{
    const ReadOp& op = bus == Bus::Cpu ? ops().readCpu : ops().readPpu;
    const uint8_t* expected = m_expected ? m_expected(buffer, length) : nullptr;
    const CheckedRead got = m_readOnce   ? Dumper::readOnce(op, address, buffer, length)
                            : m_expected ? Dumper::readExpecting(op, address, buffer, length, expected)
                                         : Dumper::readChecked(op, address, buffer, length);
    switch (got.outcome) {
    case ReadCheck::Stable: break;
    case ReadCheck::Short:
        if (op)
            ++faults.shortReads;
        break;
    case ReadCheck::Unstable: ++faults.unstableReads; break;
    }
    RangeRead range;
    range.bus = bus;
    range.address = address;
    range.length = length;
    range.outcome = got.outcome;
    range.count = got.count;
    range.reads = got.reads;
    range.disagreed = got.disagreed;
    // Compared as numbers: the buffer need not lie in the block.
    const uintptr_t at = reinterpret_cast<uintptr_t>(buffer);
    const uintptr_t block = reinterpret_cast<uintptr_t>(m_recordBlock);
    if (m_recordBlock != nullptr && at >= block && at - block + length <= m_recordLength) {
        range.at = uint32_t(at - block);
        m_recorded.push_back(range);
    }
    return range;
}

void DeviceLink::recordInto(const uint8_t* block, size_t length)
{
    m_recordBlock = block;
    m_recordLength = block != nullptr ? length : 0;
    m_recorded.clear();
}

} // namespace kd::device
