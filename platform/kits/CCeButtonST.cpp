#include "platform/kits/CCeButtonST.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextPlace.h"
#include "platform/framework/WindowSystem.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/Sound.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

ButtonProgramHooks& hooks() {
    static ButtonProgramHooks h;
    return h;
}

// The submenu mark: a small triangle pointing right at the right edge, level with the caption
// (sizes of the 96-dpi base screen).
constexpr int kMarkWidth = 4;
constexpr int kMarkMargin = 4;

// Whether a caption with a blank is wider on one line than the width, line ends drawn as the
// boxes of characters no font has. Its lines alone are narrower than that; when they are already
// too wide the boxes are not measured: each font's box is measured in a small font of its own.
bool widerOnOneLine(CDC& dc, const CString& caption, int width) {
    const std::wstring_view text(caption.GetString(), size_t(caption.GetLength()));
    if (text.find(L' ') == std::wstring_view::npos) return false;
    if (text.find_first_of(L"\r\n") != std::wstring_view::npos) {
        LONG lines = 0;
        for (size_t start = 0; start < text.size();) {
            const size_t end = std::min(text.find_first_of(L"\r\n", start), text.size());
            if (end > start) lines += dc.GetTextExtent(text.data() + start, int(end - start)).cx;
            start = end + 1;
        }
        if (lines > width) return true;
    }
    return dc.GetTextExtent(caption).cx > width;
}

} // namespace

void CCeButtonST::SetProgramHooks(ButtonProgramHooks h) {
    hooks() = std::move(h);
}

CCeButtonST::CCeButtonST() {
    SetDefaultColors(FALSE);
    // A click stops the hold watch first; in check-box mode it also toggles the check.
    MapControlReflectEx(BN_CLICKED, [this] {
        if (hooks().pressCancelled) hooks().pressCancelled();
        if (menuParent_) {
            showMenu();
            return true;
        }
        if (checkBox_) SetCheck(check_ ? 0 : 1);
        OnPressed();
        return false;
    });
}

CCeButtonST::~CCeButtonST() = default;

BOOL CCeButtonST::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, L"Button", caption, style | WS_CHILD, rect, parent, id);
}

void CCeButtonST::repaintIf(BOOL repaint) {
    if (repaint && ::IsWindow(m_hWnd)) Invalidate();
}

void CCeButtonST::SetColor(int slot, COLORREF color, BOOL repaint) {
    if (slot < 0 || slot >= BTNST_MAX_COLORS) return;
    colors_[slot] = color;
    repaintIf(repaint);
}

COLORREF CCeButtonST::GetColor(int slot) const {
    return slot >= 0 && slot < BTNST_MAX_COLORS ? colors_[slot] : CLR_INVALID;
}

void CCeButtonST::SetDefaultColors(BOOL repaint) {
    colors_[BTNST_COLOR_BK_IN] = GetSysColor(COLOR_BTNFACE);
    colors_[BTNST_COLOR_FG_IN] = GetSysColor(COLOR_BTNTEXT);
    colors_[BTNST_COLOR_BK_OUT] = GetSysColor(COLOR_BTNFACE);
    colors_[BTNST_COLOR_FG_OUT] = GetSysColor(COLOR_BTNTEXT);
    colors_[BTNST_COLOR_BK_FOCUS] = GetSysColor(COLOR_BTNFACE);
    colors_[BTNST_COLOR_FG_FOCUS] = GetSysColor(COLOR_BTNTEXT);
    repaintIf(repaint);
}

void CCeButtonST::SetFlat(BOOL flat, BOOL repaint) {
    flat_ = flat;
    repaintIf(repaint);
}

void CCeButtonST::DrawBorder(BOOL draw, BOOL repaint) {
    border_ = draw;
    repaintIf(repaint);
}

void CCeButtonST::SetAlign(int align, BOOL repaint) {
    if (align < ST_ALIGN_HORIZ || align > ST_ALIGN_OVERLAP) return;
    align_ = align;
    repaintIf(repaint);
}

BOOL CCeButtonST::SetIcon(UINT id, int cx, int cy) {
    iconSize_ = id ? SIZE{cx, cy} : SIZE{0, 0};
    icon_.Set(id, iconSize_.cx, iconSize_.cy);
    repaintIf(TRUE);
    return id != 0;
}

