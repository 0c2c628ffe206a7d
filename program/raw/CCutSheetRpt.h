#pragma once
// The cut sheet report: the user picks one of the sheet's eight layouts and writes the sheet from
// the raw file (RunCutSheetReport), as often as wanted, or opens an existing sheet in the viewer;
// Close ends it. Without a pick the first layout is written.
#include "program/ui/CXGDialog.h"

class CTDSRaw;

class CCutSheetRpt : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2625;
    // A layout's radio button and the report kind it writes, in the template's order.
    struct Layout {
        UINT button;
        int kind;
    };
    static constexpr Layout kLayouts[] = {{1195, 1},  {1196, 2},  {1198, 3},  {1197, 12},
                                          {1212, 16}, {3459, 18}, {3495, 20}, {3568, 24}};

    explicit CCutSheetRpt(CTDSRaw& raw, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // Create: writes the sheet of the chosen layout; the dialog stays open.
    void OnOK() override;
    int GetCutSheetType() const { return cutSheetType_; }

private:
    void onView();

    CTDSRaw& raw_;
    int cutSheetType_ = 1;
};
