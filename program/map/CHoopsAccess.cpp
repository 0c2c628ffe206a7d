/*
 * Passes segment, attribute and marker calls on to the drawing model, and the text path straight
 * to the graphics library. Attribute calls carry no key and act on the open segment, so they
 * belong between opening a segment and CloseSegment. The int results are a fixed 1, except for
 * DrawPoint, which returns the model's own.
 */
#include "program/map/CHoopsAccess.h"

#include "program/drawing/NDCModel.h"

#include "outside/plgraphics/Graphics.h"

CHoopsAccess::Key CHoopsAccess::CreateSubSegment(Key parent, long value) {
    // The number travels unchanged in the pointer argument.
    return model_.OpenObjectSegment(parent, reinterpret_cast<void*>(value));
}

void CHoopsAccess::OpenSegmentByKey(Key key) {
    model_.OpenSegmentByKey(key);
}
void CHoopsAccess::SetColorByIndex(const char* types, int index) {
    model_.SetColorIndex(types, index);
}
void CHoopsAccess::CloseSegment() {
    model_.CloseSegment();
}

CHoopsAccess::Key CHoopsAccess::DeleteSegment(Key key) {
    model_.DeleteByKey(key);
    // The constant 0 lets a caller clear its stored key in the same statement, as in key =
    // DeleteSegment(key).
    return 0;
}

// Three integers to one attribute call: the text path of the open segment.
int CHoopsAccess::ForwardValues(int a, int b, int c) {
    plg::SetTextPath(float(a), float(b), float(c));
    return 1;
}

int CHoopsAccess::SetVisibility(const char* options) {
    model_.SetVisibility(options);
    return 1;
}

int CHoopsAccess::ForwardCall() {
    model_.RestartPolyline();
    return 1;
}

int CHoopsAccess::SetSegmentOptions(const char* options) {
    model_.SetUserOptions(options);
    return 1;
}

CHoopsAccess::Key CHoopsAccess::InsertPointMarker(PointType* point) {
    return model_.InsertDesignPointMarker(point);
}
CHoopsAccess::Key CHoopsAccess::InsertPntMarker(Pnt* pnt) {
    return model_.InsertPntMarker(pnt);
}

CHoopsAccess::Key CHoopsAccess::InsertMarker(double easting, double northing, double elevation, int convert) {
    return model_.InsertMarker(easting, northing, elevation, convert);
}

int CHoopsAccess::DrawPoint(CgPoint* point) {
    return model_.DrawStoredPoint(point);
}