BOOL CCeButtonST::SetDisabledIcon(UINT id) {
    disabledIcon_.Set(id, iconSize_.cx, iconSize_.cy);
    return id != 0;
}

BOOL CCeButtonST::SetShortcutIcon(UINT id, int cx, int cy) {
    shortcutSize_ = SIZE{cx, cy};
    shortcut_.Set(id, cx, cy);
    return id != 0;
}

void CCeButtonST::SetCheck(int check, BOOL repaint) {
    const int checked = check ? 1 : 0;
    if (checked == check_) return;
    check_ = checked;
    repaintIf(repaint);
}

void CCeButtonST::SetOwnFont(CFont* font, BOOL redraw) {
    ownFont_ = font;
    if (::IsWindow(m_hWnd)) SetFont(font, redraw);
}

BOOL CCeButtonST::SetMenu(const CMenu* menu, CWnd* parent) {
    menu_.DestroyMenu();
    menuParent_ = nullptr;
    if (!menu || !parent || !parent->GetSafeHwnd() || menu->GetMenuItemCount() <= 0) return menu == nullptr;
    menu_.CreatePopupMenu();
    for (const MenuItem& item : menu->Items())
        menu_.AppendMenu(item.flags, item.id, item.text);
    menuParent_ = parent->GetSafeHwnd();
    return TRUE;
}

void CCeButtonST::EnableSubMenuIcon(BOOL on) {
    subMenuIcon_ = on ? TRUE : FALSE;
    repaintIf(TRUE);
}

void CCeButtonST::showMenu() {
    CRect r;
    GetWindowRect(&r);
    const CSize size = PopupMenuWindow::MeasureItems(menu_.Items());
    const bool below = r.bottom + size.cy <= WindowSystem::ScreenSize().cy;
    const HWND parent = menuParent_;
    const UINT flags = TPM_LEFTALIGN | TPM_RETURNCMD | (below ? TPM_TOPALIGN : TPM_BOTTOMALIGN);
    const UINT command = UINT(menu_.TrackPopupMenu(flags, r.left, below ? r.bottom : r.top, this));
    if (command && ::IsWindow(parent)) ::PostMessage(parent, WM_COMMAND, command, 0);
}

void CCeButtonST::playClick() const {
    if (!soundId_ || !ResourceLibrary::Instance().Sound(soundId_)) return; // a missing sound is skipped
    pl::sys::SoundEvent e;
    e.kind = pl::sys::SoundEvent::Kind::Resource;
    e.type = soundId_;
    pl::sys::EmitSound(e);
}

LRESULT CCeButtonST::onButtonDown(WPARAM wp, LPARAM lp) {
    SendMessage(BM_SETSTATE, TRUE);
    if (hooks().pressStarted) hooks().pressStarted(*this, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    playClick();
    return DefWindowProc(WM_LBUTTONDOWN, wp, lp);
}

LRESULT CCeButtonST::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return press_ ? onButtonDown(wp, lp) : 0;
    case WM_LBUTTONUP:
        if (!press_) return 0;
        if (hooks().pressCancelled) hooks().pressCancelled();
        break;
    case WM_NOTIFY: {
        auto* record = reinterpret_cast<const TapHoldRecord*>(lp);
        if (record && record->header.code == kTapHoldNotify && hooks().holdCompleted)
            hooks().holdCompleted(*this, record->point);
        break;
    }
    case BM_GETCHECK:
        return check_;
    case BM_SETCHECK:
        SetCheck(int(wp));
        return 0;
    case WM_PAINT:
        paint();
        return 0;
    case WM_GETTEXTPLACE:
        return lp ? textPlace(*reinterpret_cast<TextPlace*>(lp)) : FALSE;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wp, lp);
}

CFont* CCeButtonST::drawingFont() const {
    if (ownFont_) return ownFont_;
    if (hooks().buttonFont)
        if (CFont* f = hooks().buttonFont(largeFont_ != FALSE)) return f;
    return GetFont();
}

