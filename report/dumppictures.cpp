/*
 * Sorts the banks of a dump into kinds, lays them out as a grid of coloured squares, decodes CHR
 * tiles to grey pixels and encodes either picture as PNG. For the map, classifyBanks makes the
 * cells, noteRecord adds what the dump's record says of them, and bankMapPicture draws them.
 * noteRecord must come between the two, or the marks are missing. BankMapLayout holds the geometry
 * for both drawing and finding the cell under a point, so the two agree. The functions share no
 * state beyond what is passed to them.
 */
#include "report/dumppictures.h"

#include "format/crc32.h"
#include "report/dumpcheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace kd::report {

using kd::format::crc32;

namespace {

constexpr int kPage = 256; // a CPU address's high byte changes every 256 bytes

// A floating bus: see BankCell::OpenBus. On the CPU bus the size checks'
// rule decides, so the map and the warnings agree; on the PPU bus the low
// address byte counts up from 0 in every bank (banks start on 256-byte
// boundaries).
bool floatingBus(const uint8_t* bank, int size, DumpBus bus)
{
    if (bus == DumpBus::Cpu)
        return isOpenBusBank(bank, size);
    // One page that counts 0 to 255 could be a table in the data, so the pattern has to be there
    // at least twice.
    if (size < 2 * kPage)
        return false; // too short to tell from data
    for (int i = 0; i < size; ++i)
        if (bank[i] != uint8_t(i % kPage))
            return false;
    return true;
}

} // namespace

// Gives each bank one kind, tested in the order blank, open bus, repeat, unique. Null data or a
// size that is not positive gives no cells. 20480 bytes in banks of 8192 give three cells, the
// last of 4096 bytes.
std::vector<BankCell> classifyBanks(const uint8_t* data, int size, int bankSize, DumpBus bus)
{
    std::vector<BankCell> cells;
    if (data == nullptr || size <= 0 || bankSize <= 0)
        return cells;
    // Banks seen so far by CRC; equal CRCs are compared byte by byte.
    std::unordered_multimap<uint32_t, int> seen;
    for (int start = 0, index = 0; start < size; start += bankSize, ++index) {
        const int length = std::min(bankSize, size - start);
        const uint8_t* bank = data + start;
        BankCell cell;
        cell.crc = crc32(bank, uint32_t(length));
        if (isOneValue(bank, size_t(length))) {
            cell.kind = BankCell::Blank;
            cell.fill = bank[0];
        } else if (floatingBus(bank, length, bus)) {
            cell.kind = BankCell::OpenBus;
        } else {
            const auto range = seen.equal_range(cell.crc);
            for (auto it = range.first; it != range.second; ++it) {
                const int other = it->second;
                const int otherLength = std::min(bankSize, size - other * bankSize);
                // Only the last bank can be short, and it must not match a longer one whose first
                // bytes are the same.
                if (otherLength == length && std::memcmp(data + other * bankSize, bank, size_t(length)) == 0) {
                    cell.kind = BankCell::Repeats;
                    cell.repeats = other;
                    break;
                }
            }
            // Only unique banks are remembered, so a repeat points at an earlier unique bank and
            // not at another repeat. cellColour relies on this to end its recursion. Blank and
            // open-bus banks are not remembered either, so several of them are not called repeats.
            if (cell.kind == BankCell::Unique)
                seen.emplace(cell.crc, index);
        }
        cells.push_back(cell);
    }
    return cells;
}

void noteReads(std::vector<BankCell>& cells, const std::vector<BankReads>& reads)
{
    // Stops at the shorter list; cells past the end of the record keep the reads they had.
    for (size_t i = 0; i < cells.size() && i < reads.size(); ++i)
        cells[i].reads = reads[i];
}

void noteRecord(std::vector<BankCell>& prg, std::vector<BankCell>& chr, const DumpReport& record)
{
    noteReads(prg, record.prgReads);
    noteReads(chr, record.chrReads);
    for (const DumpWarning& w : record.warnings) {
        // Other warnings name a size, a bank or a catalogue entry, not a bus line, and leave the
        // cells alone.
        if (w.kind != DumpWarning::DataLineStuck && w.kind != DumpWarning::AddressLineIgnored)
            continue;
        // The conditional yields the caller's vector itself, not a copy, so the flags stay set
        // after the loop.
        for (BankCell& cell : w.area == RomArea::Prg ? prg : chr)
            cell.lineFinding = true;
    }
}

