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

ReadCheck DeviceLink::readWindow()
{
    readWindowOnce();
    return settleWindow();
}

ReadCheck DeviceLink::readWindowOnce()
{
    m_window.fill(0);
    m_windowOutcome = Dumper::readOnce(ops().readCpu, kIdentifyAddress, m_window.data(), kIdentifyLength).outcome;
    m_haveWindow = true;
    m_windowChecked = false;
    return m_windowOutcome;
}

ReadCheck DeviceLink::confirmWindow()
{
    if (windowChecked())
        return m_windowOutcome;
    if (!m_haveWindow || m_windowOutcome != ReadCheck::Stable)
        readWindowOnce();
    return settleWindow();
}

ReadCheck DeviceLink::settleWindow()
{
    // A first read that was not whole stays as it is: confirmRead passes it on.
    m_windowOutcome =
        Dumper::confirmRead(ops().readCpu, kIdentifyAddress, m_window.data(), {m_windowOutcome, kIdentifyLength})
            .outcome;
    m_windowChecked = true;
    return m_windowOutcome;
}

bool DeviceLink::windowBlank() const
{
    return m_haveWindow && m_windowOutcome == ReadCheck::Stable
           && std::all_of(m_window.begin(), m_window.end(), [](uint8_t b) { return b == kOpenBus; });
}

void DeviceLink::forget()
{
    m_opened = false;
    m_haveWindow = false;
    m_windowChecked = false;
    m_windowOutcome = ReadCheck::Short;
}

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
