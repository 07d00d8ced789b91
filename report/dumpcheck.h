// What the bytes of a dump say about the settings it was read with: a
// cartridge smaller than the sizes asked shows its ROM twice, an empty or
// missing chip reads as one byte or as open bus. Pure functions over the
// dump's PRG and CHR; they warn and never change a byte. The checks that
// need the catalogue (rows with other sizes or another mapper, sizes above
// every row of a key) live with the catalogue and give the same warnings.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// Not in a namespace: the translation context of the warnings must be
// exactly "DumpCheck".
class DumpCheck {
    Q_DECLARE_TR_FUNCTIONS(DumpCheck)
};

namespace kd::report {

// The bank sizes the checks look at: the smallest PRG and CHR banks that
// boards switch (8 KiB of PRG at 0x8000-0xFFFF, 1 KiB of CHR).
inline constexpr int kPrgCheckBank = 8192;
inline constexpr int kChrCheckBank = 1024;

enum class RomArea { Prg, Chr };

struct DumpWarning {
    enum Kind {
        RepeatedHalf,       // area: the upper half repeats the lower; size, suggested
        FilledBank,         // area: the bank at offset (size bytes) is one value
        OpenBusBank,        // PRG: the bank at offset reads as open bus (each byte its address's high byte)
        ChrOneValue,        // all of CHR is value
        CatalogueOtherSize, // a row has these checksums at other sizes: title, rowPrgSize, rowChrSize
        CatalogueOtherMapper, // a row has these checksums with another mapper: title, mapper (the row's), value (the dump's)
        SizeOverCatalogue,  // area: size asked is larger than suggested, the largest of the key's rows
        ReadsDisagreed,     // area: the banks listed read differently before two reads agreed
        DataLineStuck,      // area (its bus): data line `line` reads `level` in every byte
        AddressLineIgnored, // area (its bus): address line `line` makes no difference within any bank
    };
    Kind kind = RepeatedHalf;
    RomArea area = RomArea::Prg;
    int offset = 0;
    int size = 0;
    int suggested = 0;
    int value = 0;
    QString title;
    int mapper = 0;
    int rowPrgSize = 0;
    int rowChrSize = 0;
    QString banks; // a list of bank numbers, "0-1, 5"
    int line = 0;  // a bus line's number: D0-D7, A0-A14
    int level = 0; // 0 or 1

    bool operator==(const DumpWarning& o) const
    {
        return kind == o.kind && area == o.area && offset == o.offset && size == o.size && suggested == o.suggested
               && value == o.value && title == o.title && mapper == o.mapper && rowPrgSize == o.rowPrgSize
               && rowChrSize == o.rowChrSize && banks == o.banks && line == o.line && level == o.level;
    }
};

// The smallest size, halving from size while the upper half equals the
// lower, not below minimum: the size of the ROM that the data repeats.
// size itself when the halves differ (or size is not a power-of-two
// multiple of minimum's halves).
int repeatingSize(const uint8_t* data, int size, int minimum);

// Whether size bytes, at least one, are all the same value: an erased chip,
// an undriven bus held by pull-ups, a blank bank or an empty save.
bool isOneValue(const uint8_t* data, size_t size);

// Whether a bank reads as open bus on the CPU bus: each byte the high byte
// of its own address, the bank placed at one of the 8 KiB windows
// 0x8000-0xFFFF.
bool isOpenBusBank(const uint8_t* bank, int size);

// Whether the 8 KiB (kPrgCheckBank) a cartridge shows at CPU 0xE000-0xFFFF
// after its dump are banks of the dump's PRG, whatever bank the board's
// registers then select: each 4 KiB half one of the PRG's 4 KiB pages (the
// smallest PRG bank a board switches there, at 0xE000 and 0xF000 apart),
// and the window not what a slot without a chip shows: 0xFF throughout
// (the dumper pulls an undriven bus high) or the floating bus's pattern.
// A cartridge whose registers were left on an erased bank shows the same
// as an empty slot. False without PRG.
bool windowInDump(const uint8_t* window, const uint8_t* prg, int prgSize);

// The checks on the bytes alone, in this order: PRG halves, PRG banks, CHR
// as one value (or else its halves and banks). A bank inside the repeated
// upper half is not named again.
std::vector<DumpWarning> checkDumpData(const uint8_t* prg, int prgSize, const uint8_t* chr, int chrSize);

// The log line of a warning ("DumpCheck" context), as the log and the
// report show it.
QString dumpWarningText(const DumpWarning& warning);

// A byte count as the settings show it: "128K", "NONE" for 0, or bytes
// when not whole KiB.
QString sizeLabel(int bytes);

// The identifiers of kinds and areas in the JSON report.
const char* warningKindName(DumpWarning::Kind kind);
const char* romAreaName(RomArea area);

} // namespace kd::report
