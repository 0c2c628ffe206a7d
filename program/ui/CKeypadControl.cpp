#include "program/ui/CKeypadControl.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"
#include "program/ui/CKeypadColours.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CMemDC2.h"

namespace {

// Each cell is followed by this gap to the right and below.
constexpr int kGap = 2;

} // namespace

KeyFace::KeyFace(const CString& label, int code, int size)
    : labels{label, label, label}, codes{code, code, code}, pointSize(size) {}

KeyFace::KeyFace(const CString& normal, int normalCode, const CString& letter, int letterCode, int size)
    : labels{normal, letter, CString()}, codes{normalCode, letterCode, 0}, pointSize(size) {}

KeyFace::KeyFace(const CString& normal, int normalCode, const CString& letter, int letterCode,
                 const CString& symbol, int symbolCode, int size)
    : labels{normal, letter, symbol}, codes{normalCode, letterCode, symbolCode}, pointSize(size) {}

KeyDef::KeyDef(const KeyFace& face, int c, int r, int cs, int rs, COLORREF fill, COLORREF highlightFill,
               bool on)
    : KeyDef(face, face, c, r, cs, rs, fill, highlightFill, on) {}

KeyDef::KeyDef(const KeyFace& glyph, const KeyFace& text, int c, int r, int cs, int rs, COLORREF fill,
               COLORREF highlightFill, bool on)
    : glyphFace(glyph), textFace(text), column(c), row(r), columnSpan(cs), rowSpan(rs), highlight(on),
      colour(fill), highlightColour(highlightFill) {}

CKeypadControl::CKeypadControl() : textColour_(CKeypadColours::Text()) {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        onPaint();
        return LRESULT(0);
    });
    MapMessage(WM_SIZE, [this](WPARAM, LPARAM lp) {
        onSize(LOWORD(lp), HIWORD(lp));
        return LRESULT(0);
    });
    auto down = [this](WPARAM, LPARAM lp) {
        onButtonDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return LRESULT(0);
    };
    MapMessage(WM_LBUTTONDOWN, down);
    MapMessage(WM_LBUTTONDBLCLK, down);
    MapMessage(WM_MOUSEMOVE, [this](WPARAM, LPARAM lp) {
        onMouseMove(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return LRESULT(0);
    });
    MapMessage(WM_LBUTTONUP, [this](WPARAM, LPARAM) {
        onButtonUp();
        return LRESULT(0);
    });
    // Everything is drawn in the paint, off screen.
    MapMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) { return LRESULT(1); });
}

CKeypadControl::~CKeypadControl() = default;

void CKeypadControl::SetGrid(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    ComputeCells();
}

void CKeypadControl::AddKey(const KeyDef& key) {
    keys_.push_back(key);
    layoutPending_ = true;
}

void CKeypadControl::ClearKeys() {
    keys_.clear();
    fonts_.clear();
}

void CKeypadControl::ComputeCells() {
    if (columns_ <= 0 || rows_ <= 0) return;
    cellHeight_ = (height_ - kGap * rows_) / rows_;
    cellWidth_ = (width_ - kGap * columns_ - kGap) / columns_;
    leftMargin_ = (width_ - columns_ * (cellWidth_ + kGap)) / 2;
    topMargin_ = (height_ - rows_ * (cellHeight_ + kGap)) / 2;
}

RECT CKeypadControl::GetKeyRect(int column, int row, int columnSpan, int rowSpan) const {
    RECT r{0, 0, 0, 0};
    if (cellWidth_ <= 0 || cellHeight_ <= 0 || column < 0 || row < 0 || columnSpan < 0 || rowSpan < 0)
        return r;
    r.left = leftMargin_ + column * (cellWidth_ + kGap);
    r.top = topMargin_ + row * (cellHeight_ + kGap);
    r.right = r.left + columnSpan * (cellWidth_ + kGap) - kGap;
    r.bottom = r.top + rowSpan * (cellHeight_ + kGap) - kGap;
    return r;
}

void CKeypadControl::Layout() {
    if (columns_ <= 0 || rows_ <= 0) return;
    ComputeCells();
    for (auto& key : keys_)
        key.rect = GetKeyRect(key.column, key.row, key.columnSpan, key.rowSpan);
}

void CKeypadControl::CreateKeyFonts() {
    for (const auto& key : keys_) {
        const int size = currentFace(key).pointSize;
        if (fonts_.count(size)) continue;
        auto font = std::make_unique<CFont>();
        if (font->CreatePointFont(dlgscale::Y2(size), faceName_)) fonts_[size] = std::move(font);
    }
}

