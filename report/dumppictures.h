// Pictures of a dump: a map of its banks and its CHR tiles as a sheet, so a
// user sees at a glance whether the sizes were right and whether the
// graphics are graphics. Pure functions over the dump's bytes; a picture is
// rows of pixels made one by one (no fonts, no painter), written as a PNG
// file here with Qt Core alone, so the command line needs no graphics
// library at all. The window shows them as QImages (report/dumpimages.h).
#pragma once

#include "report/dumpcheck.h"
#include "report/dumpreport.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace kd::report {

// A colour as 0xAARRGGBB: the layout of Qt's QRgb.
using Rgb = unsigned int;

// Rows of pixels, top to bottom: 32-bit 0xFFRRGGBB colours, or one grey
// byte each. Null: no picture.
struct Picture {
    enum class Format { Rgb32, Grey8 };
    int width = 0;
    int height = 0;
    Format format = Format::Rgb32;
    std::vector<uint8_t> pixels; // row after row, no padding

    Picture() = default;
    Picture(int width, int height, Format format);
    bool isNull() const { return width <= 0 || height <= 0; }
    int bytesPerPixel() const { return format == Format::Rgb32 ? 4 : 1; }
    uint8_t* row(int y) { return pixels.data() + size_t(y) * size_t(width) * size_t(bytesPerPixel()); }
    const uint8_t* row(int y) const { return pixels.data() + size_t(y) * size_t(width) * size_t(bytesPerPixel()); }
    // The pixel at x, y as a colour (a grey byte as that grey).
    Rgb pixel(int x, int y) const;
};

// The picture as a PNG file: RGB or greyscale, 8 bits a channel, unfiltered
// rows in one zlib stream. Empty for a null picture.
QByteArray pngOf(const Picture& picture);

// The map has one cell per bank the size checks look at: 8 KiB of PRG (the
// smallest bank any common board switches at 0x8000) and 1 KiB of CHR (the
// smallest CHR bank of the common boards).
inline constexpr int kPrgMapBank = kPrgCheckBank;
inline constexpr int kChrMapBank = kChrCheckBank;

// Which bus a range was read through: a floating bus shows a different
// pattern on each.
enum class DumpBus { Cpu, Ppu };

struct BankCell {
    enum Kind {
        Unique,  // bytes no earlier bank of the range has
        Repeats, // the same bytes as bank `repeats`: a mirror, or the
                 // cartridge is smaller than the size asked
        Blank,   // one byte value throughout: an empty socket, an erased
                 // chip or a bank the board does not reach
        OpenBus, // what a floating bus leaves: on the CPU bus the last
                 // byte the reader put on it, its address's high byte
                 // (constant over each 256 bytes, counting up, the bank at
                 // one of the 8 KiB windows 0x8000-0xFFFF: isOpenBusBank);
                 // on the PPU bus the address's low byte, which the PPU
                 // multiplexes onto its data lines
    };
    Kind kind = Unique;
    int repeats = -1; // Repeats: the first bank with the same bytes
    uint8_t fill = 0; // Blank: the byte
    uint32_t crc = 0; // CRC-32 of the bank's bytes
    // How its ranges read, from the dump's record (noteReads); 0 reads: not
    // known.
    BankReads reads;
    // More than two reads, or reads that never agreed: the map marks it.
    bool readAgain() const { return reads.reads > 2 || !reads.settled; }
    // A line of the bus it was read through fails (DataLineStuck,
    // AddressLineIgnored): every bank of the area is marked.
    bool lineFinding = false;
};

// The cells of one range, bankSize bytes each; a last, shorter bank is a
// cell of its own.
std::vector<BankCell> classifyBanks(const uint8_t* data, int size, int bankSize, DumpBus bus);

// The record's reads of each bank onto the cells (as many as both have).
void noteReads(std::vector<BankCell>& cells, const std::vector<BankReads>& reads);
// What a dump's record says of its banks onto the PRG and CHR cells: how
// they read, and the areas a line finding names.
void noteRecord(std::vector<BankCell>& prg, std::vector<BankCell>& chr, const DumpReport& record);

