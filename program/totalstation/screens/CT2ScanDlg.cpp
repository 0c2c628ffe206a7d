/*
 * Drives the total station over a grid of directions and stores a sideshot for each point it
 * manages to measure. The grid lives in window_, in degrees: fields and corner shots write to it,
 * and UpdateSummary turns it back into texts, point count and the Start button's state. Start
 * leads through OnOK to runScan, which asks, opens the progress window and hands over to scanGrid;
 * that calls scanPoint for each point and counts in outcome_, from which the closing message is
 * built.
 */
#include "program/totalstation/screens/CT2ScanDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/Threads.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/T2PageItems.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/cogo.h"

#include <algorithm>

namespace {

constexpr UINT kTextStart = 15250;
constexpr UINT kTextCorners = 15251;
constexpr UINT kTextTitle = 15249;
constexpr UINT kTextAskStart = 15252;
constexpr UINT kTextProgressTitle = 15253;
constexpr UINT kTextStarting = 15254;
constexpr UINT kTextRemaining = 15255;
constexpr UINT kTextAskStop = 15256;
constexpr UINT kTextAskNoWarning = 15257;
constexpr UINT kTextDone = 15258;
constexpr UINT kTextFirstCorner = 15259;
constexpr UINT kTextSecondCorner = 15260;
constexpr UINT kTextCornerFailed = 15261;
constexpr UINT kTextCount = 15263;
constexpr UINT kTextNoInterval = 15264;
constexpr const wchar_t* kHelp = L"Point_Scanning.htm";
constexpr int kAlternativeSecond = 2;
constexpr int kFooterThree = 4;
constexpr int kForesight = 1;
constexpr int kQuietSteps = 5;

// Field order of the members.
enum Field { kStart, kEnd, kLower, kUpper, kInterval };
// Must follow the order of Field, since a position here is used as the field number for texts_ and
// valueOf.
constexpr UINT kFieldIds[] = {CT2ScanDlg::kStartField, CT2ScanDlg::kEndField, CT2ScanDlg::kLowerField,
                              CT2ScanDlg::kUpperField, CT2ScanDlg::kIntervalField};

double& valueOf(CT2ScanDlg::Window& w, int field) {
    switch (field) {
    case kStart:
        return w.start;
    case kEnd:
        return w.end;
    case kLower:
        return w.lower;
    case kUpper:
        return w.upper;
    default:
        return w.interval;
    }
}

CSurveyUtility& units() {
    return CT2Services::Current().GetSurveyUtility();
}

} // namespace

CT2ScanDlg::CT2ScanDlg() : CXGDialog(T2PageItems::TemplateFor(kTemplate, kLandscapeTemplate), nullptr) {
    for (UINT id : kFieldIds)
        MapControl(EN_KILLFOCUS, id, [this, id] { readField(id); });
    MapCommand(kNoWarningBox, [this] { UpdateData(TRUE); });
    MapCommand(kThirdButton, [this] { MeasureCorners(); });
}

void CT2ScanDlg::DoDataExchange(CDataExchange* dx) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        DDX_Control(dx, int(kFieldIds[i]), fields_[i]);
        DDX_Text(dx, int(kFieldIds[i]), texts_[i]);
    }
    DDX_Text(dx, kSummary, summary_);
    DDX_Check(dx, kNoWarningBox, noWarning_);
}

CString CT2ScanDlg::text(UINT id) const {
    return CString(CLoadStr(id));
}

BOOL CT2ScanDlg::OnInitDialog() {
    SetTitle(text(kTextTitle));
    SetButtonLayout(kFooterThree);
    SetOkButton(text(kTextStart));
    SetThirdButton(text(kTextCorners));
    SetCancelButton(m_standardCaptions[kAlternativeSecond]);
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    for (CEditEx& field : fields_)
        field.Init(CEditEx::kKeypad, nullptr);
    UpdateSummary();
    return TRUE;
}

