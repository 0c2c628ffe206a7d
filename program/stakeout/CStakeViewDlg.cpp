/*
 * Shows stake guidance in a window laid over the map, as a compass, three offset rows or a turn
 * instruction. UpdateStake turns the raw values into strings, angles and tolerance states kept in
 * members, then posts a message that leads to a repaint; OnPaint draws from those members through
 * an off-screen buffer. Open has to come before readings can be seen, and ResetView brings the
 * members back to the state without data. Three one-shot timers decide when a waiting notice, a
 * lost heading or a change of display is shown. The header button changes the reference mode in
 * the bar's StkManager, which the drawing code reads again on each paint.
 */
#include "program/stakeout/CStakeViewDlg.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CPen.h"
#include "platform/system/RegisteredMessage.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/CStakeBarServices.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CDialogServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMenu1Dlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CSTScreenBuffer.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum Text : UINT {
    kTextTurnTarget = 21455,
    kTextModeSurface = 24814,
    kTextNoReference = 24945,
    kTextReference = 24946,
    kTextMenuTitle = 24947,
    kTextRefPointTitle = 24948,
    kTextPickOnMap = 24949,
    kTextPickFromList = 24950,
    kTextWaiting = 27033,
    kTextNoHeading = 27034,
    kTextSwitching = 27035,
    kTextNoHeadingTS = 27036,
    kTextModeNorth = 27931,
    kTextModeNorthArrows = 27932,
    kTextUp = 28265,
    kTextRight = 28266,
    kTextDown = 28267,
    kTextLeft = 28268,
    kTextModeTowards = 28933,
    kTextModeAway = 28934,
    kTextModePoint = 28935,
    kTextModeAlignment = 28936,
    kTextModeLine = 29004,
    // The compass's distance label; the number the view was first given names another text.
    kTextDistance = 41200,
};

constexpr UINT kBitmapTowards = 2866, kBitmapAway = 521;
constexpr int kBold = 700;
constexpr const wchar_t* kFace = L"Tahoma";
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kSymbolFill = RGB(128, 128, 128);
constexpr COLORREF kNeedleRight = RGB(55, 55, 55), kNeedleLeft = RGB(97, 97, 97);
constexpr COLORREF kInTolerance = RGB(0, 128, 0), kOutOfTolerance = RGB(202, 0, 0);
constexpr int kTypeTotalStation = 2;

// The view constructed last; static callbacks have no object of their own and reach the view
// through it.
CStakeViewDlg* g_view = nullptr;

// Windows derives the number from the text, so this text and the one in mapMessages must stay
// identical or posted updates find no handler.
const UINT kUpdateMessage = RegisterWindowMessage(L"StakeViewDlgUpdate_Message");

StkManager& manager() {
    return CStakeBar::Manager();
}

CStakeBarServices& values() {
    return CStakeBarServices::Current();
}

double orientation() {
    return values().GetCoordinatesOriented();
}

CString text(UINT id) {
    return CString(CLoadStr(id));
}

// An odd size has a true middle pixel, so a symbol can lie evenly around its centre: 62 becomes
// 63, 63 stays.
int odd(int size) {
    return size % 2 == 0 ? size + 1 : size;
}

// Half up to a whole pixel, as the tolerance marks place their corners.
int roundPixel(double v) {
    return int(CSurveyUtility::RoundToDecimals(v, 0));
}

// A corner as a fraction of the symbol's size, measured from its centre with y growing downwards
// as on the screen. A negative y is therefore above the centre, and the arrow shapes point up at 0
// degrees.
struct Offset {
    double x, y;
};
// The two needle halves share the edge at x = 0, so drawn with the same centre and angle they form
// one needle in two shades.
constexpr Offset kNeedleRightShape[] = {{0, -0.55}, {0.3, 0.45}, {0, 0.25}};
constexpr Offset kNeedleLeftShape[] = {{0, -0.55}, {-0.3, 0.45}, {0, 0.25}};
constexpr Offset kBlockArrowShape[] = {{0, -0.5},    {0.5, 0.15},   {0.25, 0.15}, {0.25, 0.5},
                                       {-0.25, 0.5}, {-0.25, 0.15}, {-0.5, 0.15}};
// The bar lies just above the tip of the triangle below it; both have to be drawn with the same
// size, centre and angle to join up as one symbol.
constexpr Offset kBarShape[] = {{-0.5, -0.3}, {0.5, -0.3}, {0.5, -0.2}, {-0.5, -0.2}};
constexpr Offset kTriangleShape[] = {{0, -0.2}, {0.5, 0.3}, {-0.5, 0.3}};
constexpr Offset kCheckShape[] = {{0.19, -0.22}, {0.31, -0.13}, {-0.07, 0.25},
                                  {-0.31, 0.02}, {-0.2, -0.1},  {-0.07, 0.03}};
constexpr Offset kCrossShape[] = {{0.17, -0.27}, {0.27, -0.17},  {0.1, 0},       {0.27, 0.17},
                                  {0.17, 0.27},  {0, 0.1},       {-0.17, 0.27},  {-0.27, 0.17},
                                  {-0.1, 0},     {-0.27, -0.17}, {-0.17, -0.27}, {0, -0.1}};

