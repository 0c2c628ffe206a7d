/*
 * Shows live measurements of a total station or GNSS receiver as pages of three labelled values.
 * UpdateTotalStation() and UpdateGnss() format a snapshot into the page list under lock_ and post
 * one message; its handler copies the current page and writes it to the controls. Each instrument
 * family has its own cached list, and pages_ points to the one in use. Stakeout adds its own pages
 * to that list for as long as it lasts. Layout is put off by a flag until the next paint.
 */
#include "program/totalstation/screens/CObservationToolbar.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/WindowSystem.h"
#include "platform/system/RegisteredMessage.h"
#include "program/gnssdata/G2Data.h"
#include "program/measure/COrientate.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CObservationSourceServices.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Shot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using dlgscale::X;
using dlgscale::Y;

namespace {

constexpr UINT kTextDepth = 16812;

// RegisterWindowMessage returns the same number for the same string, so this text must equal the
// one mapped in the constructor, or posted updates find no handler.
const UINT kUpdateMessage = RegisterWindowMessage(L"ObsToolbarUpdate_Message");

constexpr int kStandard = 1, kOptional = 2, kStakeout = 3;
constexpr int kAlignmentPage = 11, kLBandPage = 12, kLevelPage = 13, kDepthPage = 14;
constexpr int kFirstStakeoutPage = 7;
// The stakeout ids run from 7 to 7 + 4 - 1 = 10. showPage() knows the level page by its id 13
// alone, so the range must not grow that far.
constexpr int kMaxStakeoutPages = 4;
constexpr int kMaxWidth = 400;
constexpr int kCoordLabels = 2;
constexpr int kProjectUnit = 0, kMetres = 1;
constexpr int kLatitudeUnit = 9, kLongitudeUnit = 10, kAzimuthUnit = 6;
constexpr int kDepthWaitMs = 100;
constexpr UINT kTextNoPosition = 24202, kTextWaiting = 24203, kTextNoGrid = 24205, kTextNoGrid2 = 24206;
constexpr UINT kTextInvalidDepth = 26448;
constexpr int kNoSolution = 2;

std::atomic<CObservationToolbar*> instance{nullptr};

CString text(UINT id) {
    return CString(CLoadStr(id));
}

CObservationPages::Texts labels(UINT a, UINT b, UINT c) {
    return {text(a), text(b), text(c)};
}

bool known(double value) {
    return value != UNDEFINED_VALUE;
}

bool isTotalStation(int kind) {
    return kind == CObservationToolbar::kTotalStation || kind == CObservationToolbar::kTotalStationStakeout;
}

bool isGnss(int kind) {
    return kind == CObservationToolbar::kGnss || kind == CObservationToolbar::kGnssStakeout;
}

// The three coordinate texts of a point in display order, on the caller's own copy of the units.
CObservationPages::Texts coordinates(CSurveyUtility& units, const Pnt& point) {
    // The point is stored in the units object and read back by column, so an object shared between
    // threads could mix two points.
    units.SetCoordValue(point.north, point.east, point.elev);
    CObservationPages::Texts out;
    for (int column = 0; column < 3; ++column)
        out[size_t(column)] = units.GetCoordValue(column, kProjectUnit, kProjectUnit, -1);
    return out;
}

// The value behind the stale-value marker, when there is one.
CString marked(const CString& prefix, CString value) {
    if (prefix.IsEmpty()) return value;
    return prefix + value;
}

// The status text split at its first comma, each part trimmed of blanks.
std::pair<CString, CString> splitStatus(const CString& status) {
    // "Locked, 200 kHz" gives "Locked" and "200 kHz". Only the first comma cuts: "A, B, C" gives
    // "A" and "B, C". Without a comma the second part is empty.
    const int comma = status.Find(L',');
    CString first = comma < 0 ? status : status.Left(comma);
    CString second = comma < 0 ? CString() : status.Mid(comma + 1);
    first.Trim(L" ");
    second.Trim(L" ");
    return {first, second};
}

} // namespace

