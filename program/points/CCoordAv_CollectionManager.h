#pragma once
// The averagers of the open project, one per point name, sorted as the point table sorts names,
// with the flow that adds a just-measured observation and lets the user review it, and the
// rebuild from the raw file's "PA" records.
#include "program/points/CCoordAverager.h"
#include "program/points/CSaveRawHelper.h"

#include <memory>
#include <vector>

class CWnd;
class G2DataStatistics;
class Shot;

class CCoordAv_CollectionManager {
public:
    CCoordAv_CollectionManager() = default;
    CCoordAv_CollectionManager(const CCoordAv_CollectionManager&) = delete;
    CCoordAv_CollectionManager& operator=(const CCoordAv_CollectionManager&) = delete;
    virtual ~CCoordAv_CollectionManager();

    void Clear();
    int GetCount() const { return int(averagers_.size()); }
    CCoordAverager* GetAt(int index) const;
    // 1 when the point's name has an averager, which is put out when asked.
    int FindForPoint(const CgPoint* point, CCoordAverager** found = nullptr) const;
    // Sets the averaging method (1 weighted) of the point's averager; 1 when it has one.
    int SetWeightedForPoint(const CgPoint* point, int weighted);
    CCoordAverager* FindByName(const CString& name) const;
    // Forgets the averager bound to the point (before the point is deleted); 1 when there was one.
    int RemoveForPoint(const CgPoint* point);
    // Takes ownership when it gives 1; 0 for none or a point name already held.
    int AddAverager(std::unique_ptr<CCoordAverager>& averager);
    // Creates the averager with the point's own position as observation 0 (written as "PA").
    CCoordAverager* GetOrCreateForPoint(CgPoint* point);
    CCoordAv_Point* CreateWithObservation(CgPoint* point, const Pnt& coordinates, int used, int sourceType,
                                          const CString& timeStamp);

    void SetPendingRawHelper(std::unique_ptr<CSaveRawHelper> helper);
    CSaveRawHelper* GetPendingRawHelper() const { return pending_.get(); }
    // Adds the pending measurement to the point's averager on a copy, shows the averaging
    // dialog and keeps the copy on OK; the pending measurement is gone afterwards.
    void AddObservationAndEdit(CgPoint* point, CWnd* parent = nullptr);
    // Reviews the point's average; 1 when the edit was kept.
    int EditAverage(CgPoint* point, CWnd* parent = nullptr);
    // Re-stores the point at the mean through the store dialog and notes the average.
    int ApplyAverage(CgPoint* point, int weighted, CCoordAverager& averager);

    // What a storing tool gets back when its measurement went to averaging.
    static constexpr int kAveraged = 123456;
    // Stores a measured point through the store dialog; with a writer the dialog offers
    // averaging, and its average mode hands the measurement to the point's averager (the point
    // of the same id, else the one the user picks). The dialog's result, or kAveraged; the
    // dialog's sideshot choice (1 sideshot, 0 traverse point) when asked.
    int StorePointWithAverage(Pnt* point, int flags, Shot* shot, G2DataStatistics* gnssStats,
                              const CString& title, std::unique_ptr<CSaveRawHelper> writer,
                              CWnd* parent = nullptr, int* sideshot = nullptr);
    // The map pick's answer: code 2382 with the picked point.
    void OnPointPicked(int code, CgPoint* point);

    // One "PA" record of the raw file; precisions come back from project units to metres.
    // 0 when the record is not one or names no stored point.
    int ReplayRecord(const CString& record);
    // The same for the stored point the record names, as the caller found it.
    int ReplayRecord(const CString& record, CgPoint* point);
    // The "PA" record of observation index of the averager.
    static int WriteObservation(const CCoordAverager& averager, int index);

private:
    std::vector<std::unique_ptr<CCoordAverager>>::const_iterator lowerBound(const CString& name) const;

    std::unique_ptr<CSaveRawHelper> pending_;
    std::vector<std::unique_ptr<CCoordAverager>> averagers_;
};
