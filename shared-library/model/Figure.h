#pragma once
// A figure as a sequence of geometric elements with stations: a working object that the main
// program fills from a figure's nodes when it treats the figure like an alignment. It owns its
// segments, so it is not copied.
#include "platform/framework/CString.h"
#include "shared-library/model/FigSeg.h"

#include <memory>
#include <vector>

class Figure {
public:
    Figure() { InitFigure(); }
    Figure(const Figure&) = delete;
    Figure& operator=(const Figure&) = delete;
    ~Figure() = default;

    // Deletes the segments and resets every value.
    void InitFigure();
    void DeleteContents() { segments_.clear(); }

    unsigned GetSegCount() const { return unsigned(segments_.size()); }
    // The segment at the 0-based index, or null past the end.
    FigSeg* GetSegment(unsigned index) const;
    // The figure owns the segment from now on.
    void AppendSegment(FigSeg* segment) { segments_.emplace_back(segment); }
    // 1 after placing a new default segment before the one at the index; 0 (nothing inserted)
    // at or past the end, where only appending adds.
    int InsertNewSegment(unsigned index);

    short figNum;
    short grpNum;
    CString desc;
    double staStart;
    CString code;
    int setting;
    int figType;
    int status;
    int setting2;

private:
    std::vector<std::unique_ptr<FigSeg>> segments_;
};
