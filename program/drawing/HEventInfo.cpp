/*
 * Fills an event for each kind of input and leaves the fields that kind does not use as they were.
 */
#include "program/drawing/HEventInfo.h"

#include "program/drawing/HBaseView.h"

void HEventInfo::SetPoint(HEventType type, int x, int y, unsigned flags) {
    type_ = type;
    flags_ = flags;
    pixel_ = {float(x), float(y), 0};
    // Cleared first, so that without a view both positions are zero and not those of an earlier
    // event.
    window_ = world_ = {};
    if (!view_) return;
    plg::ComputeCoordinates(view_->GetViewKey(), "local pixels", pixel_, "local window", window_);
    plg::ComputeCoordinates(view_->GetSceneKey(), "local pixels", pixel_, "world", world_);
}

void HEventInfo::SetMouseWheel(int x, int y, unsigned flags, int delta) {
    SetPoint(HEventType::MouseWheel, x, y, flags);
    wheelDelta_ = delta;
}

void HEventInfo::SetKey(HEventType type, unsigned key, unsigned flags) {
    type_ = type;
    key_ = key;
    flags_ = flags;
}

void HEventInfo::SetTimer(float time) {
    type_ = HEventType::Timer;
    time_ = time;
}