template <std::size_t N> std::vector<Offset> shape(const Offset (&points)[N]) {
    return std::vector<Offset>(points, points + N);
}

void polygon(CDC& dc, const std::vector<CPoint>& points, int width, COLORREF pen, COLORREF fill) {
    CPen outline;
    outline.CreatePen(PS_SOLID, width, pen);
    CBrush brush;
    brush.CreateSolidBrush(fill);
    // The previous pen and brush are put back before the local ones are destroyed, because GDI
    // objects must not be deleted while selected.
    CPen* oldPen = dc.SelectObject(&outline);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Polygon(points.data(), int(points.size()));
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

// A symbol drawn over the text's centre point.
void centredText(CDC& dc, const CString& label, CPoint at, UINT flags) {
    // The box only serves to centre the text on the point; with DT_NOCLIP its size of 2000 pixels
    // puts no limit on the drawing.
    CRect r(at.x - 1000, at.y - 1000, at.x + 1000, at.y + 1000);
    dc.DrawText(label, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | flags);
}

// Saves the drawing state for one display and sets the text defaults it draws with.
class DisplayState {
public:
    explicit DisplayState(CDC& dc) : dc_(dc), saved_(dc.SaveDC()) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kBlack);
    }
    ~DisplayState() { dc_.RestoreDC(saved_); }

private:
    CDC& dc_;
    int saved_;
};

} // namespace

CStakeViewDlg::CStakeViewDlg()
    : m_bCreated(0), m_bPlaced(0), m_crBackground(kWhite), m_nDisplayType(kOffsets), m_lf{}, m_bHaveData(0),
      m_nTextFlags(kEndEllipsis) {
    m_dRowAngle.fill(kNoDirection);
    m_nRowTolerance.fill(0);
    // Copying one character less than the array holds keeps the terminating zero that the cleared
    // m_lf already has.
    std::wcsncpy(m_lf.lfFaceName, kFace, LF_FACESIZE - 1);
    g_view = this;
    mapMessages();
}

CStakeViewDlg::~CStakeViewDlg() {
    // A view constructed later has taken the pointer over, and the end of an older one must not
    // clear it.
    if (g_view == this) g_view = nullptr;
    if (GetSafeHwnd()) DestroyWindow();
}

CStakeViewDlg* CStakeViewDlg::Instance() {
    return g_view;
}

void CStakeViewDlg::mapMessages() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) -> LRESULT {
        OnPaint();
        return 0;
    });
    // The background is not erased here, because painting covers the area below the header from a
    // filled buffer and erasing first would flicker.
    MapMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    MapMessage(WM_TIMER, [this](WPARAM wp, LPARAM) -> LRESULT {
        OnTimer(UINT_PTR(wp));
        return 0;
    });
    MapRegisteredMessage(L"StakeViewDlgUpdate_Message", [this](WPARAM, LPARAM) { return OnUpdateMessage(); });
    MapCommand(kHeaderButton, [this] { OnHeaderButton(); });
}

int CStakeViewDlg::Open(const CString& waitText) {
    // Window, header button and font are set up on the first call; later calls only reset the
    // view.
    if (m_bCreated == 0) {
        m_bCreated = 1;
        Create(kTemplate, nullptr);
        ShowWindow(SW_SHOW);
        SetFocus();
        m_btnHeader.Initialize(this, kHeaderButton, 0, CString(), 0, 32, 1);
        m_btnHeader.ShowWindow(SW_HIDE);
        CFont font;
        // Only the face name is chosen here, since makeFont puts in height and weight for each
        // use.
        LOGFONT seed{};
        std::wcsncpy(seed.lfFaceName, kFace, LF_FACESIZE - 1);
        if (font.CreateFontIndirect(&seed)) font.GetLogFont(&m_lf);
    }
    // The text is not shown at once: it appears when the delay runs out without data. A caller's
    // own text has a delay of its own.
    if (waitText.IsEmpty())
        ResetView(text(kTextWaiting), kWaitDelay);
    else
        ResetView(waitText, kTextWaitDelay);
    return 1;
}

// Forgets every reading and starts waiting again. With m_bHaveData at 0 the area stays empty until
// data comes or the wait timer expires. The display type is left as it was.
void CStakeViewDlg::ResetView(const CString& waitText, UINT delay) {
    m_dRowAngle.fill(kNoDirection);
    m_dTurnArrowAngle = kNoDirection;
    m_dTargetAngle = m_dHeading = m_dSpeed = 0.0;
    for (auto* strings : {&m_strRowLabel, &m_strRowValue})
        for (CString& s : *strings)
            s.Empty();
    m_strTurnTarget.Empty();
    m_strTurnAngle.Empty();
    m_strDistance.Empty();
    m_strWaitText = waitText;
    m_nRowTolerance.fill(0);
    m_bHaveData = m_bShowWaitText = m_bHeadingStale = m_bSwitching = 0;
    // Forgotten timers are stopped too, so that a late expiry never reaches the new view.
    stopTimer(&m_nHeadingTimer);
    stopTimer(&m_nSwitchTimer);
    // SetTimer with the id of a running timer restarts it, so the wait timer needs no stop
    // beforehand.
    startTimer(kWaitTimer, delay, &m_nWaitTimer);
}

