/*
 * Draws a pole's tilt as a bubble in a ring, with a heading marker and texts. SetData copies the
 * values into the members and asks for a repaint; OnPaint then has Draw fill an off-screen buffer
 * and copies it to the window. Draw takes its positions from Place, which only computes, so layout
 * changes belong there and drawing changes in Draw and its helpers. Owners may also set the public
 * members directly, but only SetData triggers a repaint.
 */
#include "program/gnss/screens/G2LevelCtrl.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/SysColor.h"
#include "program/gnssdata/G2Data.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/IntegerOf.h"

#include <algorithm>
#include <cmath>

namespace {

// With a rejection angle of 0.5 degrees the bubble reaches the end of its travel at 6 * 0.5 = 3
// degrees.
constexpr double kScalePerReject = 6.0;
constexpr int kDefaultBufferSize = 500;
constexpr const wchar_t* kFace = L"Tahoma";
constexpr int kBold = 700;

// A tilt far beyond the drawing stops at the ends of int.
int truncated(double value) {
    return ClampedIntegerOf<int>(value);
}

// (dx, dy) turned by the direction a in degrees.
CPoint rotatePoint(double dx, double dy, double a) {
    // atan(1) / 45 is one degree in radians. Screen y grows downwards, so the point (0, h) lands
    // below the origin for a = 0, to the right for 90 and above for 180.
    const double t = (a - 90.0) * (std::atan(1.0) / 45.0);
    return CPoint(truncated(std::cos(t) * dy + std::sin(t) * dx),
                  truncated(std::cos(t) * dx - std::sin(t) * dy));
}

void makeFont(CFont& font, int height) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = kBold;
    std::wcsncpy(lf.lfFaceName, kFace, LF_FACESIZE - 1);
    font.CreateFontIndirect(&lf);
}

} // namespace

G2LevelCtrl::G2LevelCtrl() : m_crBackground(GetSysColor(COLOR_BTNFACE)) {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) -> LRESULT {
        OnPaint();
        return 0;
    });
    // Returning 1 reports the background as erased. Draw fills the whole client itself, so a
    // separate erase would only flicker.
    MapMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return 1; });
}

