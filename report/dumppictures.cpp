#include "report/dumppictures.h"

#include "format/crc32.h"
#include "report/dumpcheck.h"

#include <QColor>

#include <algorithm>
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
    if (size < 2 * kPage)
        return false; // too short to tell from data
    for (int i = 0; i < size; ++i)
        if (bank[i] != uint8_t(i % kPage))
            return false;
    return true;
}

} // namespace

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
                if (otherLength == length && std::memcmp(data + other * bankSize, bank, size_t(length)) == 0) {
                    cell.kind = BankCell::Repeats;
                    cell.repeats = other;
                    break;
                }
            }
            if (cell.kind == BankCell::Unique)
                seen.emplace(cell.crc, index);
        }
        cells.push_back(cell);
    }
    return cells;
}

void noteReads(std::vector<BankCell>& cells, const std::vector<BankReads>& reads)
{
    for (size_t i = 0; i < cells.size() && i < reads.size(); ++i)
        cells[i].reads = reads[i];
}

QRect readMarkRect(const QRect& cell) { return QRect(cell.right() + 1 - kReadMark, cell.top(), kReadMark, kReadMark); }

BankMapLayout::BankMapLayout(int prg, int chr)
    : prgCells(std::max(prg, 0))
    , chrCells(std::max(chr, 0))
{}

int BankMapLayout::chrTop() const
{
    const int prgRows = rowsOf(prgCells);
    return kGap + prgRows * (kCell + kGap) + (prgRows > 0 && chrCells > 0 ? kAreaGap : 0);
}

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

bool BankMapLayout::cellAt(QPoint point, DumpBus& area, int& index) const
{
    for (DumpBus a : {DumpBus::Cpu, DumpBus::Ppu}) {
        const int count = a == DumpBus::Cpu ? prgCells : chrCells;
        const int top = a == DumpBus::Cpu ? kGap : chrTop();
        if (point.y() < top || point.x() < kGap)
            continue;
        const int column = (point.x() - kGap) / (kCell + kGap);
        const int row = (point.y() - top) / (kCell + kGap);
        const int i = row * kColumns + column;
        if (column < kColumns && i < count && cellRect(a, i).contains(point)) {
            area = a;
            index = i;
            return true;
        }
    }
    return false;
}

QRgb uniqueBankColour(int ordinal)
{
    // Hues a golden angle apart: neighbours differ clearly however many
    // unique banks there are.
    constexpr double kGoldenAngle = 137.508;
    const int hue = int(ordinal * kGoldenAngle) % 360;
    return QColor::fromHsv(hue, 170, 230).rgb();
}

QRgb cellColour(const std::vector<BankCell>& cells, int index)
{
    if (index < 0 || index >= int(cells.size()))
        return kMapBackground;
    const BankCell& cell = cells[size_t(index)];
    switch (cell.kind) {
    case BankCell::Blank:
    case BankCell::OpenBus: return kBlankBankColour;
    case BankCell::Repeats: return cellColour(cells, cell.repeats);
    case BankCell::Unique: break;
    }
    int ordinal = 0;
    for (int i = 0; i < index; ++i)
        if (cells[size_t(i)].kind == BankCell::Unique)
            ++ordinal;
    return uniqueBankColour(ordinal);
}

namespace {

void fillRect(QImage& image, const QRect& rect, QRgb colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + rect.left(), line + rect.right() + 1, colour);
    }
}

void drawCells(QImage& image, const BankMapLayout& layout, DumpBus area, const std::vector<BankCell>& cells)
{
    for (int i = 0; i < int(cells.size()); ++i) {
        const QRect rect = layout.cellRect(area, i);
        fillRect(image, rect, cellColour(cells, i));
        const BankCell& cell = cells[size_t(i)];
        if (cell.kind == BankCell::Repeats)
            fillRect(image, rect.adjusted(kRepeatFrame, kRepeatFrame, -kRepeatFrame, -kRepeatFrame),
                     kRepeatCentreColour);
        if (cell.readAgain())
            fillRect(image, readMarkRect(rect), cell.reads.settled ? kReadAgainMark : kUnsettledMark);
    }
}

} // namespace

QImage bankMapImage(const std::vector<BankCell>& prg, const std::vector<BankCell>& chr)
{
    const BankMapLayout layout(int(prg.size()), int(chr.size()));
    QImage image(layout.size(), QImage::Format_RGB32);
    image.fill(kMapBackground);
    drawCells(image, layout, DumpBus::Cpu, prg);
    drawCells(image, layout, DumpBus::Ppu, chr);
    return image;
}

QImage chrSheetImage(const uint8_t* chr, int size)
{
    const int tiles = size / kTileBytes;
    if (chr == nullptr || tiles <= 0)
        return QImage();
    constexpr int kTilesPerBlock = 2 * kTableTiles * kTableTiles; // 8 KiB
    const int blocks = (tiles + kTilesPerBlock - 1) / kTilesPerBlock;
    QImage image(kChrSheetWidth, blocks * kChrBlockHeight, QImage::Format_Grayscale8);
    image.fill(0);
    for (int t = 0; t < tiles; ++t) {
        const uint8_t* tile = chr + t * kTileBytes;
        const int block = t / kTilesPerBlock;
        const int table = (t % kTilesPerBlock) / (kTableTiles * kTableTiles);
        const int inTable = t % (kTableTiles * kTableTiles);
        const int left = table * kTableTiles * kTileSize + (inTable % kTableTiles) * kTileSize;
        const int top = block * kChrBlockHeight + (inTable / kTableTiles) * kTileSize;
        for (int row = 0; row < kTileSize; ++row) {
            const uint8_t plane0 = tile[row];
            const uint8_t plane1 = tile[row + kTileSize];
            uchar* line = image.scanLine(top + row) + left;
            for (int x = 0; x < kTileSize; ++x) {
                const int bit = 7 - x;
                const int value = ((plane0 >> bit) & 1) | (((plane1 >> bit) & 1) << 1);
                line[x] = kGreyLevels[value];
            }
        }
    }
    return image;
}

} // namespace kd::report
