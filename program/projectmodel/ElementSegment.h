#pragma once
// Rebuilds a design element's own graphics segment: made under its parent's on first use, its
// geometry emptied and drawn again by the element.
class Object;

namespace ElementSegment {
// draw runs with the element's segment open; nothing happens when no segment can be made.
template <class Draw> void Rebuild(Object& element, Draw draw);
int Open(Object& element);
void Close();
// An element whose end tag was read: checked, then drawn when it is to be drawn and is not yet.
template <class Element> void Finish(Element& element);
} // namespace ElementSegment

template <class Draw> void ElementSegment::Rebuild(Object& element, Draw draw) {
    if (!Open(element)) return;
    draw();
    Close();
}

template <class Element> void ElementSegment::Finish(Element& element) {
    element.Validate();
    if (!element.loadNDC() || element.isLoadedNDC()) return;
    element.Redraw();
    element.setNDC();
}
