#pragma once
// Faults and requests given to a running virtual dumper, one per line, from
// the --control file or a --fault option:
//   unplug on|off       every file operation of the volume fails with EIO
//   erase-hang on|off   flash erases never complete
//   no-cart on|off      empty slot: reads 0xFF, cartridge writes vanish
//   no-key on|off       reads of the key block (K-DRIVER.DMP offsets 0-15) fail
//   flaky RATE          share (0..1) of DUMP.ROM reads with a corrupted byte
//   save-sram           write the SRAM to its .sav file now
// Blank lines and lines starting with '#' are ignored. Every line sets a
// state or repeats an idempotent action, so a control file can be applied
// again as a whole whenever it changes; the front end applies it on top of
// the --fault options each time.

#include "device.h"

#include <string>

namespace kd::vdev {

struct ControlEffect {
    bool saveSram = false;
};

// Applies one line. On a malformed line returns false, sets `error` and
// leaves `faults` unchanged.
bool applyControlLine(const std::string& line, Faults& faults, ControlEffect& effect, std::string& error);
// Applies every line of a control text; returns false if any line failed
// (the good lines still apply), with the errors joined in `error`.
bool applyControlText(const std::string& text, Faults& faults, ControlEffect& effect, std::string& error);

} // namespace kd::vdev
