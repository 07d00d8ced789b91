#include "report/linecheck.h"

#include <algorithm>

namespace kd::report {

namespace {

struct Area {
    RomArea area;
    const uint8_t* data;
    int size;
    int addressLines;
};

void checkData(const Area& a, std::vector<DumpWarning>& out)
{
    uint8_t ones = 0xFF;  // bits 1 in every byte
    uint8_t zeros = 0xFF; // bits 0 in every byte
    for (int i = 0; i < a.size; ++i) {
        ones &= a.data[i];
        zeros &= uint8_t(~a.data[i]);
    }
    // Every bit constant: one value throughout, not a line's doing.
    if (uint8_t(ones | zeros) == 0xFF)
        return;
    for (int line = 0; line < kDataLines; ++line) {
        const uint8_t bit = uint8_t(1u << line);
        if (!((ones | zeros) & bit))
            continue;
        DumpWarning w;
        w.kind = DumpWarning::DataLineStuck;
        w.area = a.area;
        w.line = line;
        w.level = (ones & bit) ? 1 : 0;
        out.push_back(w);
    }
}

// Whether the halves address line `line` selects read the same in every
// span of the area, over enough pairs to tell.
bool lineIgnored(const Area& a, const std::vector<ReadSpan>& spans, int line)
{
    const uint32_t bit = 1u << line;
    int64_t pairs = 0;
    for (const ReadSpan& s : spans) {
        if (s.area != a.area || int64_t(s.offset) + s.length > a.size)
            continue;
        for (uint32_t i = 0; i + bit < s.length; ++i) {
            if ((s.address + i) & bit)
                continue;
            if (a.data[s.offset + i] != a.data[s.offset + i + bit])
                return false;
            ++pairs;
        }
    }
    return pairs >= kLineCheckMinimum / 2;
}

void checkAddress(const Area& a, const std::vector<ReadSpan>& spans, std::vector<DumpWarning>& out)
{
    // The lines a smaller ROM seen twice or more explains: the halves of
    // the whole area at and above the size it repeats.
    const int repeated = repeatingSize(a.data, a.size, kLineCheckMinimum);
    for (int line = 0; line < a.addressLines; ++line) {
        if (repeated < a.size && (1 << line) >= repeated)
            continue;
        if (!lineIgnored(a, spans, line))
            continue;
        DumpWarning w;
        w.kind = DumpWarning::AddressLineIgnored;
        w.area = a.area;
        w.line = line;
        out.push_back(w);
    }
}

} // namespace

std::vector<DumpWarning> checkLines(const uint8_t* prg, int prgSize, const uint8_t* chr, int chrSize,
                                    const std::vector<ReadSpan>& spans)
{
    std::vector<DumpWarning> out;
    const Area areas[] = {{RomArea::Prg, prg, prgSize, kCpuAddressLines},
                          {RomArea::Chr, chr, chrSize, kPpuAddressLines}};
    for (const Area& a : areas) {
        if (a.data == nullptr || a.size < kLineCheckMinimum || isOneValue(a.data, size_t(a.size)))
            continue;
        checkData(a, out);
        checkAddress(a, spans, out);
    }
    return out;
}

} // namespace kd::report
