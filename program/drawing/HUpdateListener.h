#pragma once
// Told when the view's camera moved and when the view was drawn.
#include "program/drawing/HEventListener.h"

class HBaseView;

class HUpdateListener : public HEventListener {
public:
    virtual int CameraChangedEvent(HBaseView* view) { return 0; }
    virtual int UpdateEvent(HBaseView* view) { return 0; }
};
