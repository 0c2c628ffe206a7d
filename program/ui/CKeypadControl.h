#pragma once
// A grid of soft keys drawn on a static control. Each key carries a label and an action code per
// state (normal, letter, symbol); the control acts on Shift (7) and Sym (8) itself and otherwise
// only tells its parent which key was released: it posts kKeyPressed with the key's index, and
// the parent reads the code and label back. No characters are sent to any window.
#include "platform/framework/CFont.h"
#include "platform/framework/CStatic.h"

#include <map>
#include <memory>
#include <vector>

struct KeyFace {
    KeyFace() = default;
    KeyFace(const CString& label, int code, int pointSize);
    KeyFace(const CString& normal, int normalCode, const CString& letter, int letterCode, int pointSize);
    KeyFace(const CString& normal, int normalCode, const CString& letter, int letterCode,
            const CString& symbol, int symbolCode, int pointSize);

    CString labels[3];
    int codes[3] = {0, 0, 0};
    int pointSize = 80; // tenths of a point
};

struct KeyDef {
    KeyDef() = default;
    KeyDef(const KeyFace& face, int column, int row, int columnSpan, int rowSpan, COLORREF colour,
           COLORREF highlightColour, bool highlight = false);
    KeyDef(const KeyFace& glyph, const KeyFace& text, int column, int row, int columnSpan, int rowSpan,
           COLORREF colour, COLORREF highlightColour, bool highlight = false);

    KeyFace glyphFace;
    KeyFace textFace;
    int column = 0, row = 0, columnSpan = 1, rowSpan = 1;
    RECT rect{0, 0, 0, 0};
    bool highlight = false;
    COLORREF colour = 0;
    COLORREF highlightColour = 0;
};

class CKeypadControl : public CStatic {
public:
    static constexpr UINT kKeyPressed = WM_USER + 1;
    static constexpr int kShiftCode = 7;
    static constexpr int kSymCode = 8;
    static constexpr int kFillerCode = 13;
    static constexpr COLORREF kFillerColour = RGB(255, 0, 255);
    static constexpr COLORREF kBackgroundColour = RGB(20, 20, 20);

    CKeypadControl();
    ~CKeypadControl() override;

    void SetGrid(int columns, int rows);
    void AddKey(const KeyDef& key);
    void ClearKeys();
    void ComputeCells();
    RECT GetKeyRect(int column, int row, int columnSpan, int rowSpan) const;
    void Layout();
    void CreateKeyFonts();

    CString GetKeyLabel(int index) const;
    int GetKeyCode(int index) const;
    void SetLetterState(bool on);
    void SetSymbolState(bool on);
    bool GetLetterState() const { return letterState_; }
    bool GetSymbolState() const { return symbolState_; }
    int GetKeyCount() const { return int(keys_.size()); }
    const KeyDef& GetKey(int index) const { return keys_[std::size_t(index)]; }
    int GetPressedKey() const { return pressedKey_; }
    std::size_t GetFontCount() const { return fonts_.size(); }

private:
    const KeyFace& currentFace(const KeyDef& key) const;
    int stateIndex() const;
    int keyAt(POINT p) const;
    void onPaint();
    void onSize(int width, int height);
    void onButtonDown(POINT p);
    void onMouseMove(POINT p);
    void onButtonUp();
    void paintKey(CDC& dc, const KeyDef& key, bool pressed, int& selectedSize);

    CString faceName_ = L"Tahoma";
    COLORREF textColour_;
    COLORREF pressedTextColour_ = RGB(0, 0, 0);
    bool glyphs_ = false;
    bool letterState_ = false;
    bool symbolState_ = false;
    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    int cellWidth_ = 0, cellHeight_ = 0, leftMargin_ = 0, topMargin_ = 0;
    int pressedKey_ = -1;
    std::vector<KeyDef> keys_;
    std::map<int, std::unique_ptr<CFont>> fonts_;
    bool layoutPending_ = false;
};
