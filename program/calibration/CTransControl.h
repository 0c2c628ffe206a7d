#pragma once
// An owned list of control point pairs in insertion order, reached by index.
#include "program/calibration/CCtrlPnt.h"

#include <memory>
#include <vector>

class CTransControl {
public:
    CTransControl() = default;
    virtual ~CTransControl() = default;
    CTransControl(const CTransControl&) = delete;
    CTransControl& operator=(const CTransControl&) = delete;

    // Null outside the list.
    CCtrlPnt* GetAt(int index) const;
    int GetCount() const { return int(points_.size()); }
    // Writes sourceIsGrid into the given point (the caller's object too) and appends a copy of
    // it; null is ignored.
    void Add(CCtrlPnt* point, int sourceIsGrid);
    // Replaces the list by copies of the other's points; null is ignored.
    void CopyFrom(const CTransControl* other);
    void DeleteAll() { points_.clear(); }
    // Takes the point out of the list and deletes it; 0 when the list does not hold it.
    int Remove(const CCtrlPnt* point);

private:
    std::vector<std::unique_ptr<CCtrlPnt>> points_;
};