G2LevelCtrl::~G2LevelCtrl() {
    // The message handlers capture this, so the window has to go before the members they use.
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL G2LevelCtrl::Create(CWnd* parent, const RECT& rect, UINT id) {
    // The redraw styles repaint the whole client on a size change, which is needed because Place
    // derives every position from the size.
    const LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    return CWnd::Create(cls, kClassName, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

// Combines both axes into one angle from the vertical: 3 and 4 degrees give just under 5. The
// cosines drop the signs, so the result is never negative and carries no direction.
double G2LevelCtrl::Tilt(double tiltX, double tiltY) {
    return std::acos(std::cos(tiltX * angles::kRadiansPerDegree) *
                     std::cos(tiltY * angles::kRadiansPerDegree)) *
           angles::kDegreesPerRadian;
}

int G2LevelCtrl::SetData(const G2Data& data) {
    const G2DataPosition& p = data.position;
    m_dTiltX = p.tilt.tiltX;
    m_dTiltY = p.tilt.tiltY;
    m_bTiltValid = p.tilt.compensationAvailable;
    m_dHeading = p.tilt.heading;
    m_bHeadingValid = p.tilt.headingValid;
    m_bWarning = p.HasSensorWarnings();
    m_strWarning = p.GetSensorWarningText(0);
    m_bError = p.HasSensorErrors();
    m_strError = p.GetSensorErrorText(0);
    // Data may be set before the window exists; the first paint then picks it up.
    if (GetSafeHwnd()) Invalidate(FALSE);
    return 1;
}

G2LevelCtrl::Placement G2LevelCtrl::Place(int width, int height, double rejectValue) const {
    Placement place;
    // Both parts need a client at least three times as wide as high: 300 by 100 keeps them, 299 by
    // 100 shows the bubble alone.
    place.layout = m_nLayout == kLayoutBubbleAndText && width < 3 * height ? kLayoutBubble : m_nLayout;
    const CRect client(0, 0, width, height);
    place.bubbleArea = place.textArea = client;
    if (place.layout == kLayoutBubbleAndText) {
        // The bubble area ends at the middle and is 1.1 heights wide; the text starts a tenth of a
        // height further right. At 400 by 100 that is 200 and 210. The 3 to 1 rule above keeps the
        // left edge inside the client.
        const int m = truncated(width * 0.5);
        place.bubbleArea = CRect(truncated(m - 1.1 * height), 0, m, height);
        place.textArea = CRect(truncated(0.1 * height + m), 0, width, height);
    }
    if (place.layout == kLayoutText) return place;
    const CRect& area = place.bubbleArea;
    // The shorter side sets the sizes, so the ring stays round: 100 pixels give a ring radius of
    // 50 and a bubble 33 wide.
    const int d = std::min(area.Width(), area.Height());
    place.diameter = d / 3;
    place.ringRadius = d / 2;
    place.centre = CPoint((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    // A positive rejection angle is also what keeps the division by scale below from dividing by
    // zero.
    if (m_bTiltValid == 1 && rejectValue > 0) {
        // Tilt X comes first, so the angle counts from the Y axis: a positive X tilt moves the
        // bubble right, a positive Y tilt moves it down.
        const double az = std::atan2(m_dTiltX, m_dTiltY);
        const double tilt = Tilt(m_dTiltX, m_dTiltY);
        // The limit itself already alarms, and a sensor error alarms at any tilt, even with the
        // limit check off.
        place.alarm = (m_bCheckLimit == 1 && tilt >= m_dLimit) || m_bError == 1;
        const double scale = kScalePerReject * rejectValue;
        // Capping the tilt stops the bubble at the end of its travel. For d = 100 and a rejection
        // angle of 0.5, travel is (100 - 33) / 2 - 2 = 31 in whole pixels, so 1.5 degrees moves it
        // 15 pixels and 3 degrees or more moves it 31.
        const double shown = std::min(tilt, scale);
        const double travel = (d - place.diameter) / 2 - 2;
        place.drawsBubble = 1;
        place.bubble = CPoint(truncated(travel / scale * std::sin(az) * shown + place.centre.x),
                              truncated(travel / scale * std::cos(az) * shown + place.centre.y));
    }
    if (m_bShowHeading == 1 && m_bHeadingValid == 1) {
        const int s = truncated(d * 0.15);
        // The half turn puts heading 0 at the top of the ring and 90 at the left. For d = 100 the
        // marker is 15 wide and sits 50 - 7 - 2 = 41 pixels from the centre.
        const double a = (m_dHeading + 180.0) * angles::kRadiansPerDegree;
        const double reach = place.ringRadius - s / 2 - 2;
        place.drawsMarker = 1;
        place.markerSize = s;
        place.marker = CPoint(truncated(std::sin(a) * reach + place.centre.x),
                              truncated(std::cos(a) * reach + place.centre.y));
    }
    return place;
}

void G2LevelCtrl::CreateBuffers() {
    // Later paints leave here: the buffers are made once and keep their first size.
    if (m_pBackground && m_pBuffer) return;
    CRect size(0, 0, kDefaultBufferSize, kDefaultBufferSize);
    if (CWnd* frame = AfxGetMainWnd(); frame && frame->GetSafeHwnd()) frame->GetWindowRect(&size);
    for (auto* buffer : {&m_pBackground, &m_pBuffer}) {
        if (*buffer) continue;
        *buffer = std::make_unique<CSTScreenBuffer>();
        (*buffer)->Create(std::max(1, size.Width()), std::max(1, size.Height()), m_crBackground);
    }
}

void G2LevelCtrl::Draw(CDC& dc, int width, int height, double rejectValue) {
    const Placement place = Place(width, height, rejectValue);
    dc.FillSolidRect(0, 0, width, height, m_crBackground);
    if (place.layout != kLayoutText) {
        if (place.drawsBubble) {
            CPen pen;
            pen.CreatePen(PS_SOLID, 1, place.alarm ? kAlarmPen : kLevelPen);
            CBrush fill;
            fill.CreateSolidBrush(place.alarm ? kAlarmFill : kLevelFill);
            // The old pen and brush are put back below, because the new ones are destroyed at the
            // end of this block and must not still be selected then.
            CPen* oldPen = dc.SelectObject(&pen);
            CBrush* oldBrush = dc.SelectObject(&fill);
            const int half = place.diameter / 2;
            dc.Ellipse(place.bubble.x - half, place.bubble.y - half, place.bubble.x + half,
                       place.bubble.y + half);
            dc.SelectObject(oldBrush);
            dc.SelectObject(oldPen);
        }
        CPen black;
        black.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* oldPen = dc.SelectObject(&black);
        // The hollow brush keeps the two circles from painting over the bubble, which is drawn
        // first so that the ring lines stay visible on top of it.
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        for (int r : {place.ringRadius, place.ringRadius / 2})
            dc.Ellipse(place.centre.x - r, place.centre.y - r, place.centre.x + r, place.centre.y + r);
        // Selecting a brush returns the brush it replaced, so the cast fits.
        dc.SelectObject(static_cast<CBrush*>(oldBrush));
        dc.SelectObject(oldPen);
        if (place.drawsMarker) drawMarker(dc, place.marker, m_dHeading + 180.0, place.markerSize);
    }
    drawTexts(dc, place, height);
}

void G2LevelCtrl::drawTexts(CDC& dc, const Placement& place, int height) {
    dc.SetBkMode(TRANSPARENT);
    if (place.layout != kLayoutBubble && m_bTiltValid == 1) {
        CFont font;
        makeFont(font, truncated(0.375 * place.textArea.Height()));
        CFont* old = dc.SelectObject(&font);
        const bool red = m_bCheckLimit == 1 && (m_dTiltX >= m_dLimit || m_dTiltY >= m_dLimit);
        dc.SetTextColor(red ? kAlarmPen : RGB(0, 0, 0));
        CRect text = place.textArea;
        dc.DrawText(CString(FormatText(L"%.2f\u00b0", Tilt(m_dTiltX, m_dTiltY))), &text,
                    DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOCLIP);
        dc.SelectObject(old);
    }
    // A sensor message needs both its flag and a text. When both messages are present only the
    // error is drawn.
    const bool warning = m_bWarning == 1 && !m_strWarning.IsEmpty();
    const bool error = m_bError == 1 && !m_strError.IsEmpty();
    if (!warning && !error) return;
    // The text layout gives the message the full width, the others the bubble area, where it is
    // written over the ring.
    CRect box = place.layout == kLayoutText ? CRect(0, 0, place.textArea.right, height) : place.bubbleArea;
    // The message starts two sevenths down: at a height of 70 the box runs from 20 to 70, with a
    // font 17 high.
    box.top = truncated(height * 2.0 / 7.0);
    box.bottom = height;
    CFont font;
    makeFont(font, height / 4);
    CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.DrawText(m_bError == 1 ? m_strError : m_strWarning, &box,
                DT_CENTER | DT_TOP | DT_WORDBREAK | DT_NOCLIP);
    dc.SelectObject(old);
}

void G2LevelCtrl::drawMarker(CDC& dc, CPoint position, double direction, int size) {
    // An odd size is forced, so 14 becomes 15 and h is 7.5.
    if (size % 2 == 0) ++size;
    const double h = size * 0.5;
    POINT corners[3];
    // The first corner is the tip, the other two the base. Turned by the same angle that placed
    // the marker, the tip points outwards from the ring's centre.
    const CPoint relative[3] = {rotatePoint(0, h, direction), rotatePoint(h, -h, direction),
                                rotatePoint(-h, -h, direction)};
    for (int i = 0; i < 3; ++i)
        corners[i] = {relative[i].x + position.x, relative[i].y + position.y};
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush fill;
    fill.CreateSolidBrush(RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&fill);
    dc.Polygon(corners, 3);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void G2LevelCtrl::OnPaint() {
    // Constructed before the early return below, since this object marks the window as painted;
    // without it Windows would keep sending WM_PAINT.
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CreateBuffers();
    CDC* dc = m_pBuffer->GetDC();
    if (!dc) return;
    Draw(*dc, client.Width(), client.Height(), m_dRejectValue);
    m_pBuffer->ReleaseDC();
    // The buffer's context is fetched a second time for the copy, and each GetDC has its own
    // ReleaseDC.
    paint.BitBlt(0, 0, client.Width(), client.Height(), m_pBuffer->GetDC(), 0, 0, SRCCOPY);
    m_pBuffer->ReleaseDC();
}
