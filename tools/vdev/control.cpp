#include "control.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace kd::vdev {

namespace {

std::vector<std::string> splitItems(const std::string& items)
{
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(items);
    while (std::getline(in, item, ','))
        out.push_back(item);
    return out;
}

// prg:PAGE or chr:PAGE, then :all for every cell of the page.
bool parseWeakPages(const std::string& items, Faults& faults, std::string& error)
{
    std::vector<Faults::WeakPage> pages;
    if (items != "none") {
        for (const std::string& item : splitItems(items)) {
            Faults::WeakPage weak;
            std::istringstream in(item);
            std::string area, page, cells, extra;
            std::getline(in, area, ':');
            std::getline(in, page, ':');
            std::getline(in, cells, ':');
            std::getline(in, extra);
            char* end = nullptr;
            const unsigned long n = std::strtoul(page.c_str(), &end, 10);
            if ((area != "prg" && area != "chr") || page.empty() || *end != '\0' || n > 0xFFFF
                || (!cells.empty() && cells != "all") || !extra.empty()) {
                error = "not a weak page (prg:N or chr:N, then :all): " + item;
                return false;
            }
            weak.chr = area == "chr";
            weak.page = static_cast<uint32_t>(n);
            weak.everyCell = cells == "all";
            pages.push_back(weak);
        }
    }
    faults.weakPages = pages;
    return true;
}

// BUS:LINE:LEVEL: cpu or ppu, d0-d7 or a0-a14 (ppu a0-a13), 0, 1 or open.
// An open data line reads 1, as the dumper pulls its data bus high; an open
// address line is taken as 0 (an input the contact does not reach, pulled
// low; one that floats high is a:1).
bool parseContacts(const std::string& items, Faults& faults, std::string& error)
{
    Faults::Contacts cpu, ppu;
    if (items != "none") {
        for (const std::string& item : splitItems(items)) {
            std::istringstream in(item);
            std::string bus, line, level, extra;
            std::getline(in, bus, ':');
            std::getline(in, line, ':');
            std::getline(in, level, ':');
            std::getline(in, extra);
            const bool data = !line.empty() && line[0] == 'd';
            char* end = nullptr;
            const unsigned long n = line.size() > 1 ? std::strtoul(line.c_str() + 1, &end, 10) : 99;
            const unsigned long most = data ? 7 : bus == "ppu" ? 13 : 14;
            const bool known = (bus == "cpu" || bus == "ppu") && (data || line[0] == 'a') && end != nullptr
                               && *end == '\0' && n <= most && (level == "0" || level == "1" || level == "open")
                               && extra.empty();
            if (!known) {
                error = "not a contact (cpu:d3:0, ppu:a10:open, ...): " + item;
                return false;
            }
            Faults::Contacts& c = bus == "cpu" ? cpu : ppu;
            const bool high = level == "1" || (level == "open" && data);
            if (data)
                (high ? c.data1 : c.data0) |= static_cast<uint8_t>(1u << n);
            else
                (high ? c.address1 : c.address0) |= static_cast<uint16_t>(1u << n);
        }
    }
    faults.cpuContacts = cpu;
    faults.ppuContacts = ppu;
    return true;
}

} // namespace

