#include "program/map/CMapSegmentAccess.h"

#include "outside/plgraphics/Graphics.h"

void CMapSegmentAccess::OpenSegmentByKey(long key) {
    plg::OpenSegmentByKey(key);
}

long CMapSegmentAccess::OpenSubSegment(const char* name) {
    return plg::OpenSegment(name ? plg::EscapeName(name) : std::string());
}

void CMapSegmentAccess::SetUserData(long index, void* data) {
    plg::SetUserIndex(index, data);
}
void CMapSegmentAccess::UnsetVisibility() {
    plg::UnsetVisibility();
}
void CMapSegmentAccess::SetVisibility(const char* options) {
    plg::SetVisibility(options ? options : "");
}
void CMapSegmentAccess::SetUserOptions(const char* options) {
    plg::SetUserOptions(options ? options : "");
}
void CMapSegmentAccess::CloseSegment() {
    plg::CloseSegment();
}
