// Cartridge identification without widgets: open the dumper, read the 8 KiB
// the cartridge shows at CPU 0xE000-0xFFFF through the device link, take the
// CRC-32 of it as the key and look the key up in the catalogue. The window's
// Info button and the command line both use it; each writes the lines to its
// own log.
#pragma once

#include "catalogue/catalogue.h"
#include "device/link.h"
#include "jobs/identifywindow.h"
#include "runner/identifyreport.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kd::runner {

// The identification window: the last 8 KiB of the CPU address space,
// named once by the device link.
using kd::device::kIdentifyAddress;
using kd::device::kIdentifyLength;

// CRC-32 of 8 KiB of 0xFF: what an empty slot (open bus) or an erased chip shows.
constexpr std::uint32_t kBlankWindowKey = 0xB4293435;

struct IdentifyResult {
    enum Outcome {
        NoDumper,  // no volume answered as the dumper
        InitError, // the init packet could not be sent
        ReadError, // a read of the window came back short
        Unstable,  // no two reads in a row agreed: a loose contact
        Known,     // the catalogue has the key; info is filled
        Blank,     // reads 0xFF throughout and the catalogue does not know it
        Unknown,   // any other key the catalogue does not know
    };
    Outcome outcome = NoDumper;
    std::uint32_t windowKey = 0;       // set from Known, Blank and Unknown on
    kd::catalogue::CartridgeInfo info; // filled for Known only
    // The window as it was read (from ReadError on), for a job of the same
    // command that takes this opening of the dumper as its own.
    kd::jobs::IdentifyWindow window;
};

// Runs the whole identification on the calling thread: the device link
// opened with the old-adapter flag, the window read with its stability
// rule, lookup. It talks to the dumper, so no job may run on it meanwhile.
IdentifyResult identifyCartridge(kd::device::Dumper& dumper, bool oldAdapter);
// How an identification reads the window: with the stability rule, or once
// when the catalogue knows the key that read gives (a misread window finds
// no entry), for a job of the same command that takes that read as its own:
// a dump the catalogue vouches for then reads the window once in all, and
// any other job confirms it with the reads the stability rule still wants.
enum class WindowReads { Checked, OnceWhenKnown };

// The same on a link of the caller's, which stays open: a job of the same
// command that follows at once, given the result's window, need not open the
// dumper again.
IdentifyResult identifyCartridge(kd::device::DeviceLink& link, bool oldAdapter,
                                 WindowReads reads = WindowReads::Checked);

// The lookup part alone, for a key already taken.
IdentifyResult identifyKey(std::uint32_t windowKey);

// The log lines for a result, in order, each one message. Fixed texts are
// translated in the "JobRunner" context; catalogue texts are shown as they
// stand.
QStringList identifyMessages(const IdentifyResult& result);

// Whether the lines are followed by the separator: only when the lookup ran.
bool identifyEndsWithSeparator(const IdentifyResult& result);

// What a known cartridge saves, and the RAM size that reaches it.
struct SavePreset {
    enum Kind {
        None,       // no save memory
        BatteryRam, // battery-backed RAM
        Eeprom,     // a serial EEPROM
        ChipRam,    // RAM inside the mapper chip, on the board's battery
    };
    Kind kind = None;
    int ramSize = 0;   // the RAM size to preset: a value of the RAM list, 0 for none
    int saveBytes = 0; // the size of its .sav: what the mapper script's ram_size gives for ramSize
};

// The rule, for a looked-up cartridge (data/README.md, "What Info presets
// for the save"). A details row's save-memory text decides when there is
// one: "-" is none; an SRAM size the RAM list has (1, 2, 8, 16, 32 KB) is
// taken as it is, and a smaller chip the NES 2.0 row names instead (Namco
// 175's 2 KiB where the details count the 8 KiB window); a smaller SRAM, an
// unknown size or anything else battery-backed 8 KiB (reached through the
// 8 KiB window); "EEP" a serial EEPROM. A record with a battery that its
// details say "-" of keeps its save where the details do not look: the NES
// 2.0 row's PRG-NVRAM when it gives one the list has (the Taito X1-005's
// 128 bytes), else the RAM inside the mapper chip (the Namco 163's 128
// bytes, which an NES 2.0 header marks with its battery bit alone). Without
// a details row the record's battery flag decides: 8 KiB when set, none
// otherwise. Then the mapper's script is asked (ram_size, through
// scriptSize: the save's size for a RAM size, or the RAM size itself when
// the script has no ram_size; -1 or less for no answer): a size the RAM
// list has is preset as the script gives it (the EEPROM boards), another one
// leaves the RAM size and is the size of the .sav. A save smaller than 1 KiB
// that the script gives is a serial EEPROM's, unless it is the chip's RAM.
SavePreset savePreset(const kd::catalogue::CartridgeInfo& info, int (*scriptSize)(int mapper, int ramSize));

// The same with the shipped mapper scripts beside the program.
SavePreset savePreset(const kd::catalogue::CartridgeInfo& info);

// The shipped script of a mapper asked for the save of a RAM size:
// kd::script::scriptRamSizeAt on mapperScriptPath; ramSize when the
// mapper has no script.
int shippedScriptRamSize(int mapper, int ramSize);

// The line Info and lookup print about the save: its kind and the size of
// its .sav, or that there is none. Translated in the "JobRunner" context.
QString saveLine(const SavePreset& save);

// The settings a Known result presets.
IdentifyPreset identifyPreset(const kd::catalogue::CartridgeInfo& info);

// After a dump: what the catalogue says about the checksums of the whole PRG
// and CHR just read. A dump whose PRG CRC no row has is a bad read or a
// cartridge we do not know; a matching PRG with another CHR is a bad CHR
// read, a wrong CHR size or a variant.
struct DumpMatch {
    enum Outcome {
        NoEntry,   // no record row has this PRG CRC
        PrgAndChr, // a row has both CRCs
        PrgOnly,   // rows have the PRG CRC, none also the CHR CRC
    };
    Outcome outcome = NoEntry;
    QString title; // of the row found: the first with both CRCs, else the first with the PRG CRC
};
DumpMatch matchDump(std::uint32_t prgCrc, std::uint32_t chrCrc);

// The one log line for a match ("JobRunner" context).
QString dumpMatchMessage(const DumpMatch& match);

// One line when rows of the user's catalogue file were skipped as damaged
// (or the file cannot be read), naming the file; empty otherwise ("JobRunner"
// context). The built-in rows work either way.
QString userRecordsMessage();

} // namespace kd::runner
