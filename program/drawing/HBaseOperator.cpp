/*
 * Routes key and timer events to the operator's own handlers and leaves other types to the mouse
 * listener's switch.
 */
#include "program/drawing/HBaseOperator.h"

int HBaseOperator::HandleEvent(HEventInfo& event) {
    switch (event.GetType()) {
    case HEventType::KeyDown:
        return OnKeyDown(event);
    case HEventType::KeyUp:
        return OnKeyUp(event);
    case HEventType::Timer:
        return OnTimer(event);
    default:
        return HandleMouseEvent(event);
    }
}