CObservationToolbar::CObservationToolbar() {
    instance = this;
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        // Layout waits for Activate() to have initialized the buttons and runs once per request,
        // as layout() clears the flag.
        if (GetInitialized() == 1 && GetLayoutNeeded() == 1) layout();
        return Default();
    });
    MapCommand(kNextPage, [this] { OnNextPage(); });
    MapCommand(kLarger, [this] { ChangeFontSize(+1); });
    MapCommand(kSmaller, [this] { ChangeFontSize(-1); });
    MapUpdateCommandUI(kLarger, [this](CCmdUI* ui) { ui->Enable(IsLargerEnabled()); });
    MapUpdateCommandUI(kSmaller, [this](CCmdUI* ui) { ui->Enable(IsSmallerEnabled()); });
    MapRegisteredMessage(L"ObsToolbarUpdate_Message", [this](WPARAM, LPARAM) { return onUpdateMessage(); });
}

CObservationToolbar::~CObservationToolbar() {
    CObservationToolbar* self = this;
    // Cleared only if it still points here, so destroying an older bar does not unregister a newer
    // one.
    instance.compare_exchange_strong(self, nullptr);
}

CObservationToolbar* CObservationToolbar::Instance() {
    return instance.load();
}

BOOL CObservationToolbar::OnInitDialog() {
    CXGToolbar::OnInitDialog();
    const std::array<std::pair<CStaticEx*, UINT>, 6> statics{{{&value3_, kValue3},
                                                              {&value2_, kValue2},
                                                              {&value1_, kValue1},
                                                              {&label3_, kLabel3},
                                                              {&label2_, kLabel2},
                                                              {&label1_, kLabel1}}};
    for (const auto& [control, id] : statics)
        control->SubclassDlgItem(id, this);
    level_.SubclassDlgItem(kLevelControl, this);
    // The level control shares its place with the texts and stays hidden until showPage() meets
    // the level page.
    level_.ShowWindow(SW_HIDE);
    return TRUE;
}

void CObservationToolbar::ApplyScaling() {
    const CQVBaseApp* app = CQVBaseApp::Current();
    // The font is made only on HD screens and only once. It must exist before the first
    // Activate(), which hands it to the buttons a single time.
    if (!app || !app->GetHiDpi() || !app->GetHiDpi()->IsHD() || m_font.GetSafeHandle()) return;
    // CreatePointFont counts in tenths of a point, so 80 stands for 8 points before scaling.
    m_font.CreatePointFont(dlgscale::Y2(80), L"Tahoma");
}

// Labels first, then values in the same row order: showPage() pairs label i with value i + 3.
std::array<CStaticEx*, 6> CObservationToolbar::texts() {
    return {&label1_, &label2_, &label3_, &value1_, &value2_, &value3_};
}

// The buttons and bold texts are set up on the first call that has a window; the page, font size
// and layout are renewed on every call.
int CObservationToolbar::Activate() {
    if (GetInitialized() == 0 && m_hWnd) {
        for (auto [button, id] : {std::pair{&next_, kNextPage}, {&larger_, kLarger}, {&smaller_, kSmaller}}) {
            button->Initialize(this, id, 0, CString(), 0, 32, 1);
            if (m_font.GetSafeHandle()) button->SetFont(&m_font);
        }
        for (CStaticEx* control : texts())
            control->SetBold(true);
        SetInitialized(1);
    }
    showPage(current_);
    fontSize_ = CObservationSourceServices::Current().GetFontSize();
    // A change of 0 applies the stored size: it is clamped, written back, and the bar's height is
    // worked out from it.
    ChangeFontSize(0);
    SetLayoutNeeded(1);
    if (m_hWnd) Invalidate();
    return 1;
}

