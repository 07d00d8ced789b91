/*
 * Turns the bytes of a finished dump into two pictures, a map of its PRG and CHR banks and a sheet
 * of its CHR tiles, and explains the map's cells in tool tips. showDump classifies the banks, adds
 * what the dump's record says of them and renders both images into members; the map widget only
 * paints the stored image and asks its owner what lies under the mouse. The cell lists and the map
 * image have to come from the same dump, because a point is turned into a cell by a layout rebuilt
 * from the lists' sizes. The widget stays hidden until showDump runs, and clear hides it again.
 */
#include "ui/dumppictures.h"

#include "format/crc32.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

using kd::report::BankCell;
using kd::report::BankMapLayout;
using kd::report::DumpBus;
using kd::report::DumpWarning;

namespace {

// Room for the sheet of 8 KiB (two pattern tables, 128 pixels high) and
// for eight rows of the map without scrolling; more scrolls.
constexpr int kPictureHeight = kd::report::kChrBlockHeight + 4;

// Pads with zeros to at least the given digits and never cuts: hex(0x2000, 5) gives 0x02000.
QString hex(uint32_t value, int digits) { return QStringLiteral("0x%1").arg(value, digits, 16, QLatin1Char('0')); }

// A legend swatch drawn like the map's cells, with a read mark's colour
// when mark is not 0.
QPixmap swatch(QRgb fill, bool repeat, QRgb mark = 0, bool line = false)
{
    QImage image(BankMapLayout::kCell, BankMapLayout::kCell, QImage::Format_RGB32);
    image.fill(fill);
    if (repeat) {
        // Only the centre is repainted, so a frame this many pixels wide keeps the fill colour.
        const int f = kd::report::kRepeatFrame;
        for (int y = f; y < BankMapLayout::kCell - f; ++y)
            for (int x = f; x < BankMapLayout::kCell - f; ++x)
                image.setPixel(x, y, kd::report::kRepeatCentreColour);
    }
    const QRect cell(0, 0, BankMapLayout::kCell, BankMapLayout::kCell);
    // QRect's right() and bottom() are the last pixels inside the rectangle, hence the <= in both
    // loops: a rectangle 8 wide at 0 runs from 0 to 7.
    const auto paint = [&image](const QRect& r, QRgb colour) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                image.setPixel(x, y, colour);
    };
    // The line mark goes on first, so a read mark wins wherever the two would overlap.
    if (line)
        paint(kd::report::lineMarkRect(cell), kd::report::kLineFindingMark);
    if (mark != 0)
        paint(kd::report::readMarkRect(cell), mark);
    return QPixmap::fromImage(image);
}

QWidget* legendEntry(const QPixmap& pixmap, const QString& text, QWidget* parent)
{
    auto* entry = new QWidget(parent);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(entry);
    icon->setPixmap(pixmap);
    row->addWidget(icon);
    row->addWidget(new QLabel(text, entry), 1);
    return entry;
}

} // namespace

// The bank map at its own size, with the cell under the mouse named in a
// tool tip.
class DumpPictures::MapView : public QWidget {
public:
    // The owner is kept apart from the widget's parent: QScrollArea::setWidget reparents the map,
    // after which parentWidget() no longer leads to the DumpPictures.
    explicit MapView(DumpPictures* owner)
        : QWidget(owner)
        , m_owner(owner)
    {}
    QSize sizeHint() const override { return m_owner->bankMap().size(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_owner->bankMap());
    }
    // The image is painted unscaled at 0,0 and the scroll area moves the whole widget, so the
    // event's position is already a point of the image. Between cells the old tip is hidden;
    // returning true in both cases keeps QWidget from handling the event too.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            DumpBus area = DumpBus::Cpu;
            int index = 0;
            if (m_owner->cellAt(help->pos(), area, index))
                QToolTip::showText(help->globalPos(), m_owner->cellText(area, index), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(e);
    }

private:
    DumpPictures* m_owner;
};

