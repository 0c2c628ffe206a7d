#pragma once
// Stylus and wheel events. Every handler answers 0 unless a listener takes the event.
#include "program/drawing/HEventInfo.h"
#include "program/drawing/HEventListener.h"

class HMouseListener : public HEventListener {
public:
    virtual int OnLButtonDown(HEventInfo& event) { return 0; }
    virtual int OnLButtonDownAndMove(HEventInfo& event) { return 0; }
    virtual int OnLButtonUp(HEventInfo& event) { return 0; }
    virtual int OnLButtonDblClk(HEventInfo& event) { return 0; }
    virtual int OnMButtonDown(HEventInfo& event) { return 0; }
    virtual int OnMButtonDownAndMove(HEventInfo& event) { return 0; }
    virtual int OnMButtonUp(HEventInfo& event) { return 0; }
    virtual int OnRButtonDown(HEventInfo& event) { return 0; }
    virtual int OnRButtonUp(HEventInfo& event) { return 0; }
    virtual int OnMouseMove(HEventInfo& event) { return 0; }
    virtual int OnMouseWheel(HEventInfo& event) { return 0; }

    // The handler of the event's type.
    int HandleMouseEvent(HEventInfo& event);
};