// Searches onward from the current page for an enabled one. With four pages and only page 1
// enabled, starting at 1, it passes 2, 3 and 0 and ends at 1 again.
void CObservationToolbar::OnNextPage() {
    int index = current_;
    {
        std::lock_guard hold(lock_);
        const int count = pages_->GetCount();
        int wraps = 0;
        for (;;) {
            if (++index >= count) {
                index = 0;
                // The second wrap means that no page is enabled, or that the list is empty; the
                // search then ends at index 0 instead of running forever.
                if (++wraps == 2) break;
            }
            const CObservationPage* page = pages_->GetAt(index);
            if (page && page->enabled) break;
        }
    }
    current_ = index;
    showPage(index);
}

void CObservationToolbar::ChangeFontSize(int change) {
    fontSize_ = std::clamp(fontSize_ + change, kMinFont, kMaxFont);
    CObservationSourceServices::Current().SetFontSize(fontSize_);
    if (!m_hWnd) return;
    // Points become pixels at 96 per inch, then scale with the screen: 11 points give 11 * 96 / 72
    // = 14 in whole numbers.
    const int pixels = Y(fontSize_ * 96 / 72);
    for (CStaticEx* control : texts())
        control->SetFontSize(pixels);
    const CSize extent = label1_.GetTextExtent(L"X");
    // Three rows of the text's height and the margins layout() keeps, scaled with the screen.
    m_sizeDefault.cy = 3 * extent.cy + Y(10);
    // The request is set before the frame lays out its bars, so that the next paint places the
    // controls in the new height.
    SetLayoutNeeded(1);
    CObservationSourceServices::Current().RecalcFrameLayout();
    Invalidate();
}

// Works on a copy of the page, so lock_ is not held during window calls. An index outside the list
// leaves the old texts standing.
void CObservationToolbar::showPage(int index) {
    if (!m_hWnd) return;
    CObservationPage page;
    const bool found = CopyPage(index, &page);
    const bool levelShown = found && page.enabled && page.id == kLevelPage;
    if (found) {
        const auto controls = texts();
        for (size_t i = 0; i < 3; ++i) {
            controls[i]->SetWindowText(page.labels[i]);
            controls[i + 3]->SetWindowText(page.values[i]);
            // A disabled page still gets its texts, but the controls keep their earlier colours.
            if (page.enabled) controls[i + 3]->SetTextColor(page.colours[i]);
        }
    }
    for (CStaticEx* control : texts())
        control->ShowWindow(levelShown ? SW_HIDE : SW_SHOW);
    level_.ShowWindow(levelShown ? SW_SHOW : SW_HIDE);
    for (CStaticEx* control : texts())
        control->Invalidate();
}

// Only moves current_; the callers post the repaint. For an absent key current_ becomes the page
// count, where showPage() finds nothing and OnNextPage() wraps to the start.
void CObservationToolbar::showCurrentKey(int group, int id) {
    int index = 0;
    {
        std::lock_guard hold(lock_);
        pages_->FindIndex(group, id, &index);
    }
    current_ = index;
}

