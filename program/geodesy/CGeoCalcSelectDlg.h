#pragma once
// The coordinate calculator's two systems, each chosen by group with its vertical model. The
// calculator hands its choice in, runs the dialog and reads the choice back after IDOK; storing
// it is the calculator's business.
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"

#include <memory>

class CGPSPosition;

class CGeoCalcSelectDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3006;
    static constexpr UINT kVertical2 = 2792;
    static constexpr UINT kVertical1 = 2791;
    static constexpr UINT kSystem2 = 2790;
    static constexpr UINT kSystem1 = 2787;
    static constexpr UINT kGroup2 = 2789;
    static constexpr UINT kGroup1 = 2788;
    static constexpr UINT kDescription1 = 772;
    static constexpr UINT kDescription2 = 773;

    explicit CGeoCalcSelectDlg(CWnd* parent = nullptr);
    ~CGeoCalcSelectDlg() override;

    // Vertical models are their display texts (the WGS84 ellipsoid's label or a geoid file name).
    void SetSystems(const CString& key1, const CString& vertical1, const CString& key2,
                    const CString& vertical2);
    void GetSystems(CString* key1, CString* vertical1, CString* key2, CString* vertical2) const;

    BOOL OnInitDialog() override;
    // Which of the first system list, first description, second system list and second
    // description are refreshed.
    void UpdateLists(int system1, int description1, int system2, int description2);

private:
    // One side's lists and choice.
    struct Side {
        CComboEx vertical, system, group;
        CString description, key, groupText, verticalText;
    };
    CGPSPosition& engine();
    void initSide(Side& side);
    void refillSystem(Side& side);
    static void describe(Side& side);
    void showDatumNotice();

    Side first_, second_;
    std::unique_ptr<CGPSPosition> ownEngine_;
};
