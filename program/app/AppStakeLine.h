#pragma once
// The stakeout bars that the main frame docks for the stake manager's screens: the selected-area
// tool bar. The rest of the stake line dialog's wiring (its frame hand-overs, the line it gets back
// from the line-selection tool, the stake bar's line) is defined beside these in AppStakeLine.cpp.
#include "program/ui/CFrameNeighbourServices.h"

#include <memory>

class CXGToolbar;

namespace stakelinebars {

// The bar of the slot, null for a slot that is not one of these.
std::unique_ptr<CXGToolbar> Create(MainFrameBar slot);
// False for a slot that is not one of these.
bool Start(MainFrameBar slot, const ToolStart& start);
bool End(MainFrameBar slot);

} // namespace stakelinebars