DumpPictures::DumpPictures(QWidget* parent)
    : QWidget(parent)
{
    auto* banks = new QGroupBox(tr("Banks"), this);
    m_map = new MapView(this);
    m_mapScroll = new QScrollArea(banks);
    m_mapScroll->setWidget(m_map);
    m_mapScroll->setFrameShape(QFrame::NoFrame);
    // The map is never wider than its columns; more banks add rows.
    m_mapScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wide enough for a full row of columns plus the vertical scroll bar, so the bar takes no room
    // from the cells when it appears. This matters because horizontal scrolling is off.
    m_mapScroll->setFixedWidth(BankMapLayout(BankMapLayout::kColumns, 0).size().width()
                               + m_mapScroll->verticalScrollBar()->sizeHint().width());
    auto* legend = new QHBoxLayout;
    // Colour 0 is the sample for a bank with content in every swatch but the blank one, so those
    // differ only in their centre or mark.
    legend->addWidget(legendEntry(swatch(kd::report::uniqueBankColour(0), false), tr("unique"), banks));
    legend->addWidget(legendEntry(swatch(kd::report::uniqueBankColour(0), true), tr("repeat"), banks));
    legend->addWidget(legendEntry(swatch(kd::report::kBlankBankColour, false), tr("blank/open bus"), banks));
    legend->addWidget(legendEntry(swatch(kd::report::uniqueBankColour(0), false, kd::report::kReadAgainMark),
                                  tr("read more than twice"), banks));
    legend->addWidget(legendEntry(swatch(kd::report::uniqueBankColour(0), false, 0, true), tr("a line fails"), banks));
    legend->addStretch(1);
    auto* banksLayout = new QVBoxLayout(banks);
    banksLayout->addWidget(m_mapScroll, 1);
    banksLayout->addLayout(legend);

    auto* tiles = new QGroupBox(tr("CHR tiles"), this);
    m_sheet = new QLabel(tiles);
    m_sheetScroll = new QScrollArea(tiles);
    m_sheetScroll->setWidget(m_sheet);
    m_sheetScroll->setFixedHeight(kPictureHeight);
    m_sheetScroll->setFixedWidth(kd::report::kChrSheetWidth + m_sheetScroll->verticalScrollBar()->sizeHint().width()
                                 + 4);
    m_sheetScroll->setFrameShape(QFrame::NoFrame);
    // The group's own background around the pictures, not a second panel.
    for (QScrollArea* area : {m_mapScroll, m_sheetScroll}) {
        area->setAutoFillBackground(false);
        area->viewport()->setAutoFillBackground(false);
    }
    m_noChr = new QLabel(tr("No CHR ROM: the board has CHR RAM."), tiles);
    m_noChr->setWordWrap(true);
    auto* tilesLayout = new QVBoxLayout(tiles);
    tilesLayout->addWidget(m_sheetScroll);
    tilesLayout->addWidget(m_noChr);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(banks, 0);
    layout->addWidget(tiles, 0);
    layout->addStretch(1);
    // Hiding the widget explicitly here keeps it hidden when the page around it is shown.
    clear();
}

void DumpPictures::showDump(const QByteArray& prg, const QByteArray& chr, const kd::report::DumpReport* record)
{
    using namespace kd::report;
    const auto bytes = [](const QByteArray& b) { return reinterpret_cast<const uint8_t*>(b.constData()); };
    m_prg = classifyBanks(bytes(prg), prg.size(), kPrgMapBank, DumpBus::Cpu);
    m_chr = classifyBanks(bytes(chr), chr.size(), kChrMapBank, DumpBus::Ppu);
    // Emptied even when there is no record, or the tool tips would name the previous dump's
    // findings.
    m_findings.clear();
    if (record != nullptr) {
        // The record has to reach the cells before the map is drawn, since bankMapImage is given
        // nothing but the two cell lists.
        noteRecord(m_prg, m_chr, *record);
        for (const DumpWarning& w : record->warnings)
            if (w.kind == DumpWarning::DataLineStuck || w.kind == DumpWarning::AddressLineIgnored)
                m_findings.push_back(w);
    }
    m_mapImage = bankMapImage(m_prg, m_chr);
    m_sheetImage = chrSheetImage(bytes(chr), chr.size());
    // The scroll area leaves its widget's size alone by default, so the map has to be resized by
    // hand. The update covers a new dump with as many banks as the last: its size is unchanged,
    // and resize alone would not repaint it.
    m_map->resize(m_mapImage.size());
    m_map->update();
    m_sheet->setPixmap(QPixmap::fromImage(m_sheetImage));
    m_sheet->resize(m_sheetImage.size());
    // One of the two is shown, never both: the sheet when there is an image, else the note about
    // CHR RAM.
    m_sheetScroll->setVisible(!m_sheetImage.isNull());
    m_noChr->setVisible(m_sheetImage.isNull());
    setVisible(true);
}

