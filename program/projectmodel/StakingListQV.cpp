#include "program/projectmodel/StakingListQV.h"

#include "platform/kits/CGridCtrl.h"
#include "platform/kits/CProgressWnd.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
// Orders at or above this never count as a next or previous point.
constexpr long kOrderCeiling = 9999999;
// The path from a point marks the points it still has to number.
constexpr long kPathMark = 999999999;
constexpr double kFarAway = 99999999.0;
constexpr const wchar_t* kOrderField = L"SURVVORD";

bool isStaked(const CgPoint& point) {
    const int role = point.getRole();
    return role == StakingListQV::kRoleStaked || role == StakingListQV::kRoleStakedHidden;
}

CString orderText(long order) {
    return CString(std::to_wstring(order).c_str());
}
} // namespace

CgPoint* StakingListQV::lookup(const CString& id) const {
    CgPoint* point = nullptr;
    if (!points_ || !points_->GetPointMap().Lookup(id, point, CgPointCollectionQV::kByIdSettings))
        return nullptr;
    return point;
}

int StakingListQV::WriteOrder(CgPointsQV& group, CgPoint* point) {
    // Only the project's table holds stake orders; a group without one has nothing to write.
    if (!group.IsTableBacked()) return 1;
    if (group.WritePoint(point) != 1) return 0;
    // The table keeps orders in a narrow text field: an order cut to fit is not the one shown.
    CString lost;
    return group.GetTable().GetLastStoreLoss(&lost) != 0 && lost.Find(kOrderField) >= 0 ? 0 : 1;
}

void StakingListQV::write(CgPoint* point) const {
    if (points_ && WriteOrder(*points_, point) != 1) ++failedWrites_;
}

void StakingListQV::renumber(CgPoint* point, long order) const {
    // The attribute table is only changed for a new order; the point table is written always, so
    // that a sort also mends an order an earlier failed write left behind.
    if (point->GetStakeOrder() != order) point->SetStakeOrder(order);
    write(point);
}

void StakingListQV::beginBatch() const {
    if (batchDepth_++ > 0) return;
    failedWrites_ = 0;
    setFlushing(0);
}

int StakingListQV::endBatch() const {
    if (--batchDepth_ > 0) return 1;
    const int flushed = points_ ? points_->SetFlushImmediate(1) : 1;
    lastWrite_ = failedWrites_ == 0 && flushed == 1 ? 1 : 0;
    if (lastWrite_ == 0) {
        CString message;
        message.Format(CLoadStr(kTextWriteFailed).GetString(), failedWrites_);
        CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextWriteTitle), message);
    }
    return lastWrite_;
}

void StakingListQV::setFlushing(int on) const {
    if (points_) points_->SetFlushImmediate(on);
}

int StakingListQV::AddPoint(CgPoint* point, CGridCtrl* grid) {
    if (!point || point->GetStakeOrder() != 0) return 0;
    beginBatch();
    point->SetStakeOrder(m_nextStakeOrder);
    if (!isStaked(*point)) point->setRole(kRoleToStake);
    ++m_nextStakeOrder;
    ++m_pointCount;
    write(point);
    endBatch();
    if (grid) FillGrid(grid);
    return 1;
}

int StakingListQV::AddPointById(const Pnt& record, CGridCtrl* grid) {
    CgPoint* point = lookup(record.GetIdTxt());
    return point ? AddPoint(point, grid) : 0;
}

void StakingListQV::AddFromFindDialog(CGridCtrl* grid, int& flag) {
    int dialogFlag = 0;
    if (CStakeListServices::Current().ChoosePoints(kFindPointSelection, m_nextStakeOrder, dialogFlag) != 1)
        return;
    if (dialogFlag == 1) flag = 1;
    FillGrid(grid);
}

void StakingListQV::RemovePoint(CgPoint* point) {
    if (!point || point->GetStakeOrder() <= 0) return;
    beginBatch();
    point->SetStakeOrder(0);
    if (point->getRole() == kRoleToStake) point->setRole(kRoleNone);
    write(point);
    endBatch();
}

int StakingListQV::RemovePoints(const std::vector<CgPoint*>& points) {
    beginBatch();
    for (CgPoint* point : points)
        RemovePoint(point);
    return endBatch();
}

int StakingListQV::Clear() {
    m_pointCount = 0;
    m_nextStakeOrder = 1;
    if (!points_) return 1;
    beginBatch();
    points_->GetPointMap().ForEach([this](const CString&, CgPoint* point) { RemovePoint(point); });
    return endBatch();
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
    // The listed points in the table's order, then by their order as the column's numbers read:
    // the rows go in sorted, rather than each comparison of the grid's sort reading two texts.
    std::vector<std::pair<long, CgPoint*>> listed;
    if (points_) {
        points_->GetPointMap().ForEach([&](const CString&, CgPoint* point) {
            if (const long order = point->GetStakeOrder(); order > 0) listed.emplace_back(order, point);
        });
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, point] : listed)
        setRow(*grid, grid->InsertRow(point->getName()), point);
    grid->SetSortColumn(kColOrder);
    grid->SetSortAscending(TRUE);
    const int last = grid->GetRowCount() - 1;
    CgPoint* tail = rowPoint(*grid, last);
    m_nextStakeOrder = tail ? int(tail->GetStakeOrder()) + 1 : 1;
    grid->ExpandColumnsToFit();
    grid->Refresh();
}

