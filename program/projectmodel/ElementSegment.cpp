/*
 * Opens an element's segment emptied of its geometry, making it first if needed; Close must follow
 * only when Open returned 1.
 */
#include "program/projectmodel/ElementSegment.h"

#include "outside/plgraphics/Graphics.h"
#include "shared-library/model/Object.h"

int ElementSegment::Open(Object& element) {
    if (element.getNDCkey() == 0) element.CreateNDCSegment(CString());
    if (element.getNDCkey() == 0) return 0;
    plg::OpenSegmentByKey(element.getNDCkey());
    plg::FlushContents(".", "geometry");
    return 1;
}

void ElementSegment::Close() {
    plg::CloseSegment();
}
