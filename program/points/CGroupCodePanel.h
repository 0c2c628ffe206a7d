#pragma once
// Twelve large code buttons over the map for a code group that asks for them: a tap picks a code
// as the tool bar's code buttons do. The panel lays itself onto the map view when painted.
#include "platform/framework/CDialog.h"
#include "shared-library/appbase/CBtn.h"

class CGroupCodePanel : public CDialog {
public:
    static constexpr UINT kTemplate = 471;
    static constexpr UINT kFirstButton = 18001;
    static constexpr int kButtonCount = 12;

    CGroupCodePanel();
    ~CGroupCodePanel() override;

    // Creates the window over the parent the first time; always refreshes.
    void Initialize(CWnd* parent);
    void Refresh();
    // Puts the twelve buttons into their grid: 3 columns of 4 rows when wider than high, else 2 of 6.
    void Layout();
    CBtn& GetButton(int index) { return buttons_[index]; }

private:
    void paint();

    CBtn buttons_[kButtonCount];
    int created_ = 0;
};
