/*
 * Turns an event's type into a call of the matching virtual handler and returns its answer, for
 * the view's listeners and for operators alike.
 */
#include "program/drawing/HMouseListener.h"

int HMouseListener::HandleMouseEvent(HEventInfo& event) {
    switch (event.GetType()) {
    case HEventType::LButtonDown:
        return OnLButtonDown(event);
    case HEventType::LButtonDownAndMove:
        return OnLButtonDownAndMove(event);
    case HEventType::LButtonUp:
        return OnLButtonUp(event);
    case HEventType::LButtonDblClk:
        return OnLButtonDblClk(event);
    case HEventType::MButtonDown:
        return OnMButtonDown(event);
    case HEventType::MButtonDownAndMove:
        return OnMButtonDownAndMove(event);
    case HEventType::MButtonUp:
        return OnMButtonUp(event);
    case HEventType::RButtonDown:
        return OnRButtonDown(event);
    case HEventType::RButtonUp:
        return OnRButtonUp(event);
    case HEventType::MouseMove:
        return OnMouseMove(event);
    case HEventType::MouseWheel:
        return OnMouseWheel(event);
    // Key and timer events end here; the 0 is not kConsumed, so the dispatch goes on to the next
    // listener.
    default:
        return 0;
    }
}