const std::vector<ControlWord>& controlWords()
{
    using K = ControlWord::Kind;
    static const std::vector<ControlWord> words = {
        {"unplug", K::Switch, &Faults::unplugged, nullptr, nullptr, nullptr, "every file operation fails with EIO"},
        {"erase-hang", K::Switch, &Faults::eraseHang, nullptr, nullptr, nullptr, "flash erases never complete"},
        {"no-cart", K::Switch, &Faults::noCartridge, nullptr, nullptr, nullptr,
         "empty slot: reads give 0xFF, cartridge writes vanish"},
        {"no-key", K::Switch, &Faults::noKey, nullptr, nullptr, nullptr, "the key block cannot be read"},
        {"flaky", K::Rate, nullptr, &Faults::flakyRate, nullptr, nullptr, "share 0..1 of reads with a corrupted byte"},
        {"short-read", K::Rate, nullptr, &Faults::shortReadRate, nullptr, nullptr,
         "share 0..1 of DUMP.ROM reads that deliver half of what was asked"},
        {"send-fail", K::Rate, nullptr, &Faults::sendFailRate, nullptr, nullptr,
         "share 0..1 of CMD.CMD writes that fail with EIO, the batch lost"},
        {"flash-drop", K::Rate, nullptr, &Faults::flashDropRate, nullptr, nullptr,
         "share 0..1 of flashed bytes the flash chips ignore"},
        {"sram-drift", K::Switch, &Faults::sramDrift, nullptr, nullptr, nullptr,
         "one save RAM byte reads wrong, the same until the next command batch moves it"},
        {"floating-bus", K::Switch, &Faults::floatingBus, nullptr, nullptr, nullptr,
         "undriven bus reads the address's high byte (CPU) or low byte (PPU), not 0xFF"},
        {"latch-anywhere", K::Switch, &Faults::latchesAnywhere, nullptr, nullptr, nullptr,
         "discrete boards' bank latches (no reset line) come up holding a value drawn from the seed and keep it "
         "across the start command; turning it on powers the cartridge on anew"},
        {"weak-rom", K::List, nullptr, nullptr, nullptr, nullptr,
         "pages of the cartridge's chips whose cells sit at the threshold (an EPROM losing its charge): prg:N is "
         "the PRG's 4 KiB page N, chr:N the CHR's 1 KiB page N; one cell there (drawn from --seed) reads 0 or 1 by "
         "chance on every read, every cell with :all; 'none' for none",
         parseWeakPages, "prg:3,chr:10:all"},
        {"dirty-contact", K::List, nullptr, nullptr, nullptr, nullptr,
         "cartridge contacts that read one level on every read: BUS:LINE:LEVEL, BUS cpu or ppu, LINE d0-d7 or "
         "a0-a14 (ppu a0-a13), LEVEL 0, 1 or open (a data line then reads 1, an address line 0); 'none' for none",
         parseContacts, "cpu:d3:0,ppu:a10:open"},
        {"save-sram", K::Action, nullptr, nullptr, &ControlEffect::saveSram, nullptr, "writes the .sav now"},
        // A cartridge swapped while the dumper stays mounted, as a user
        // swaps them in front of a dumper that stays plugged in.
        {"cartridge", K::File, nullptr, nullptr, nullptr, &ControlEffect::cartridge,
         "takes the cartridge out and puts FILE.nes in, or leaves the slot empty (open bus) for 'none'; "
         "a cartridge taken out keeps its SRAM until it comes back"},
    };
    return words;
}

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

const ControlWord* findWord(const std::string& name)
{
    for (const ControlWord& w : controlWords())
        if (name == w.name)
            return &w;
    return nullptr;
}
} // namespace

bool applyControlLine(const std::string& line, Faults& faults, ControlEffect& effect, std::string& error)
{
    std::istringstream in(line);
    std::string name, arg, extra;
    in >> name;
    if (name.empty() || name[0] == '#')
        return true;
    const ControlWord* word = findWord(name);
    if (word && word->kind == ControlWord::Kind::File) {
        // The rest of the line is the path: file names may hold blanks.
        std::string path;
        std::getline(in >> std::ws, path);
        while (!path.empty() && std::isspace(static_cast<unsigned char>(path.back())))
            path.pop_back();
        if (path.empty()) {
            error = name + " needs a file or " + kNoCartridge + ": " + line;
            return false;
        }
        effect.*(word->file) = path;
        return true;
    }
    in >> arg >> extra;
    if (!extra.empty()) {
        error = "too many words: " + line;
        return false;
    }
    if (!word || (word->kind == ControlWord::Kind::Action && !arg.empty())) {
        error = "unknown control: " + line;
        return false;
    }
    switch (word->kind) {
    case ControlWord::Kind::File: return false; // taken above
    case ControlWord::Kind::List:
        if (arg.empty()) {
            error = name + " needs a list or none: " + line;
            return false;
        }
        return word->parse(arg, faults, error);
    case ControlWord::Kind::Action: effect.*(word->action) = true; return true;
    case ControlWord::Kind::Rate: {
        char* end = nullptr;
        const double rate = std::strtod(arg.c_str(), &end);
        if (arg.empty() || *end != '\0' || !(rate >= 0.0 && rate <= 1.0)) {
            error = name + " needs a rate from 0 to 1: " + line;
            return false;
        }
        faults.*(word->rate) = rate;
        return true;
    }
    case ControlWord::Kind::Switch: break;
    }
    bool on = false;
    if (!parseSwitch(arg, on)) {
        error = name + " needs on or off: " + line;
        return false;
    }
    faults.*(word->flag) = on;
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

bool applyFaultOption(const std::string& option, Faults& faults, std::string& error)
{
    const size_t eq = option.find('=');
    const std::string name = option.substr(0, eq);
    // "save-sram on" is no control line: an action cannot be a starting
    // fault, and the starting cartridge is the command line's image.
    const ControlWord* word = findWord(name);
    if (word && word->kind == ControlWord::Kind::File) {
        error = "unknown fault: " + name;
        return false;
    }
    const std::string line = eq == std::string::npos ? option + " on" : name + " " + option.substr(eq + 1);
    ControlEffect ignored;
    return applyControlLine(line, faults, ignored, error);
}

} // namespace kd::vdev