void CStakeViewDlg::startTimer(UINT id, UINT delay, UINT_PTR* slot) {
    *slot = id;
    // The slot is filled even without a window, so a nonzero slot means that an expiry is
    // expected, not that Windows runs a timer.
    if (GetSafeHwnd()) SetTimer(id, delay);
}

void CStakeViewDlg::stopTimer(UINT_PTR* slot) {
    // An empty slot causes no KillTimer call, so callers need not check whether the timer runs.
    if (*slot && GetSafeHwnd()) KillTimer(*slot);
    *slot = 0;
}

void CStakeViewDlg::PostUpdate() {
    // Posting lets the caller finish before anything is drawn. Invalid areas merge, so several
    // quick updates may end in a single paint.
    if (GetSafeHwnd()) PostMessage(kUpdateMessage, 0, 0);
}

LRESULT CStakeViewDlg::OnUpdateMessage() {
    Invalidate(FALSE);
    return 0;
}

void CStakeViewDlg::UpdateStake(int type, double along, double offset, double cutFill, double speed,
                                double heading, double target, double turn) {
    // The type is stored before the branches run, because they can change the display through the
    // bar and a later assignment could undo that.
    m_nDisplayType = type;
    if (type == kCompass)
        updateCompass(along, offset, cutFill, speed, heading);
    else if (type == kOffsets)
        updateOffsets(along, offset, cutFill);
    else if (type == kTurn)
        updateTurn(along, offset, cutFill, target, turn);
    // Once there is something to draw, the waiting notice must no longer come up.
    if (m_bHaveData == 1) stopTimer(&m_nWaitTimer);
}

void CStakeViewDlg::updateCompass(double along, double offset, double cutFill, double speed, double heading) {
    // A reading with an undefined part is dropped as a whole, and the previous one stays on the
    // screen.
    if (!defined(along) || !defined(offset) || !defined(cutFill)) return;
    const double d = std::sqrt(along * along + offset * offset);
    if (d < manager().GetCompassThreshold(StkManager::kProjectUnit)) {
        // The bar opens this view afresh in the offsets display before it returns.
        if (CStakeBar* bar = CStakeBar::Instance()) bar->SetViewMode(kOffsets);
        // This must follow the bar's call, because ResetView stops this timer and clears the flag.
        // While the flag is set, Draw shows the switching notice instead of a display.
        startTimer(kSwitchTimer, kSwitchDelay, &m_nSwitchTimer);
        m_bSwitching = 1;
    }
    m_strDistance = values().FormatLength(d, 0);
    // The distance is judged as the user reads it: if three decimals are shown, 0.0004 appears as
    // 0.000 and counts as zero. There is no direction to a point that has been reached, so needle
    // and marks are hidden.
    if (values().ParseLength(m_strDistance) == 0.0) {
        m_dTargetAngle = m_dHeading = kNoDirection;
    } else {
        // The heading is taken over only while moving fast enough. Below that speed the last one
        // stays in use until the heading timer expires, and the next fast reading makes it valid
        // again.
        if (speed >= kMovingSpeed) {
            stopTimer(&m_nHeadingTimer);
            m_dHeading = heading;
            m_bHeadingStale = 0;
        } else if (m_bHeadingStale == 0 && m_nHeadingTimer == 0) {
            // Started once per slow phase; restarting it with each slow reading would keep pushing
            // the expiry away.
            startTimer(kHeadingTimer, kHeadingDelay, &m_nHeadingTimer);
        }
        // The needle angle is relative to the direction of movement. With along 1, offset 1,
        // heading 90 and orientation 0 it is 45 - 90 = -45, wrapped to 315, so the needle points
        // ahead and to the left. The wrap matters because drawCompass takes a negative angle as no
        // direction.
        double a = std::atan2(offset, along) * angles::kDegreesPerRadian - m_dHeading + orientation();
        while (a < 0)
            a += 360;
        m_dTargetAngle = a;
        while (m_dHeading < 0)
            m_dHeading += 360;
        m_dSpeed = speed;
        m_bHaveData = 1;
    }
    PostUpdate();
}

void CStakeViewDlg::updateOffsets(double along, double offset, double cutFill) {
    if (defined(along) && defined(offset) && defined(cutFill)) {
        // Only the sign of the cosine is used. At orientation 180 it is -1, so an along value of 2
        // is shown as down instead of up and an offset of 2 as left instead of right.
        const double c = std::cos(orientation() / angles::kDegreesPerRadian);
        const double tolerance = manager().GetHorzTolerance(StkManager::kProjectUnit);
        const double rowValues[3] = {along, offset, cutFill};
        for (int r = 0; r < 3; ++r) {
            const double v = rowValues[r];
            // The value is shown without its sign; the row's symbol or label carries the
            // direction.
            m_strRowValue[size_t(r)] = values().FormatLength(std::fabs(v), 0);
            // The limit itself counts as within tolerance: with 0.02, a value of 0.02 gives 1 and
            // 0.021 gives -1. The state 0 is left for rows without a reading, which get no mark.
            m_nRowTolerance[size_t(r)] = std::fabs(v) <= tolerance ? 1 : -1;
            double& angle = m_dRowAngle[size_t(r)];
            if (values().ParseLength(m_strRowValue[size_t(r)]) == 0.0) {
                // A value that reads as zero gets no symbol. Its old label may stay in place,
                // because drawOffsets looks at the angle first.
                angle = kNoDirection;
            } else if (r == kAlongRow) {
                const bool ahead = c * v > 0;
                angle = ahead ? 0.0 : 180.0;
                m_strRowLabel[0] = text(ahead ? kTextUp : kTextDown);
            } else if (r == kOffsetRow) {
                const bool right = c * v > 0;
                angle = right ? 90.0 : 270.0;
                m_strRowLabel[1] = text(right ? kTextRight : kTextLeft);
            } else {
                // A positive value turns the cut/fill symbol over so that its triangle points
                // down; a negative one leaves it pointing up. Orientation plays no part in this
                // row.
                angle = v > 0 ? 180.0 : 0.0;
            }
        }
        m_bHaveData = 1;
    }
    // After undefined values the last complete reading is drawn again; before the first one there
    // is nothing to repaint.
    if (m_bHaveData == 1) PostUpdate();
}

