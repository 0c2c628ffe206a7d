#include "program/gnss/screens/CGPSDlgSkyPlot.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CPen.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextPlace.h"
#include "program/gnss/G2.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeCheckButton.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/computation/AngleConstants.h"

#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/IntegerOf.h"

#include <algorithm>
#include <cmath>

namespace {

enum Text : UINT {
    kPlotTitle = 28814,
    kToList = 28815,
    kListTitle = 28816,
    kToPlot = 28817,
    kChoiceTitle = 28818,
    kWriteFailed = 28819,
    kReadFailed = 28820,
    kNumber = 27005,
    kAzimuth = 27006,
    kElevation = 27007,
    kFirstBand = 27008,
    kSystem = 27014,
};
constexpr int kOkIcon = 594, kOkDisabledIcon = 628;
constexpr int kTreeInset = 20;
constexpr int kSendChoice = 10, kReadChoice = 11;
constexpr int kImageUsed = 13, kImageUnused = 12;
constexpr UINT kImages = 430, kLegacyHiResImages = 3173;
// Legend entries, bottom first.
constexpr int kLegend[] = {0x40, 8, 0x10, 0x20, 4};

// Values off any screen (a receiver may report any angle) stop at the ends of int.
int truncated(double v) {
    return ClampedIntegerOf<int>(v);
}

CString systemName(int constellation) {
    switch (constellation) {
    case 4:
        return L"GPS";
    case 8:
        return L"GLONASS";
    case 0x10:
        return L"Galileo";
    case 0x20:
        return L"BDS";
    case 0x40:
        return L"SBAS";
    case 0x100:
        return L"QZSS";
    default:
        return L"Unknown";
    }
}

void circle(CDC& dc, CPoint c, int r) {
    dc.Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
}

} // namespace

CGPSDlgSkyPlot::Geometry CGPSDlgSkyPlot::Place(int width, int height, int textHeight) {
    Geometry g;
    g.centre = CPoint(width / 2, height / 2);
    g.radius = truncated(0.4 * (height < width ? height : width));
    g.textHeight = textHeight;
    g.marker = std::max(4, truncated(0.3 * textHeight));
    g.legendStep = truncated(1.15 * textHeight);
    return g;
}

int CGPSDlgSkyPlot::ElevationRadius(const Geometry& g, int elevation) {
    return truncated((90 - elevation) * g.radius / 90.0);
}

CPoint CGPSDlgSkyPlot::MarkerCentre(const Geometry& g, int azimuth, int elevation) {
    const int r = ElevationRadius(g, elevation);
    const double az = azimuth * angles::kPi / 180.0;
    return CPoint(g.centre.x + truncated(r * std::sin(az)), g.centre.y + truncated(-r * std::cos(az)));
}

std::array<CRect, 4> CGPSDlgSkyPlot::LetterPlaces(const Geometry& g, CSize letter) {
    const int w = int(letter.cx), h = int(letter.cy), x = g.centre.x, y = g.centre.y, r = g.radius;
    return {CRect(x - w / 2, y - r - h, x - w / 2 + w, y - r),
            CRect(x + r + 2, y - h / 2, x + r + 2 + w, y - h / 2 + h),
            CRect(x - w / 2, y + r, x - w / 2 + w, y + r + h),
            CRect(x - r - 2 - w, y - h / 2, x - r - 2, y - h / 2 + h)};
}

CRect CGPSDlgSkyPlot::LabelPlace(const Geometry& g, CPoint marker, CSize text, CSize letter) {
    const int w = int(text.cx), h = int(text.cy), m = g.marker;
    const CRect corners[] = {CRect(marker.x + m, marker.y - m - h, marker.x + m + w, marker.y - m),
                             CRect(marker.x - m - w, marker.y - m - h, marker.x - m, marker.y - m),
                             CRect(marker.x + m, marker.y + m, marker.x + m + w, marker.y + m + h),
                             CRect(marker.x - m - w, marker.y + m, marker.x - m, marker.y + m + h)};
    const std::array<CRect, 4> letters = LetterPlaces(g, letter);
    for (const CRect& place : corners) {
        CRect common;
        if (std::none_of(letters.begin(), letters.end(),
                         [&](const CRect& l) { return common.IntersectRect(&place, &l) != 0; }))
            return place;
    }
    return corners[0];
}

