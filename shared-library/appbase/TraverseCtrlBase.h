#pragma once
// The measurement controller as library code sees it.
class CgPoint;

class TraverseCtrlBase {
public:
    TraverseCtrlBase() = default;
    TraverseCtrlBase(const TraverseCtrlBase&) = default;
    TraverseCtrlBase& operator=(const TraverseCtrlBase&) = default;
    virtual ~TraverseCtrlBase() = default;

    // The icon of the point's row in the point lists, -1 for none.
    virtual int DetermineListIcon(CgPoint* point) { return 0; }
};