void CObservationToolbar::layout() {
    // Cleared first: the Invalidate() at the end brings another paint, which must not lay out
    // again.
    SetLayoutNeeded(0);
    CRect r;
    GetClientRect(&r);
    const int left = r.left, top = r.top, height = r.Height();
    // Wide bars stop stretching at this width, so the values stay near their labels.
    const int width = std::min<int>(r.Width(), X(kMaxWidth));
    const int b = X(35) / 2;
    const UINT flags = SWP_NOZORDER;
    larger_.SetWindowPos(nullptr, left + X(1), top + Y(1), b, b, flags);
    // Takes what the larger button leaves of the 35 units: unscaled, b is 17 and this width is 35
    // - 1 - 17 = 17, ending flush with the next-page button below.
    smaller_.SetWindowPos(nullptr, left + X(1) + b + X(1), top + Y(1), X(35) - X(1) - b, b, flags);
    next_.SetWindowPos(nullptr, left + X(1), top + Y(1) + Y(1) + b, X(35), std::max(0, height - Y(3) - b),
                       flags);
    const int row = height / 3;
    // The last row absorbs the rounding of height / 3 and the margins: an unscaled height of 60
    // gives rows of 20, 20 and 60 - 40 - 4 = 16. A very low bar gives 0, not a negative height.
    const int lastRow = std::max(0, height - 2 * row - Y(4));
    const int labelX = left + X(1) + X(35) + X(1);
    const int valueX = labelX + X(50) + X(1);
    // Unscaled, a width of 240 leaves 240 - 4 - 50 - 35 = 151; starting at 88, the values end at
    // 239, one unit inside the edge.
    const int valueWidth = std::max(0, width - X(4) - X(50) - X(35));
    const std::array<CStaticEx*, 3> labels{&label1_, &label2_, &label3_};
    const std::array<CStaticEx*, 3> values{&value1_, &value2_, &value3_};
    for (int i = 0; i < 3; ++i) {
        const int y = top + Y(1) + i * row;
        const int h = i == 2 ? lastRow : row;
        labels[size_t(i)]->SetWindowPos(nullptr, labelX, y, X(50), h, flags);
        values[size_t(i)]->SetWindowPos(nullptr, valueX, y, valueWidth, h, flags);
    }
    // The level covers the label and value columns over all three rows, since the texts are hidden
    // while it shows.
    level_.SetWindowPos(nullptr, labelX, top + Y(1) + 1, X(50) + valueWidth, std::max(0, height - Y(4)),
                        flags);
    Invalidate(FALSE);
}

// Callable from any thread that writes values. While a message is on its way further calls add
// none, so fast updates cannot flood the queue.
void CObservationToolbar::postUpdate() {
    if (!m_hWnd || pending_.exchange(true)) return;
    // A failed post must release the flag, or every later update would be held back waiting for a
    // message that never comes.
    if (!::PostMessage(m_hWnd, kUpdateMessage, 0, 0)) pending_ = false;
}

LRESULT CObservationToolbar::onUpdateMessage() {
    // Cleared first: a value written while the page is shown posts again.
    pending_ = false;
    showPage(current_);
    return 0;
}

int CObservationToolbar::GetPageCount() {
    std::lock_guard hold(lock_);
    return pages_->GetCount();
}

// Hands out a copy because a pointer into the list would not outlive the lock. Outside the list,
// out is left unchanged and the result is false.
bool CObservationToolbar::CopyPage(int index, CObservationPage* out) {
    std::lock_guard hold(lock_);
    const CObservationPage* page = pages_->GetAt(index);
    if (page) *out = *page;
    return page != nullptr;
}

bool CObservationToolbar::CopyPage(int group, int id, CObservationPage* out) {
    std::lock_guard hold(lock_);
    int index = 0;
    // The inner CopyPage() takes lock_ again on the same thread, so lock_ must be a recursive
    // mutex. Holding it throughout keeps the index valid between search and copy.
    return pages_->FindIndex(group, id, &index) && CopyPage(index, out);
}