COLORREF CGPSDlgSkyPlot::ConstellationColour(int constellation) {
    switch (constellation) {
    case 4:
        return RGB(0, 170, 0);
    case 8:
        return RGB(255, 128, 0);
    case 0x10:
        return RGB(0, 128, 255);
    case 0x20:
        return RGB(255, 0, 0);
    default:
        return RGB(0, 0, 0);
    }
}

int CGPSDlgSkyPlot::BandMask(const G2DataSatelliteList& list) {
    int mask = 0;
    for (const G2DataSatellite& s : list.Satellites())
        for (int band = 0; band < G2DataSatellite::kSignals; ++band)
            if (s.snr[band] != 0) mask |= 1 << band;
    return mask;
}

CGPSDlgSkyPlot::CGPSDlgSkyPlot(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager), tree_(std::make_unique<COptionTree>()) {
    MapCommand(CPrompt::kThirdResult, [this] { OnFilter(); });
    // The plot is drawn in the dialog itself.
    MapMessage(WM_GETCONTENTAREA, [this](WPARAM, LPARAM lp) -> LRESULT {
        if (!lp || view_ != kPlot || plot_.IsRectEmpty()) return FALSE;
        *reinterpret_cast<RECT*>(lp) = plot_;
        return TRUE;
    });
    MapMessage(WM_TIMER, [this](WPARAM wp, LPARAM) -> LRESULT {
        if (wp == kTimer) Refresh();
        OnTimer(UINT_PTR(wp));
        return 0;
    });
}

CGPSDlgSkyPlot::~CGPSDlgSkyPlot() {
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

COptionTreeItemCheckBox* CGPSDlgSkyPlot::ChoiceItem(std::uint32_t bit) const {
    for (std::size_t i = 0; i < kChoiceBits.size(); ++i)
        if (kChoiceBits[i] == bit) return choice_[i];
    return nullptr;
}

int CGPSDlgSkyPlot::offersChoice() const {
    G2Base* driver = manager_.Driver();
    return driver && driver->GetConstellationCapability() != 0 ? 1 : 0;
}

BOOL CGPSDlgSkyPlot::OnInitDialog() {
    SetButtonLayout(4);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    grid_.ShowWindow(SW_HIDE);
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kTreeInset, kTreeInset);
    if (!tree_->Create(WS_CHILD | WS_VISIBLE, client, this, 0, kTree)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (G2Base* driver = manager_.Driver()) driver->SetSatelliteOutput(1);
    SetView(view_);
    Refresh();
    SetTimer(kTimer, kTimerMs, nullptr);
    return TRUE;
}

void CGPSDlgSkyPlot::SetView(int view) {
    previousView_ = view_;
    view_ = view;
    const int layout = view == kChoice ? 1 : offersChoice() ? 4 : 3;
    SetButtonLayout(layout);
    if (view == kChoice) {
        SetTitle(CLoadStr(kChoiceTitle));
        SetOkButton(m_standardCaptions[0], kOkIcon, kOkDisabledIcon);
        SetHelpPage(CString());
    } else {
        SetTitle(CLoadStr(view == kPlot ? kPlotTitle : kListTitle));
        SetOkButton(CLoadStr(view == kPlot ? kToList : kToPlot), 0, 0);
        SetHelpPage(view == kPlot ? L"GPS_Satellite_Plot.htm" : L"GPS_Satellite_List.htm");
    }
    SetCancelButton(m_standardCaptions[1]);
    SetThirdButton(CLoadStr(kChoiceTitle), 0, 0);
    UpdateButtons();
    grid_.ShowWindow(view == kList ? SW_SHOW : SW_HIDE);
    if (tree_->GetSafeHwnd()) tree_->ShowWindow(view == kChoice ? SW_SHOW : SW_HIDE);
    if (view == kList) FillList();
    if (view == kChoice) BuildFilterTree();
    SetLayoutPending();
    Invalidate();
}

void CGPSDlgSkyPlot::OnOK() {
    if (view_ == kPlot) return SetView(kList);
    if (view_ == kList) return SetView(kPlot);
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kChoiceBits.size(); ++i)
        if (choice_[i] && choice_[i]->GetCheck() == 1) mask |= kChoiceBits[i];
    G2Base* driver = manager_.Driver();
    if (driver && mask != selection_) {
        driver->taskConstellationMask = mask;
        if (driver->RunTask(kSendChoice, CString()) != 1) {
            const CString caption = CLoadStr(kChoiceTitle);
            CPrompt(caption, this).ShowSingleChoice(CLoadStr(kWriteFailed));
        }
    }
    SetView(previousView_);
}

