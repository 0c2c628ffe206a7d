#pragma once
// Station and offset stakeout of an alignment: the station (typed, stepped by the interval or
// picked from the cross sections), the design point's offset and side (typed or stepped through
// the points of the design section), an extra horizontal and a vertical offset, and the target's
// elevation from the cross sections, the template, the TIN surface or the vertical profile. A
// small preview shows the section at the station, the map marks the station and the target, and
// Stake hands the target to the stake bar. Modeless; the stake manager owns it and makes a new
// one each time staking an alignment starts afresh.
//
// Stations are internal (continuous) stations; every length, offset and elevation is in the
// project's length unit; offsets are positive to the right of increasing stations.
#include "program/map/CNDCControl.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"

#include <memory>

class AlignmentQV;
class CBtn;
class CrossSectQV;
class CrossSectSurf;

class CAlignStakeDlg : public CXGDialog {
public:
    static constexpr UINT kTemplateWide = 2631;
    static constexpr UINT kTemplate = 2145;
    static constexpr double kUndefined = -99999999.0;
    enum Control : UINT {
        kStation = 1789,
        kStationList = 1693,
        kOffset = 1788,
        kSide = 1887,
        kHorzOffset = 1246,
        kTotalOffset = 1248,
        kVertOffset = 1247,
        kTargetElev = 1245,
        kInterval = 1699,
        kIntervalLabel = 1888,
        kSourceLabel = 2600,
        kPreview = 2611,
        kStake = 1016,
        kStakeDesign = 1017,
        kSettings = 1209,
        kMap = 1723,
        kStationBack = 1655,
        kStationForward = 1659,
        kOffsetLeft = 1772,
        kOffsetRight = 1305,
        kZoomIn = 2625,
        kZoomOut = 2626,
        kZoomReset = 1299,
    };
    // Command 52: the map marks cleared.
    static constexpr UINT kClearMarks = 52;
    // The alignment's stake values (Alignment::m_workValues) this dialog writes.
    enum StakeValue : int {
        kStakeHorz = 0,
        kStakeVert = 1,
        kStakeStation = 2,
        kStakeCentreElev = 3,
        kStakeTotal = 4
    };

    // What the dialog edits and computes.
    struct Values {
        double station = 0.0;
        double offset = 0.0; // never negative
        double side = 1.0;   // +1 right, -1 left
        double horzOffset = 0.0;
        double totalOffset = 0.0; // unsigned, horzOffset + offset
        double vertOffset = 0.0;
        double designElev = 0.0;
        double targetElev = 0.0; // designElev + vertOffset
        int offsetIndex = -1;    // the section point that is the design point, -1 none
        double interval = 0.0;
        int bothDesigns = 0;
        Pnt designPoint, targetPoint;
    };

    CAlignStakeDlg();
    ~CAlignStakeDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;

    // Binds the alignment: fresh 1 starts staking it afresh, 0 resumes from the values kept in
    // the alignment (the stake bar returned). 1.
    int Init(AlignmentQV* alignment, int fresh);
    void RefreshStation();
    void EnableControls();

    // The computing half (CAlignStakeDlgSolve.cpp).
    void Solve();
    void FindSectionSurface();
    int CanStepOffsets() const;
    void StepOffsetRight();
    void StepOffsetLeft();
    void StepStationBack();
    void StepStationForward();
    // 0 when no centre-line design elevation was found; the other values are written anyway.
    int StoreToAlignment();

    // The preview and the map marks (CAlignStakeDlgPreview.cpp).
    void Redraw(int reset);
    void DrawPreview(int reset);
    void ClearMapMarks();
    void Zoom(double factor);
    // The preview's extents of the last draw: offsets minX..maxX, elevations minY..maxY.
    struct Bounds {
        double minX, maxX, minY, maxY;
    };
    const Bounds& GetPreviewBounds() const { return bounds_; }
    int IsZoomed() const { return zoomed_; }

    // Handlers.
    void OnStationKillFocus();
    void OnStationSelected();
    void OnOffsetKillFocus();
    void OnHorzOffsetKillFocus();
    void OnTotalOffsetKillFocus();
    void OnVertOffsetKillFocus();
    void OnTargetElevKillFocus();
    void OnIntervalKillFocus();
    void OnStake();
    void OnStakeDesign();
    void OnSettings();
    void OnMap();

    const Values& GetValues() const { return v_; }
    AlignmentQV* GetAlignment() const { return alignment_; }
    CrossSectSurf* GetSectionSurface() const { return section_; }
    const CString& GetSideText() const { return sideText_; }
    const CString& GetStationText() const { return stationText_; }
    const CString& GetSourceLabel() const { return sourceLabel_; }
    CComboEx& StationList() { return stationList_; }
    double GetPreviewHalfWidth() const { return halfWidth_; }

protected:
    void OnLayout(const CRect& body) override;

private:
    int crossSectionMode() const;
    int templateMode() const;
    int surfaceMode() const;
    // The section point at index as (offset, elevation); 0 when there is none.
    int sectionPoint(int index, double* offset, double* elev) const;
    int sectionCount() const;
    int surfaceZ(const Pnt& at, double* z) const;
    // Reads every field; the typed numbers take the displayed precision.
    void readFields();
    void writeFields();
    void formatFields();
    int parseStation(const CString& text, double* station);
    void stationError(const CString& message);
    // The preview's parts.
    void drawSampledSurface(Bounds& b);
    void drawMapMarks();
    void releaseTemplateSection();
    void selectListedStation();
    void startStake(int designOnly);

    AlignmentQV* alignment_ = nullptr;
    Values v_;
    CrossSectSurf* section_ = nullptr;
    CrossSectQV* templateSection_ = nullptr;
    double halfWidth_ = 10.0;
    int zoomed_ = 0;
    Bounds bounds_{-2.0, 2.0, -2.0, 2.0};

    CString stationText_, comboText_, offsetText_, sideText_, horzText_, totalText_, vertText_, elevText_,
        intervalText_, sourceLabel_;
    CEditEx fields_[8];
    CComboEx stationList_;
    CNDCControl preview_;
    int previewReady_ = 0;
    std::unique_ptr<CBtn> buttons_[11];
};
