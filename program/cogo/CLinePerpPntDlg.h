#pragma once
// The line perpendicular point (measuring-bar mode 15): two points of a line measured with angles
// and distance and a third point measured, typed as a project point's id or picked in the map;
// the foot of the perpendicular from the third point onto the line is stored, its elevation
// carried along the line's grade. The current row moves on when an observation is accepted.
#include "program/cogo/CLineMeasureDlg.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CLinePerpPntDlg : public CLineMeasureDlg {
public:
    static constexpr UINT kTemplate = 2656;
    static constexpr UINT kPointIdField = 2654;
    static constexpr UINT kPickButton = 1151;
    static constexpr UINT kTextNoFoot = 22951;

    CLinePerpPntDlg();
    void DoDataExchange(CDataExchange* dx) override;
    void AddObservation(const Shot* shot, const Pnt* picked, int reset) override;
    int IsRowFilled(int index) const override;
    int CanCompute() const override;
    int ComputePoint(Pnt& point, UINT& message) override;
    void OnPointIdKillFocus();
    void OnPickPoint();
    CString GetPointIdText() const { return m_pointId; }

protected:
    void storeObservation(const Shot& shot) override;
    bool advancesOnFill() const override { return false; }
    void onOpened() override;
    void fillExtras() override;
    void onMeasure() override;
    void writeNotes(CTDSRaw& raw) override;
    Placement placement(bool landscape) const override;
    void layOutExtras(bool landscape) override;

private:
    void takeProjectPoint(const Pnt* point);

    CString m_pointId;
    CEditEx m_pointIdField;
    CBtn m_pickButton;
};
