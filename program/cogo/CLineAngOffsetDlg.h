#pragma once
// The line angle offset (measuring-bar mode 13): two points of a line measured with angles and
// distance, then the direction alone towards the wanted point; the point is where the line meets
// that direction from the station, its elevation carried along the line's grade.
#include "program/cogo/CLineMeasureDlg.h"

class CLineAngOffsetDlg : public CLineMeasureDlg {
public:
    static constexpr UINT kTemplate = 2655;
    static constexpr UINT kTextParallel = 22681;
    static constexpr int kAnglesAndDistance = 24;
    static constexpr int kAnglesOnly = 17;

    CLineAngOffsetDlg();
    int IsRowFilled(int index) const override;
    int ComputePoint(Pnt& point, UINT& message) override;

protected:
    void storeObservation(const Shot& shot) override;
    void onMeasure() override;
    void writeNotes(CTDSRaw& raw) override;
};
