#pragma once
// The pictures of the last dump on the "FC" page: the bank map (one cell
// per 8 KiB of PRG and per 1 KiB of CHR; hovering a cell names the bank and
// its CRC-32) and the CHR tiles as a sheet. The images come from
// report/dumppictures.h, the same the command line writes as PNG files.

#include "report/dumpimages.h"

#include <QByteArray>
#include <QWidget>

#include <vector>

class QLabel;
class QScrollArea;

// Not in a namespace: the translation context of its texts must be exactly
// "DumpPictures".
class DumpPictures : public QWidget {
    Q_OBJECT
public:
    explicit DumpPictures(QWidget* parent = nullptr);

    // Shows the pictures of a dump's PRG and CHR (CHR empty: a board with
    // CHR RAM), with what its record says of the banks (how they read).
    void showDump(const QByteArray& prg, const QByteArray& chr, const kd::report::DumpReport* record = nullptr);
    // Forgets the pictures (a failed dump must not show the last one's).
    void clear();

    // What hovering a cell shows: the bank, where it is in the dump, its
    // CRC-32, what it is and, when the record says, how it read and the line
    // findings of its area.
    QString cellText(kd::report::DumpBus area, int index) const;
    // The cell under a point of the bank map's image; false on none.
    bool cellAt(QPoint point, kd::report::DumpBus& area, int& index) const;

    const QImage& bankMap() const { return m_mapImage; }
    const QImage& chrSheet() const { return m_sheetImage; }

private:
    class MapView;

    std::vector<kd::report::BankCell> m_prg;
    std::vector<kd::report::BankCell> m_chr;
    // The record's line findings, named in the tool tips of their area.
    std::vector<kd::report::DumpWarning> m_findings;
    QImage m_mapImage;
    QImage m_sheetImage;
    MapView* m_map;
    QScrollArea* m_mapScroll;
    QLabel* m_sheet;
    QScrollArea* m_sheetScroll;
    QLabel* m_noChr;
};
