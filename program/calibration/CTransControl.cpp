#include "program/calibration/CTransControl.h"

#include <algorithm>

CCtrlPnt* CTransControl::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return points_[size_t(index)].get();
}

void CTransControl::Add(CCtrlPnt* point, int sourceIsGrid) {
    if (!point) return;
    point->SourceIsGrid = sourceIsGrid;
    points_.push_back(std::make_unique<CCtrlPnt>(*point));
}

void CTransControl::CopyFrom(const CTransControl* other) {
    if (!other || other == this) return;
    DeleteAll();
    for (int i = 0; i < other->GetCount(); ++i)
        Add(other->GetAt(i), other->GetAt(i)->SourceIsGrid);
}

int CTransControl::Remove(const CCtrlPnt* point) {
    const auto at =
        std::find_if(points_.begin(), points_.end(), [point](const auto& p) { return p.get() == point; });
    if (at == points_.end()) return 0;
    points_.erase(at);
    return 1;
}