void CGPSDlgSkyPlot::OnCancel() {
    KillTimer(kTimer);
    if (G2Base* driver = manager_.Driver()) driver->SetSatelliteOutput(0);
    CXGDialog::OnCancel();
}

void CGPSDlgSkyPlot::OnFilter() {
    G2Base* driver = manager_.Driver();
    const int read = driver ? driver->RunTask(kReadChoice, CString()) : 0;
    if (driver) selection_ = driver->taskConstellationMask;
    if (read == 1) return SetView(kChoice);
    const CString caption = CLoadStr(kChoiceTitle);
    CPrompt(caption, this).ShowSingleChoice(CLoadStr(kReadFailed));
}

void CGPSDlgSkyPlot::BuildFilterTree() {
    choice_.fill(nullptr);
    if (!tree_->GetSafeHwnd()) return;
    COptionTree& tree = *tree_;
    tree.DeleteAllItems();
    COptionTreeItem* root = tree.InsertItem(new COptionTreeItem, nullptr, L"System");
    G2Base* driver = manager_.Driver();
    const std::uint32_t offered = driver ? driver->GetConstellationCapability() : 0;
    for (std::size_t i = 0; i < kChoiceBits.size(); ++i) {
        const std::uint32_t bit = kChoiceBits[i];
        if ((offered & bit) == 0) continue;
        auto* item = tree.Insert<COptionTreeItemCheckBox>(root, systemName(int(bit)));
        item->CreateCheckBoxItem((selection_ & bit) ? 1 : 0, COptionTreeCheckButton::kShowCheck);
        choice_[i] = item;
    }
    tree.ExpandAllItems();
    tree.SendUpdateMessage();
}

void CGPSDlgSkyPlot::Refresh() {
    G2Data data;
    if (manager_.GetPosition(data) != 1) return;
    snapshot_ = data;
    snapshot_.satellites.Sort();
    if (view_ == kPlot) {
        InvalidateRect(&plot_, FALSE);
    } else if (view_ == kList) {
        FillList();
    }
}

void CGPSDlgSkyPlot::OnLayout(const CRect& body) {
    plot_ = body;
    grid_.MoveWindow(body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 2);
    if (tree_->GetSafeHwnd())
        tree_->MoveWindow(body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3);
}

void CGPSDlgSkyPlot::OnPaintDialog(CDC* dc) {
    if (dc && view_ == kPlot && !plot_.IsRectEmpty()) DrawPlot(*dc, plot_);
}

