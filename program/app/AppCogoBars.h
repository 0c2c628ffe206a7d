#pragma once
// The main frame's slots that the COGO tool bars fill: the template save and open bars and the
// point pattern bar, the inverse, invert and baseline bars, made, started and ended for the
// frame's neighbours.
#include "program/ui/CFrameNeighbourServices.h"

class CInverseToolbar;

namespace cogobars {

// The bar of the slot, null for a slot that is not one of these.
std::unique_ptr<CXGToolbar> Create(MainFrameBar slot);
// False for a slot that is not one of these; *result receives the start's answer.
bool Start(MainFrameBar slot, const ToolStart& start, int* result);
bool End(MainFrameBar slot);
// The inverse bar the frame made (null without one) and its last direction (distance 0) or
// horizontal distance: false before a straight leg was inversed.
CInverseToolbar* InverseBar();
bool InverseResult(int distance, CString* text, double* value);

} // namespace cogobars
