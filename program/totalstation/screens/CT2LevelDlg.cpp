/*
 * Shows the driver's tilt readings as bubbles over a picture of vials and edits the level
 * settings. Opening registers the dialog as listener, hides the plummet and level-check controls
 * if they aren't supported, sets the measure mode to 0 and starts the readings. The base class
 * then updates logic_ and invalidates the picture for each reading, and painting draws from
 * logic_. List and mirror changes take effect at once, so Cancel doesn't undo them. The driver may
 * be null: then no bubble is drawn and list choices have nowhere to go.
 */
#include "program/totalstation/screens/CT2LevelDlg.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"
#include "platform/framework/WaitCursor.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"

#include <algorithm>

using dlgscale::X;
using dlgscale::Y;

namespace {

constexpr UINT kTextTitle = 25498, kTextDone = 26297, kTextMirrorOff = 15541, kTextMirrorOn = 15542;
constexpr int kFooterFirstOnly = 1;
constexpr int kHalfSeconds = 1;
constexpr int kNoAnswer = -1;
// Where the bubbles sit on the vials, in base-screen pixels from the picture's corner.
constexpr int kBubbleOrigin = 48, kTubeLine = 130;
constexpr int kSecDivs[] = {20, 30, 60};
constexpr int kRanges[] = {2, 3, 4, 6};
constexpr std::uint32_t kOffModels[] = {0x10001, 0x10010, 0x10020,    0x10040,    0x10080,   0x10100,
                                        0x10200, 0x10400, 0x10000001, 0x10000002, 0x10000008};

UINT templateFor() {
    return CMainFrameServices::Current().IsLandscape() ? CT2LevelDlg::kTemplateWide : CT2LevelDlg::kTemplate;
}

// Gives the number stored with the selected entry rather than its index, so entries can be added
// or reordered without touching the handlers.
int selectedData(CComboBox& list) {
    const int index = list.GetCurSel();
    return index < 0 ? kNoAnswer : int(list.GetItemData(index));
}

CString withSign(int value, const wchar_t* sign) {
    CString text;
    text.Format(L"%d%s", value, sign);
    return text;
}

void addEntry(CComboBox& list, const CString& text, int data) {
    list.SetItemData(list.AddString(text), DWORD_PTR(data));
}

} // namespace

CT2LevelDlg::CT2LevelDlg(CWnd* parent) : CT2LevelDlg(CT2Services::Current().GetDriver(), parent) {}

CT2LevelDlg::CT2LevelDlg(T2* driver, CWnd* parent) : CT2LevelBaseDlg(templateFor(), driver, parent) {
    MapControl(BN_CLICKED, kLevelCheckBox, [this] {
        SaveControls();
        LoadControls();
    });
    MapControl(CBN_SELCHANGE, kPlummet, [this] { onPlummet(); });
    MapControl(CBN_SELCHANGE, kSecDiv, [this] { onSecDiv(); });
    MapControl(CBN_SELCHANGE, kRange, [this] { onRange(); });
    MapControl(BN_CLICKED, kMirror, [this] { onMirror(); });
}

bool CT2LevelDlg::OffersCompensatorOff(std::uint32_t model) {
    return std::find(std::begin(kOffModels), std::end(kOffModels), model) != std::end(kOffModels);
}

void CT2LevelDlg::DoDataExchange(CDataExchange* dx) {
    CT2LevelBaseDlg::DoDataExchange(dx);
    DDX_Check(dx, kLevelCheckBox, levelCheck_);
}

void CT2LevelDlg::loadPictures() {
    // Stretched as the bubble positions are scaled, so that both fit at every screen.
    const double scale = X(1.0);
    for (size_t i = 0; i < kBitmaps.size(); ++i) {
        CBitmap bitmap;
        if (bitmap.LoadBitmap(kBitmaps[i])) pictures_[i].Create(HBITMAP(bitmap.GetSafeHandle()), scale);
    }
    // The off-screen buffer takes the size of the vials; the minimum of 1 keeps its size above
    // zero when their bitmap failed to load.
    back_.Create(std::max(1, pictures_[kVials].GetWidth()), std::max(1, pictures_[kVials].GetHeight()));
}

