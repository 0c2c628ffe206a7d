#pragma once
// The ground point under a tilted pole from two or three GNSS measurements taken with the pole
// leaning different ways. Each measurement is the averaged antenna position with the mean tilt;
// with the pole length the ground point lies on a circle of radius L sin(tilt) around it. Two
// circles meet in up to two candidates, of which the user picks one; three give one point from
// their common chords. The point is stored through the store dialog and the raw file gets the
// measurements and the result. Modeless and kept by its opener between uses; each measurement
// is a point measurement in mode 38, which hands it back through SetMeasurement.
#include "platform/framework/CButton.h"
#include "platform/framework/CComboBox.h"
#include "program/gnss/G2.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <array>

class CGPSDlgTiltOffset : public CXGDialog, public G2TiltOffsetScreen {
public:
    static constexpr UINT kTemplate = 3523;
    static constexpr UINT kTemplateWide = 3536;
    static constexpr UINT kModeList = 3524;
    static constexpr UINT kMeasure[3] = {3525, 3526, 3527};
    static constexpr UINT kTiltField[3] = {3528, 3529, 3530};
    static constexpr UINT kPlot = 3531;
    static constexpr UINT kStatus = 1182;
    static constexpr UINT kChooseA = 3534;
    static constexpr UINT kChooseB = 3535;
    static constexpr int kMeasureCommand = 38;
    static constexpr int kStoreMode = 0x31;

    // A measurement's circle: centre (grid, project unit), radius and the pole-tip elevation.
    struct Circle {
        double east = 0, north = 0, radius = 0, elevation = 0;
    };
    struct Solution {
        int candidates = 0;
        double eastA = 0, northA = 0, eastB = 0, northB = 0, elevation = 0;
    };
    struct Bounds {
        double minEast = 0, minNorth = 0, maxEast = 0, maxNorth = 0;
    };

    explicit CGPSDlgTiltOffset(G2& manager, CWnd* parent = nullptr);
    ~CGPSDlgTiltOffset() override;

    void ShowAndRefresh() override;
    void SetMeasurement(const G2DataStatistics& statistics, double antennaHeightMetres) override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaintDialog(CDC* dc) override;

    // A measurement counts when it has epochs and a mean tilt.
    int IsPresent(int index) const;
    Circle GetCircle(int index) const;
    // 1 with the solution of the present measurements in the mode.
    int ComputeSolution(Solution& solution) const;
    int GetBounds(Bounds& bounds) const;
    void UpdateDisplay();
    void StartMeasurement(int index);
    void ResetMeasurements();

    int m_nMode = 2;
    int m_nSlot = 0;
    int m_bChooseA = 0;
    int m_bChooseB = 0;
    std::array<G2DataStatistics, 3> m_Measurement;
    double m_dPoleLength = 0; // project length unit

private:
    void OnLayout(const CRect& body) override;
    void DrawPlot(CDC& dc, const CRect& plot);
    CPoint worldToScreen(double east, double north) const;
    int store(const Solution& solution);

    G2& manager_;
    CComboBox mode_;
    std::array<CBtn, 3> measure_;
    std::array<CEditEx, 3> tilt_;
    CButton chooseA_, chooseB_;
    // The plot's transform, written by the painter.
    double originEast_ = 0, originNorth_ = 0, screenX_ = 0, screenY_ = 0, scaleX_ = 1, scaleY_ = -1;
};