int CKeypadControl::stateIndex() const {
    return symbolState_ ? 2 : letterState_ ? 1 : 0;
}

const KeyFace& CKeypadControl::currentFace(const KeyDef& key) const {
    return glyphs_ ? key.glyphFace : key.textFace;
}

CString CKeypadControl::GetKeyLabel(int index) const {
    if (index < 0 || index >= GetKeyCount()) return CString();
    return currentFace(keys_[std::size_t(index)]).labels[stateIndex()];
}

int CKeypadControl::GetKeyCode(int index) const {
    if (index < 0 || index >= GetKeyCount()) return 0;
    return currentFace(keys_[std::size_t(index)]).codes[stateIndex()];
}

void CKeypadControl::SetLetterState(bool on) {
    letterState_ = on;
    for (int k = 0; k < GetKeyCount(); ++k)
        if (GetKeyCode(k) == kShiftCode) keys_[std::size_t(k)].highlight = on;
}

void CKeypadControl::SetSymbolState(bool on) {
    symbolState_ = on;
    for (int k = 0; k < GetKeyCount(); ++k)
        if (GetKeyCode(k) == kSymCode) keys_[std::size_t(k)].highlight = on;
}

int CKeypadControl::keyAt(POINT p) const {
    for (int k = 0; k < GetKeyCount(); ++k) {
        const RECT& r = keys_[std::size_t(k)].rect;
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return k;
    }
    return -1;
}

void CKeypadControl::onSize(int width, int height) {
    width_ = width;
    height_ = height;
    Layout();
}

void CKeypadControl::onButtonDown(POINT p) {
    const int key = keyAt(p);
    if (key < 0) return;
    pressedKey_ = key;
    Invalidate(FALSE);
}

void CKeypadControl::onMouseMove(POINT p) {
    if (pressedKey_ < 0) return;
    const int key = keyAt(p);
    // Sliding into a gap keeps the press; onto another key drops it.
    if (key < 0 || key == pressedKey_) return;
    pressedKey_ = -1;
    Invalidate(FALSE);
}

void CKeypadControl::onButtonUp() {
    if (pressedKey_ < 0) return;
    const int code = GetKeyCode(pressedKey_);
    if (code == kShiftCode) SetLetterState(!letterState_);
    if (code == kSymCode) SetSymbolState(!symbolState_);
    if (CWnd* parent = GetParent()) parent->PostMessage(kKeyPressed, WPARAM(pressedKey_), 0);
    pressedKey_ = -1;
    Invalidate(FALSE);
}

void CKeypadControl::paintKey(CDC& dc, const KeyDef& key, bool pressed, int& selectedSize) {
    const int code = currentFace(key).codes[stateIndex()];
    if (code == kFillerCode) {
        dc.FillSolidRect(&key.rect, kFillerColour);
        return;
    }
    COLORREF fill = key.highlight ? key.highlightColour : key.colour;
    if (pressed) {
        fill = textColour_;
        dc.SetTextColor(pressedTextColour_);
    }
    dc.FillSolidRect(&key.rect, fill);
    const KeyFace& face = currentFace(key);
    if (face.pointSize != selectedSize) {
        if (auto font = fonts_.find(face.pointSize); font != fonts_.end())
            dc.SelectObject(font->second.get());
        selectedSize = face.pointSize;
    }
    CString label = face.labels[stateIndex()];
    if (label == L"&") label = L"&&";
    RECT r = key.rect;
    dc.DrawText(label, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (pressed) dc.SetTextColor(textColour_);
}

void CKeypadControl::onPaint() {
    CPaintDC screen(this);
    if (layoutPending_) {
        Layout();
        CreateKeyFonts();
        layoutPending_ = false;
    }
    CRect client;
    GetClientRect(&client);
    CMemDC2 dc(&screen, &client);
    dc.FillSolidRect(&client, kBackgroundColour);
    dc.SetTextColor(textColour_);
    dc.SetBkMode(TRANSPARENT);
    int selectedSize = 0;
    for (int k = 0; k < GetKeyCount(); ++k) {
        const KeyDef& key = keys_[std::size_t(k)];
        if (key.columnSpan > 0 && key.rowSpan > 0) paintKey(dc, key, k == pressedKey_, selectedSize);
    }
}