BOOL CT2LevelDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(kFooterFirstOnly);
    SetOkButton(CLoadStr(kTextDone));
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    // The dialog listens to the driver from its first moment to its closing.
    if (driver_) driver_->SetListenerWnd(m_hWnd);
    yReading_.SubclassDlgItem(kYReading, this);
    xReading_.SubclassDlgItem(kXReading, this);
    plummetLabel_.SubclassDlgItem(kPlummetLabel, this);
    yReading_.SetBold(true);
    xReading_.SetBold(true);
    plummet_.SubclassDlgItem(kPlummet, this);
    secDiv_.SubclassDlgItem(kSecDiv, this);
    range_.SubclassDlgItem(kRange, this);
    levelCheckBox_.SubclassDlgItem(kLevelCheckBox, this);
    checkLevelBox_.SubclassDlgItem(kCheckLevel, this);
    mirror_.Initialize(this, kMirror, 0, CLoadStr(kTextMirrorOff), 0, 32, 1);
    mirror_.SetWindowText(CLoadStr(kTextMirrorOff));
    loadPictures();
    T2* t2 = driver_;
    const bool levelCheck = t2 && t2->HasLevelCheck();
    levelCheckBox_.ShowWindow(levelCheck ? SW_SHOW : SW_HIDE);
    // The box starts ticked wherever the instrument supports the check, so a plain OK sends it;
    // where the box is hidden, the 0 keeps Apply from sending it.
    levelCheck_ = levelCheck ? 1 : 0;
    if (t2 && t2->HasLaserPlummet()) {
        plummet_.ResetContent();
        t2->FillPlummetIntensityList(plummet_);
        const int intensity = t2->GetLaserPlummetIntensity();
        if (intensity != kNoAnswer) plummet_.SelectItemData(intensity, 0);
    } else {
        plummetLabel_.ShowWindow(SW_HIDE);
        plummet_.ShowWindow(SW_HIDE);
    }
    if (t2 && t2->HasElectronicLevel()) {
        // Read before the mode is set to 0, since endReadings puts this value back.
        savedMeasureMode_ = t2->GetMeasureMode();
        t2->SetMeasureMode(0, nullptr);
        CWaitCursor wait;
        t2->SetLevelMode(T2::kLevelStart);
        // Without this flag endReadings would leave the level mode running and the measure mode at
        // 0.
        readingsStarted_ = true;
    }
    CProfileT2* profile = t2 ? t2->GetTSProfile() : nullptr;
    for (int secDiv : kSecDivs)
        addEntry(secDiv_, withSign(secDiv, L"\""), secDiv);
    if (profile) secDiv_.SelectItemData(profile->GetLevelSecDiv(), 1);
    for (int minutes : kRanges)
        addEntry(range_, withSign(minutes, L"'"), minutes);
    // The entry's data 0 is what onRange reads as compensator off.
    if (t2 && OffersCompensatorOff(t2->GetModelCode())) addEntry(range_, L"Off", 0);
    // The tolerance is turned into a whole number to match the entries' data.
    if (profile) range_.SelectItemData(ClampedIntegerOf<int>(profile->GetLevelTolerance()), 1);
    if (logic_) logic_->SetParameters(kCircleLimitDegrees, kTubeFactor, X(45), X(5), kHalfSeconds);
    LoadControls();
    return TRUE;
}

int CT2LevelDlg::SaveControls() {
    return CT2LevelBaseDlg::SaveControls();
}

void CT2LevelDlg::LoadControls() {
    if (mirror_.m_hWnd) mirror_.SetWindowText(CLoadStr(mirrored_ ? kTextMirrorOn : kTextMirrorOff));
    CT2LevelBaseDlg::LoadControls();
}

void CT2LevelDlg::onPlummet() {
    SaveControls();
    const int level = selectedData(plummet_);
    if (level != kNoAnswer && driver_) driver_->SetLaserPlummetIntensity(level);
    LoadControls();
}

void CT2LevelDlg::onSecDiv() {
    SaveControls();
    CProfileT2* profile = driver_ ? driver_->GetTSProfile() : nullptr;
    const int secDiv = selectedData(secDiv_);
    if (profile && secDiv != kNoAnswer) profile->SetLevelSecDiv(secDiv);
    LoadControls();
}

void CT2LevelDlg::onRange() {
    SaveControls();
    const int minutes = selectedData(range_);
    CProfileT2* profile = driver_ ? driver_->GetTSProfile() : nullptr;
    // Off arrives as 0, which switches the compensator off and stores a tolerance of 0; an entry
    // of 3 switches it on and stores 3.
    if (minutes != kNoAnswer && driver_) {
        driver_->SetCompensator(minutes != 0 ? 1 : 0);
        if (profile) profile->SetLevelTolerance(minutes);
    }
    LoadControls();
}

