#pragma once
// The title strip of the program's dialogs: a colour gradient, the title in bold and, from the
// right edge, the icons the dialog asked for. Taps go to the dialog, which asks HitTest.
#include "platform/framework/CFont.h"
#include "platform/framework/CStatic.h"

#include <array>

class CXGHeader : public CStatic {
public:
    static constexpr int kHelp = 2;
    static constexpr int kCalculator = 4;
    static constexpr int kTaskBar = 8;
    static constexpr int kKeypad = 16;
    static constexpr int kBattery = 32;

    struct IconRecord {
        int flag;
        int left, top, right, bottom;
    };

    CXGHeader();
    ~CXGHeader() override;

    COLORREF m_leftColour = RGB(146, 164, 176);
    COLORREF m_rightColour = RGB(255, 255, 255);
    COLORREF m_textColour = RGB(0, 0, 0);
    int m_iconFlags = 0;

    void SetBatteryIcon(int state);
    int GetBatteryIconId() const { return batteryIcon_; }
    // The flag of the first drawn icon whose rectangle holds the point (edges included), else 0.
    int HitTest(int x, int y) const;
    int GetIconCount() const { return iconCount_; }
    const IconRecord& GetIconRecord(int i) const { return icons_[i]; }
    // The right edge left for the title after the last paint.
    int GetTitleRight() const { return titleRight_; }

    static int IconIdForBattery(int state);

private:
    void OnPaint();
    void paintGradient(CDC& dc, int width);
    void paintIcons(CDC& dc, const CRect& client);
    CFont* titleFont(const CString& title);

    IconRecord icons_[10] = {};
    int iconCount_ = 0;
    std::array<CFont, 3> fonts_;
    int batteryIcon_ = -1;
    int titleRight_ = 0;
};