// The caller must hold lock_, because the list handed back is reset or rebuilt here.
CObservationPages& CObservationToolbar::familyPages(bool gnss) {
    CSurveyUtility& units = CT2Services::Current().GetSurveyUtility();
    // Always 0 for the total station, so a change of vertical model renews only the GNSS labels.
    const int ellipsoidal = gnss ? CObservationSourceServices::Current().IsVerticalModelEllipsoidal() : 0;
    FamilyPages& family = gnss ? gnssPages_ : totalStationPages_;
    // The texts are looked up once; only the coordinate order or vertical model renews them.
    if (family.coordOrder == units.GetCoordOrder() && family.ellipsoidal == ellipsoidal) {
        // Values and colours from the family's last use are wiped, so old measurements do not show
        // as new ones.
        family.pages.Restore();
        return family.pages;
    }
    family.coordOrder = units.GetCoordOrder();
    family.ellipsoidal = ellipsoidal;
    // Columns 0 to 2 as in coordinates(): label and value share a row only while both follow the
    // same coordinate order.
    const CObservationPages::Texts coords{units.GetCoordLabel(0, kCoordLabels, 0, 0, ellipsoidal),
                                          units.GetCoordLabel(1, kCoordLabels, 0, 0, ellipsoidal),
                                          units.GetCoordLabel(2, kCoordLabels, 0, 0, ellipsoidal)};
    auto page = [](int group, int id, int enabled, const CObservationPages::Texts& texts) {
        CObservationPage p;
        p.group = group;
        p.id = id;
        p.enabled = enabled;
        p.labels = texts;
        return p;
    };
    std::vector<CObservationPage> built;
    if (gnss)
        built = {page(kStandard, 1, 1, labels(24193, 24194, 24195)),
                 page(kStandard, 2, 1, coords),
                 page(kStandard, 3, 1, labels(24196, 24197, 24198)),
                 page(kStandard, 4, 1, labels(24199, 24200, 24201)),
                 page(kStandard, kLBandPage, 1, {L"Status", L"BER", L"AGC"}),
                 page(kOptional, kDepthPage, 0, {text(kTextDepth), CString(), CString()}),
                 page(kOptional, kLevelPage, 0, {}),
                 page(kOptional, kAlignmentPage, 0, labels(23897, 24700, 16229))};
    else
        built = {page(kStandard, 1, 1, labels(24188, 24189, 24190)),
                 page(kStandard, 2, 1, labels(24188, 24191, 24192)), page(kStandard, 3, 1, coords),
                 page(kOptional, kAlignmentPage, 0, labels(23897, 24700, 16229))};
    // The enabled states given above become the starting point for every later Restore(): depth,
    // level and alignment off, L-band on.
    family.pages.Assign(built);
    return family.pages;
}

// Every call drops the stakeout pages, so they must be added after it. Moving between a kind and
// its own stakeout kind keeps the list and its values; only a change of family switches pages_.
void CObservationToolbar::SetInstrumentKind(int kind, int) {
    std::lock_guard hold(lock_);
    pages_->RemoveStakeoutPages();
    if (isTotalStation(kind) && !isTotalStation(kind_)) {
        pages_ = &familyPages(false);
    } else if (isGnss(kind) && !isGnss(kind_)) {
        pages_ = &familyPages(true);
    }
    kind_ = kind;
}

void CObservationToolbar::SetStakeoutMode(int on, int pageCount, int, int) {
    // Set before the kind changes: the update methods test it and would otherwise set the plain
    // kind again, which removes the stakeout pages.
    stakeout_ = on == 1 ? 1 : 0;
    CObservationSourceServices& sources = CObservationSourceServices::Current();
    if (on == 1) {
        // Read before the bar is forced visible, so that ending stakeout can put back what was
        // there.
        savedState_ = sources.GetObservationState();
        sources.ShowObservationBar(1);
        if (kind_ == kTotalStation) SetInstrumentKind(kTotalStationStakeout);
        if (kind_ == kGnss) SetInstrumentKind(kGnssStakeout);
        {
            std::lock_guard hold(lock_);
            // Runs after the kind switch, which would have removed these pages. They start without
            // labels; SetStakeoutValues() supplies them.
            for (int i = 0; i < std::min(pageCount, kMaxStakeoutPages); ++i)
                pages_->AddPage(kStakeout, kFirstStakeoutPage + i, 1, {});
        }
        showCurrentKey(kStakeout, kFirstStakeoutPage);
    } else {
        sources.ShowObservationBar(savedState_);
        if (kind_ == kTotalStationStakeout) SetInstrumentKind(kTotalStation);
        if (kind_ == kGnssStakeout) SetInstrumentKind(kGnss);
        {
            std::lock_guard hold(lock_);
            // Still needed when the kind is not a stakeout kind, as then no SetInstrumentKind()
            // call above has removed the pages.
            pages_->RemoveStakeoutPages();
        }
        showCurrentKey(kStandard, 1);
    }
    postUpdate();
}

