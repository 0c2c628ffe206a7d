#include "program/projectmodel/StakingListQV.h"

#include "platform/kits/CGridCtrl.h"
#include "platform/kits/CProgressWnd.h"
#include "program/projectmodel/CgPointsQV.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <vector>

namespace {
// Orders at or above this never count as a next or previous point.
constexpr long kOrderCeiling = 9999999;
// The path from a point marks the points it still has to number.
constexpr long kPathMark = 999999999;
constexpr double kFarAway = 99999999.0;

bool isStaked(const CgPoint& point) {
    const int role = point.getRole();
    return role == StakingListQV::kRoleStaked || role == StakingListQV::kRoleStakedHidden;
}

CString orderText(long order) {
    CString text;
    text.Format(L"%d", int(order));
    return text;
}
} // namespace

CgPoint* StakingListQV::lookup(const CString& id) const {
    CgPoint* point = nullptr;
    if (!points_ || !points_->GetPointMap().Lookup(id, point, CgPointCollectionQV::kByIdSettings))
        return nullptr;
    return point;
}

void StakingListQV::write(CgPoint* point) const {
    if (points_) points_->UpdatePoint(point);
}

void StakingListQV::setFlushing(int on) const {
    if (points_) points_->SetFlushImmediate(on);
}

int StakingListQV::AddPoint(CgPoint* point, CGridCtrl* grid) {
    if (!point || point->GetStakeOrder() != 0) return 0;
    point->SetStakeOrder(m_nextStakeOrder);
    if (!isStaked(*point)) point->setRole(kRoleToStake);
    ++m_nextStakeOrder;
    ++m_pointCount;
    write(point);
    if (grid) FillGrid(grid);
    return 1;
}

int StakingListQV::AddPointById(const Pnt& record, CGridCtrl* grid) {
    CgPoint* point = lookup(record.GetIdTxt());
    return point ? AddPoint(point, grid) : 0;
}

void StakingListQV::RemovePoint(CgPoint* point) {
    if (!point || point->GetStakeOrder() <= 0) return;
    point->SetStakeOrder(0);
    if (point->getRole() == kRoleToStake) point->setRole(kRoleNone);
    write(point);
}

void StakingListQV::Clear() {
    m_pointCount = 0;
    m_nextStakeOrder = 1;
    if (!points_) return;
    setFlushing(0);
    points_->GetPointMap().ForEach([this](const CString&, CgPoint* point) { RemovePoint(point); });
    setFlushing(1);
}

void StakingListQV::setRow(CGridCtrl& grid, int row, CgPoint* point) const {
    grid.SetItemData(row, kColId, LPARAM(point));
    grid.SetItemText(row, kColId, point->getName());
    grid.SetItemText(row, kColCode, point->getCode());
    grid.SetItemText(row, kColIcon, L"");
    grid.SetItemImage(row, kColIcon, CStakeListServices::Current().PointIcon(*point));
    grid.SetItemText(row, kColOrder, orderText(point->GetStakeOrder()));
}

CgPoint* StakingListQV::rowPoint(const CGridCtrl& grid, int row) {
    if (row < grid.GetFixedRowCount() || row >= grid.GetRowCount()) return nullptr;
    return reinterpret_cast<CgPoint*>(grid.GetItemData(row, kColId));
}

void StakingListQV::FillGrid(CGridCtrl* grid) {
    if (!grid) return;
    grid->DeleteNonFixedRows();
    if (points_) {
        points_->GetPointMap().ForEach([&](const CString&, CgPoint* point) {
            if (point->GetStakeOrder() <= 0) return;
            setRow(*grid, grid->InsertRow(point->getName()), point);
        });
    }
    grid->SortItems(kColOrder, TRUE, CGridCtrl::CompareNumeric);
    const int last = grid->GetRowCount() - 1;
    CgPoint* tail = rowPoint(*grid, last);
    m_nextStakeOrder = tail ? int(tail->GetStakeOrder()) + 1 : 1;
    grid->ExpandColumnsToFit();
    grid->Refresh();
}

void StakingListQV::SwapRows(CGridCtrl* grid, int row, int up) {
    if (!grid) return;
    const int other = up ? row - 1 : row + 1;
    CgPoint* a = rowPoint(*grid, row);
    CgPoint* b = rowPoint(*grid, other);
    if (!a || !b) return;
    const long order = a->GetStakeOrder();
    a->SetStakeOrder(b->GetStakeOrder());
    b->SetStakeOrder(order);
    setRow(*grid, row, b);
    setRow(*grid, other, a);
    write(a);
    write(b);
    grid->SetSelectedRange(other, kColId, other, kColOrder);
    grid->EnsureVisible(other, kColId);
}

void StakingListQV::SortById(CGridCtrl* grid) {
    if (!grid) return;
    grid->SortItems(kColId, TRUE, CGridCtrl::CompareText);
    setFlushing(0);
    long order = 1;
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
        CgPoint* point = rowPoint(*grid, row);
        if (!point) continue;
        point->SetStakeOrder(order++);
        write(point);
    }
    setFlushing(1);
    FillGrid(grid);
}