// Whether each word of the caption is as narrow as the width in the font selected in dc: a wider
// one would be broken.
bool wordsFit(CDC& dc, const CString& caption, int width) {
    const std::wstring text(caption.GetString());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(L" \n", start);
        if (end == std::wstring::npos) end = text.size();
        if (end > start && dc.GetTextExtent(CString(text.substr(start, end - start).c_str())).cx > width)
            return false;
        start = end + 1;
    }
    return true;
}

// Whether a block of lines measured (DT_CALCRECT) for the box fits it: broken at blanks only when
// its words fit (wordsFit), a block only as high as the box; otherwise as wide too.
bool blockFits(const CRect& block, const CRect& box, UINT format) {
    return block.Height() <= box.Height() && ((format & DT_WORDBREAK) || block.Width() <= box.Width());
}

// The caption's block of lines as DrawText lays it out in the box's width, from the box's top.
CRect measuredBlock(CDC& dc, const CString& caption, const CRect& box, UINT format) {
    CRect block(box.left, box.top, box.right, box.top);
    dc.DrawText(caption, &block, format | DT_CALCRECT);
    return block;
}

// Whether the caption fits its place as laid out in the font selected in dc: on one line, or in
// its lines.
bool captionFits(CDC& dc, const CString& caption, const CRect& box, UINT format) {
    if (format & DT_SINGLELINE) {
        const CSize extent = dc.GetTextExtent(caption);
        return extent.cx <= box.Width() && extent.cy <= box.Height();
    }
    return blockFits(measuredBlock(dc, caption, box, format), box, format);
}

// The sizes a caption that does not fit steps down through, in percent of the drawing font's; then
// the same in the narrow form of the face, of normal weight.
constexpr int kFittingSizes[] = {90, 80, 70, 60};
// 0: the smallest legible size itself.
constexpr int kNarrowSizes[] = {100, 90, 80, 70, 0};
constexpr long kNarrowWidthPercent = 35;

CFont* CCeButtonST::scaledFont(CFont* base, int percent, bool narrow) {
    if (scaledBase_ != base->GetSafeHandle()) {
        scaled_.clear();
        scaledBase_ = base->GetSafeHandle();
    }
    const int key = narrow ? -percent - 1 : percent;
    for (auto& [p, font] : scaled_)
        if (p == key) return font.get();
    LOGFONT logical{};
    if (!base->GetLogFont(&logical)) return nullptr;
    logical.lfHeight =
        percent ? logical.lfHeight * percent / 100 : -WindowSystem::ScaleToDpi(kSmallestFittedTextPixels);
    logical.lfWidth = logical.lfWidth * percent / 100;
    // An average width under the face's own asks for its condensed form.
    if (narrow) {
        logical.lfWeight = FW_NORMAL;
        logical.lfWidth = std::max<LONG>(1, LONG(std::abs(logical.lfHeight) * kNarrowWidthPercent / 100));
    }
    auto font = std::make_unique<CFont>();
    if (!font->CreateFontIndirect(&logical)) return nullptr;
    scaled_.emplace_back(key, std::move(font));
    return scaled_.back().second.get();
}

CFont* CCeButtonST::fontOf(CFont* base, int key) {
    if (key == kBaseFont) return base;
    return key < 0 ? scaledFont(base, -key - 1, true) : scaledFont(base, key, false);
}

bool CCeButtonST::LayoutInputs::operator==(const LayoutInputs& other) const {
    return client == other.client && caption == other.caption && icon == other.icon && in == other.in &&
           std::memcmp(&font, &other.font, sizeof font) == 0 && align == other.align &&
           iconSize.cx == other.iconSize.cx && iconSize.cy == other.iconSize.cy &&
           subMenuIcon == other.subMenuIcon && scale == other.scale;
}

std::optional<CCeButtonST::LayoutInputs>
CCeButtonST::inputsOf(CFont* base, const CRect& client, const CString& caption, HICON icon, bool in) const {
    LayoutInputs inputs;
    if (!base || !base->GetLogFont(&inputs.font)) return std::nullopt;
    inputs.client = client;
    inputs.caption = caption;
    inputs.icon = icon != nullptr;
    inputs.in = in;
    inputs.align = align_;
    inputs.iconSize = iconSize_;
    inputs.subMenuIcon = subMenuIcon_;
    inputs.scale = WindowSystem::ScaleToDpi(960);
    return inputs;
}

