#pragma once
// The surface library's settings (contour interval, elevation filter, grid mode and size, longest
// triangle side) and the program's two surface settings (face colours, keeping LandXML faces).
// The library's values are read when the dialog opens and set again on OK; Cancel changes nothing.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CSurfaceSettingDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2847;
    static constexpr UINT kWideTemplate = 3804;
    enum Control : UINT {
        kInterval = 2838,
        kMinElev = 745,
        kMaxElev = 2810,
        kGridSize = 2842,
        kMaxSide = 2843,
        kFilter = 3803,
        kGridMode = 2840,
        kMaxSideUsed = 1402,
        kColours = 2841,
        kPreserve = 2839,
    };

    explicit CSurfaceSettingDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnGridMode();
    void OnMaxSide();
    void OnFilterElev();

private:
    void enableEdits();

    CEditEx edits_[5];
    CString texts_[5];
    int filter_ = 0;
    int gridMode_ = 0;
    int maxSideUsed_ = 0;
    int colours_ = 0;
    int preserve_ = 0;
};