void StakingListQV::showOrder(CGridCtrl& grid, const std::vector<CgPoint*>& inOrder) {
    // The rows hold every listed point already: they take the points in their new order, as a
    // fill from the whole table would show them, without walking the table again or sorting.
    int row = grid.GetFixedRowCount();
    for (CgPoint* point : inOrder) {
        if (row >= grid.GetRowCount()) break;
        if (rowPoint(grid, row) == point)
            grid.SetItemText(row, kColOrder, orderText(point->GetStakeOrder()));
        else
            setRow(grid, row, point);
        ++row;
    }
    while (grid.GetRowCount() > row)
        grid.DeleteRow(grid.GetRowCount() - 1);
    CgPoint* tail = rowPoint(grid, grid.GetRowCount() - 1);
    m_nextStakeOrder = tail ? int(tail->GetStakeOrder()) + 1 : 1;
    grid.ExpandColumnsToFit();
    grid.Refresh();
}

int StakingListQV::SwapRows(CGridCtrl* grid, int row, int up) {
    if (!grid) return 1;
    const int other = up ? row - 1 : row + 1;
    CgPoint* a = rowPoint(*grid, row);
    CgPoint* b = rowPoint(*grid, other);
    if (!a || !b) return 1;
    const long order = a->GetStakeOrder();
    a->SetStakeOrder(b->GetStakeOrder());
    b->SetStakeOrder(order);
    setRow(*grid, row, b);
    setRow(*grid, other, a);
    beginBatch();
    write(a);
    write(b);
    const int written = endBatch();
    grid->SetSelectedRange(other, kColId, other, kColOrder);
    grid->EnsureVisible(other, kColId);
    return written;
}

int StakingListQV::SortById(CGridCtrl* grid) {
    if (!grid) return 1;
    // Ids in the point table's order, so that numeric ids run numerically. Each row's key is made
    // once and the rows ranked by them; the grid's sort then compares the ranks of its id cells.
    std::vector<std::pair<std::string, const CGridCell*>> keyed;
    keyed.reserve(size_t(std::max(grid->GetRowCount() - grid->GetFixedRowCount(), 0)));
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
        const CGridCell* cell = grid->GetCell(row, kColId);
        keyed.emplace_back(CPntNames::NameKey(cell->GetText()), cell);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    std::unordered_map<const CGridCell*, size_t> rank;
    rank.reserve(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i)
        rank.emplace(keyed[i].second, i);
    grid->SortItems(kColId, TRUE, [&rank](const CGridCell& a, const CGridCell& b) {
        const size_t x = rank.at(&a), y = rank.at(&b);
        return x < y ? -1 : x > y ? 1 : 0;
    });
    beginBatch();
    std::vector<CgPoint*> inOrder;
    inOrder.reserve(size_t(grid->GetRowCount()));
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
        CgPoint* point = rowPoint(*grid, row);
        if (!point) continue;
        inOrder.push_back(point);
        renumber(point, long(inOrder.size()));
    }
    const int written = endBatch();
    showOrder(*grid, inOrder);
    return written;
}

namespace {
// The walk of a nearest-neighbour path over candidates in their order: from the start, the
// nearest candidate not yet taken comes next; the first of equal distances wins. The project's
// scale factor scales every distance alike, so plain plan distances give the same order.
class NearestPath {
public:
    explicit NearestPath(const std::vector<CgPoint*>& candidates) : taken_(candidates.size(), false) {
        at_.reserve(candidates.size());
        for (CgPoint* point : candidates)
            at_.push_back({point->getEasting(), point->getNorthing()});
    }
    // The index of the candidate nearest to (e, n) closer than limit, or -1.
    int Next(double e, double n, double limit) {
        int best = -1;
        double bestSquared = limit * limit;
        for (std::size_t i = 0; i < at_.size(); ++i) {
            if (taken_[i]) continue;
            const double de = at_[i].first - e, dn = at_[i].second - n;
            const double d = de * de + dn * dn;
            if (d < bestSquared) {
                best = int(i);
                bestSquared = d;
            }
        }
        if (best >= 0) taken_[size_t(best)] = true;
        return best;
    }
    void Take(std::size_t i) { taken_[i] = true; }
    bool Taken(std::size_t i) const { return taken_[i]; }

private:
    std::vector<std::pair<double, double>> at_;
    std::vector<bool> taken_;
};
} // namespace

int StakingListQV::SortByPathFromRow(CGridCtrl* grid, int startRow) {
    if (!grid) return 1;
    std::vector<CgPoint*> rows;
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
        if (CgPoint* point = rowPoint(*grid, row)) rows.push_back(point);
    CgPoint* last = rowPoint(*grid, startRow);
    // Without a start point nothing is reordered.
    if (!last) return 1;
    beginBatch();
    NearestPath path(rows);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == last) path.Take(i);
    std::vector<CgPoint*> inOrder{last};
    inOrder.reserve(rows.size());
    renumber(last, 1);
    for (long k = 2; k <= long(rows.size()); ++k) {
        const int next = path.Next(last->getEasting(), last->getNorthing(), HUGE_VAL);
        if (next < 0) break;
        last = rows[size_t(next)];
        inOrder.push_back(last);
        renumber(last, k);
    }
    // A point no distance reaches (no coordinates) leaves the list, in the table too.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!path.Taken(i)) RemovePoint(rows[i]);
    const int written = endBatch();
    showOrder(*grid, inOrder);
    return written;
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
    beginBatch();
    start->SetStakeOrder(1);
    write(start);
    NearestPath path(marked);
    CgPoint* last = start;
    for (long order = 2;; ++order) {
        const int next = path.Next(last->getEasting(), last->getNorthing(), kFarAway);
        if (next < 0) break;
        last = marked[size_t(next)];
        last->SetStakeOrder(order);
        write(last);
        progress.StepIt();
    }
    endBatch();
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
    beginBatch();
    write(point);
    endBatch();
    point->DrawCoord();
}