// QRect's right() is the last column inside the rectangle, hence the + 1. For a cell at 2, 2 that
// is 12 wide, right() is 13 and the mark covers columns 10 to 13.
QRect readMarkRect(const QRect& cell) { return QRect(cell.right() + 1 - kReadMark, cell.top(), kReadMark, kReadMark); }

QRect lineMarkRect(const QRect& cell)
{
    return QRect(cell.left(), cell.bottom() + 1 - kLineMark, cell.width(), kLineMark);
}

BankMapLayout::BankMapLayout(int prg, int chr)
    : prgCells(std::max(prg, 0))
    , chrCells(std::max(chr, 0))
{}

// The first pixel row of the CHR cells. With 32 PRG cells and some CHR it is 2 + 2 * 14 + 10 = 40.
// The area gap is left out when either area is empty, so a map of one area has the plain border on
// every side.
int BankMapLayout::chrTop() const
{
    const int prgRows = rowsOf(prgCells);
    return kGap + prgRows * (kCell + kGap) + (prgRows > 0 && chrCells > 0 ? kAreaGap : 0);
}

// 32 PRG and 8 CHR cells give 2 + 16 * 14 = 226 by 40 + 14 = 54 pixels. With no cells at all it is
// 2 by 2, so the map is still not a null picture.
QSize BankMapLayout::size() const
{
    const int cells = std::max(prgCells, chrCells);
    const int columns = std::min(cells, kColumns);
    const int width = kGap + columns * (kCell + kGap);
    const int height = chrTop() + rowsOf(chrCells) * (kCell + kGap);
    return QSize(width, height);
}

QRect BankMapLayout::cellRect(DumpBus area, int index) const
{
    const int count = area == DumpBus::Cpu ? prgCells : chrCells;
    if (index < 0 || index >= count)
        return QRect();
    const int top = area == DumpBus::Cpu ? kGap : chrTop();
    const int x = kGap + (index % kColumns) * (kCell + kGap);
    const int y = top + (index / kColumns) * (kCell + kGap);
    return QRect(x, y, kCell, kCell);
}

// Works out the cell from the point by division, then lets cellRect confirm it. On false, area and
// index are left as they were.
bool BankMapLayout::cellAt(QPoint point, DumpBus& area, int& index) const
{
    for (DumpBus a : {DumpBus::Cpu, DumpBus::Ppu}) {
        const int count = a == DumpBus::Cpu ? prgCells : chrCells;
        const int top = a == DumpBus::Cpu ? kGap : chrTop();
        // Tested before the division, which rounds towards zero and would turn a point just
        // outside the border into column or row 0.
        if (point.y() < top || point.x() < kGap)
            continue;
        const int column = (point.x() - kGap) / (kCell + kGap);
        const int row = (point.y() - top) / (kCell + kGap);
        const int i = row * kColumns + column;
        // The gap after a cell divides to the same column as the cell: x = 14 gives column 0,
        // whose square ends at 13. The contains test rejects it.
        if (column < kColumns && i < count && cellRect(a, i).contains(point)) {
            area = a;
            index = i;
            return true;
        }
    }
    return false;
}

