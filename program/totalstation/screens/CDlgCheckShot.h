#pragma once
// The check shot on a known point: the measured position (a total-station shot reduced with the
// set-up in force, or a GNSS position), its differences from the known point and their
// horizontal distance, written into the raw data file as notes on either button. Button 1 asks
// the caller to store the shot, button 2 declines.
//
// Units: coordinates and lengths in the project's length unit, angles in decimal degrees.
#include "program/ui/CXGDialog.h"
#include "shared-library/computation/Pnt.h"

class Shot;

class CDlgCheckShot : public CXGDialog {
public:
    static constexpr UINT kTemplate = 180;
    // The landscape screen's: the measured position on the left, its differences on the right.
    static constexpr UINT kTemplateLandscape = 181;
    static constexpr UINT kId = 949, kDescription = 1564, kDistance = 1850;
    static constexpr UINT kLabels[3] = {2704, 2705, 2929};
    static constexpr UINT kMeasured[3] = {1070, 1071, 1514};
    static constexpr UINT kDiffLabels[3] = {2702, 2703, 2928};
    static constexpr UINT kDiffs[3] = {1848, 1849, 1851};

    explicit CDlgCheckShot(CWnd* parent = nullptr);

    // The known point with either the total-station shot or the measured GNSS position (the
    // other null); 1 to store, 2 declined.
    virtual int Run(const Pnt& known, const Shot* shot, const Pnt* measured);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void writeNotes();

    CString id_, description_, distance_;
    CString labels_[3], measuredTexts_[3], diffLabels_[3], diffs_[3];
    const Pnt* known_ = nullptr;
    const Pnt* measuredGiven_ = nullptr;
    const Shot* shot_ = nullptr;
    Pnt measured_;
    CString summary_;
};
