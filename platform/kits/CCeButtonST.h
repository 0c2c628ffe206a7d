#pragma once
// The bitmap button kit: a push button drawn in its own colours with an optional icon, tool-tip
// text, check-box behaviour and a click sound. The program's changes: a press starts the
// tap-and-hold watch and a release or click stops it, a double tap counts as a press, a finished
// hold (WM_NOTIFY 2341 sent back to the button) shows the tool tip, and without a font of its own
// the button takes the program's large or small button font. The program supplies those through
// SetProgramHooks, so the kit itself needs only the framework.
#include "platform/framework/CFont.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/LazyIcon.h"
#include "platform/framework/TextPlace.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CCeButtonST;

struct ButtonProgramHooks {
    // A press at (x, y) in the button's client coordinates.
    std::function<void(CCeButtonST&, int x, int y)> pressStarted;
    std::function<void()> pressCancelled;
    // The hold finished at a screen point: the button's tool tip is due.
    std::function<void(CCeButtonST&, POINT screen)> holdCompleted;
    // The program's button font, large or small; null leaves the window's own font.
    std::function<CFont*(bool large)> buttonFont;
};

// The notification code (and wParam) of a finished tap-and-hold.
inline constexpr UINT kTapHoldNotify = 2341;

struct TapHoldRecord {
    NMHDR header;
    POINT point; // screen coordinates
};

class CCeButtonST : public CWnd {
public:
    enum ColorSlot {
        BTNST_COLOR_BK_IN = 0,
        BTNST_COLOR_FG_IN = 1,
        BTNST_COLOR_BK_OUT = 2,
        BTNST_COLOR_FG_OUT = 3,
        BTNST_COLOR_BK_FOCUS = 4,
        BTNST_COLOR_FG_FOCUS = 5,
        BTNST_MAX_COLORS = 6
    };
    enum Align {
        ST_ALIGN_HORIZ = 0,       // icon left of the caption
        ST_ALIGN_VERT = 1,        // icon above the caption
        ST_ALIGN_HORIZ_RIGHT = 2, // icon right of the caption
        ST_ALIGN_OVERLAP = 3      // once "caption over the icon": now as ST_ALIGN_VERT, never covering it
    };

    CCeButtonST();
    ~CCeButtonST() override;

    static void SetProgramHooks(ButtonProgramHooks hooks);

    // Creates the button as a "Button" child window.
    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetColor(int slot, COLORREF color, BOOL repaint = TRUE);
    COLORREF GetColor(int slot) const;
    void SetDefaultColors(BOOL repaint = TRUE);
    void SetFlat(BOOL flat, BOOL repaint = TRUE);
    BOOL GetFlat() const { return flat_; }
    void DrawBorder(BOOL draw, BOOL repaint = TRUE);
    BOOL GetDrawBorder() const { return border_; }
    void SetAlign(int align, BOOL repaint = TRUE);
    int GetAlign() const { return align_; }
    // The caption with each word too wide for the button's width even in the smallest legible
    // size broken after a hyphen, so that it stands whole on two lines rather than cut; a caption
    // whose words fit, or a word too short to break (under six letters), comes back as it is.
    CString HyphenatedToFit(const CString& caption);

    // The icon by resource number at a size, decoded when first drawn; id 0 releases it. A missing
    // icon draws nothing. Each setter is TRUE when it set an icon.
    BOOL SetIcon(UINT id, int cx, int cy);
    UINT GetIconId() const { return icon_.Id(); }
    SIZE GetIconSize() const { return iconSize_; }
    BOOL SetDisabledIcon(UINT id);
    // The small icon drawn in the corner.
    BOOL SetShortcutIcon(UINT id, int cx, int cy);
    UINT GetShortcutIconId() const { return shortcut_.Id(); }

    void SetTooltipText(const CString& text) { tooltip_ = text; }
    CString GetTooltipText() const { return tooltip_; }

    void SetCheckBox(BOOL on) { checkBox_ = on; }
    BOOL IsCheckBox() const { return checkBox_; }
    void SetCheck(int check, BOOL repaint = TRUE);
    int GetCheck() const { return check_; }

    // The sound played on every press, by resource number (0 for none).
    void SetSound(UINT id) { soundId_ = id; }
    UINT GetSound() const { return soundId_; }
    // While off the button ignores presses entirely.
    void EnablePress(BOOL on) { press_ = on; }
    BOOL IsPressEnabled() const { return press_; }
    void EnableLargeFont(BOOL on) { largeFont_ = on; }
    BOOL IsLargeFont() const { return largeFont_; }
    // A font of the button's own replaces the program's button fonts (not owned).
    void SetOwnFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetOwnFont() const { return ownFont_; }

