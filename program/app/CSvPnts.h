#pragma once
// The point store of the open project: every tool that measures, computes, imports or edits
// points validates ids, stores, looks up, walks, renames and deletes points here. It owns the
// project's point group and keeps the recent ids for undo, the staking list and the point
// surface up to date as points are stored.
#include "program/projectmodel/CProjectPointStore.h"
#include "shared-library/appbase/CSvPnts_QVBase.h"

#include <array>
#include <memory>

class CGridCtrl;
class CgPoint;
class CgPointsQV;
class Pnt;
class CTDSRaw;
class CTransform;
class SurfaceQV;

class CSvPnts : public CSvPnts_QVBase, public CProjectPointStore {
public:
    static constexpr int kRecentIds = 10;
    enum Error { kNoError = 0, kTooLong = 5, kNotNumeric = 17, kNotAscii = 18 };
    // Line commands that make a point part of a curve.
    static constexpr int kCurveStart = 2333;
    static constexpr int kCurveEnd = 2334;

    CSvPnts();
    ~CSvPnts() override;

    int ValidatePointId(const wchar_t* id) override;
    // Each output may be null. 1 when an error was pending; clears it.
    int GetLastError(CString* message, CString* detail, CString* third, int* code) override;
    static int IsInList(const CString& id, const CString& low, const CString& high);

    int StorePoint(Pnt* pnt, const StoreOptions& options) override;
    // Stores the record under the measurement controller's next id; asks once in the program's
    // run whether points at occupied positions are skipped. 1 stored or skipped, 0 failed.
    int StoreAtNextId(Pnt* pnt, const CString* note) override;
    // Forgets the answer of StoreAtNextId's question, so that it is asked again.
    static void ResetOccupiedAnswer();
    // Puts the points of the grid rows selected in column 1 through the site calibration; the
    // grid's own question has been asked.
    void CalibrateSelectedPoints(CGridCtrl& grid) override;
    CgPoint* GetPoint(const CString& id) const override;
    CgPoint* FindPoint(const wchar_t* id) const override;
    int GetPnt(Pnt* pnt, const CString& id) const;
    int PointExists(const CString& id, int mode) const;
    // The first id from start on that no point uses; empty when none is found within the point
    // count plus one steps.
    CString GetNextFreeId(const CString& start) const override;
    int GetCount() const;
    CgPoint* GetFirstPoint() const;
    CgPoint* GetLastPoint() const;
    int GetNextPoint(Pnt* pnt) const;
    int GetPrevPoint(Pnt* pnt) const;
    int RenamePoint(const CString& oldId, const CString& newId);
    int DeletePoint(CgPoint* point, int confirm) override;
    void UndoLastPoint();
    CgPoint* FindNearestPoint(double north, double east, const CString& exclude, int role,
                              int skipStaked) const;

    // Takes the group over, deleting the one held; clears the add-refused flag.
    void SetPointGroup(CgPointsQV* group);
    CgPointsQV* GetPointGroup() const override { return group_.get(); }
    void ClearRecentIds();
    const std::array<CString, kRecentIds>& GetRecentIds() const { return recent_; }
    // 1 while the last store failed; the next one, new or not, is tried all the same.
    int IsAddRefused() const { return addRefused_; }
    // The application's current surface is built again when it is built and made of this store.
    void RebuildCurrentSurface();

private:
    int setError(int code, const CString& id);
    int calibrateRow(int row, CTransform& transform, CTDSRaw* raw);
    void pushRecent(const CString& id);
    void tellRefusal() const;
    void refreshSurface(const CgPoint& point, bool added);
    SurfaceQV* builtCurrentSurface() const;
    int walk(Pnt* pnt, bool forward) const;

    int addRefused_ = 0;
    CString errorDetail_;
    CString errorId_;
    int lastError_ = 0;
    std::unique_ptr<CgPointsQV> group_;
    std::array<CString, kRecentIds> recent_;
};