void CGPSDlgSkyPlot::DrawPlot(CDC& dc, const CRect& rect) {
    const int width = rect.Width(), height = rect.Height();
    if (width <= 0 || height <= 0) return;
    if (!background_) {
        background_ = std::make_unique<CSTScreenBuffer>();
        frame_ = std::make_unique<CSTScreenBuffer>();
        background_->Create(width, height, GetSysColor(COLOR_BTNFACE));
        frame_->Create(width, height, GetSysColor(COLOR_BTNFACE));
        LOGFONT font{};
        if (CFont* own = GetFont()) own->GetLogFont(&font);
        plotFont_.CreateFontIndirect(&font);
    }
    CDC* back = background_->GetDC();
    if (!back) return;
    CFont* oldFont = back->SelectObject(&plotFont_);
    const Geometry g = Place(width, height, back->GetTextExtent(L"X").cy);
    if (!backgroundReady_) drawBackground(*back, g, width, height);
    back->SelectObject(oldFont);
    CDC* front = frame_->GetDC();
    if (front) {
        front->BitBlt(0, 0, width, height, back, 0, 0, SRCCOPY);
        CFont* old = front->SelectObject(&plotFont_);
        drawSatellites(*front, g);
        front->SelectObject(old);
        dc.BitBlt(rect.left, rect.top, width, height, front, 0, 0, SRCCOPY);
        frame_->ReleaseDC();
    }
    background_->ReleaseDC();
    backgroundReady_ = 1;
}

