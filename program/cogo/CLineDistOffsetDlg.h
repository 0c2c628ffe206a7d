#pragma once
// The line distance offset (measuring-bar mode 14): two points of a line measured with angles and
// distance, then a distance along the line from the first point, a horizontal offset square to it
// and a vertical offset. Along the line runs from the point the instrument sees on its left to
// the one on its right; the positive side lies away from the instrument.
#include "program/cogo/CLineMeasureDlg.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <array>

class CLineDistOffsetDlg : public CLineMeasureDlg {
public:
    static constexpr UINT kTemplate = 2654;
    enum Control : UINT {
        kAlongField = 746,
        kOffsetField = 745,
        kVerticalField = 1284,
        kAlongSense = 1153,
        kOffsetSense = 1152,
        kVerticalSense = 1151,
    };
    enum Offset { kAlong, kSide, kVertical };

    CLineDistOffsetDlg();
    void DoDataExchange(CDataExchange* dx) override;
    int ComputePoint(Pnt& point, UINT& message) override;

    // The offsets (never negative) and their senses (+1 or -1).
    void SetOffset(Offset which, double value) { m_offset[which] = value < 0 ? -value : value; }
    double GetOffset(Offset which) const { return m_offset[which]; }
    void ToggleSense(Offset which);
    double GetSense(Offset which) const { return m_sense[which]; }
    void OnOffsetKillFocus(Offset which);

protected:
    void resetRows() override;
    void storeObservation(const Shot& shot) override;
    void onMeasure() override;
    void onOpened() override;
    void fillExtras() override;
    void writeNotes(CTDSRaw& raw) override;
    Placement placement(bool landscape) const override;
    void layOutExtras(bool landscape) override;

private:
    std::array<double, 3> m_offset{};
    std::array<double, 3> m_sense{1.0, 1.0, 1.0};
    std::array<CString, 3> m_offsetText;
    std::array<CEditEx, 3> m_fields;
    std::array<CBtn, 3> m_senseButtons;
};
