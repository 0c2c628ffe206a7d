/*
 * Resets a figure and gives bounds-checked access to its owned segments.
 */
#include "shared-library/model/Figure.h"

void Figure::InitFigure() {
    DeleteContents();
    figNum = grpNum = 0;
    desc.Empty();
    staStart = 0.0;
    code.Empty();
    setting = 1;
    figType = 8;
    status = 1;
    setting2 = 6;
}

FigSeg* Figure::GetSegment(unsigned index) const {
    return index < segments_.size() ? segments_[index].get() : nullptr;
}

int Figure::InsertNewSegment(unsigned index) {
    if (index >= segments_.size()) return 0;
    // Later segments move up one index, but pointers obtained from GetSegment stay valid.
    segments_.insert(segments_.begin() + index, std::make_unique<FigSeg>());
    return 1;
}