void StakingListQV::SortByPathFromRow(CGridCtrl* grid, int startRow) {
    if (!grid) return;
    std::vector<CgPoint*> rows;
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
        if (CgPoint* point = rowPoint(*grid, row)) rows.push_back(point);
    setFlushing(0);
    for (CgPoint* point : rows)
        point->SetStakeOrder(0);
    CgPoint* last = rowPoint(*grid, startRow);
    if (last) {
        last->SetStakeOrder(1);
        write(last);
        for (long k = 2; k <= long(rows.size()); ++k) {
            CgPoint* best = nullptr;
            double bestDistance = 0.0;
            for (CgPoint* point : rows) {
                if (point->GetStakeOrder() != 0) continue;
                const double d = point->Distance(last, 0);
                if (!best || d < bestDistance) {
                    best = point;
                    bestDistance = d;
                }
            }
            if (!best) break;
            best->SetStakeOrder(k);
            write(best);
            last = best;
        }
    }
    setFlushing(1);
    FillGrid(grid);
}

void StakingListQV::SortByPathFromPoint(CgPoint* start) {
    if (!start || !points_) return;
    std::vector<CgPoint*> marked;
    points_->GetPointMap().ForEach([&](const CString&, CgPoint* point) {
        if (point->GetStakeOrder() <= 0 || point == start) return;
        point->SetStakeOrder(kPathMark);
        marked.push_back(point);
    });
    CProgressWnd progress(nullptr, CLoadStr(kTextPathTitle));
    progress.SetText(CLoadStr(kTextPathText));
    progress.SetRange(0, int(marked.size()) + 1);
    setFlushing(0);
    start->SetStakeOrder(1);
    write(start);
    CgPoint* last = start;
    for (long order = 2;; ++order) {
        CgPoint* best = nullptr;
        double bestDistance = kFarAway;
        for (CgPoint* point : marked) {
            if (point->GetStakeOrder() != kPathMark) continue;
            const double d = point->Distance(last, 0);
            if (d < bestDistance) {
                best = point;
                bestDistance = d;
            }
        }
        if (!best) break;
        best->SetStakeOrder(order);
        write(best);
        last = best;
        progress.StepIt();
    }
    setFlushing(1);
}

long StakingListQV::GetStakeOrderOf(const Pnt& record) const {
    CgPoint* point = lookup(record.GetIdTxt());
    return point ? point->GetStakeOrder() : 0;
}

bool StakingListQV::qualifiesForWalk(const CgPoint& point) const {
    const long order = point.GetStakeOrder();
    return order > 0 && order < kOrderCeiling && point.getRole() == kRoleToStake &&
           !CStakeListServices::Current().IsStationPoint(point.getName());
}

bool StakingListQV::step(const Pnt& current, bool forward, Pnt& result) const {
    if (!points_) return false;
    const long from = GetStakeOrderOf(current);
    CgPoint* beyond = nullptr; // the nearest order past the current one in the walk's direction
    CgPoint* wrap = nullptr;   // the first order of the walk when nothing lies beyond
    auto before = [forward](long a, long b) { return forward ? a < b : a > b; };
    points_->GetPointMap().ForEach([&](const CString&, CgPoint* point) {
        if (!qualifiesForWalk(*point)) return;
        const long order = point->GetStakeOrder();
        if (before(from, order) && (!beyond || before(order, beyond->GetStakeOrder()))) beyond = point;
        if (!wrap || before(order, wrap->GetStakeOrder())) wrap = point;
    });
    CgPoint* chosen = beyond ? beyond : wrap;
    if (!chosen) return false;
    chosen->getPnt(&result);
    return true;
}

bool StakingListQV::GetNext(const Pnt& current, Pnt& result) const {
    return step(current, true, result);
}

bool StakingListQV::GetPrevious(const Pnt& current, Pnt& result) const {
    return step(current, false, result);
}

CgPoint* StakingListQV::FindNearest(double northing, double easting) const {
    if (!points_) return nullptr;
    const CString occupied = CStakeListServices::Current().OccupiedPointId();
    CgPoint* best = nullptr;
    double bestDistance = 0.0;
    points_->GetPointMap().ForEach([&](const CString&, CgPoint* point) {
        if (point->GetStakeOrder() <= 0 || isStaked(*point)) return;
        if (!occupied.IsEmpty() && point->getName() == occupied) return;
        const double dE = point->getEasting() - easting;
        const double dN = point->getNorthing() - northing;
        const double d = dE * dE + dN * dN;
        if (!best || d < bestDistance) {
            best = point;
            bestDistance = d;
        }
    });
    return best ? lookup(best->getName()) : nullptr;
}

void StakingListQV::MarkStaked(const Pnt& record) {
    CgPoint* point = nullptr;
    if (!points_ ||
        !points_->GetPointMap().Lookup(record.GetIdTxt(), point, CgPointCollectionQV::kByIdSettings))
        return;
    point->setRole(kRoleStaked);
    write(point);
    point->DrawCoord();
}