// Both edges count, hence the + 1. With start 10, end 20, upper 80, lower 90 and interval 5 there
// are 10 / 5 + 1 = 3 rows and 3 columns, so 9 points. An interval of 0 or less gives 0 before any
// division.
int CT2ScanDlg::CountPoints(const Window& w) {
    if (w.interval <= 0) return 0;
    const double rows = (w.lower - w.upper) * (1.0 / w.interval) + 1.0;
    const double columns = (1.0 / w.interval) * normang(w.end - w.start) + 1.0;
    return ClampedIntegerOf<int>(rows * columns);
}

void CT2ScanDlg::UpdateSummary() {
    for (int i = 0; i < int(texts_.size()); ++i)
        texts_[std::size_t(i)] = units().FormatUnitAng(valueOf(window_, i), i <= kEnd ? 1 : 0, 0, 0, -1);
    const bool usable = window_.interval > 0;
    pointCount_ = CountPoints(window_);
    summary_ =
        usable ? CString(FormatText(text(kTextCount).GetString(), pointCount_)) : text(kTextNoInterval);
    if (CBtn* start = GetFooterButton(IDOK)) start->EnableWindow(usable ? TRUE : FALSE);
    UpdateData(FALSE);
}

void CT2ScanDlg::readField(UINT id) {
    UpdateData(TRUE);
    // The handlers are registered from kFieldIds, so the search always finds the id and field
    // stays within 0 to 4.
    const int field = int(std::find(std::begin(kFieldIds), std::end(kFieldIds), id) - std::begin(kFieldIds));
    // Circle readings take the project's direction forms; the others are plain angles.
    const int plain = field <= kEnd ? 0 : 1;
    valueOf(window_, field) = units().ParseUnitAng(texts_[std::size_t(field)], 0, 0, 1, nullptr, 1, 1, plain);
    UpdateSummary();
}

// The window is written only once both shots succeed, so a failed one leaves the old window as it
// was. The first corner supplies start and lower, the second end and upper; zenith angles grow
// downwards, so the first has to be the bottom corner, for example 90 against 80.
void CT2ScanDlg::MeasureCorners() {
    T2* t2 = CT2Services::Current().GetDriver();
    if (!t2) return;
    t2->SetLaserPointer(1);
    CPrompt box(GetTitle());
    box.ShowSingleChoice(text(kTextFirstCorner));
    Shot first, second;
    bool measured = t2->Measure(&first, T2::kAnglesForTurning, nullptr, nullptr, 0) == 1;
    if (measured) {
        CPrompt next(GetTitle());
        next.ShowSingleChoice(text(kTextSecondCorner));
        measured = t2->Measure(&second, T2::kAnglesForTurning, nullptr, nullptr, 0) == 1;
    }
    if (measured) {
        window_.start = first.hzCircle;
        window_.lower = first.zenith;
        window_.end = second.hzCircle;
        window_.upper = second.zenith;
    } else {
        CPrompt failure(GetTitle());
        failure.ShowMessage(text(kTextCornerFailed));
    }
    // Reached on success and failure alike, so the pointer doesn't stay on.
    t2->SetLaserPointer(0);
    SetFocus();
    UpdateSummary();
}

// The base OnOK isn't called, so the dialog stays open after a scan and another can follow.
void CT2ScanDlg::OnOK() {
    // An interval of 0 or less never reaches the end of the window.
    if (window_.interval <= 0) {
        CPrompt box(GetTitle());
        box.ShowMessage(text(kTextNoInterval));
        return;
    }
    runScan();
}

void CT2ScanDlg::runScan() {
    T2* t2 = CT2Services::Current().GetDriver();
    if (!t2) return;
    t2->ChooseEdmMode(0, 1);
    CPrompt ask(GetTitle());
    if (ask.AskYesNo(text(kTextAskStart)) != 1) return;
    outcome_ = Outcome{};
    startTick_ = GetTickCount();
    CProgressWnd progress;
    progress.Create(nullptr, text(kTextProgressTitle).GetString());
    progress.ShowCancelButton(TRUE);
    progress.SetRange(0, 100);
    progress.SetPos(1);
    progress.SetPos(0);
    progress.PeekAndPump();
    scanGrid(*t2, progress);
    progress.Hide();
    if (outcome_.stopped == 0) {
        CPrompt done(GetTitle());
        done.ShowSingleChoice(FormatText(text(kTextDone).GetString(), outcome_.visited, outcome_.failed));
    }
}