void CObservationToolbar::SetStakeoutValues(int index, const CObservationPages::Texts& labels,
                                            const CObservationPages::Texts& values,
                                            const CObservationPages::Colours& colours, int post) {
    // Values arriving after stakeout has ended, or before an instrument kind is set, are dropped.
    if (kind_ != kTotalStationStakeout && kind_ != kGnssStakeout) return;
    // Index 2 goes to page 9; 0, and anything outside 1 to 3, goes to page 7. An id that was not
    // added is ignored by the list.
    const int id = index >= 1 && index <= 3 ? kFirstStakeoutPage + index : kFirstStakeoutPage;
    {
        std::lock_guard hold(lock_);
        pages_->SetLabels(kStakeout, id, labels);
        pages_->SetValues(kStakeout, id, values, colours);
    }
    if (post == 1) postUpdate();
}

// Switching on also brings the page to the front; switching off returns to the first standard
// page, even if another page was showing.
void CObservationToolbar::SetAlignmentPage(int active) {
    {
        std::lock_guard hold(lock_);
        pages_->SetEnabled(kOptional, kAlignmentPage, active == 1 ? 1 : 0);
    }
    if (active == 1)
        showCurrentKey(kOptional, kAlignmentPage);
    else
        showCurrentKey(kStandard, 1);
    postUpdate();
}

// Returns 0 only when the level check reports a fault, with the text in warning. Without a driver,
// or with the check switched off, the answer is 1.
int CObservationToolbar::checkLevelText(CString* warning) {
    T2* driver = CT2Services::Current().GetDriver();
    if (!driver || driver->UseLevelCheck() != 1) return 1;
    // Guards both the creation on first use and the check itself, so two threads cannot build or
    // run the logic together.
    std::lock_guard hold(levelLock_);
    if (!levelLogic_) levelLogic_ = std::make_unique<CLevelBubbleLogic>(*driver);
    return levelLogic_->CheckLevel(warning);
}

