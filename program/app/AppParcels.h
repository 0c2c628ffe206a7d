#pragma once
// The main frame's parcel and section view slots, made, started and ended for the frame's
// neighbours; the parcels list on command 1913 and the parcel tool bar from a map pick live in
// AppParcels.cpp too.
#include "program/ui/CFrameNeighbourServices.h"

class CNDCControl;

namespace parcelbars {

// The bar of the slot, null for a slot that is not one of these.
std::unique_ptr<CXGToolbar> Create(MainFrameBar slot);
// False for a slot that is not one of these; *result receives the start's answer.
bool Start(MainFrameBar slot, const ToolStart& start, int* result);
// The section view bar's map preview, null while the bar is not made.
CNDCControl* SectionPreview();
// The section view bar's preview segment key, 0 without one.
long SectionViewKey();

} // namespace parcelbars
