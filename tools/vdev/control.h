#pragma once
// Faults and requests given to a running virtual dumper, one per line, from
// the --control file or a --fault option. The words are those of
// controlWords(): a switch ('unplug on|off'), a rate ('flaky 0.05'), an
// action ('save-sram') or a file ('cartridge game.nes', 'cartridge none').
// Blank lines and lines starting with '#' are ignored. Every line sets a
// state or repeats an idempotent action, so a control file can be applied
// again as a whole whenever it changes; the front end applies it on top of
// the --fault options (and the cartridge of the command line) each time.

#include "device.h"

#include <string>
#include <vector>

namespace kd::vdev {

struct ControlEffect {
    bool saveSram = false;
    // The cartridge in the slot: the image's path as written (relative to
    // the control file's folder), kNoCartridge for an empty slot, empty when
    // no line names one (the command line's cartridge then).
    std::string cartridge;
};
constexpr char kNoCartridge[] = "none";

// One control word. The control-file parser, the --fault option and the
// help text all read this table, so a new fault is one row.
struct ControlWord {
    enum class Kind { Switch, Rate, Action, File, List };
    const char* name;
    Kind kind;
    bool Faults::*flag = nullptr;               // Switch: the fault it sets
    double Faults::*rate = nullptr;             // Rate: the share (0..1) it sets
    bool ControlEffect::*action = nullptr;      // Action: the request it makes
    std::string ControlEffect::*file = nullptr; // File: the path it names
    const char* help;                           // what it does, for --help
    // List: items joined by commas, or "none"; sets the fault from them, or
    // says what is wrong and leaves it unchanged.
    bool (*parse)(const std::string& items, Faults& faults, std::string& error) = nullptr;
    const char* example = nullptr; // List: an argument it takes, for --help and the tests
};
const std::vector<ControlWord>& controlWords();

// Applies one line. On a malformed line returns false, sets `error` and
// leaves `faults` unchanged.
bool applyControlLine(const std::string& line, Faults& faults, ControlEffect& effect, std::string& error);
// Applies every line of a control text; returns false if any line failed
// (the good lines still apply), with the errors joined in `error`.
bool applyControlText(const std::string& text, Faults& faults, ControlEffect& effect, std::string& error);
// Applies a --fault value: a switch's name turns it on, "NAME=RATE" sets a
// rate, "NAME=ITEMS" a list. Actions and files are not faults and are
// refused.
bool applyFaultOption(const std::string& option, Faults& faults, std::string& error);

} // namespace kd::vdev