void CStakeViewDlg::updateTurn(double along, double offset, double cutFill, double target, double turn) {
    if (defined(along) && defined(offset) && defined(cutFill)) {
        // The turn display serves as long as no offsets are known. When all three are, the bar is
        // told to change to the offsets display and nothing of this reading is stored here.
        if (CStakeBar* bar = CStakeBar::Instance()) bar->SetViewMode(kOffsets);
        return;
    }
    if (target == 0.0) return;
    m_strTurnTarget = text(kTextTurnTarget) + values().FormatAngle(target, 0);
    // Without a defined turn the earlier turn angle is kept; if there was none, drawTurn shows the
    // target alone.
    if (defined(turn)) {
        m_strTurnAngle = values().FormatAngle(std::fabs(turn), 0);
        // A turn of 12 gives an arrow to the right at 90 degrees, -12 one to the left at 270. An
        // angle that reads as zero has no arrow.
        if (values().ParseAngle(m_strTurnAngle) == 0.0)
            m_dTurnArrowAngle = kNoDirection;
        else
            m_dTurnArrowAngle = turn > 0 ? 90.0 : 270.0;
    }
    m_bHaveData = 1;
    PostUpdate();
}

void CStakeViewDlg::OnTimer(UINT_PTR id) {
    // Windows timers repeat, so each branch stops its timer first to make it fire once. The test
    // for a nonzero id keeps an empty slot from matching.
    if (id == m_nWaitTimer && id) {
        stopTimer(&m_nWaitTimer);
        if (m_bHaveData == 0) {
            m_bShowWaitText = 1;
            PostUpdate();
        }
    } else if (id == m_nHeadingTimer && id) {
        stopTimer(&m_nHeadingTimer);
        m_bHeadingStale = 1;
        PostUpdate();
    } else if (id == m_nSwitchTimer && id) {
        stopTimer(&m_nSwitchTimer);
        m_bSwitching = 0;
        PostUpdate();
    } else if (GetSafeHwnd() && (id == kHeadingTimer || id == kSwitchTimer || id == kWaitTimer)) {
        // Reached by an expiry whose slot is already empty, such as a message queued before the
        // timer was stopped. It changes no state of the view.
        KillTimer(id);
    }
}

// --- Geometry --------------------------------------------------------------------------------

int CStakeViewDlg::HeaderHeight(int clientHeight) {
    // A tenth of the height but at least 20 pixels: 600 gives 60, 150 gives 20. OnPaint and Draw
    // both use this, so the button and the drawing area meet exactly.
    return std::max(20, int(0.1 * clientHeight));
}

CStakeViewDlg::CompassGeometry CStakeViewDlg::LayoutCompass(int width, int height) {
    CompassGeometry g;
    g.portrait = height > width ? 1 : 0;
    // In portrait the label and the distance stand on two lines, so the band below the compass is
    // twice as high while the font keeps the size of one line.
    const int k = g.portrait ? 2 : 1;
    g.band = std::max(20 * k, int(0.1 * k * height));
    g.fontHeight = int(0.9 * g.band / k);
    g.graphicHeight = height - g.band;
    g.centre = CPoint(width / 2, g.graphicHeight / 2);
    const int p = std::min(width, g.graphicHeight);
    g.diameter = int(0.9 * p);
    g.needle = int(0.6 * p);
    // The marks lie midway between the needle's nominal radius and the circle. For 400 by 600 the
    // band is 120, leaving 480; the smaller side is 400, so the circle is 360 and the needle 240
    // across, and the marks are at (360 + 240) / 4 = 150.
    g.markRadius = ((g.diameter + g.needle) / 2) / 2;
    return g;
}

