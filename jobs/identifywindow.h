// The identification window: the 8 KiB a cartridge shows at CPU 0xE000-0xFFFF,
// as one reading left it, with its key. One value with one name: an
// identification or a job's preparation reads it once, the job gets it in
// its JobSpec, and the key is taken here and nowhere else.
#pragma once

#include "device/link.h"

#include <QtGlobal>

namespace kd::jobs {

struct IdentifyWindow {
    kd::device::DeviceLink::Window bytes{};
    kd::device::ReadCheck outcome = kd::device::ReadCheck::Short;
    bool read = false;    // a reading was made, whole or not
    bool checked = false; // with the stability rule
    // CRC-32 of bytes, whatever the reading left in them: the key of the
    // catalogue's rows and the value the dump scripts get (the worker's
    // prgCrc).
    quint32 windowKey = 0;

    bool stable() const { return read && outcome == kd::device::ReadCheck::Stable; }
    // All open bus, read whole: an empty slot or an erased chip.
    bool blank() const;
};

// On an open link: the window read with the stability rule, or read once
// (for a dump the catalogue may vouch for, where a misread window finds no
// entry that the dump matches).
IdentifyWindow readIdentifyWindow(kd::device::DeviceLink& link);
IdentifyWindow readIdentifyWindowOnce(kd::device::DeviceLink& link);
// The stability rule for a window read once: its read counts as the first.
// A checked window is given back as it is, without a read.
IdentifyWindow confirmIdentifyWindow(kd::device::DeviceLink& link, IdentifyWindow window);

} // namespace kd::jobs
