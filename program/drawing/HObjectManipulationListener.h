/*
 * Receives a view's selection messages; the default answer 0 lets the dispatch go on to the next
 * listener.
 */
#pragma once
// Told when the view's selection changes.
#include "outside/plgraphics/Graphics.h"
#include "program/drawing/HEventListener.h"

class HBaseView;

class HObjectManipulationListener : public HEventListener {
public:
    virtual int ObjectSelectedEvent(HBaseView* view, plg::Key key) { return 0; }
    virtual int DeSelectAllEvent(HBaseView* view) { return 0; }
};
