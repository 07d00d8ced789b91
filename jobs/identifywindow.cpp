#include "jobs/identifywindow.h"

#include "format/crc32.h"

#include <algorithm>

namespace kd::jobs {

using kd::device::kIdentifyLength;
using kd::device::ReadCheck;

namespace {

IdentifyWindow keyed(IdentifyWindow window, ReadCheck outcome, bool checked)
{
    window.outcome = outcome;
    window.read = true;
    window.checked = checked;
    window.windowKey = kd::format::crc32(window.bytes.data(), kIdentifyLength);
    return window;
}

} // namespace

bool IdentifyWindow::blank() const
{
    return stable() && std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == kd::device::kOpenBus; });
}

IdentifyWindow readIdentifyWindow(kd::device::DeviceLink& link)
{
    IdentifyWindow window;
    const ReadCheck outcome = link.readWindow(window.bytes);
    return keyed(window, outcome, true);
}

IdentifyWindow readIdentifyWindowOnce(kd::device::DeviceLink& link)
{
    IdentifyWindow window;
    const ReadCheck outcome = link.readWindowOnce(window.bytes);
    return keyed(window, outcome, false);
}

IdentifyWindow confirmIdentifyWindow(kd::device::DeviceLink& link, IdentifyWindow window)
{
    if (window.checked)
        return window;
    const ReadCheck first = window.read ? window.outcome : ReadCheck::Short;
    const ReadCheck outcome = link.confirmWindow(window.bytes, first);
    return keyed(window, outcome, true);
}

} // namespace kd::jobs
