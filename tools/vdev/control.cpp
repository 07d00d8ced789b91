#include "control.h"

#include <cstdlib>
#include <sstream>

namespace kd::vdev {

namespace {
bool parseSwitch(const std::string& word, bool& on)
{
    if (word == "on" || word == "1") {
        on = true;
        return true;
    }
    if (word == "off" || word == "0") {
        on = false;
        return true;
    }
    return false;
}
} // namespace

bool applyControlLine(const std::string& line, Faults& faults, ControlEffect& effect, std::string& error)
{
    std::istringstream in(line);
    std::string name, arg, extra;
    in >> name >> arg >> extra;
    if (name.empty() || name[0] == '#')
        return true;
    if (!extra.empty()) {
        error = "too many words: " + line;
        return false;
    }

    if (name == "save-sram" && arg.empty()) {
        effect.saveSram = true;
        return true;
    }
    if (name == "flaky") {
        char* end = nullptr;
        const double rate = std::strtod(arg.c_str(), &end);
        if (arg.empty() || *end != '\0' || !(rate >= 0.0 && rate <= 1.0)) {
            error = "flaky needs a rate from 0 to 1: " + line;
            return false;
        }
        faults.flakyRate = rate;
        return true;
    }
    bool* target = nullptr;
    if (name == "unplug")
        target = &faults.unplugged;
    else if (name == "erase-hang")
        target = &faults.eraseHang;
    else if (name == "no-cart")
        target = &faults.noCartridge;
    else if (name == "no-key")
        target = &faults.noKey;
    if (!target) {
        error = "unknown control: " + line;
        return false;
    }
    bool on = false;
    if (!parseSwitch(arg, on)) {
        error = name + " needs on or off: " + line;
        return false;
    }
    *target = on;
    return true;
}

bool applyControlText(const std::string& text, Faults& faults, ControlEffect& effect, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    bool ok = true;
    while (std::getline(in, line)) {
        std::string lineError;
        if (!applyControlLine(line, faults, effect, lineError)) {
            ok = false;
            error += (error.empty() ? "" : "; ") + lineError;
        }
    }
    return ok;
}

} // namespace kd::vdev