// Where each cell is in the bank map image: the PRG cells in rows of
// kBankMapColumns, then a gap, then the CHR cells the same way.
struct BankMapLayout {
    static constexpr int kColumns = 16;
    static constexpr int kCell = 12;    // pixels, square
    static constexpr int kGap = 2;      // between cells and around the map
    static constexpr int kAreaGap = 10; // between the PRG and the CHR rows

    BankMapLayout(int prgCells, int chrCells);
    QSize size() const;
    // The cell's square, or an empty rectangle outside the range.
    QRect cellRect(DumpBus area, int index) const;
    // The cell under point: its area and index; false on no cell.
    bool cellAt(QPoint point, DumpBus& area, int& index) const;

    int prgCells;
    int chrCells;

private:
    int rowsOf(int cells) const { return (cells + kColumns - 1) / kColumns; }
    int chrTop() const;
};

// The colours of the map. A unique bank has a colour of its own; a bank
// that repeats another is drawn as that bank's colour around a white
// centre; blank and open-bus banks are grey.
// The unique banks' colours are hues a golden angle apart, at the
// saturation and value below.
Rgb uniqueBankColour(int uniqueOrdinal);
inline constexpr int kUniqueSaturation = 170;
inline constexpr int kUniqueValue = 230;
// A colour from hue (degrees, 0-359), saturation and value (0-255).
Rgb rgbFromHsv(int hue, int saturation, int value);
inline constexpr Rgb kBlankBankColour = 0xFF707070;
inline constexpr Rgb kRepeatCentreColour = 0xFFFFFFFF;
inline constexpr Rgb kMapBackground = 0xFF202020;
inline constexpr int kRepeatFrame = 3; // pixels of the original's colour around a repeat
// A bank read more than twice gets a square in its top right corner: dark
// when two reads agreed in the end, red when they never did.
inline constexpr int kReadMark = 4; // pixels, square
inline constexpr Rgb kReadAgainMark = 0xFF000000;
inline constexpr Rgb kUnsettledMark = 0xFFE02020;
// A bank of an area a line finding names gets a bar along its bottom.
inline constexpr int kLineMark = 2; // pixels high
inline constexpr Rgb kLineFindingMark = 0xFFFF8C00;

// The colour a cell is filled with (the frame colour for a repeat).
Rgb cellColour(const std::vector<BankCell>& cells, int index);

Picture bankMapPicture(const std::vector<BankCell>& prg, const std::vector<BankCell>& chr);
// The square of a cell's read mark inside its rectangle, and the bar of
// its line mark.
QRect readMarkRect(const QRect& cell);
QRect lineMarkRect(const QRect& cell);

// The CHR tiles as the PPU decodes them: 16 bytes a tile, plane 0 (bytes
// 0-7, one row each, bit 7 the leftmost pixel) then plane 1 (bytes 8-15);
// a pixel's value is its plane-0 bit plus twice its plane-1 bit, drawn as
// one of four grey levels (0 black ... 3 white). Each 4 KiB pattern table
// is a square of 16 x 16 tiles, the two tables of every 8 KiB side by
// side, the 8 KiB blocks from top to bottom. An empty CHR gives a null
// picture.
inline constexpr int kTileBytes = 16;
inline constexpr int kTileSize = 8;
inline constexpr int kTableTiles = 16; // tiles per row and per column of a pattern table
inline constexpr int kChrSheetWidth = 2 * kTableTiles * kTileSize;
inline constexpr int kChrBlockHeight = kTableTiles * kTileSize; // pixels per 8 KiB
inline constexpr uint8_t kGreyLevels[4] = {0x00, 0x55, 0xAA, 0xFF};
Picture chrSheetPicture(const uint8_t* chr, int size);

} // namespace kd::report