CCeButtonST::Layout CCeButtonST::layout(CDC& dc, const CRect& client, const CString& caption, HICON icon,
                                        bool in) {
    CFont* base = drawingFont();
    std::optional<LayoutInputs> inputs = inputsOf(base, client, caption, icon, in);
    if (inputs && keptValid_ && keptInputs_ == *inputs) {
        Layout out = kept_;
        // The font by its place among the drawing font's sizes: the drawing font may be another
        // object of the same description by now.
        out.font = fontOf(base, keptFont_);
        if (out.font) dc.SelectObject(out.font);
        return out;
    }
    Layout out = fitted(dc, base, client, caption, icon, in);
    const std::optional<int> font = out.font == base ? std::optional<int>(kBaseFont) : keyOf(out.font);
    keptValid_ = inputs && font;
    if (keptValid_) {
        keptInputs_ = std::move(*inputs);
        kept_ = out;
        keptFont_ = *font;
    }
    return out;
}

std::optional<int> CCeButtonST::keyOf(const CFont* font) const {
    for (const auto& [key, scaled] : scaled_)
        if (scaled.get() == font) return key;
    return std::nullopt;
}

bool CCeButtonST::fits(CDC& dc, const CString& caption, Layout& out) {
    if (!out.captionShown) return false;
    if ((out.format & DT_WORDBREAK) && !wordsFit(dc, caption, out.text.Width())) return false;
    if (!out.toCentre) return captionFits(dc, caption, out.text, out.format);
    // The block centred is the one measured: its height decides the fit in the whole box.
    const CRect box = out.text;
    return blockFits(centre(dc, caption, out), box, out.format);
}

CRect CCeButtonST::centre(CDC& dc, const CString& caption, Layout& out) {
    if (!out.toCentre) return {};
    const CRect block = measuredBlock(dc, caption, out.text, out.format);
    out.text.top += std::max(0, (out.text.Height() - block.Height()) / 2);
    out.toCentre = false;
    return block;
}

CCeButtonST::Layout CCeButtonST::fitted(CDC& dc, CFont* base, const CRect& client, const CString& caption,
                                        HICON icon, bool in) {
    if (base) dc.SelectObject(base);
    Layout out = layoutIn(dc, client, caption, icon, in);
    out.font = base;
    if (!base || caption.IsEmpty()) {
        centre(dc, caption, out);
        return out;
    }
    if (fits(dc, caption, out)) return out;
    // Never below the smallest legible text: a caption too long even for it is cut rather than unread.
    const auto tryFont = [&](CFont* font) {
        if (!font) return false;
        dc.SelectObject(font);
        if (dc.IsTextCharHeightUnder(WindowSystem::ScaleToDpi(kSmallestFittedTextPixels))) return false;
        out = layoutIn(dc, client, caption, icon, in);
        out.font = font;
        return fits(dc, caption, out);
    };
    for (int percent : kFittingSizes)
        if (tryFont(scaledFont(base, percent, false))) return out;
    for (int percent : kNarrowSizes)
        if (tryFont(scaledFont(base, percent, true))) return out;
    dc.SelectObject(out.font);
    centre(dc, caption, out);
    return out;
}

// The shortest part a word is broken into, in letters.
constexpr int kLeastBrokenPart = 3;

CString CCeButtonST::HyphenatedToFit(const CString& caption) {
    CFont* base = drawingFont();
    CFont* smallest = base ? scaledFont(base, 0, true) : nullptr;
    if (!m_hWnd || !smallest) return caption;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width() - 4; // inside the 2-pixel margins
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(smallest);
    const auto fits = [&](const std::wstring& text) {
        return int(dc.GetTextExtent(CString(text.c_str())).cx) <= width;
    };
    std::wstring out, word;
    const std::wstring text(caption.GetString());
    const auto endWord = [&] {
        // The longest first part that fits with its hyphen, leaving a part of its own.
        int cut = int(word.size()) - kLeastBrokenPart;
        while (!fits(word) && cut >= kLeastBrokenPart && !fits(word.substr(0, size_t(cut)) + L"-"))
            --cut;
        if (!fits(word) && cut >= kLeastBrokenPart)
            word = word.substr(0, size_t(cut)) + L"-\n" + word.substr(size_t(cut));
        out += word;
        word.clear();
    };
    for (wchar_t c : text) {
        if (c == L' ' || c == L'\n' || c == L'\r') {
            endWord();
            out += c;
        } else {
            word += c;
        }
    }
    endWord();
    return CString(out.c_str());
}

