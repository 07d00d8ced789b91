// Cartridge identification without widgets: open the dumper, read the 8 KiB
// the cartridge shows at CPU 0xE000-0xFFFF through the device link, take the
// CRC-32 of it as the key and look the key up in the catalogue. The window's
// Info button and the command line both use it; each writes the lines to its
// own log.
#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/identifyreport.h"
#include "device/link.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kd::catalogue {

// The identification window: the last 8 KiB of the CPU address space,
// named once by the device link.
using kd::device::kIdentifyAddress;
using kd::device::kIdentifyLength;

// CRC-32 of 8 KiB of 0xFF: what an empty slot (open bus) or an erased chip shows.
constexpr std::uint32_t kBlankKey = 0xB4293435;

struct IdentifyResult {
    enum Outcome {
        NoDumper,   // no volume answered as the dumper
        InitError,  // the init packet could not be sent
        ReadError,  // a read of the window came back short
        Unstable,   // no two reads in a row agreed: a loose contact
        Known,      // the catalogue has the key; info is filled
        Blank,      // reads 0xFF throughout and the catalogue does not know it
        Unknown,    // any other key the catalogue does not know
    };
    Outcome outcome = NoDumper;
    std::uint32_t key = 0;     // set from Known, Blank and Unknown on
    CartridgeInfo info;        // filled for Known only
};

// Runs the whole identification on the calling thread: the device link
// opened with the old-adapter flag, the window read with its stability
// rule, lookup. It uses the
// process-wide device state, so no job may run meanwhile.
IdentifyResult identifyCartridge(bool oldAdapter);

// The lookup part alone, for a key already taken.
IdentifyResult identifyKey(std::uint32_t key);

// The log lines for a result, in order, each one message. Fixed texts are
// translated in the "MainTab" context, where the window's Info button issues
// them; catalogue texts are shown as they stand.
QStringList identifyMessages(const IdentifyResult& result);

// Whether the lines are followed by the separator: only when the lookup ran.
bool identifyEndsWithSeparator(const IdentifyResult& result);

// The RAM size, in bytes, to preset for a catalogue save-memory text: none
// for an absent text or one that begins with "-", the stated size for an
// SRAM the RAM list offers (8, 16, 32 KB), otherwise 8 KiB (a smaller SRAM,
// a serial EEPROM or an unknown size still needs a RAM job to reach it).
int ramPresetBytes(const QString& saveMemory);

// The settings a Known result presets.
IdentifyPreset identifyPreset(const CartridgeInfo& info);

// After a dump: what the catalogue says about the checksums of the whole PRG
// and CHR just read. A dump whose PRG CRC no row has is a bad read or a
// cartridge we do not know; a matching PRG with another CHR is a bad CHR
// read, a wrong CHR size or a variant.
struct DumpMatch {
    enum Outcome {
        NoEntry,    // no record row has this PRG CRC
        PrgAndChr,  // a row has both CRCs
        PrgOnly,    // rows have the PRG CRC, none also the CHR CRC
    };
    Outcome outcome = NoEntry;
    QString title;  // of the row found: the first with both CRCs, else the first with the PRG CRC
};
DumpMatch matchDump(std::uint32_t prgCrc, std::uint32_t chrCrc);

// The one log line for a match ("MainTab" context).
QString dumpMatchMessage(const DumpMatch& match);

// One line when rows of the user's catalogue file were skipped as damaged
// (or the file cannot be read), naming the file; empty otherwise ("MainTab"
// context). The built-in rows work either way.
QString userRecordsMessage();

} // namespace kd::catalogue
