#pragma once
// The program's standard button: the bitmap button kit set up in one call with the colour
// scheme, the program's look, the click sound, a tool-tip text for tap-and-hold, an icon scaled
// to the screen and optionally check-box behaviour.
#include "platform/kits/CCeButtonST.h"
#include "shared-library/appbase/CTipWnd.h"

#include <memory>

class CBtn : public CCeButtonST {
public:
    static constexpr UINT kClickSound = 65;

    CBtn() = default;
    ~CBtn() override;

    // Sets up a button that exists as a dialog control (attached to it first when it is not yet).
    void Initialize(CWnd* parent, UINT id, UINT icon, CString tooltip, int checkFlag, int iconSize,
                    int pressFlag);
    // Creates the button as a child window and sets it up.
    void AddButton(CWnd* parent, UINT id, UINT shortcutIcon, const RECT& rect, UINT icon, CString tooltip,
                   int checkFlag, int iconSize, int tabStop);
    // size: base-screen pixels, scaled with the screen; 0 or less is the standard 32.
    UINT SetIcon(UINT icon, int size);
    int GetIcon() const { return int(GetIconId()); }
    void SetSpecialFont(int height, int bold);
    CFont* GetSpecialFont() const { return specialFont_.get(); }
    void Clear() {}
    CTipWnd& GetTip() { return tip_; }

private:
    void applyColours();
    int scaledX(int v) const;
    int scaledY(int v) const;

    std::unique_ptr<CFont> specialFont_;
    CTipWnd tip_;
};