void CGPSDlgSkyPlot::drawBackground(CDC& dc, const Geometry& g, int width, int height) {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CPen black;
    black.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&black);
    CBrush white;
    white.CreateSolidBrush(RGB(255, 255, 255));
    CBrush* oldBrush = dc.SelectObject(&white);
    circle(dc, g.centre, g.radius);
    dc.SelectStockObject(NULL_BRUSH);
    circle(dc, g.centre, truncated(g.radius * 2.0 / 3.0));
    circle(dc, g.centre, truncated(g.radius * 1.0 / 3.0));
    dc.MoveTo(g.centre.x - g.radius, g.centre.y);
    dc.LineTo(g.centre.x + g.radius, g.centre.y);
    dc.MoveTo(g.centre.x, g.centre.y - g.radius);
    dc.LineTo(g.centre.x, g.centre.y + g.radius);
    const int h = g.textHeight;
    const std::array<CRect, 4> letters = LetterPlaces(g, dc.GetTextExtent(L"W"));
    const wchar_t* names[] = {L"N", L"E", L"S", L"W"};
    for (size_t i = 0; i < letters.size(); ++i) {
        CRect at = letters[i];
        dc.DrawText(names[i], &at, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    }
    G2Base* driver = manager_.Driver();
    int y = height - h;
    for (int bit : kLegend) {
        if (!driver || driver->IsConstellationEnabled(std::uint32_t(bit)) != 1) continue;
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, ConstellationColour(bit));
        CBrush fill;
        fill.CreateSolidBrush(ConstellationColour(bit));
        dc.SelectObject(&pen);
        dc.SelectObject(&fill);
        circle(dc, CPoint(h, y), g.marker);
        CRect label(h + 2 * g.marker, y - h, width, y + h);
        dc.DrawText(systemName(bit), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        dc.SelectObject(&black);
        y -= g.legendStep;
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CGPSDlgSkyPlot::drawSatellites(CDC& dc, const Geometry& g) {
    dc.SetBkMode(TRANSPARENT);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    G2Base* driver = manager_.Driver();
    const int mask = driver ? driver->GetElevationMaskInUse() : 0;
    CPen dashed;
    dashed.CreatePen(PS_DASH, 1, RGB(255, 0, 0));
    CPen* oldPen = dc.SelectObject(&dashed);
    if (mask != 0) circle(dc, g.centre, ElevationRadius(g, mask));
    for (const G2DataSatellite& s : snapshot_.satellites.Satellites()) {
        if (s.elevation < 0) continue;
        const COLORREF colour = ConstellationColour(s.constellation);
        const CPoint c = MarkerCentre(g, s.azimuth, s.elevation);
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, colour);
        CBrush fill;
        fill.CreateSolidBrush(s.used == 1 ? colour : RGB(255, 255, 255));
        dc.SelectObject(&pen);
        dc.SelectObject(&fill);
        circle(dc, c, g.marker);
        dc.SetTextColor(RGB(0, 0, 0));
        const CString number = FormatText(L"%d", s.prn);
        CRect label = LabelPlace(g, c, dc.GetTextExtent(number), dc.GetTextExtent(L"W"));
        dc.DrawText(number, &label, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP);
        dc.SelectObject(&dashed);
        dc.SelectStockObject(NULL_BRUSH);
    }
    dc.SelectObject(static_cast<CBrush*>(oldBrush));
    dc.SelectObject(oldPen);
}

void CGPSDlgSkyPlot::InitListGrid(int bands) {
    if (!imagesMade_) {
        imagesMade_ = 1;
        const int size = dlgscale::X(16);
        const CQVBaseApp* app = CQVBaseApp::Current();
        const bool legacy = !app || app->IsHD_UseLegacyBitmap();
        if (images_.Create(size > 16 && !legacy ? kImages : kLegacyHiResImages, size, 0, RGB(255, 255, 255)))
            grid_.SetImageList(&images_);
    }
    grid_.DeleteAllItems();
    grid_.SetFixedRowCount(1);
    grid_.SetColumnCount(4);
    grid_.SetFixedColumnCount(1);
    grid_.SetEditable(FALSE);
    grid_.EnableSelection(FALSE);
    grid_.SetTrackFocusCell(FALSE);
    grid_.SetFrameFocusCell(FALSE);
    grid_.SetHeaderSort(FALSE);
    grid_.SetRowResize(FALSE);
    grid_.SetRowCount(1);
    const UINT headers[] = {kNumber, kSystem, kAzimuth, kElevation};
    for (int c = 0; c < 4; ++c)
        grid_.SetItemText(0, c, CLoadStr(headers[c]));
    for (int band = 0; band < G2DataSatellite::kSignals; ++band) {
        if ((bands & (1 << band)) == 0) continue;
        const int col = grid_.GetColumnCount();
        grid_.SetColumnCount(col + 1);
        grid_.SetItemText(0, col, bands == 1 ? CString(L"SNR") : CString(CLoadStr(kFirstBand + UINT(band))));
    }
    if (grid_.GetColumnCount() < 6) {
        grid_.ExpandColumnsToFit();
    } else {
        grid_.SetItemImage(0, 0, kImageUsed);
        grid_.AutoSizeColumns();
        grid_.SetItemImage(0, 0, -1);
    }
    listReady_ = 1;
    listBands_ = bands;
}

void CGPSDlgSkyPlot::FillList() {
    const G2DataSatelliteList& list = snapshot_.satellites;
    const int bands = BandMask(list);
    if (!listReady_ || bands != listBands_) InitListGrid(bands);
    grid_.SetRowCount(list.GetCount() + 1);
    for (int i = 0; i < list.GetCount(); ++i) {
        const G2DataSatellite& s = list.Satellites()[std::size_t(i)];
        const int row = i + 1;
        SetCell(row, 0, FormatText(L"%d", s.prn), s.used == 1 ? kImageUsed : kImageUnused);
        SetCell(row, 1, systemName(s.constellation), -1);
        SetCell(row, 2, FormatText(L"%d\u00b0", s.azimuth), -1);
        SetCell(row, 3, FormatText(L"%d\u00b0", s.elevation), -1);
        int col = 4;
        for (int band = 0; band < G2DataSatellite::kSignals; ++band) {
            if ((bands & (1 << band)) == 0) continue;
            if (col >= grid_.GetColumnCount()) break;
            SetCell(row, col++, s.snr[band] != 0 ? FormatText(L"%.1lf", s.snr[band]) : CString(), -1);
        }
    }
}

void CGPSDlgSkyPlot::SetCell(int row, int col, const CString& text, int image) {
    if (grid_.GetItemText(row, col) == text && grid_.GetItemImage(row, col) == image) return;
    grid_.SetItemText(row, col, text);
    grid_.SetItemImage(row, col, image);
    grid_.RedrawCell(row, col);
}
