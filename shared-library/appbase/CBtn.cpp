/*
 * Gives the button kit the program's look and behaviour: scaled icons, scheme colours, click
 * sound, fonts and tooltips. Hooks installed at static initialization let the base button class
 * reach the tap-and-hold handling, the tip window and the program's fonts. A button starts either
 * through Initialize, which attaches to a dialog item, or through AddButton, which creates a new
 * window; both apply the same colours, sound and border settings.
 */
#include "shared-library/appbase/CBtn.h"

#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/TapHold.h"
#include "shared-library/appbase/structAppColours.h"

#include <map>

namespace {

constexpr int kStandardIconSize = 32;

CQVBaseApp* app() {
    return CQVBaseApp::Current();
}

// The program's button fonts as drawing fonts, made once per font description.
CFont* buttonFont(bool large) {
    CQVBaseApp* a = app();
    if (!a) return nullptr;
    // The large font needs both the button's request and the application's setting of 1; otherwise
    // the small one is used.
    const ButtonFont* f = large && a->GetFontLarge() == 1 ? a->GetButtonFontLarge() : a->GetButtonFontSmall();
    if (!f) return nullptr;
    // The cache owns the fonts for the rest of the run, so the pointers handed out stay valid, and
    // buttons with the same height, weight and face share one font.
    static std::map<std::tuple<int, int, std::wstring>, std::unique_ptr<CFont>> made;
    auto& font = made[{f->height, f->weight, f->face.GetString()}];
    if (!font) {
        font = std::make_unique<CFont>();
        font->CreateFont(f->height, 0, 0, 0, f->weight, 0, 0, 0, 0, 0, 0, 0, f->pitchAndFamily, f->face);
    }
    return font.get();
}

void showTip(CCeButtonST& button, POINT screen) {
    if (!app() || app()->GetShowToolTips() != 1) return;
    static CTipWnd shared;
    auto* btn = dynamic_cast<CBtn*>(&button);
    // A CBtn shows its own tip window; other buttons of the kit share the static one.
    CTipWnd& tip = btn ? btn->GetTip() : shared;
    tip.Show(button.GetTooltipText(), &screen, button.GetParent());
}

// The initializer exists for its side effect. It runs before any application is needed, because
// the hooks look the application up when they are called, not here.
const bool g_hooksInstalled = [] {
    ButtonProgramHooks h;
    h.pressStarted = [](CCeButtonST& b, int x, int y) { TapHold_Start(&b, x, y); };
    h.pressCancelled = [] { TapHold_Cancel(); };
    h.holdCompleted = showTip;
    h.buttonFont = buttonFont;
    CCeButtonST::SetProgramHooks(std::move(h));
    return true;
}();

} // namespace

CBtn::~CBtn() = default;

int CBtn::scaledX(int v) const {
    return app() ? app()->GetHiDpi()->ScaleX(v) : v;
}

int CBtn::scaledY(int v) const {
    return app() ? app()->GetHiDpi()->ScaleY(v) : v;
}

void CBtn::applyColours() {
    structAppColours* scheme = app() ? app()->GetAppColoursPtr() : nullptr;
    if (!scheme) return;
    SetColor(BTNST_COLOR_FG_IN, scheme->colour[3]);
    SetColor(BTNST_COLOR_FG_OUT, scheme->colour[4]);
    SetColor(BTNST_COLOR_FG_FOCUS, scheme->colour[5]);
    // A black background member leaves the kit's default.
    if (scheme->colour[6]) SetColor(BTNST_COLOR_BK_IN, scheme->colour[6]);
    if (scheme->colour[7]) SetColor(BTNST_COLOR_BK_OUT, scheme->colour[7]);
    if (scheme->colour[8]) SetColor(BTNST_COLOR_BK_FOCUS, scheme->colour[8]);
}

void CBtn::Initialize(CWnd* parent, UINT id, UINT icon, CString tooltip, int checkFlag, int iconSize,
                      int pressFlag) {
    // An already attached button is not subclassed again, so Initialize can also follow a creation
    // by other means. With a null parent the attaching is skipped but the settings below still
    // apply.
    if (!m_hWnd && parent) SubclassDlgItem(id, parent);
    if (icon)
        SetIcon(icon, iconSize);
    else
        CCeButtonST::SetIcon(0, 0, 0);
    SetSound(kClickSound);
    SetFlat(FALSE);
    DrawBorder(FALSE);
    applyColours();
    SetTooltipText(tooltip);
    if (checkFlag == 1) SetCheckBox(TRUE);
    // Pressing is switched off only for 0; other values leave the current state as it is.
    if (pressFlag == 0) EnablePress(FALSE);
}

void CBtn::AddButton(CWnd* parent, UINT id, UINT shortcutIcon, const RECT& rect, UINT icon, CString tooltip,
                     int checkFlag, int iconSize, int tabStop) {
    DWORD style = WS_CHILD | WS_VISIBLE;
    // Check boxes become tab stops even when the caller did not ask for it.
    if (checkFlag || tabStop) style |= WS_TABSTOP;
    Create(L"", style, rect, parent, id);
    SetTooltipText(tooltip);
    applyColours();
    if (checkFlag) SetCheckBox(TRUE);
    // Unlike Initialize, icon 0 here leaves the icon alone instead of clearing it.
    if (icon) SetIcon(icon, iconSize);
    SetSound(kClickSound);
    if (shortcutIcon) SetShortcutIcon(shortcutIcon, scaledX(16), scaledY(16));
    SetFlat(FALSE);
    DrawBorder(FALSE);
}

UINT CBtn::SetIcon(UINT icon, int size) {
    if (icon == 0) {
        CCeButtonST::SetIcon(0, 0, 0);
        return 0;
    }
    // An icon of no size would be drawn unscaled in the button's corner.
    if (size <= 0) size = kStandardIconSize;
    // The size is in unscaled pixels, and width and height are scaled separately: with factors of
    // 1.5 and 2, size 32 gives 48 by 64.
    CCeButtonST::SetIcon(icon, scaledX(size), scaledY(size));
    return 1;
}

void CBtn::SetSpecialFont(int height, int bold) {
    specialFont_.reset();
    auto font = std::make_unique<CFont>();
    font->CreateFont(scaledY(height), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_SWISS,
                     L"Tahoma");
    specialFont_ = std::move(font);
    // The button receives a plain pointer while specialFont_ keeps ownership, so the font must
    // live as long as the button uses it.
    SetOwnFont(specialFont_.get(), TRUE);
}