// Returns 1 only if turning, measuring and storing all succeed; the first failure skips the rest,
// so no shot is stored when the turn failed.
int CT2ScanDlg::scanPoint(T2& t2, double hz, double zenith) {
    t2.SendTarget(kForesight, 0, nullptr);
    if (t2.TurnToAngles(hz, zenith, 0, nullptr, nullptr) != 1) return 0;
    Shot shot;
    if (t2.Measure(&shot, T2::kFullObservation, nullptr, nullptr, 0) != 1) return 0;
    return CT2Services::Current().StoreSideshot(shot) == 1 ? 1 : 0;
}

void CT2ScanDlg::scanGrid(T2& t2, CProgressWnd& progress) {
    // A copy, so the running grid keeps its limits even if window_ changes while messages are
    // pumped.
    const Window w = window_;
    // A window across north needs an end above its start: 350 to 10 becomes 350 to 370, and with
    // interval 5 the columns are 350, 355, 360, 365 and 370.
    const double end = w.end < w.start ? w.end + 360.0 : w.end;
    const int count = std::max(pointCount_, 1);
    // A yes to the no-warning question changes this copy alone; the check box keeps its state for
    // the next scan.
    int quiet = noWarning_;
    const CString starting = text(kTextStarting), remaining = text(kTextRemaining);
    bool odd = false;
    for (double h = w.start; h <= end && outcome_.stopped == 0; h += w.interval) {
        odd = !odd;
        if (w.upper > w.lower) continue;
        // With upper 80, lower 90 and interval 5, an odd column gives 80, 85, 90 and an even one
        // 90, 85, 80, so the instrument needn't swing back between columns.
        for (double z = w.upper; z <= w.lower && outcome_.stopped == 0; z += w.interval) {
            // Down the odd columns and up the even ones.
            const double zenith = odd ? z : w.lower - (z - w.upper);
            const int stored = scanPoint(t2, h, zenith);
            const int visited = ++outcome_.visited;
            // The window is redrawn only when what it shows changes.
            const int percent = std::min(100, int(double(visited) / count * 100.0));
            if (percent != progress.GetPos()) progress.SetPos(percent);
            CString shown = starting;
            if (visited > kQuietSteps) {
                const long elapsed = long(GetTickCount() - startTick_) / 1000;
                // Whole seconds per point times the points to go: 60 s after 20 of 100 points
                // gives 3 * 80 = 240, shown as 0, 4 and 0. The floor of 0 covers more visits than
                // were counted.
                const long left = std::max(0L, elapsed / visited * (count - visited));
                shown = CString(FormatText(remaining.GetString(), int(left / 3600), int(left % 3600 / 60),
                                           int(left % 60)));
            }
            if (shown != progress.GetText()) progress.SetText(shown.GetString());
            progress.PeekAndPump();
            if (progress.Cancelled()) {
                CPrompt ask(GetTitle());
                if (ask.AskYesNo(text(kTextAskStop)) == 1) {
                    outcome_.stopped = 1;
                } else {
                    progress.SetFocus();
                    // Without the reset the flag would stay set and the question would return at
                    // the next point.
                    progress.CancelledReset();
                }
            }
            if (stored == 1) continue;
            ++outcome_.failed;
            // A no leaves quiet at 0, so the next failed point asks again; a user who has just
            // stopped the scan isn't asked.
            if (quiet == 0 && outcome_.stopped == 0) {
                CPrompt ask(GetTitle());
                if (ask.AskYesNo(text(kTextAskNoWarning)) == 1) quiet = 1;
            }
        }
    }
}
