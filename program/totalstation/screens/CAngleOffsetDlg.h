#pragma once
// One observation built from two: an angles-only sight (measurement 1) and a full observation
// to a prism nearby (measurement 2). Angle offset takes the sight's circle reading, remote height
// its zenith angle. The measurements last between openings; the measuring bar measures between
// them, the dialog closing to let it.
//
// Units: angles in decimal degrees, lengths in the project's length unit.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/computation/Shot.h"

class TraverseCtrl;

class CAngleOffsetDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2657;
    static constexpr UINT kResultLine = 2799, kStore = 2837, kMeasure2 = 1157, kMeasure1 = 1151, kGrid = 2800;
    static constexpr int kAngleOffset = 0;
    static constexpr int kRemoteHeight = 1;

    explicit CAngleOffsetDlg(TraverseCtrl& controller);

    // The mode; reset empties both measurements' angles and distances; else a given shot becomes
    // the current measurement with the instrument height the driver holds.
    void Prepare(const Shot* shot, int mode, int reset);
    // The stored observation of the pair: 1, or 0 with the reason (none while incomplete).
    int Combine(Shot& out, CString* reason) const;

    const Shot& GetMeasurement(int index) const { return shots_[index]; }
    int GetCurrent() const { return current_; }
    const CString& GetResultLine() const { return resultText_; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    void OnLayout(const CRect& body) override;

private:
    int isComplete(int index) const;
    void refresh();
    void choose(int measurement);
    void onStore();

    TraverseCtrl& controller_;
    CBtn store_, measure2_, measure1_;
    CString resultText_;
    int mode_ = kAngleOffset;
    CGridCtrl grid_;
    Shot shots_[2];
    double heights_[2] = {0, 0};
    int current_ = 0;
};
