// The settings panel's lists and defaults as plain values. They come from a
// file of their own because the panel's header and the catalogue's both name
// the mirroring codes and cannot meet in one translation unit.
#pragma once

#include <QList>
#include <QStringList>

struct PanelLists {
    QList<int> prg, chr, ram, mirroringCodes;
    QStringList mirroringNames;
    int mapperCount = 0;
    QList<int> defaults;  // mapper, mirroring, PRG, CHR, RAM
};

PanelLists panelLists();