// Where the icon and the caption go in the client, measured in the caption's font (selected in dc).
CCeButtonST::Layout CCeButtonST::layoutIn(CDC& dc, const CRect& client, const CString& caption, HICON icon,
                                          bool in) const {
    Layout out;
    out.text = client;
    out.text.DeflateRect(2, 2);
    // A caption never covers its icon: one "over" the icon stands under it.
    int align = align_ == ST_ALIGN_OVERLAP ? ST_ALIGN_VERT : align_;
    // An icon of no size takes no room from the caption.
    if (icon && iconSize_.cx > 0 && iconSize_.cy > 0) {
        int w = iconSize_.cx, h = iconSize_.cy;
        // An icon larger than its button (a bar's low row, a narrow side button) is drawn smaller
        // rather than cut at the button's edges.
        if (w > client.Width() || h > client.Height()) {
            const double fit = std::min(double(client.Width()) / w, double(client.Height()) / h);
            w = std::max(1, int(w * fit));
            h = std::max(1, int(h * fit));
        }
        // A caption makes room by its icon growing smaller, never under the smallest legible icon
        // (nor over its own size): the caption is fitted to what is left.
        const int least = std::min({WindowSystem::ScaleToDpi(kSmallestIconPixels), w, h});
        int x = client.left + (client.Width() - w) / 2;
        int y = client.top + (client.Height() - h) / 2;
        if (!caption.IsEmpty()) {
            const CSize extent = dc.GetTextExtent(caption);
            // A button too low for its caption under the smallest legible icon has the caption
            // beside it where the width holds both, and one too narrow beside it has it under.
            const bool besideFits = client.Width() - int(extent.cx) - 8 >= least;
            const bool underFits = client.Height() - int(extent.cy) - 4 >= least;
            out.captionShown = besideFits || underFits;
            if (align == ST_ALIGN_VERT && !underFits && besideFits) align = ST_ALIGN_HORIZ;
            if ((align == ST_ALIGN_HORIZ || align == ST_ALIGN_HORIZ_RIGHT) && !besideFits && underFits)
                align = ST_ALIGN_VERT;
            if (align == ST_ALIGN_HORIZ || align == ST_ALIGN_HORIZ_RIGHT) {
                // A caption beside its icon is never squeezed out: a smaller icon makes room for it.
                const int room = std::max(least, client.Width() - int(extent.cx) - 8);
                if (w > room && w > 0) {
                    h = h * room / w;
                    w = room;
                }
                y = client.top + (client.Height() - h) / 2;
                if (align == ST_ALIGN_HORIZ) {
                    x = client.left + 4;
                    out.text.left = x + w + 2;
                } else {
                    x = client.right - 4 - w;
                    out.text.right = x - 2;
                }
            } else if (align == ST_ALIGN_VERT) {
                // A caption under its icon is never cut: a smaller icon makes room for all its lines.
                int lines = int(extent.cy);
                if (caption.Find(L'\n') >= 0 || (caption.Find(L' ') >= 0 && extent.cx > out.text.Width())) {
                    CRect block(out.text.left, 0, out.text.right, 0);
                    dc.DrawText(caption, &block, DT_CENTER | DT_NOPREFIX | DT_WORDBREAK | DT_CALCRECT);
                    lines = block.Height();
                }
                const int room = std::max(least, client.Height() - lines - 4); // inside the 2-pixel margins
                if (h > room && h > 0) {
                    w = w * room / h;
                    h = room;
                    x = client.left + (client.Width() - w) / 2;
                }
                y = client.top + std::max(0, (client.Height() - h - lines) / 2);
                out.text.top = y + h;
            }
        }
        if (in) ++x, ++y;
        out.icon = CRect(x, y, x + w, y + h);
    }
    const bool captionOnTop = align == ST_ALIGN_VERT && icon;
    if (subMenuIcon_) {
        out.markMiddle = captionOnTop && !caption.IsEmpty() ? out.text.top + dc.GetTextExtent(caption).cy / 2
                                                            : (out.text.top + out.text.bottom) / 2;
        out.text.right -= WindowSystem::ScaleToDpi(kMarkWidth + kMarkMargin);
    }
    if (caption.IsEmpty()) return out;
    out.format = DT_CENTER | DT_NOPREFIX;
    const bool tooWide = widerOnOneLine(dc, caption, out.text.Width());
    if (tooWide) out.format |= DT_WORDBREAK;
    if (caption.Find(L'\n') >= 0 || tooWide) {
        // A caption of several lines, or one too wide for the button that breaks at its blanks,
        // stands as a block in the middle (under the icon when on top), once it is known to fit.
        out.toCentre = !captionOnTop;
    } else {
        // A caption wider than its button is shortened with an ellipsis, not cut mid-letter.
        out.format |= (captionOnTop ? DT_TOP : DT_VCENTER) | DT_SINGLELINE | DT_END_ELLIPSIS;
    }
    return out;
}

