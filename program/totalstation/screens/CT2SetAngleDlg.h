#pragma once
// Points a motorised total station: to a typed circle reading and zenith angle, by typed amounts
// from where it points, a quarter turn either way, or into the other face. It changes no circle
// reading and no set-up.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <array>

class CProgressWnd;
class T2;

class CT2SetAngleDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 1945;
    static constexpr UINT kHorzField = 832;
    static constexpr UINT kZenithField = 751;
    static constexpr UINT kTurnTo = 973;
    static constexpr UINT kTurnBy = 974;
    static constexpr UINT kClockwise = 976;
    static constexpr UINT kCounterClockwise = 978;
    static constexpr UINT kFace = 980;
    static constexpr double kUndefined = -99999999.0;

    CT2SetAngleDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnKillFocusHorizontal() { readEntry(true); }
    void OnKillFocusZenith() { readEntry(false); }
    void UpdateAngleTexts();

    // Degrees, kUndefined while empty.
    double GetHorizontal() const { return horz_; }
    double GetZenith() const { return zenith_; }

private:
    void readEntry(bool horizontal);
    void onButton(UINT id);
    // 1 when the driver turned (or nothing was asked).
    int turn(UINT id, CProgressWnd* progress);

    T2* driver_ = nullptr;
    double horz_ = kUndefined;
    double zenith_ = kUndefined;
    CString horzText_, zenithText_;
    CEditEx horzField_, zenithField_;
    std::array<CBtn, 5> buttons_;
};
