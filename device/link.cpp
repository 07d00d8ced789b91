#include "device/link.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "device/packets.h"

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
    const ReadOp& op = bus == Bus::Cpu ? ops().readCpu : ops().readPpu;
    const CheckedRead got =
        m_readOnce ? Dumper::readOnce(op, address, buffer, length) : Dumper::readChecked(op, address, buffer, length);
    switch (got.outcome) {
    case ReadCheck::Stable: break;
    case ReadCheck::Short:
        if (op)
            ++faults.shortReads;
        break;
    case ReadCheck::Unstable: ++faults.unstableReads; break;
    }
    return got.count;
}

} // namespace kd::device
