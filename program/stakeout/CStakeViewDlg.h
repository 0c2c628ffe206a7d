#pragma once
// The large-print guidance picture of stakeout, laid exactly over the map view while the stake
// bar is in a graphic view mode: a compass (1), three offset rows (2) or the angle to turn (3).
// The stake solution hands every recomputation to UpdateStake, which only turns the values into
// texts, arrow directions and tolerance states and posts one repaint; the paint is built in an
// off-screen bitmap and copied once, and the background is never erased. The header button names
// the reference direction and offers the reference modes of the instrument. One view lives in the
// process (the frame's); the map's pick callback reaches it through Instance().
#include "platform/framework/CDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <array>
#include <vector>

class CDC;
class CgPoint;

class CStakeViewDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 515;
    static constexpr UINT kHeaderButton = 1186;
    static constexpr UINT kWaitTimer = 1, kHeadingTimer = 2, kSwitchTimer = 3;
    static constexpr UINT kWaitDelay = 1200, kTextWaitDelay = 300; // milliseconds
    static constexpr UINT kHeadingDelay = 10000, kSwitchDelay = 3000;
    static constexpr double kUndefined = -99999999.0;
    static constexpr double kNoDirection = -1.0;
    // Below this speed (project unit per second) the direction of travel is not trusted.
    static constexpr double kMovingSpeed = 0.3;
    static constexpr UINT kEndEllipsis = 0x8000;
    enum Display { kCompass = 1, kOffsets = 2, kTurn = 3 };
    enum Row { kAlongRow = 0, kOffsetRow = 1, kCutFillRow = 2 };

    CStakeViewDlg();
    ~CStakeViewDlg() override;
    static CStakeViewDlg* Instance();

    // Creates the window on the first call; resets the view with the waiting text (an empty text
    // gives the standard one after 1200 ms). Returns 1.
    int Open(const CString& text);
    void ResetView(const CString& text, UINT delay);
    // Display type and the solution: along, offset and cut/fill (project unit), speed (project
    // unit per second), heading (degrees), the circle reading at the target (degrees) and the
    // angle still to turn (degrees, -180 to 180); kUndefined for a value the solution lacks.
    void UpdateStake(int type, double along, double offset, double cutFill, double speed, double heading,
                     double target, double turn);
    void PostUpdate();

    // The picture of client width by height pixels into dc, as one paint draws it.
    void Draw(CDC& dc, int width, int height);
    // The header caption for the current reference mode.
    CString BuildHeaderText() const;
    // The reference modes the header menu offers to the instrument type.
    struct MenuEntry {
        CString caption;
        int mode;
        int icon;
    };
    static std::vector<MenuEntry> RefModeMenu(UINT instType);
    void OnHeaderButton();
    void OnTimer(UINT_PTR id);

    // The sizes one paint uses, in pixels.
    static int HeaderHeight(int clientHeight);
    struct CompassGeometry {
        int band = 0;       // text band at the bottom
        int fontHeight = 0; // of the band's text
        int graphicHeight = 0;
        CPoint centre;
        int diameter = 0, needle = 0, markRadius = 0;
        int portrait = 0;
    };
    static CompassGeometry LayoutCompass(int width, int height);
    struct RowGeometry {
        int rowHeight = 0, font = 0, margin = 0, gap = 0, symbol = 0, valueWidth = 0;
        std::array<int, 3> tops{};
    };
    static RowGeometry LayoutRows(int top, int width, int height);
    // (x, y) turned clockwise on the screen by degrees, truncated to whole pixels.
    static CPoint RotatePoint(double x, double y, double degrees);
    enum Symbol { kNeedleRight, kNeedleLeft, kBlockArrow, kCutFillBar, kCutFillTriangle };
    // The corners of a symbol of size (made odd) at centre turned by degrees.
    static std::vector<CPoint> SymbolPoints(Symbol symbol, int size, CPoint centre, double degrees);

    CBtn m_btnHeader;
    int m_bCreated;
    int m_bPlaced;
    COLORREF m_crBackground;
    int m_nDisplayType;
    LOGFONT m_lf;
    int m_bHaveData;
    std::array<double, 3> m_dRowAngle;
    std::array<CString, 3> m_strRowLabel;
    std::array<CString, 3> m_strRowValue;
    std::array<int, 3> m_nRowTolerance;
    CString m_strTurnTarget;
    CString m_strTurnAngle;
    double m_dTurnArrowAngle = kNoDirection;
    double m_dTargetAngle = 0.0;
    CString m_strDistance;
    double m_dHeading = 0.0;
    double m_dSpeed = 0.0;
    CString m_strWaitText;
    UINT_PTR m_nWaitTimer = 0;
    int m_bShowWaitText = 0;
    UINT_PTR m_nHeadingTimer = 0;
    int m_bHeadingStale = 0;
    UINT_PTR m_nSwitchTimer = 0;
    int m_bSwitching = 0;
    UINT m_nTextFlags;

private:
    void mapMessages();
    void OnPaint();
    LRESULT OnUpdateMessage();
    void place();
    void updateCompass(double along, double offset, double cutFill, double speed, double heading);
    void updateOffsets(double along, double offset, double cutFill);
    void updateTurn(double along, double offset, double cutFill, double target, double turn);
    void startTimer(UINT id, UINT delay, UINT_PTR* slot);
    void stopTimer(UINT_PTR* slot);
    void drawCompass(CDC& dc, int width, int height);
    void drawMarks(CDC& dc, const CompassGeometry& g, int fontHeight);
    void drawOffsets(CDC& dc, int width, int height);
    void drawTurn(CDC& dc, int width, int height);
    void drawNotice(CDC& dc, int width, int height, int header);
    void drawValue(CDC& dc, const CString& value, CRect r, int fontHeight);
    void drawToleranceMark(CDC& dc, int state, int size, CPoint centre);
    void drawSymbol(CDC& dc, Symbol symbol, int size, CPoint centre, double degrees);
    void makeFont(CFont& font, int height) const;
    void UpdateHeaderText();
    bool ChooseRefPoint();
    static void OnRefPointPicked(int code, CgPoint* point);
};