// The findings may stay: with both cell lists empty, cellText returns before it reads them, and
// showDump resets them.
void DumpPictures::clear()
{
    m_prg.clear();
    m_chr.clear();
    m_mapImage = QImage();
    m_sheetImage = QImage();
    m_sheet->clear();
    setVisible(false);
}

bool DumpPictures::cellAt(QPoint point, DumpBus& area, int& index) const
{
    return BankMapLayout(int(m_prg.size()), int(m_chr.size())).cellAt(point, area, index);
}

QString DumpPictures::cellText(DumpBus area, int index) const
{
    const bool prg = area == DumpBus::Cpu;
    const std::vector<BankCell>& cells = prg ? m_prg : m_chr;
    // Also the way out after clear, when no index is valid.
    if (index < 0 || index >= int(cells.size()))
        return QString();
    const BankCell& cell = cells[size_t(index)];
    const int size = prg ? kd::report::kPrgMapBank : kd::report::kChrMapBank;
    const QString area_ = prg ? QStringLiteral("PRG") : QStringLiteral("CHR");
    // With 8 KiB cells PRG bank 3 starts at 0x06000 and ends at 0x07fff; with 1 KiB cells CHR bank
    // 5 covers 0x01400 to 0x017ff.
    const uint32_t first = uint32_t(index) * uint32_t(size);
    const QString head = tr("%1 bank %2 (bytes %3-%4 of the %1): CRC-32 %5")
                             .arg(area_)
                             .arg(index)
                             .arg(hex(first, 5), hex(first + uint32_t(size) - 1, 5),
                                  QStringLiteral("0x") + kd::format::crc32Text(cell.crc));
    QString what;
    switch (cell.kind) {
    case BankCell::Repeats: what = tr("repeats %1 bank %2").arg(area_).arg(cell.repeats); break;
    case BankCell::Blank: what = tr("blank: every byte is %1").arg(hex(cell.fill, 2)); break;
    case BankCell::OpenBus: what = tr("open bus: what a bus reads with nothing on it"); break;
    case BankCell::Unique: what = tr("unique"); break;
    }
    QString text = head + QLatin1Char('\n') + what;
    // The order decides which line wins: a cell that never settled is reported as such whatever
    // its other fields say. A settled cell without disagreement and with a read count of 0 gets no
    // line.
    if (!cell.reads.settled)
        text += QLatin1Char('\n') + tr("read %1 times: never the same twice").arg(cell.reads.reads);
    else if (cell.reads.disagreed)
        text += QLatin1Char('\n') + tr("read %1 times: reads disagreed before two agreed").arg(cell.reads.reads);
    else if (cell.reads.reads > 0)
        text += QLatin1Char('\n') + tr("read %1 times, the same each time").arg(cell.reads.reads);
    // A line finding concerns a whole area, so every cell of that area repeats it. The comparison
    // holds when the finding and the cell are both PRG or both not.
    for (const kd::report::DumpWarning& w : m_findings)
        if ((w.area == kd::report::RomArea::Prg) == prg)
            text += QLatin1Char('\n') + kd::report::dumpWarningText(w);
    return text;
}