CStakeViewDlg::RowGeometry CStakeViewDlg::LayoutRows(int top, int width, int height) {
    RowGeometry g;
    g.rowHeight = height / 3;
    g.font = int(0.125 * width);
    // In a wide, low window the width would give letters taller than a row, so the row height
    // limits the font, and below it the symbol too.
    if (g.font > g.rowHeight) g.font = g.rowHeight - 3;
    g.margin = int(0.25 * g.font);
    g.gap = int(0.5 * g.font);
    g.symbol = int(1.25 * g.font);
    if (g.symbol > g.rowHeight) g.symbol = g.rowHeight - 3;
    // What is left after symbol, margins, gap and a tolerance mark one font size wide. For 400 by
    // 540 the font is 50, margin 12, gap 25 and symbol 62, so the value gets 400 - 62 - 24 - 25 -
    // 50 - 1 = 238.
    g.valueWidth = width - g.symbol - 2 * g.margin - g.gap - g.font - 1;
    g.tops = {top + 1, top + g.rowHeight + 2, top + 2 * g.rowHeight + 3};
    return g;
}

CPoint CStakeViewDlg::RotatePoint(double x, double y, double degrees) {
    const double t = degrees * (4.0 * std::atan(1.0)) / 180.0;
    // As y grows downwards, positive degrees turn clockwise on the screen: (0, -10) turned by 90
    // becomes (10, 0). The conversion to int cuts towards zero.
    return CPoint(int(x * std::cos(t) - y * std::sin(t)), int(x * std::sin(t) + y * std::cos(t)));
}

std::vector<CPoint> CStakeViewDlg::SymbolPoints(Symbol symbol, int size, CPoint centre, double degrees) {
    const double s = odd(size);
    std::vector<Offset> points;
    switch (symbol) {
    case kNeedleRight:
        points = shape(kNeedleRightShape);
        break;
    case kNeedleLeft:
        points = shape(kNeedleLeftShape);
        break;
    case kBlockArrow:
        points = shape(kBlockArrowShape);
        break;
    case kCutFillBar:
        points = shape(kBarShape);
        break;
    case kCutFillTriangle:
        points = shape(kTriangleShape);
        break;
    }
    std::vector<CPoint> corners;
    for (const Offset& o : points) {
        // Each corner is turned around the origin and moved to the centre afterwards. The cut to
        // whole pixels thus pulls corners towards the centre on every side: an arrow of size 62 is
        // scaled by 63, and its tip at -31.5 ends up 31 pixels above the centre.
        const CPoint p = RotatePoint(o.x * s, o.y * s, degrees);
        corners.push_back(CPoint(centre.x + p.x, centre.y + p.y));
    }
    return corners;
}

// --- Paint -----------------------------------------------------------------------------------

