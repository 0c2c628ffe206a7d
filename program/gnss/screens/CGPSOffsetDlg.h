#pragma once
// A point at a horizontal direction and distance and a vertical distance from a GNSS-measured
// position, for places where the antenna cannot stand. The position is occupied in mode 36,
// which leaves its observation in the GNSS manager; the direction is typed or derived from a
// measured start and end point. OK computes the offset position on the ellipsoid, stores it
// with its raw records and stays open for further points from the same observation.
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGnssMeasureServices.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CGPSOffsetDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3233;
    static constexpr UINT kTemplateWide = 3473;
    static constexpr UINT kDirection = 3230;
    static constexpr UINT kHorizontal = 3231;
    static constexpr UINT kVertical = 3232;
    static constexpr UINT kMeasure = 3475;
    static constexpr UINT kStartEnd = 3490;
    static constexpr UINT kLabels[3] = {3477, 3476, 3478};
    static constexpr UINT kValues[3] = {3482, 3481, 3483};
    // The start/end choice: the point measured next.
    static constexpr int kNextStart = 0;
    static constexpr int kNextEnd = 1;
    static constexpr int kNextNone = 2;

    explicit CGPSOffsetDlg(G2& manager, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnMeasure();
    void OnChooseStartEnd();
    void UpdateDisplay();
    // The entries read back from their texts.
    void ReadEntries();

    // The geodetic offset of the observation: 1 with the grid point (project unit) and the raw
    // observation, 4 when the engine was busy.
    int ComputeOffset(Pnt& point, GnssOffsetObservation& offset);
    // The direction from the start to the end position, degrees 0 to 360; 4 when busy.
    int DirectionFromStartEnd(double& degrees);

    double m_direction = 0;  // degrees
    double m_horizontal = 0; // project unit
    double m_vertical = 0;
    G2PendingObservation m_observation;
    int m_measured = 0;
    G2DataPosGeod m_start, m_end;
    int m_next = kNextNone;
    int m_repeat = 0;

private:
    void takeObservation();
    void showEntries();

    G2& manager_;
    CGnssMeasureServices& services_;
    CEditEx direction_, horizontal_, vertical_;
    CBtn measure_, startEnd_;
};
