#include "program/calibration/CTransControl.h"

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
