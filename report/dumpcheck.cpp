/*
 * Looks for the marks that a wrong size or an absent chip leaves in dumped bytes, and turns such
 * findings into text. checkDumpData() runs the byte checks: repeatingSize() finds how much of an
 * area is not repetition, then the whole banks of that part are tested for one value and, in PRG,
 * for the open-bus pattern. The findings are plain records, which dumpWarningText() and
 * warningKindName() render, including kinds that no check here creates. windowInDump() stands
 * apart from that path and reuses the same tests on a single window. No function here keeps state
 * between calls.
 */
#include "report/dumpcheck.h"

#include <algorithm>
#include <cstring>

namespace kd::report {

namespace {

// The CPU windows a PRG bank can sit in: 0x8000, 0xA000, 0xC000, 0xE000.
constexpr int kCpuRomStartPage = 0x80;
// 8192 / 256 = 32 pages, so the first pages of the windows lie 0x20 apart.
constexpr int kPagesPerPrgBank = kPrgCheckBank / 256;
constexpr int kPageSize = 256;
// What a data bus no chip drives reads on the dumper: it pulls it high.
constexpr uint8_t kPulledUpBus = 0xFF;

// The checks on one area: its halves, then every bank below the repeated
// part (the repeated half is the lower one again and says nothing new).
void checkArea(RomArea area, const uint8_t* data, int size, int bank, std::vector<DumpWarning>& out)
{
    if (data == nullptr || size <= 0)
        return;
    // All halvings are taken at once: 128 KiB read from a 32 KiB ROM whose own halves differ goes
    // to 64, then 32 KiB, and gives one warning with size 131072 and suggested 32768.
    const int repeated = repeatingSize(data, size, bank);
    if (repeated < size) {
        DumpWarning w;
        w.kind = DumpWarning::RepeatedHalf;
        w.area = area;
        w.size = size;
        w.suggested = repeated;
        out.push_back(w);
    }
    // With 32 KiB left and 8 KiB banks, at takes 0, 0x2000, 0x4000 and 0x6000. The bound keeps
    // every test inside the area, so a tail shorter than a bank is not looked at.
    for (int at = 0; at + bank <= repeated; at += bank) {
        const uint8_t* b = data + at;
        DumpWarning w;
        w.area = area;
        w.offset = at;
        w.size = bank;
        // The two tests exclude each other, since the open-bus pattern changes value at every
        // 256-byte page. CHR is not tested for that pattern, which is made of CPU addresses.
        if (isOneValue(b, size_t(bank))) {
            w.kind = DumpWarning::FilledBank;
            w.value = b[0];
        } else if (area == RomArea::Prg && isOpenBusBank(b, bank)) {
            w.kind = DumpWarning::OpenBusBank;
        } else {
            continue;
        }
        out.push_back(w);
    }
}

QString areaName(RomArea area) { return area == RomArea::Prg ? QStringLiteral("PRG") : QStringLiteral("CHR"); }

// PRG is read on the CPU bus, CHR on the PPU bus.
QString busName(RomArea area) { return area == RomArea::Prg ? QStringLiteral("CPU") : QStringLiteral("PPU"); }

QString hexByte(int value)
{
    // Only the digits are padded and put in upper case, the prefix stays as it is: 10 gives
    // "0x0A".
    return QStringLiteral("0x") + QString::number(value & 0xFF, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

} // namespace

bool isOneValue(const uint8_t* data, size_t size)
{
    // size is tested before the lambda captures data[0], so an empty range is never read.
    return size > 0 && std::all_of(data, data + size, [first = data[0]](uint8_t b) { return b == first; });
}

int repeatingSize(const uint8_t* data, int size, int minimum)
{
    int current = size;
    // An odd size cannot be split into equal halves and ends the loop. The test on minimum matters
    // for size 0, which with a minimum of 0 would halve to itself for ever.
    while (current % 2 == 0 && current / 2 >= minimum && minimum > 0
           && std::memcmp(data, data + current / 2, static_cast<size_t>(current / 2)) == 0)
        current /= 2;
    return current;
}

bool isOpenBusBank(const uint8_t* bank, int size)
{
    // Only a full bank fills a window; this also keeps bank[0] from being read when size is 0.
    if (size != kPrgCheckBank)
        return false;
    // The first byte names the window the bank would sit in: 0x80, 0xA0, 0xC0 and 0xE0 pass, while
    // 0x90 fails because 0x10 is no multiple of 32.
    const int first = bank[0];
    if (first < kCpuRomStartPage || (first - kCpuRomStartPage) % kPagesPerPrgBank != 0)
        return false;
    // For a first byte of 0xA0, bytes 0-255 must be 0xA0, the next 256 must be 0xA1, and the last
    // page 0xBF.
    for (int i = 0; i < size; ++i)
        if (bank[i] != ((first + i / kPageSize) & 0xFF))
            return false;
    return true;
}

bool windowInDump(const uint8_t* window, const uint8_t* prg, int prgSize)
{
    constexpr int kHalf = kPrgCheckBank / 2;
    // Of the one-value windows only 0xFF is turned away here; one filled with 0x00 still goes on
    // to the comparison with the PRG.
    if (window == nullptr || prg == nullptr || (isOneValue(window, size_t(kPrgCheckBank)) && window[0] == kPulledUpBus)
        || isOpenBusBank(window, kPrgCheckBank))
        return false;
    const auto dumped = [prg, prgSize](const uint8_t* half) {
        // Candidates start at multiples of 4 KiB: a PRG of 32 KiB offers eight, one below 4 KiB
        // offers none and the answer is false.
        for (int at = 0; at + kHalf <= prgSize; at += kHalf)
            if (std::memcmp(prg + at, half, size_t(kHalf)) == 0)
                return true;
        return false;
    };
    // The halves are looked up separately, so they may come from pages that are not neighbours in
    // the dump.
    return dumped(window) && dumped(window + kHalf);
}

std::vector<DumpWarning> checkDumpData(const uint8_t* prg, int prgSize, const uint8_t* chr, int chrSize)
{
    std::vector<DumpWarning> out;
    checkArea(RomArea::Prg, prg, prgSize, kPrgCheckBank, out);
    // One warning stands for the whole area. Through checkArea(), 8 KiB of a single value would
    // instead give a repeated half with 1 KiB suggested, and a filled bank as well.
    if (chr != nullptr && chrSize > 0 && isOneValue(chr, size_t(chrSize))) {
        DumpWarning w;
        w.kind = DumpWarning::ChrOneValue;
        w.area = RomArea::Chr;
        w.size = chrSize;
        w.value = chr[0];
        out.push_back(w);
    } else {
        checkArea(RomArea::Chr, chr, chrSize, kChrCheckBank, out);
    }
    return out;
}

QString sizeLabel(int bytes)
{
    // Zero is also a multiple of 1024 and would come out as "0K" if this test did not come first.
    // 131072 gives "128K", 1536 gives "1536".
    if (bytes == 0)
        return QStringLiteral("NONE");
    if (bytes % 1024 == 0)
        return QString::number(bytes / 1024) + QLatin1Char('K');
    return QString::number(bytes);
}

QString dumpWarningText(const DumpWarning& w)
{
    switch (w.kind) {
    case DumpWarning::RepeatedHalf:
        // %1 stands twice in the text and takes the area name both times, so the suggested size is
        // %2 and the size read %3.
        return DumpCheck::tr("Warning: the upper half of %1 repeats its lower half: the cartridge's %1 is "
                             "likely %2, not %3.")
            .arg(areaName(w.area), sizeLabel(w.suggested), sizeLabel(w.size));
    case DumpWarning::FilledBank:
        // The offset counts from the start of the area, not from a CPU or PPU address: the second
        // PRG bank shows as 0x2000.
        return DumpCheck::tr("Warning: %1 bank at 0x%2 (%3) reads as the one byte %4 throughout.")
            .arg(areaName(w.area), QString::number(w.offset, 16).toUpper(), sizeLabel(w.size), hexByte(w.value));
    case DumpWarning::OpenBusBank:
        return DumpCheck::tr("Warning: %1 bank at 0x%2 (%3) reads as open bus: no chip answered there.")
            .arg(areaName(w.area), QString::number(w.offset, 16).toUpper(), sizeLabel(w.size));
    case DumpWarning::ChrOneValue:
        return DumpCheck::tr("Warning: all %1 of CHR is the one byte %2: no graphics were read.")
            .arg(sizeLabel(w.size), hexByte(w.value));
    case DumpWarning::CatalogueOtherSize:
        return DumpCheck::tr("Warning: the catalogue has these checksums as %1 with PRG %2 and CHR %3, not "
                             "the sizes of this dump.")
            .arg(w.title, sizeLabel(w.rowPrgSize), sizeLabel(w.rowChrSize));
    case DumpWarning::CatalogueOtherMapper:
        return DumpCheck::tr("Warning: the catalogue has these checksums as %1 with mapper %2, not mapper %3.")
            .arg(w.title)
            .arg(w.mapper)
            .arg(w.value);
    case DumpWarning::SizeOverCatalogue:
        return DumpCheck::tr("Warning: %1 %2 is larger than every catalogue entry of this cartridge (at most "
                             "%3).")
            .arg(areaName(w.area), sizeLabel(w.size), sizeLabel(w.suggested));
    case DumpWarning::DataLineStuck:
        return DumpCheck::tr("%1 data line D%2 reads %3 in every byte: a dirty contact or a broken line. Clean the "
                             "contacts and dump again.")
            .arg(busName(w.area))
            .arg(w.line)
            .arg(w.level);
    case DumpWarning::AddressLineIgnored:
        return DumpCheck::tr("%1 address line A%2 makes no difference: in every bank the two halves it selects read "
                             "the same, as when the line does not reach the cartridge (a dirty contact or a broken "
                             "line). Clean the contacts and dump again.")
            .arg(busName(w.area))
            .arg(w.line);
    case DumpWarning::ReadsDisagreed:
        return DumpCheck::tr("Warning: %1 banks %2 (of %3) read differently before two reads agreed: a contact or a "
                             "chip that does not read reliably. Two equal reads can still be wrong there; clean the "
                             "contacts and dump again to compare the checksums.")
            .arg(areaName(w.area), w.banks, sizeLabel(w.size));
    }
    // Reached only by a value outside the enumerators. Without a default case, a compiler's switch
    // warnings can point out a new kind that has no text.
    return QString();
}

// The names are literals with static lifetime, so callers free nothing, and they bypass
// translation, so the report's identifiers stay the same in every language.
const char* warningKindName(DumpWarning::Kind kind)
{
    switch (kind) {
    case DumpWarning::RepeatedHalf: return "repeated-half";
    case DumpWarning::FilledBank: return "filled-bank";
    case DumpWarning::OpenBusBank: return "open-bus-bank";
    case DumpWarning::ChrOneValue: return "chr-one-value";
    case DumpWarning::CatalogueOtherSize: return "catalogue-other-size";
    case DumpWarning::CatalogueOtherMapper: return "catalogue-other-mapper";
    case DumpWarning::SizeOverCatalogue: return "size-over-catalogue";
    case DumpWarning::ReadsDisagreed: return "reads-disagreed";
    case DumpWarning::DataLineStuck: return "data-line-stuck";
    case DumpWarning::AddressLineIgnored: return "address-line-ignored";
    }
    return "";
}

const char* romAreaName(RomArea area) { return area == RomArea::Prg ? "prg" : "chr"; }

} // namespace kd::report