void CStakeViewDlg::place() {
    CWnd* map = CDialogServices::Current().GetMapView();
    if (!map || !map->GetSafeHwnd()) return;
    CRect mapClient, own;
    map->GetClientRect(&mapClient);
    GetWindowRect(&own);
    // Equal sizes end the work here, so a paint does not set the window's position again when it
    // already fits the map.
    if (mapClient.Width() == own.Width() && mapClient.Height() == own.Height()) return;
    CRect onScreen;
    map->GetWindowRect(&onScreen);
    SetWindowPos(nullptr, onScreen.left, onScreen.top, onScreen.Width(), onScreen.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    m_bPlaced = 1;
}

void CStakeViewDlg::OnPaint() {
    CPaintDC dc(this);
    // Fitting the window comes before the client size is read, so the layout below uses the new
    // size.
    place();
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    const int t = HeaderHeight(h);
    if (m_btnHeader.GetSafeHwnd())
        m_btnHeader.SetWindowPos(nullptr, 1, 1, w - 2, t - 2, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CSTScreenBuffer buffer;
    // The buffer starts under the header, so the drawing code counts y from 0 there, and the
    // finished picture is copied down by t. A window no higher than its header has nothing to
    // draw.
    if (h > t && buffer.Create(w, h - t, m_crBackground)) {
        if (CDC* off = buffer.GetDC()) Draw(*off, w, h);
        buffer.ReleaseDC();
        buffer.Draw(&dc, CPoint(0, t));
    }
    // Checked on each paint, so the caption also follows a mode that was changed outside this
    // view.
    UpdateHeaderText();
}

void CStakeViewDlg::Draw(CDC& dc, int width, int height) {
    const int t = HeaderHeight(height);
    // The height passed in is that of the whole client area, while dc covers only the part below
    // the header.
    const int area = height - t;
    dc.FillSolidRect(0, 0, width, area, m_crBackground);
    if (m_bHaveData == 1 && m_bSwitching == 0) {
        if (m_nDisplayType == kCompass) drawCompass(dc, width, area);
        if (m_nDisplayType == kOffsets) drawOffsets(dc, width, area);
        if (m_nDisplayType == kTurn) drawTurn(dc, width, area);
    } else if (m_bShowWaitText == 1 || m_bSwitching == 1) {
        drawNotice(dc, width, area, t);
    }
}

void CStakeViewDlg::makeFont(CFont& font, int height) const {
    LOGFONT lf = m_lf;
    // A positive height asks for the height of the character cell, so a line of this font fits a
    // box that is equally high.
    lf.lfHeight = height;
    lf.lfWeight = kBold;
    font.CreateFontIndirect(&lf);
}

void CStakeViewDlg::drawNotice(CDC& dc, int width, int height, int header) {
    DisplayState state(dc);
    CFont font;
    makeFont(font, int(0.8 * header));
    dc.SelectObject(&font);
    CRect r(header / 2, 2 * header, width - header / 2, height);
    // The waiting text takes precedence when both flags are set.
    dc.DrawText(m_bShowWaitText == 1 ? m_strWaitText : text(kTextSwitching), &r,
                DT_CENTER | DT_WORDBREAK | m_nTextFlags);
}

void CStakeViewDlg::drawCompass(CDC& dc, int width, int height) {
    DisplayState state(dc);
    const CompassGeometry g = LayoutCompass(width, height);
    CFont font;
    makeFont(font, g.fontHeight);
    dc.SelectObject(&font);
    CPen pen;
    pen.CreatePen(PS_SOLID, 2, kBlack);
    dc.SelectObject(&pen);
    // Without a current heading neither needle nor marks can be placed, so a notice replaces the
    // graphic. The distance below does not depend on the heading and is still drawn.
    if (m_bHeadingStale == 1) {
        const UINT notice =
            StkServices::Current().GetInstType() == kTypeTotalStation ? kTextNoHeadingTS : kTextNoHeading;
        CRect r(10, int(height / 4), width - 10, height);
        dc.DrawText(text(notice), &r, DT_CENTER | DT_WORDBREAK | m_nTextFlags);
    } else {
        // The empty brush leaves the circle as an outline; polygon puts it back after filling the
        // needle halves.
        dc.SelectStockObject(NULL_BRUSH);
        const int half = g.diameter / 2;
        dc.Ellipse(g.centre.x - half, g.centre.y - half, g.centre.x + half, g.centre.y + half);
        if (m_dTargetAngle >= 0) {
            polygon(dc, SymbolPoints(kNeedleRight, g.needle, g.centre, m_dTargetAngle), 1, kNeedleRight,
                    kNeedleRight);
            polygon(dc, SymbolPoints(kNeedleLeft, g.needle, g.centre, m_dTargetAngle), 1, kNeedleLeft,
                    kNeedleLeft);
        }
        if (m_dHeading >= 0) drawMarks(dc, g, g.fontHeight);
    }
    const CString label = text(kTextDistance);
    if (g.portrait) {
        CRect upper(0, height - g.band, width, height - g.band + g.band / 2);
        CRect lower(0, upper.bottom, width, height);
        dc.DrawText(label, &upper, DT_CENTER | DT_VCENTER | DT_SINGLELINE | m_nTextFlags);
        dc.DrawText(m_strDistance, &lower, DT_CENTER | DT_VCENTER | DT_SINGLELINE | m_nTextFlags);
    } else {
        CRect band(0, height - g.band, width, height);
        dc.DrawText(label + L" " + m_strDistance, &band,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | m_nTextFlags);
    }
}

void CStakeViewDlg::drawMarks(CDC& dc, const CompassGeometry& g, int fontHeight) {
    const int r = g.markRadius;
    const CPoint offsets[4] = {{0, -r}, {0, r}, {-r, 0}, {r, 0}};
    CPoint at[4];
    for (int i = 0; i < 4; ++i) {
        // The marks turn against the heading, so the direction of movement stays at the top. At
        // heading 90 the first mark moves from the top to the left.
        const CPoint p = RotatePoint(offsets[i].x, offsets[i].y, -m_dHeading);
        at[i] = CPoint(g.centre.x + p.x, g.centre.y + p.y);
    }
    const int mode = manager().GetRefMode();
    // These two modes label all four directions; the others mark just the reference direction, at
    // the first position.
    if (mode == 0 || mode == 8) {
        const UINT labels[4] = {kTextUp, kTextDown, kTextLeft, kTextRight};
        for (int i = 0; i < 4; ++i)
            centredText(dc, text(labels[i]), at[i], 0);
        return;
    }
    if (mode == 1 || mode == 2) {
        CSTScreenBuffer bitmap;
        // An empty bitmap also ends here, because its height is the divisor of the scale below.
        if (!bitmap.LoadBmp(mode == 1 ? kBitmapTowards : kBitmapAway) || bitmap.GetHeight() <= 0) return;
        const double s = double(fontHeight) / bitmap.GetHeight();
        const int hw = int(bitmap.GetWidth() / 2.0 * s), hh = int(bitmap.GetHeight() / 2.0 * s);
        CDC* source = bitmap.GetDC();
        // The bitmap is scaled to the height of the text. Combining with AND leaves the background
        // unchanged wherever the bitmap is white.
        if (source)
            dc.StretchBlt(at[0].x - hw, at[0].y - hh, 2 * hw, 2 * hh, source, 0, 0, bitmap.GetWidth(),
                          bitmap.GetHeight(), SRCAND);
        bitmap.ReleaseDC();
        return;
    }
    centredText(dc, mode == 4 ? CString(L"Pnt") : CString(L"Ref"), at[0], 0);
}

void CStakeViewDlg::drawSymbol(CDC& dc, Symbol symbol, int size, CPoint centre, double degrees) {
    // Either cut/fill symbol draws both parts, so callers pass just one of them.
    if (symbol == kCutFillBar || symbol == kCutFillTriangle) {
        polygon(dc, SymbolPoints(kCutFillBar, size, centre, degrees), 2, kBlack, kSymbolFill);
        polygon(dc, SymbolPoints(kCutFillTriangle, size, centre, degrees), 2, kBlack, kSymbolFill);
        return;
    }
    polygon(dc, SymbolPoints(symbol, size, centre, degrees), 2, kBlack, kSymbolFill);
}

void CStakeViewDlg::drawToleranceMark(CDC& dc, int state, int size, CPoint centre) {
    if (state == 0) return;
    const double s = odd(size);
    const COLORREF disc = state == 1 ? kInTolerance : kOutOfTolerance;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, disc);
    CBrush brush;
    brush.CreateSolidBrush(disc);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    // Corners are rounded rather than cut here. Size 50 becomes 51, and around x = 100 the disc
    // runs from 74.5 to 125.5, rounded to 75 and 126, which is again 51 wide.
    dc.Ellipse(roundPixel(centre.x - s / 2), roundPixel(centre.y - s / 2), roundPixel(centre.x + s / 2),
               roundPixel(centre.y + s / 2));
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    const std::vector<Offset> mark = state == 1 ? shape(kCheckShape) : shape(kCrossShape);
    std::vector<CPoint> corners;
    for (const Offset& o : mark)
        corners.push_back(CPoint(roundPixel(centre.x + o.x * s), roundPixel(centre.y + o.y * s)));
    polygon(dc, corners, 1, kWhite, kWhite);
}

void CStakeViewDlg::drawOffsets(CDC& dc, int width, int height) {
    DisplayState state(dc);
    const RowGeometry g = LayoutRows(0, width, height);
    CFont labelFont;
    makeFont(labelFont, g.symbol);
    const int mode = manager().GetRefMode();
    for (int r = 0; r < 3; ++r) {
        const int y = g.tops[size_t(r)];
        // The last row takes what remains and ends a pixel above the bottom. At height 540 the
        // rows are 180 high, but the third starts at 363 and gets 176.
        const int hr = r == kCutFillRow ? height - 1 - y : g.rowHeight;
        const int cy = y + hr / 2;
        const double angle = m_dRowAngle[size_t(r)];
        const CPoint symbolAt(g.margin + g.symbol / 2, cy);
        if (angle >= 0) {
            if (r == kCutFillRow) {
                drawSymbol(dc, kCutFillBar, g.symbol, symbolAt, angle);
            } else if (mode == 0) {
                // Mode 0 names the direction in words instead of drawing an arrow. updateOffsets
                // sets label and angle together, so the label is current whenever there is an
                // angle.
                dc.SelectObject(&labelFont);
                centredText(dc, m_strRowLabel[size_t(r)], symbolAt, 0);
            } else {
                drawSymbol(dc, kBlockArrow, g.symbol, symbolAt, angle);
            }
        }
        const int x = g.margin + g.symbol + g.gap;
        drawValue(dc, m_strRowValue[size_t(r)], CRect(x, y, x + g.valueWidth, y + hr), g.font);
        drawToleranceMark(dc, m_nRowTolerance[size_t(r)], g.font,
                          CPoint(x + g.valueWidth + 1 + g.font / 2, cy));
    }
}

void CStakeViewDlg::drawTurn(CDC& dc, int width, int height) {
    DisplayState state(dc);
    const RowGeometry g = LayoutRows(0, width, height);
    CFont font;
    makeFont(font, g.font);
    dc.SelectObject(&font);
    CRect measure(0, 0, width, height);
    // DT_CALCRECT only measures the wrapped text, without drawing it, so that its height is known
    // before it is placed.
    dc.DrawText(m_strTurnTarget, &measure, DT_CENTER | DT_WORDBREAK | DT_CALCRECT | m_nTextFlags);
    const int textHeight = measure.Height();
    // The target is centred in the upper 67 percent, above the third row that holds the turn. With
    // height 600 and a text 100 high it starts at (402 - 100) / 2 = 151.
    CRect target(0, int((0.67 * height - textHeight) * 0.5), width, height);
    target.bottom = target.top + textHeight;
    dc.DrawText(m_strTurnTarget, &target, DT_CENTER | DT_WORDBREAK | m_nTextFlags);
    if (m_strTurnAngle.IsEmpty()) return;
    const int y = g.tops[2];
    const int ht = height - 1 - y;
    const int x = g.margin + g.font;
    if (m_dTurnArrowAngle >= 0)
        drawSymbol(dc, kBlockArrow, g.symbol, CPoint(x + g.symbol / 2, y + ht / 2), m_dTurnArrowAngle);
    // The row is moved right by one font width. That is the room valueWidth leaves for a tolerance
    // mark, which this display does not draw, so the value still ends inside the right margin.
    const int left = x + g.symbol + g.gap;
    drawValue(dc, m_strTurnAngle, CRect(left, y, left + g.valueWidth, y + ht), g.font);
}

void CStakeViewDlg::drawValue(CDC& dc, const CString& value, CRect r, int fontHeight) {
    CFont font;
    makeFont(font, fontHeight);
    CFont* old = dc.SelectObject(&font);
    const int wide = dc.GetTextExtent(value).cx;
    // A value wider than its place is drawn smaller rather than cut: every digit counts.
    CFont smaller;
    if (wide > r.Width() && r.Width() > 0) {
        // The font shrinks in proportion: at size 50, a text 340 wide in a place of 238 gets 50 *
        // 238 / 340 = 35. At least 1 is kept, because a height of 0 would make Windows choose its
        // default size.
        makeFont(smaller, std::max(1, fontHeight * r.Width() / wide));
        dc.SelectObject(&smaller);
    }
    dc.DrawText(value, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | m_nTextFlags);
    dc.SelectObject(old);
}

// --- Header ----------------------------------------------------------------------------------

CString CStakeViewDlg::BuildHeaderText() const {
    const CString head = text(kTextReference);
    switch (manager().GetRefMode()) {
    case 0:
        return head + text(kTextModeNorth);
    case 1:
        return head + text(kTextModeTowards);
    case 2:
        return head + text(kTextModeAway);
    case 4:
        return head + text(kTextModePoint) + L" (" + manager().GetRefPnt() + L")";
    case 5:
        return head + text(kTextModeSurface);
    case 6:
        return head + text(kTextModeAlignment);
    case 7: {
        StkServices& s = StkServices::Current();
        CgPoint* a = s.GetPoint(manager().GetRefLine1());
        CgPoint* b = a ? s.GetPoint(manager().GetRefLine2()) : nullptr;
        // If either end of the line is not found, the caption stays empty rather than naming half
        // a line.
        if (!a || !b) return CString();
        return head + text(kTextModeLine) + L" (" + a->getName() + L"-" + b->getName() + L")";
    }
    case 8:
        return head + text(kTextModeNorthArrows);
    default:
        return text(kTextNoReference);
    }
}

void CStakeViewDlg::UpdateHeaderText() {
    if (!m_btnHeader.GetSafeHwnd()) return;
    const CString caption = BuildHeaderText();
    CString current;
    m_btnHeader.GetWindowText(current);
    // This runs with each paint, and setting an unchanged text would make the button redraw every
    // time.
    if (current != caption) m_btnHeader.SetWindowText(caption);
}

std::vector<CStakeViewDlg::MenuEntry> CStakeViewDlg::RefModeMenu(UINT instType) {
    std::vector<CString> captions;
    std::vector<int> codes, pictures;
    // Instrument types in neither group leave the lists empty, and so the menu has no entries.
    if (instType == 2 || instType == 3 || instType == 256)
        StkManager::FillRefModeListTS(&captions, &codes, &pictures);
    else if (instType == 4 || instType == 32)
        StkManager::FillRefModeListGNSS(&captions, &codes, &pictures);
    std::vector<MenuEntry> entries;
    // The three lists run in parallel, one index per mode. Modes 6 and 7 cannot be chosen here,
    // although BuildHeaderText names them when they are in force.
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] != 6 && codes[i] != 7) entries.push_back({captions[i], codes[i], pictures[i]});
    return entries;
}