void CT2LevelDlg::onMirror() {
    mirrored_ = mirrored_ ? 0 : 1;
    // No repaint is asked for here, so the bubbles change over at the next paint, usually that of
    // the next reading.
    if (logic_) logic_->SetInvert(mirrored_);
    LoadControls();
}

void CT2LevelDlg::OnLayout(const CRect& body) {
    const int left = body.left + X(5), top = body.top + Y(5);
    // The rectangle has the loaded bitmap's size, so without one it is empty and OnPaintDialog
    // returns early.
    bubbleRect_ = CRect(left, top, left + pictures_[kVials].GetWidth(), top + pictures_[kVials].GetHeight());
}

void CT2LevelDlg::drawBubble(CDC* back, int picture, int x, int y) {
    CSTScreenBuffer& bubble = pictures_[size_t(picture)];
    // SRCAND leaves the vials visible wherever the bubble's bitmap is white.
    if (CDC* source = bubble.GetDC())
        back->BitBlt(x, y, bubble.GetWidth(), bubble.GetHeight(), source, 0, 0, SRCAND);
}

void CT2LevelDlg::OnPaintDialog(CDC* dc) {
    CSTScreenBuffer& vials = pictures_[kVials];
    if (!vials.GetWidth() || bubbleRect_.IsRectEmpty()) return;
    const int w = bubbleRect_.Width(), h = bubbleRect_.Height();
    // Done once: the vials are blended with the dialog's colour on screen, then that area replaces
    // the bitmap in the buffer. Later paints must not repeat it, or bubbles already on screen
    // would be blended into the background.
    if (!backgroundCaptured_) {
        // The vials' white lets the dialog's own colour show through.
        if (CDC* source = vials.GetDC())
            dc->BitBlt(bubbleRect_.left, bubbleRect_.top, w, h, source, 0, 0, SRCAND);
        vials.ReleaseDC();
        vials.Create(dc, bubbleRect_);
        backgroundCaptured_ = true;
    }
    CDC* back = back_.GetDC();
    CDC* background = vials.GetDC();
    if (!back || !background) return;
    back->BitBlt(0, 0, w, h, background, 0, 0, SRCCOPY);
    // Reset so that GetDrawn reports 0 for all three parts when no bubble can be computed.
    drawn_ = Drawn();
    int cx = 0, cy = 0, cross = 0, length = 0;
    CProfileT2* profile = driver_ ? driver_->GetTSProfile() : nullptr;
    if (logic_ && logic_->CanCompute() && logic_->ComputeBubble(&cx, &cy, &cross, &length) == 1) {
        // Has to come before the two queries below, which report its result.
        logic_->CheckTolerance(profile ? profile->GetLevelTolerance() : CProfileT2::kDefaultLevelTolerance);
        const int yOut = logic_->IsCrossOutOfTolerance(), xOut = logic_->IsLengthOutOfTolerance();
        // One tilt out of range is enough for the round bubble: with yOut 1 and xOut 0, the circle
        // and the lower tube change to their out bitmaps while the right tube keeps its normal
        // one.
        const int circle = yOut || xOut ? kCircleOut : kCircle;
        const int lower = yOut ? kLowerTubeOut : kLowerTube;
        const int right = xOut ? kRightTubeOut : kRightTube;
        // The circle moves on both axes, the lower tube only across and the right tube only up and
        // down, each along its fixed line.
        drawBubble(back, circle, X(kBubbleOrigin) + cx, Y(kBubbleOrigin) + cy);
        drawBubble(back, lower, X(kBubbleOrigin) + cross, Y(kTubeLine));
        drawBubble(back, right, X(kTubeLine), Y(kBubbleOrigin) + length);
        drawn_ = Drawn{kBitmaps[size_t(circle)], kBitmaps[size_t(lower)], kBitmaps[size_t(right)]};
    }
    // The finished picture is copied in one go, so the screen doesn't flicker between background
    // and bubbles.
    dc->BitBlt(bubbleRect_.left, bubbleRect_.top, w, h, back, 0, 0, SRCCOPY);
    for (CSTScreenBuffer& buffer : pictures_)
        buffer.ReleaseDC();
    back_.ReleaseDC();
}
