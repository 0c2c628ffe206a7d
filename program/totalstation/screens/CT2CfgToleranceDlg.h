#pragma once
// One of the two tolerance sets of the current total-station profile: the measurement tolerances
// (horizontal and vertical angle in arc seconds, distance in metres) or, with multiSet, the
// multiple-set ones. Each value goes into the profile when its field is left; a field keeps the
// text as typed until the page is opened again.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class T2;

class CT2CfgToleranceDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 717;
    static constexpr UINT kHorzField = 1867;
    static constexpr UINT kVertField = 1868;
    static constexpr UINT kDistanceField = 1870;

    explicit CT2CfgToleranceDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // 1 edits the multiple-set tolerances; set before the page runs.
    int multiSet = 0;

private:
    // The tolerance kind of the driver for a field: 4 to 6, or 7 to 9 for the multiple sets.
    int kindOf(int single) const { return multiSet == 1 ? single + 3 : single; }
    void onAngle(const CString& text, int single);
    void onDistance();

    T2* driver_ = nullptr;
    CEditEx horzField_, vertField_, distanceField_;
    CString horz_, vert_, distance_;
};