void CStakeViewDlg::OnHeaderButton() {
    CMenu1Dlg menu(this);
    menu.SetTitle(text(kTextMenuTitle));
    for (const MenuEntry& entry : RefModeMenu(StkServices::Current().GetInstType()))
        menu.AddItem(entry.caption, entry.mode, entry.icon, 0, 1);
    if (menu.Run(0) != CMenu1Dlg::kPicked) return;
    const int mode = menu.GetSelectedId();
    if (mode < 0) return;
    // Mode 4 needs a point before it takes effect. With a pick on the map ChooseRefPoint answers
    // false, and OnRefPointPicked sets the mode later.
    if (mode == 4 && !ChooseRefPoint()) return;
    manager().SetRefMode(mode);
    if (CStakeBar* bar = CStakeBar::Instance()) bar->Refresh(0);
}

// Answers true only when a point was chosen from the list and its name stored in the manager;
// cancelling leaves mode and point as they were.
bool CStakeViewDlg::ChooseRefPoint() {
    CMenu1Dlg menu(this);
    menu.SetTitle(text(kTextRefPointTitle));
    menu.AddItem(text(kTextPickOnMap), 0, 0, 0, 1);
    menu.AddItem(text(kTextPickFromList), 1, 0, 0, 1);
    if (menu.Run(0) != CMenu1Dlg::kPicked) return false;
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return false;
    if (menu.GetSelectedId() == 0) {
        // The view covers the map and has to be out of the way for the pick; the callback shows it
        // again.
        ShowWindow(SW_HIDE);
        frame->ActivateSelectPointTool(1, nullptr, nullptr, &CStakeViewDlg::OnRefPointPicked, 0, nullptr, 0);
        return false;
    }
    if (menu.GetSelectedId() != 1) return false;
    CgPoint* chosen = frame->DBFBrowseSelect(0);
    if (!chosen) return false;
    manager().SetRefPnt(chosen->getName());
    return true;
}

void CStakeViewDlg::OnRefPointPicked(int code, CgPoint* point) {
    // The tool is ended and the view shown again before the point is looked at, so a pick without
    // a result also brings the view back.
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
    CStakeViewDlg* view = Instance();
    if (view && view->GetSafeHwnd()) view->ShowWindow(SW_SHOW);
    // Without a point the earlier mode and reference point stay in force.
    if (!point) return;
    manager().SetRefMode(4);
    manager().SetRefPnt(point->getName());
    if (CStakeBar* bar = CStakeBar::Instance()) bar->Refresh(0);
}
