// What a front end needs from identification and from the catalogue's view
// of a dump, without the catalogue's tables: the lines to log, whether a
// separator follows, and the settings to preset. This header stays free of
// catalogue.h so that it can sit beside the settings panel's header, which
// names the mirroring codes on its own.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kd::device {
class Dumper;
}

namespace kd::runner {

// The settings a recognised cartridge presets, in bytes and codes. A value
// that the panel's lists do not offer (a PRG size of 1536 KiB, say) is passed
// as it is; the panel then keeps its current choice.
struct IdentifyPreset {
    int mapper = 0;
    int prgSize = 0;
    int chrSize = 0;
    int mirroring = 0;
    std::uint32_t prgCrc = 0;
    int ramSize = 0;
    int saveBytes = 0;   // the size of the cartridge's .sav, 0 without a save
    bool eeprom = false; // the save is a serial EEPROM
};

struct IdentifyReport {
    QStringList lines;      // in order, one message each
    bool separator = false; // the lines end with the separator
    bool known = false;     // the catalogue knows the cartridge: preset holds
    IdentifyPreset preset;
};

// identifyCartridge (identify.h) and its lines in one call.
IdentifyReport identifyReport(kd::device::Dumper& dumper, bool oldAdapter);

// The one line logged after a dump's checksums (matchDump in identify.h).
QString dumpMatchLine(std::uint32_t prgCrc, std::uint32_t chrCrc);

} // namespace kd::runner
