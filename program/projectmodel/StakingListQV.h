#pragma once
// The points the user means to stake out: a point is in the list while its stake order is above
// 0, and the list runs in ascending stake order. Adds, removes and renumbers points, fills the
// stake list grid and answers the stake-out's next, previous and nearest questions.
#include "program/projectmodel/ProjectServices.h"
#include "shared-library/model/StakingList.h"

#include <vector>

class CGridCtrl;
class CgPoint;
class CgPointsQV;
class Pnt;

// What the list needs of the station set-up and the measurement controller until they land:
// no point is the occupied station point, and every point has icon 0.
class CStakeListServices : public ProjectServiceSlot<CStakeListServices> {
public:
    virtual ~CStakeListServices() = default;
    // 1 when the point is the occupied station of the current set-up (only total stations).
    virtual int IsStationPoint(const CString& id) { return 0; }
    // The id of the set-up's occupied point; empty without a set-up.
    virtual CString OccupiedPointId() { return CString(); }
    virtual int PointIcon(const CgPoint& point) { return 0; }
    // The find dialog in its point selection mode (2) with the next stake order: 1 when it ended
    // with OK, its own flag in flag. Without the dialog nothing is chosen.
    virtual int ChoosePoints(int mode, int nextOrder, int& flag) { return 0; }
};

class StakingListQV : public StakingList {
public:
    enum Role { kRoleNone = 0, kRoleToStake = 2, kRoleStaked = 3, kRoleStakedHidden = 8 };
    enum Column { kColId = 0, kColCode = 1, kColIcon = 2, kColOrder = 3 };
    static constexpr int kFindPointSelection = 2;
    enum : unsigned {
        kTextPathTitle = 16208,
        kTextPathText = 27613,
        kTextWriteTitle = 41201,
        kTextWriteFailed = 41202
    };

    explicit StakingListQV(CgPointsQV* points) : points_(points) {}
    // The point group changes when another project is opened.
    void SetPoints(CgPointsQV* points) { points_ = points; }

    // Every change of orders and roles reaches the point table in one flushed batch; a point that
    // could not be written is told once per batch. The write results: 1 when all was written.
    int AddPoint(CgPoint* point, CGridCtrl* grid);
    int AddPointById(const Pnt& record, CGridCtrl* grid);
    void AddFromFindDialog(CGridCtrl* grid, int& flag);
    void RemovePoint(CgPoint* point);
    int RemovePoints(const std::vector<CgPoint*>& points);
    int Clear();
    int GetLastWriteResult() const { return lastWrite_; }

    void FillGrid(CGridCtrl* grid);
    int SwapRows(CGridCtrl* grid, int row, int up);
    int SortById(CGridCtrl* grid);
    int SortByPathFromRow(CGridCtrl* grid, int startRow);
    void SortByPathFromPoint(CgPoint* start);
    // Writes the point's order and role to the group's table: 0 when the record was not written
    // or its order did not fit.
    static int WriteOrder(CgPointsQV& group, CgPoint* point);
    // The point of a data row, null outside them.
    static CgPoint* RowPoint(const CGridCtrl& grid, int row) { return rowPoint(grid, row); }

    long GetStakeOrderOf(const Pnt& record) const;
    bool GetNext(const Pnt& current, Pnt& result) const;
    bool GetPrevious(const Pnt& current, Pnt& result) const;
    CgPoint* FindNearest(double northing, double easting) const;
    void MarkStaked(const Pnt& record);

private:
    CgPoint* lookup(const CString& id) const;
    void write(CgPoint* point) const;
    // The point takes the order and is written.
    void renumber(CgPoint* point, long order) const;
    // A batch: flushing off, the writes, flushing on; the end tells of failed writes.
    void beginBatch() const;
    int endBatch() const;
    void setFlushing(int on) const;
    bool qualifiesForWalk(const CgPoint& point) const;
    bool step(const Pnt& current, bool forward, Pnt& result) const;
    void setRow(CGridCtrl& grid, int row, CgPoint* point) const;
    // The rows show the points in their stake order; rows past them go.
    void showOrder(CGridCtrl& grid, const std::vector<CgPoint*>& inOrder);
    static CgPoint* rowPoint(const CGridCtrl& grid, int row);

    CgPointsQV* points_; // the project's point group, not owned
    mutable int batchDepth_ = 0;
    mutable int failedWrites_ = 0;
    mutable int lastWrite_ = 1;
};
