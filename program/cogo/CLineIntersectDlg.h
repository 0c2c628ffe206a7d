#pragma once
// The two-line intersection (measuring-bar mode 12): two points on each of two lines measured
// with angles and distance; the point is where the full lines cross, its elevation the mean of
// both lines' grades carried to it.
#include "program/cogo/CLineMeasureDlg.h"

class CLineIntersectDlg : public CLineMeasureDlg {
public:
    static constexpr UINT kTemplate = 2652;
    static constexpr UINT kTextParallel = 22907;

    CLineIntersectDlg();
    int ComputePoint(Pnt& point, UINT& message) override;

protected:
    void resetRows() override;
    void storeObservation(const Shot& shot) override;
    void onMeasure() override;
    void writeNotes(CTDSRaw& raw) override;
};