Rgb rgbFromHsv(int hue, int saturation, int value)
{
    // The usual conversion: the hue in one of six sectors of 60 degrees,
    // the channels between value and value times (1 - saturation).
    constexpr double kFull = 255.0;
    // The clamp keeps the sector within 0 to 5. A hue of 360 becomes 359; it does not wrap round
    // to 0.
    const double h = std::clamp(hue, 0, 359) / 60.0;
    const double s = std::clamp(saturation, 0, 255) / kFull;
    const double v = std::clamp(value, 0, 255) / kFull;
    const int sector = int(h);
    const double f = h - sector;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    // These are the values of sector 0, which the switch leaves to its default.
    double r = v, g = t, b = p;
    switch (sector) {
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    case 5: r = v, g = p, b = q; break;
    default: break;
    }
    const auto channel = [](double x) { return Rgb(std::lround(x * kFull)); };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// Ordinals 0, 1, 2 and 3 give the hues 0, 137, 275 and 52. Ordinal 0 comes out as 0xFFE64D4D.
Rgb uniqueBankColour(int ordinal)
{
    // Hues a golden angle apart: neighbours differ clearly however many
    // unique banks there are.
    constexpr double kGoldenAngle = 137.508;
    const int hue = int(ordinal * kGoldenAngle) % 360;
    return rgbFromHsv(hue, kUniqueSaturation, kUniqueValue);
}

Rgb cellColour(const std::vector<BankCell>& cells, int index)
{
    if (index < 0 || index >= int(cells.size()))
        return kMapBackground;
    const BankCell& cell = cells[size_t(index)];
    switch (cell.kind) {
    case BankCell::Blank:
    case BankCell::OpenBus: return kBlankBankColour;
    // One step is enough for cells from classifyBanks, where the bank named is unique. Without a
    // bank set, repeats is -1 and the background colour comes back.
    case BankCell::Repeats: return cellColour(cells, cell.repeats);
    case BankCell::Unique: break;
    }
    // Counts unique banks rather than using the index, so blanks and repeats use up no hues: in
    // unique, blank, unique the last bank has ordinal 1.
    int ordinal = 0;
    for (int i = 0; i < index; ++i)
        if (cells[size_t(i)].kind == BankCell::Unique)
            ++ordinal;
    return uniqueBankColour(ordinal);
}

namespace {

// Does no clipping: the rectangle must lie inside the picture, and the picture must be Rgb32. An
// empty QRect() draws nothing, since its bottom is above its top.
void fillRect(Picture& picture, const QRect& rect, Rgb colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        Rgb* line = reinterpret_cast<Rgb*>(picture.row(y));
        std::fill(line + rect.left(), line + rect.right() + 1, colour);
    }
}

void drawCells(Picture& image, const BankMapLayout& layout, DumpBus area, const std::vector<BankCell>& cells)
{
    // The order of drawing matters: the read mark shares one pixel with the white centre of a
    // repeat and has to go over it.
    for (int i = 0; i < int(cells.size()); ++i) {
        const QRect rect = layout.cellRect(area, i);
        fillRect(image, rect, cellColour(cells, i));
        const BankCell& cell = cells[size_t(i)];
        if (cell.kind == BankCell::Repeats)
            fillRect(image, rect.adjusted(kRepeatFrame, kRepeatFrame, -kRepeatFrame, -kRepeatFrame),
                     kRepeatCentreColour);
        if (cell.lineFinding)
            fillRect(image, lineMarkRect(rect), kLineFindingMark);
        if (cell.readAgain())
            fillRect(image, readMarkRect(rect), cell.reads.settled ? kReadAgainMark : kUnsettledMark);
    }
}

} // namespace

Picture bankMapPicture(const std::vector<BankCell>& prg, const std::vector<BankCell>& chr)
{
    // The layout takes its counts from the same vectors drawCells walks, so each cell has a square
    // inside the image.
    const BankMapLayout layout(int(prg.size()), int(chr.size()));
    Picture image(layout.size().width(), layout.size().height(), Picture::Format::Rgb32);
    fillRect(image, QRect(0, 0, image.width, image.height), kMapBackground);
    drawCells(image, layout, DumpBus::Cpu, prg);
    drawCells(image, layout, DumpBus::Ppu, chr);
    return image;
}

Picture chrSheetPicture(const uint8_t* chr, int size)
{
    // Bytes after the last whole tile are dropped; fewer than 16 bytes give a null picture.
    const int tiles = size / kTileBytes;
    if (chr == nullptr || tiles <= 0)
        return Picture();
    constexpr int kTilesPerBlock = 2 * kTableTiles * kTableTiles; // 8 KiB
    // Rounded up, so 1 KiB of CHR still gets a full block of 256 by 128 pixels. The places without
    // a tile stay black, as Picture starts out zeroed.
    const int blocks = (tiles + kTilesPerBlock - 1) / kTilesPerBlock;
    Picture image(kChrSheetWidth, blocks * kChrBlockHeight, Picture::Format::Grey8);
    for (int t = 0; t < tiles; ++t) {
        const uint8_t* tile = chr + t * kTileBytes;
        const int block = t / kTilesPerBlock;
        // Tile 273 is in table 1 at place 17 there, column 1 of row 1: left is 128 + 8 = 136 and
        // top is 8.
        const int table = (t % kTilesPerBlock) / (kTableTiles * kTableTiles);
        const int inTable = t % (kTableTiles * kTableTiles);
        const int left = table * kTableTiles * kTileSize + (inTable % kTableTiles) * kTileSize;
        const int top = block * kChrBlockHeight + (inTable / kTableTiles) * kTileSize;
        for (int row = 0; row < kTileSize; ++row) {
            const uint8_t plane0 = tile[row];
            const uint8_t plane1 = tile[row + kTileSize];
            uint8_t* line = image.row(top + row) + left;
            for (int x = 0; x < kTileSize; ++x) {
                const int bit = 7 - x;
                const int value = ((plane0 >> bit) & 1) | (((plane1 >> bit) & 1) << 1);
                line[x] = kGreyLevels[value];
            }
        }
    }
    return image;
}