    // A drop-down menu (its items are copied) shown below the button on a click, or above it when
    // there is no room below. The pick goes to parent as WM_COMMAND; the click itself then reaches
    // nobody. A null menu or parent, or a menu without items, detaches it.
    BOOL SetMenu(const CMenu* menu, CWnd* parent);
    BOOL HasMenu() const { return menuParent_ != nullptr; }
    // The small mark saying a press leads to a further menu.
    void EnableSubMenuIcon(BOOL on);
    BOOL IsSubMenuIcon() const { return subMenuIcon_; }

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

protected:
    virtual void OnPressed() {}
    void paint();
    CFont* drawingFont() const;
    // The icon's and the caption's places in the client, with DrawText's format for the caption.
    struct Layout {
        CRect icon;
        CRect text;
        UINT format = 0;
        int markMiddle = 0;
        CFont* font = nullptr; // what the caption is drawn in
        bool toCentre = false; // a block of lines not yet moved to the middle of its box
        // False when the caption finds room neither beside nor under the smallest legible icon:
        // the icon is drawn alone.
        bool captionShown = true;
    };
    // In the drawing font, or a smaller one of it when the caption does not fit the button there.
    Layout layout(CDC& dc, const CRect& client, const CString& caption, HICON icon, bool in);
    Layout layoutIn(CDC& dc, const CRect& client, const CString& caption, HICON icon, bool in) const;
    // The drawing font at a percentage of its size, narrow and of normal weight when asked.
    CFont* scaledFont(CFont* base, int percent, bool narrow);
    // The smaller font of a key of scaled_, or base itself for kBaseFont; a font's key in scaled_.
    CFont* fontOf(CFont* base, int key);
    std::optional<int> keyOf(const CFont* font) const;
    // As layout, made afresh in base and its smaller fonts.
    Layout fitted(CDC& dc, CFont* base, const CRect& client, const CString& caption, HICON icon, bool in);
    // Whether the caption fits as laid out in the font selected in dc, centred first when it is a
    // block; one with a word too wide for it is not measured further, nor centred.
    static bool fits(CDC& dc, const CString& caption, Layout& out);
    // The block of lines moved to the middle of its box, as measured; empty when it was not one.
    static CRect centre(CDC& dc, const CString& caption, Layout& out);
    HICON shownIcon();
    BOOL textPlace(TextPlace& place);

private:
    void repaintIf(BOOL repaint);
    void playClick() const;
    LRESULT onButtonDown(WPARAM wp, LPARAM lp);
    void showMenu();
    // The mark ends a margin before right, its point at the height middle.
    static void drawSubMenuMark(CDC& dc, int right, int middle, COLORREF colour);

    COLORREF colors_[BTNST_MAX_COLORS];
    BOOL flat_ = TRUE;
    BOOL border_ = TRUE;
    int align_ = ST_ALIGN_HORIZ;
    SIZE iconSize_{0, 0};
    LazyIcon icon_;
    LazyIcon disabledIcon_;
    SIZE shortcutSize_{0, 0};
    LazyIcon shortcut_;
    CString tooltip_;
    BOOL checkBox_ = FALSE;
    int check_ = 0;
    UINT soundId_ = 0;
    BOOL press_ = TRUE;
    BOOL largeFont_ = FALSE;
    CFont* ownFont_ = nullptr;
    // Smaller fonts of the drawing font, for captions that do not fit in it: by percent of its size.
    HGDIOBJ scaledBase_ = nullptr;
    // By percent, negative for the narrow form.
    std::vector<std::pair<int, std::unique_ptr<CFont>>> scaled_;
    // What the last layout was made from and what it gave: a button is painted again as it
    // stands, and its layout measures the caption in every font it tries.
    struct LayoutInputs {
        CRect client;
        CString caption;
        bool icon = false;
        bool in = false;
        LOGFONT font{};
        int align = 0;
        SIZE iconSize{0, 0};
        BOOL subMenuIcon = FALSE;
        int scale = 0; // ScaleToDpi of 960 pixels
        bool operator==(const LayoutInputs& other) const;
    };
    // None without the drawing font's description: the layout is then made afresh each time.
    std::optional<LayoutInputs> inputsOf(CFont* base, const CRect& client, const CString& caption, HICON icon,
                                         bool in) const;
    static constexpr int kBaseFont = -1000;
    bool keptValid_ = false;
    LayoutInputs keptInputs_;
    Layout kept_;
    int keptFont_ = kBaseFont; // the key of kept_'s font
    CMenu menu_;
    // A window handle, so a parent gone before the pick gets nothing.
    HWND menuParent_ = nullptr;
    BOOL subMenuIcon_ = FALSE;
};