void CCeButtonST::paint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const bool enabled = IsWindowEnabled();
    const bool pushed = (SendMessage(BM_GETSTATE) & BST_PUSHED) != 0;
    const bool in = pushed || (checkBox_ && check_);
    const bool focus = ::GetFocus() == m_hWnd;
    const int bk = in ? BTNST_COLOR_BK_IN : focus ? BTNST_COLOR_BK_FOCUS : BTNST_COLOR_BK_OUT;
    dc.FillSolidRect(&client, colors_[bk]);
    if (border_) {
        CRect edge = client;
        if (flat_)
            dc.Draw3dRect(&edge, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        else
            dc.DrawEdge(&edge, in ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    } else if (checkBox_ && check_ && colors_[BTNST_COLOR_BK_IN] == colors_[BTNST_COLOR_BK_OUT]) {
        // A tool that is on looks pressed also where its background does not change.
        CRect edge = client;
        dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
    }
    HICON icon = shownIcon();
    CString caption;
    GetWindowText(caption);
    // The caption is measured in the font it is drawn in.
    CFont* old = dc.GetCurrentFont();
    Layout place = layout(dc, client, caption, icon, in);
    if (icon) dc.DrawIconEx(place.icon.left, place.icon.top, icon, place.icon.Width(), place.icon.Height());
    if (HICON corner = shortcut_.Get())
        dc.DrawIconEx(client.right - shortcutSize_.cx - 1, client.top + 1, corner, 0, 0);
    const int fg = in ? BTNST_COLOR_FG_IN : focus ? BTNST_COLOR_FG_FOCUS : BTNST_COLOR_FG_OUT;
    const COLORREF ink = enabled ? colors_[fg] : GetSysColor(COLOR_GRAYTEXT);
    if (subMenuIcon_) drawSubMenuMark(dc, client.right, place.markMiddle, ink);
    if (!caption.IsEmpty() && place.captionShown) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(ink);
        dc.DrawText(caption, &place.text, place.format);
    }
    if (old) dc.SelectObject(old);
}

HICON CCeButtonST::shownIcon() {
    if (!IsWindowEnabled())
        if (HICON disabled = disabledIcon_.Get()) return disabled;
    return icon_.Get();
}

BOOL CCeButtonST::textPlace(TextPlace& place) {
    CString caption;
    GetWindowText(caption);
    CRect client;
    GetClientRect(&client);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const Layout at = layout(dc, client, caption, shownIcon(), false);
    place.mode = caption.IsEmpty() || !at.captionShown ? TextPlace::Mode::None
                 : (at.format & DT_WORDBREAK) != 0     ? TextPlace::Mode::Wrap
                                                       : TextPlace::Mode::Line;
    place.box = at.text;
    place.image = at.icon;
    place.format = at.format;
    place.font = at.font ? HFONT(at.font->GetSafeHandle()) : nullptr;
    return TRUE;
}

void CCeButtonST::drawSubMenuMark(CDC& dc, int right, int middle, COLORREF colour) {
    const int width = WindowSystem::ScaleToDpi(kMarkWidth);
    const int left = right - WindowSystem::ScaleToDpi(kMarkMargin) - width;
    for (int i = 0; i < width; ++i) {
        const int half = width - 1 - i;
        dc.FillSolidRect(left + i, middle - half, 1, 2 * half + 1, colour);
    }
}