void CObservationToolbar::UpdateTotalStation(const Shot& observation, const Shot& distance,
                                             const CString* message, const CString& prefix) {
    // Called with every observation. It costs little when nothing changed: the stakeout count is 0
    // and the family stays the same.
    if (stakeout_ == 0) SetInstrumentKind(kTotalStation);
    CT2Services& services = CT2Services::Current();
    // A copy: the status thread formats beside the user-interface thread.
    CSurveyUtility units = services.GetSurveyUtility();
    // A non-empty prefix marks the values as stale and turns all three red; otherwise 0 is black.
    const COLORREF colour = prefix.IsEmpty() ? 0 : kRed;
    CObservationPages::Colours colours{colour, colour, colour};
    // Page 1 the angles and the slope distance, page 2 the horizontal angle and the reduced
    // distances, page 3 the point, the alignment page its station and offset; built in place.
    CObservationPages::Texts slope{marked(prefix, units.FormatUnitAng(observation.hzCircle, 0, 0, 0, -1)),
                                   marked(prefix, units.FormatUnitAng(observation.zenith, 0, 0, 0, -1))};
    CObservationPages::Texts reduced, coords, design;
    CString warning;
    // A message from the caller goes first; the level is checked only when there is none.
    if (!message && checkLevelText(&warning) == 0) message = &warning;
    if (message) {
        // The message takes the first row of the angle and coordinate pages, and reaches the
        // reduced page through the copy of slope[0] below. The distances stay empty.
        slope[0] = coords[0] = *message;
        slope[1].Empty();
        colours[0] = kRed;
    } else if (known(distance.slopeDist)) {
        slope[2] = marked(prefix, units.FormatUnitLen(distance.slopeDist, 0, kProjectUnit, kProjectUnit, -1));
        // The zenith angle is in degrees. A slope distance of 100 at zenith 60 gives 100 * sin 60
        // = 86.603 horizontally and 100 * cos 60 = 50 vertically.
        const double zr = distance.zenith * angles::kRadiansPerDegree;
        reduced[1] = marked(prefix, units.FormatUnitLen(distance.slopeDist * std::sin(zr), 0, kProjectUnit,
                                                        kProjectUnit, -1));
        reduced[2] = marked(prefix, units.FormatUnitLen(distance.slopeDist * std::cos(zr), 0, kProjectUnit,
                                                        kProjectUnit, -1));
        T2* driver = services.GetDriver();
        COrientate setup;
        if (driver && services.GetSetupInForce(setup) == 1) {
            Shot shot = distance;
            // The target height is converted from metres to the project unit, the unit in which
            // the slope distance is formatted above.
            shot.targetHgt = units.ConvertLength(driver->GetTargetHeight(driver->GetMeasureTargetKind()),
                                                 kMetres, kProjectUnit);
            Pnt point;
            // Without a set-up in force, or when the reduction fails, the coordinate and alignment
            // pages are left empty rather than showing the last point.
            if (T2::ReduceOnSetup(shot, setup, &point) == 1) {
                coords = coordinates(units, point);
                CObservationSourceServices::Current().GetStationOffsetTexts(point, 0, &design[0], &design[1],
                                                                            &design[2]);
                // Empty texts stay empty, so a missing value does not appear as a lone marker.
                for (CObservationPages::Texts* texts : {&coords, &design})
                    for (CString& value : *texts)
                        if (!value.IsEmpty()) value = marked(prefix, std::move(value));
            }
        }
    }
    // Copied only now, so the second page starts with the same angle or message as the first.
    reduced[0] = slope[0];
    {
        // All pages change under one lock, so a reader cannot meet pages from two different
        // observations.
        std::lock_guard hold(lock_);
        pages_->SetValues(kStandard, 1, slope, colours);
        pages_->SetValues(kStandard, 2, reduced, colours);
        pages_->SetValues(kStandard, 3, coords, colours);
        pages_->SetValues(kOptional, kAlignmentPage, design, colours);
    }
    postUpdate();
}