// The pixel buffer is sized from the members before it, so width, height and format must stay
// declared ahead of pixels. Negative sizes become 0 and give a null picture.
Picture::Picture(int w, int h, Format f)
    : width(std::max(w, 0))
    , height(std::max(h, 0))
    , format(f)
    , pixels(size_t(width) * size_t(height) * size_t(bytesPerPixel()), 0)
{}

Rgb Picture::pixel(int x, int y) const
{
    // Outside the picture the result is 0, whose alpha of 0 sets it apart from real pixels, which
    // are opaque.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    if (format == Format::Grey8) {
        const Rgb grey = row(y)[x];
        return 0xFF000000u | grey << 16 | grey << 8 | grey;
    }
    Rgb colour = 0;
    // Copied in the machine's byte order, the same order fillRect wrote it in.
    std::memcpy(&colour, row(y) + size_t(x) * 4, sizeof colour);
    return colour;
}

namespace {

// PNG stores its integers with the highest byte first: 256 becomes 00 00 01 00.
void appendBigEndian(QByteArray& out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

// One chunk: its length, type and data, and the CRC-32 of type and data.
void appendChunk(QByteArray& png, const char type[4], const QByteArray& data)
{
    // The length counts the data alone, while the CRC below also covers the four type bytes.
    appendBigEndian(png, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    png.append(typed);
    appendBigEndian(png, crc32(reinterpret_cast<const uint8_t*>(typed.constData()), uint32_t(typed.size())));
}

// PNG's own numbers: the file signature, the colour types and filter 0
// ("none") at the start of every row.
constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
// Leaves out the terminating zero that the string literal adds to the array.
constexpr int kPngSignatureSize = 8;
constexpr char kColourTypeGrey = 0;
constexpr char kColourTypeRgb = 2;
constexpr char kBitDepth = 8;
constexpr char kNoFilter = 0;
// qCompress puts the uncompressed length in front of the zlib stream.
constexpr int kQCompressPrefix = 4;

} // namespace

QByteArray pngOf(const Picture& picture)
{
    if (picture.isNull())
        return QByteArray();
    const bool grey = picture.format == Picture::Format::Grey8;
    QByteArray header;
    appendBigEndian(header, quint32(picture.width));
    appendBigEndian(header, quint32(picture.height));
    // Bit depth, colour type, then compression, filter and interlace method 0.
    header.append(kBitDepth).append(grey ? kColourTypeGrey : kColourTypeRgb).append(3, '\0');

    const int channels = grey ? 1 : 3;
    QByteArray rows;
    // One filter byte and the pixels for each row: a grey sheet of 256 by 128 takes 128 * 257 =
    // 32896 bytes.
    rows.reserve(picture.height * (1 + picture.width * channels));
    for (int y = 0; y < picture.height; ++y) {
        rows.append(kNoFilter);
        const uint8_t* line = picture.row(y);
        if (grey) {
            rows.append(reinterpret_cast<const char*>(line), picture.width);
            continue;
        }
        for (int x = 0; x < picture.width; ++x) {
            // Taken apart by shifts, so the result does not depend on the machine's byte order.
            // The alpha is dropped, as the colour type has three channels.
            const Rgb colour = picture.pixel(x, y);
            rows.append(char((colour >> 16) & 0xFF)).append(char((colour >> 8) & 0xFF)).append(char(colour & 0xFF));
        }
    }
    QByteArray png(kPngSignature, kPngSignatureSize);
    // PNG wants IHDR first and IEND last; IEND has no data, but still has a length of 0 and a CRC.
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", qCompress(rows).mid(kQCompressPrefix));
    appendChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace kd::report
