/*
 * Copies the catalogue's choice lists and default cartridge settings into plain Qt values, keeping
 * catalogue order.
 */
#include "panellists.h"

#include "catalogue/settings.h"

PanelLists panelLists()
{
    namespace cat = kd::catalogue;
    PanelLists p;
    for (const cat::ChoiceEntry& e : cat::kPrgSizeList)
        p.prg << e.value;
    for (const cat::ChoiceEntry& e : cat::kChrSizeList)
        p.chr << e.value;
    for (const cat::ChoiceEntry& e : cat::kRamSizeList)
        p.ram << e.value;
    // Both lists grow together, so one index gives a code and its name.
    for (const cat::ChoiceEntry& e : cat::kMirroringList) {
        p.mirroringCodes << e.value;
        p.mirroringNames << QString::fromLatin1(e.text);
    }
    p.mapperCount = cat::kMapperCount;
    const cat::CartridgeSettings panel;
    // Only position tells these ints apart.
    p.defaults = {panel.mapper, panel.mirroring, panel.prgSize, panel.chrSize, panel.ramSize};
    return p;
}