// A new position rewrites all values; the enabled states of the depth and L-band pages are
// refreshed on every call, and the level page on new tilt or position.
void CObservationToolbar::UpdateGnss(const G2Data& snapshot, int newPosition, int newTilt) {
    CObservationSourceServices& sources = CObservationSourceServices::Current();
    const int sounder = sources.IsEchoSounderRunning();
    if (newPosition == 1) {
        if (stakeout_ == 0) SetInstrumentKind(kGnss);
        CSurveyUtility units = CT2Services::Current().GetSurveyUtility();
        CObservationPages::Texts geodetic, grid, precision, motion, design, lband, depth;
        const G2DataPosition& p = snapshot.position;
        if (p.solutionType == kNoSolution) {
            geodetic = {text(kTextNoPosition), text(kTextWaiting), CString()};
            // The L-band texts are not set in this branch and stay empty, which clears that page.
            grid = precision = motion = design = geodetic;
        } else {
            geodetic = {units.FormatUnitAng(p.geodetic.latitude, 0, 0, kLatitudeUnit, -1),
                        units.FormatUnitAng(p.geodetic.longitude, 0, 0, kLongitudeUnit, -1),
                        units.FormatUnitLen(p.geodetic.height, 0, kMetres, kProjectUnit, -1)};
            if (p.grid.status == G2DataPosCart::kNoGrid) {
                // A position without a grid still fills the geodetic, precision and motion pages;
                // only the grid and alignment pages show the notice.
                grid = design = labels(kTextNoPosition, kTextNoGrid, kTextNoGrid2);
            } else {
                Pnt point(p.grid.easting, p.grid.northing, p.grid.elevation);
                grid = coordinates(units, point);
                design = {};
                sources.GetStationOffsetTexts(point, 1, &design[0], &design[1], &design[2]);
            }
            // North and east deviations combine as a root of squares: 0.03 and 0.04 give 0.05.
            const double horizontal = std::hypot(p.geodetic.sdNorth, p.geodetic.sdEast);
            CString pdop;
            pdop.Format(L"%.2f", snapshot.satellites.pdop);
            precision = {units.FormatUnitLen(horizontal, 0, kMetres, kProjectUnit, -1),
                         units.FormatUnitLen(p.geodetic.sdVertical, 0, kMetres, kProjectUnit, -1), pdop};
            const COleDateTime time = p.GetDateTime();
            // An invalid time shows as -1:-1:-1, so the parts of a time that is not valid are
            // never asked for.
            const bool valid = time.GetStatus() == COleDateTime::valid;
            CString fix;
            fix.Format(L"%02d:%02d:%02d %s\n", valid ? time.GetHour() : -1, valid ? time.GetMinute() : -1,
                       valid ? time.GetSecond() : -1, p.GetTimeSystemText(1).GetString());
            motion = {units.FormatUnitLen(p.speed, 0, kMetres, kProjectUnit, -1) + L"/s",
                      units.FormatUnitAng(p.course, 1, 0, kAzimuthUnit, 0), fix};
            CString gain;
            gain.Format(L"%d", snapshot.lband.statusByte);
            lband = {snapshot.lband.serviceStatus, snapshot.lband.statusText2, gain};
        }
        double metres = 0;
        int valid = 0;
        CString status;
        // May wait up to 100 ms for a reading, so it runs before lock_ is taken; otherwise the
        // user interface would wait too. Without a reading the depth page is emptied.
        if (sounder && sources.GetDepth(kDepthWaitMs, &metres, &valid, &status) == 1) {
            const auto [first, second] = splitStatus(status);
            depth = {valid ? units.FormatUnitLen(metres, 0, kMetres, kProjectUnit, -1)
                           : text(kTextInvalidDepth),
                     first, second};
        }
        const CObservationPages::Colours black{};
        std::lock_guard hold(lock_);
        pages_->SetValues(kStandard, 1, geodetic, black);
        pages_->SetValues(kStandard, 2, grid, black);
        pages_->SetValues(kStandard, 3, precision, black);
        pages_->SetValues(kStandard, 4, motion, black);
        pages_->SetValues(kStandard, kLBandPage, lband, black);
        pages_->SetValues(kOptional, kDepthPage, depth, black);
        pages_->SetValues(kOptional, kLevelPage, {}, black);
        pages_->SetValues(kOptional, kAlignmentPage, design, black);
    }
    {
        // Follows SetInstrumentKind(), because a restored list has the L-band page on and the
        // depth page off whatever is really in use. IsLBandInUse() is answered with lock_ held, so
        // it must not wait for a thread that needs this lock.
        std::lock_guard hold(lock_);
        pages_->SetEnabled(kOptional, kDepthPage, sounder ? 1 : 0);
        pages_->SetEnabled(kStandard, kLBandPage, sources.IsLBandInUse() ? 1 : 0);
    }
    // Tilt can arrive without a new position, so either one refreshes the bubble. A receiver
    // without the sensor leaves the level page in its starting state, off.
    if (sources.HasTiltSensor() && (newPosition == 1 || newTilt == 1)) {
        {
            std::lock_guard hold(lock_);
            pages_->SetEnabled(kOptional, kLevelPage, sources.IsBubbleEnabled() ? 1 : 0);
        }
        // Called after lock_ is released, as the control repaints itself and needs nothing from
        // the page list.
        sources.SetLevelData(level_, snapshot);
    }
    postUpdate();
}
