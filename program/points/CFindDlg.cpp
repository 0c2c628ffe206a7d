/*
 * Lets the user search points by name range or radius, by coordinate limits and by code, and
 * applies the result either to the rows of a grid or to the staking list. SetTarget chooses
 * between the two and has to come before DoModal. OnOK reads the fields, turns the coordinate
 * texts into limits and starts the search, which puts the points through one shared test that
 * joins all criteria. The dialog is a single shared object, so its texts and limits outlive each
 * opening; a flag remembers whether the next opening should offer to clear them.
 */
#include "program/points/CFindDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/WaitCursor.h"
#include "platform/kits/CGridCtrl.h"
#include "program/points/CPointToolServices.h"
#include "program/points/CStorePointServices.h"
#include "program/points/CheckButtonLook.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CProjectPointStore.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <memory>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTabNames = 15031,
    kTabCoordinates = 15032,
    kTabCode = 15033,
    kRadiusTooSmall = 15508,
    kCentreNotFound = 15509,
    kTitle = 28983,
    kOkCaption = 28984,
    kClearQuestion = 28985,
    kFoundCount = 28986,
};

// Serves both as the smallest radius accepted and as the tolerance added to the radius when
// distances are compared.
constexpr double kSmallestRadius = 0.001;
constexpr UINT kKeypad = 256;
constexpr int kTabHeight = 20;

// The controls of each tab; the first of each is the one the pages are aligned by.
const std::vector<UINT> kPages[3] = {
    {949, 2813, 3238, 3239, 1424, 1202, 1441, 2808, 3236, 3237},
    {2814, 2809, 905, 2661, 2662, 884, 752, 772, 746, 1235, 745, 2810},
    {1564, 2812, 2811, 1402, 1417},
};

// Matched with fields_ by position in OnInitDialog, so there must be an id for each element of
// fields_.
const UINT kFieldIds[10] = {2808, 3236, 3237, 752, 772, 746, 1235, 745, 2810, 2811};

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

// An undefined limit leaves its side open, and a value equal to a limit is inside. With low = 100
// and high undefined, 99.9 is outside while 100 and everything above it is inside.
bool outside(double value, double low, double high) {
    return (defined(low) && value < low) || (defined(high) && value > high);
}

} // namespace

CFindDlg::CFindDlg(CWnd* parent)
    : CXGDialog(CPointToolServices::Current().IsLandscapeScreen() ? kLandscapeTemplate : kTemplate, parent) {
    // Undefined limits let all coordinates pass, so Matches can be used before any limits have
    // been read.
    window.low.fill(UNDEFINED_VALUE);
    window.high.fill(UNDEFINED_VALUE);
    for (int t = 0; t < 3; ++t)
        MapCommand(kTabButtons[t], [this, t] { ShowTab(t); });
    MapCommand(kNameRangeRadio, [this] { ChooseNameCriterion(kByNameRange); });
    MapCommand(kRadiusRadio, [this] { ChooseNameCriterion(kByRadius); });
    MapCommand(kAllPointsRadio, [this] { ChooseNameCriterion(kAllPoints); });
}

CFindDlg::~CFindDlg() = default;

CFindDlg& CFindDlg::Shared() {
    static CFindDlg dialog;
    return dialog;
}

// Also withdraws an earlier choice of all points, which would otherwise still be reported by the
// shared dialog. The stake list needs no grid and passes null.
void CFindDlg::SetTarget(int mode, CGridCtrl* grid, long firstStakeOrder) {
    targetMode_ = mode;
    grid_ = grid;
    nextStakeOrder_ = firstStakeOrder;
    addAllPoints_ = 0;
}

BOOL CFindDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(3);
    SetOkButton(CLoadStr(kOkCaption));
    SetHelpPage(L"find.htm");
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    const UINT tabTexts[3] = {kTabNames, kTabCoordinates, kTabCode};
    for (int t = 0; t < 3; ++t) {
        tabs_[size_t(t)].Initialize(this, kTabButtons[t], 0, CString(), 1, 16, 1);
        tabs_[size_t(t)].SetWindowText(CLoadStr(tabTexts[t]));
        ShowCheckState(tabs_[size_t(t)]);
    }
    for (size_t f = 0; f < fields_.size(); ++f) {
        fields_[f].SubclassDlgItem(kFieldIds[f], this);
        fields_[f].Init(kKeypad, this);
    }
    // Set when an earlier search found points. The question comes before UpdateData(FALSE), so
    // that the fields show the texts as the answer left them.
    if (criteriaInUse_ == 1) {
        CPrompt prompt(GetTitle(), this);
        if (prompt.AskYesNo(CLoadStr(kClearQuestion)) == 1) ClearCriteria();
    }
    for (int c = 0; c < 3; ++c)
        SetDlgItemText(kCoordLabels[c], units().GetCoordLabel(c, 0, 0, 0, 0));
    if (CWnd* all = GetDlgItem(kAllPointsRadio))
        all->ShowWindow(targetMode_ == kStakeList ? SW_SHOW : SW_HIDE);
    UpdateData(FALSE);
    // The name criterion starts afresh at each opening, unlike the texts and the tab, which stay
    // as they were last.
    ChooseNameCriterion(targetMode_ == kStakeList ? kAllPoints : kByNameRange);
    ShowTab(tab_);
    return TRUE;
}

// Moves plain text only; lengths and coordinates are converted later, in readWindow and
// radiusCriterion, where a bad entry can be refused.
void CFindDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kNameRange, nameRange);
    DDX_Text(dx, kCentre, centreName);
    DDX_Text(dx, kRadius, radiusText);
    for (size_t c = 0; c < 3; ++c) {
        DDX_Text(dx, int(kFrom[c]), fromText[c]);
        DDX_Text(dx, int(kTo[c]), toText[c]);
    }
    DDX_Text(dx, kCode, codeText);
    DDX_Check(dx, kMatchCase, matchCase);
    DDX_Check(dx, kWholeCode, wholeCode);
}

// Leaves the limits in window alone, because readWindow resets them before the next search from
// this dialog.
void CFindDlg::ClearCriteria() {
    matchCase = wholeCode = 0;
    nameRange.Empty();
    centreName.Empty();
    radiusText.Empty();
    for (size_t c = 0; c < 3; ++c) {
        fromText[c].Empty();
        toText[c].Empty();
    }
    codeText.Empty();
}

void CFindDlg::ChooseNameCriterion(NameCriterion criterion) {
    nameCriterion = criterion;
    CheckDlgButton(kNameRangeRadio, criterion == kByNameRange ? 1 : 0);
    CheckDlgButton(kRadiusRadio, criterion == kByRadius ? 1 : 0);
    CheckDlgButton(kAllPointsRadio, criterion == kAllPoints ? 1 : 0);
    enableNameFields();
}

// A disabled field keeps its text. That text does no harm, since the name range and the radius are
// each tested only under their own criterion.
void CFindDlg::enableNameFields() {
    auto enable = [this](UINT id, bool on) {
        if (CWnd* field = GetDlgItem(id)) field->EnableWindow(on ? TRUE : FALSE);
    };
    enable(kNameRange, nameCriterion == kByNameRange);
    enable(kCentre, nameCriterion == kByRadius);
    enable(kRadius, nameCriterion == kByRadius);
}

void CFindDlg::ShowTab(int tab) {
    tab_ = tab;
    for (int t = 0; t < 3; ++t) {
        tabs_[size_t(t)].SetCheck(t == tab ? 1 : 0);
        // Controls of the other tabs are hidden as well as those of this tab shown, because all
        // pages share one place. The all-points button is the exception: it stays hidden on its
        // own tab too unless the target is the stake list.
        for (UINT id : kPages[t])
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(
                    t == tab && (id != kAllPointsRadio || targetMode_ == kStakeList) ? SW_SHOW : SW_HIDE);
    }
    Invalidate();
}

// Tabs 1 and 2 stand in the template wherever it put them; they are moved onto tab 0's place.
void CFindDlg::placePages() {
    // Layout can run repeatedly, but the pages are moved just once. The flag is set before the
    // anchor is looked up, so a missing anchor is not tried again.
    if (pagesPlaced_) return;
    pagesPlaced_ = 1;
    CWnd* anchor = GetDlgItem(kPages[0].front());
    if (!anchor) return;
    CRect home;
    anchor->GetWindowRect(&home);
    for (int t = 1; t < 3; ++t) {
        CWnd* first = GetDlgItem(kPages[t].front());
        if (!first) continue;
        CRect r;
        first->GetWindowRect(&r);
        // One offset serves the whole page and keeps its inner arrangement. If the anchor is at
        // (10, 60) and the page's first control at (10, 300), each control moves by (0, -240).
        const CPoint offset(home.left - r.left, home.top - r.top);
        for (UINT id : kPages[t]) {
            CWnd* control = GetDlgItem(id);
            if (!control) continue;
            CRect c;
            control->GetWindowRect(&c);
            // GetWindowRect gives screen coordinates, while MoveWindow expects those of the
            // dialog's client area.
            ScreenToClient(&c);
            c.OffsetRect(offset);
            control->MoveWindow(&c);
        }
    }
}

void CFindDlg::OnLayout(const CRect& body) {
    // A body 302 wide gives three tabs of 100, starting 1, 101 and 201 from its left edge.
    const int width = (body.Width() - 2) / 3;
    for (int t = 0; t < 3; ++t)
        tabs_[size_t(t)].MoveWindow(body.left + 1 + t * width, body.top, width, Y(kTabHeight));
    placePages();
}

// Turns the From and To texts into the limits that matches compares with. UpdateData(TRUE) must
// have run first. On a refused entry it returns false with the limits perhaps half filled, so no
// search may follow.
bool CFindDlg::readWindow() {
    // Without this reset, a field emptied since the last search would keep its old limit.
    window.low.fill(UNDEFINED_VALUE);
    window.high.fill(UNDEFINED_VALUE);
    using Update = void (CSurveyUtilityBase::*)(double, Pnt*, double*, double*, double*) const;
    // One function for each coordinate row of the dialog. Each is handed all three slots, which
    // leaves it to the utility to choose the slot a row belongs to; the slots themselves stand for
    // northing, easting and elevation.
    const Update rows[3] = {&CSurveyUtilityBase::UpdateCoordValue0, &CSurveyUtilityBase::UpdateCoordValue1,
                            &CSurveyUtilityBase::UpdateCoordValue2};
    CSurveyUtility& u = units();
    for (size_t c = 0; c < 3; ++c) {
        struct Limit {
            const CString& text;
            UINT id;
            std::array<double, 3>& into;
        };
        for (const Limit& limit :
             {Limit{fromText[c], kFrom[c], window.low}, Limit{toText[c], kTo[c], window.high}}) {
            double value = 0.0;
            const typed::Taken taken = typed::Length(u, limit.text, &value);
            if (taken == typed::Taken::Refused) {
                typed::Refuse(GetDlgItem(int(limit.id)));
                return false;
            }
            // An entry that is neither refused nor a value leaves its limit undefined, which means
            // open.
            if (taken == typed::Taken::Value)
                (u.*rows[c])(value, nullptr, &limit.into[0], &limit.into[1], &limit.into[2]);
        }
    }
    // The radius is only checked here, so that a bad entry stops the search; radiusCriterion reads
    // the text again for its value.
    double radius = 0.0;
    if (nameCriterion == kByRadius && typed::Length(u, radiusText, &radius) == typed::Taken::Refused) {
        typed::Refuse(GetDlgItem(kRadius));
        return false;
    }
    return true;
}

// An empty search text accepts every code. Otherwise the text "tr" finds "BTREE" as a part when
// case is ignored, while with wholeCode set only "TR" in any case would do.
int CFindDlg::matchesCode(const CString& code) const {
    if (codeText.IsEmpty()) return 1;
    if (wholeCode) return (matchCase ? code.Compare(codeText) : code.CompareNoCase(codeText)) == 0 ? 1 : 0;
    if (matchCase) return code.Find(codeText) >= 0 ? 1 : 0;
    CString upperCode = code, upperText = codeText;
    upperCode.MakeUpper();
    upperText.MakeUpper();
    return upperCode.Find(upperText) >= 0 ? 1 : 0;
}

// A missing point or undefined radius is a plain no, without a message. A radius below the
// smallest, negative ones included, also fills in error if the caller passed one.
int CFindDlg::IsWithinRadius(const CgPoint* centre, const CgPoint* point, double radius, CString* error) {
    if (!defined(radius) || !centre || !point) return 0;
    if (radius < kSmallestRadius) {
        if (error) *error = CLoadStr(kRadiusTooSmall);
        return 0;
    }
    // With a radius of 25, points at less than 25.001 are taken, so a point lying on the circle is
    // not lost to rounding.
    return centre->Distance(point, 0) < radius + kSmallestRadius ? 1 : 0;
}

// For testing a single point. It looks up the centre and parses the radius on each call, which the
// two searches avoid by preparing the criterion once.
int CFindDlg::Matches(const CgPoint& point, CString* error) {
    return matches(point, radiusCriterion(), error);
}

CFindDlg::RadiusCriterion CFindDlg::radiusCriterion() {
    RadiusCriterion criterion;
    // With either field blank the criterion stays inactive and the radius excludes nothing. Once
    // active, a null centre means that the name was not found, which matches reports as an error.
    if (nameCriterion != kByRadius || centreName.IsEmpty() || radiusText.IsEmpty()) return criterion;
    criterion.active = true;
    CProjectPointStore* store = CProjectAppServices::Current().GetPoints();
    criterion.centre = store ? store->FindPoint(centreName.GetString()) : nullptr;
    if (criterion.centre) criterion.radius = units().ParseUnitLen(radiusText, 0, 0, 0, nullptr, 0, 1);
    return criterion;
}

// A point must pass all criteria, including those on tabs not in view. Only the radius part can
// set error.
int CFindDlg::matches(const CgPoint& point, const RadiusCriterion& radius, CString* error) {
    if (nameCriterion == kByNameRange && !nameRange.IsEmpty() &&
        CPntNames().IsInRange(point.getName(), nameRange) != 1)
        return 0;
    if (radius.active) {
        if (!radius.centre) {
            if (error) *error = CLoadStr(kCentreNotFound);
            return 0;
        }
        if (!IsWithinRadius(radius.centre, &point, radius.radius, error)) return 0;
    }
    // The order must be that of the slots in window: northing, easting, elevation.
    const double values[3] = {point.getNorthing(), point.getEasting(), point.getElevation()};
    for (size_t c = 0; c < 3; ++c)
        if (outside(values[c], window.low[c], window.high[c])) return 0;
    return matchesCode(point.getCode());
}

// The rows' records are read in the file's order, not the grid's, which scatters them over the
// file; the rows are then selected in the grid's order. An error does not depend on the point, so
// it comes with the first record read, before any row is selected, in either order.
int CFindDlg::searchGrid() {
    CProjectPointStore* store = CProjectAppServices::Current().GetPoints();
    CgPointsQV* group = store ? store->GetPointGroup() : nullptr;
    // The search reads records straight from the table, so a group without one yields no matches.
    if (!grid_ || !group || !group->IsTableBacked()) return 0;
    CCgPointDB& table = group->GetTable();
    const int rows = grid_->GetRowCount();
    std::vector<std::pair<long, int>> byFile; // record number, grid row
    for (int row = 1; row < rows; ++row)
        if (const long record = table.RelateRecordNumber(group->SortedRecordNumber(row)))
            byFile.emplace_back(record, row);
    // Pairs sort by record number first. Rows 1, 2 and 3 with records 40, 7 and 22 are read in the
    // order 2, 3, 1.
    std::sort(byFile.begin(), byFile.end());
    enum Found : signed char { kUnread = -1, kNo = 0, kYes = 1 };
    // Indexed by grid row, with slot 0 unused. Rows without a record, or whose record cannot be
    // reached, stay kUnread and are passed over when rows are selected.
    std::vector<Found> found(size_t(std::max(rows, 1)), kUnread);
    CString error;
    const RadiusCriterion radius = radiusCriterion();
    grid_->SetSelectedRange(-1, -1, -1, -1);
    for (const auto& [record, row] : byFile) {
        if (!table.RecGoto(record)) continue;
        CgPoint point;
        table.RecGet(&point);
        found[size_t(row)] = matches(point, radius, &error) ? kYes : kNo;
        if (!error.IsEmpty()) {
            CPrompt(GetTitle(), this).ShowMessage(error);
            grid_->Refresh();
            return -1;
        }
    }
    int count = 0;
    for (int row = 1; row < rows; ++row) {
        if (found[size_t(row)] == kUnread) continue;
        const bool match = found[size_t(row)] == kYes;
        grid_->SetRowSelected(row, match ? TRUE : FALSE);
        // The count goes up for each match, and the grid scrolls just for the first one, when the
        // count was still 0.
        if (match && count++ == 0) grid_->EnsureVisible(row, 0);
    }
    grid_->Refresh();
    return count;
}

// Gives each matching point the next stake order and returns how many there were, or -1 after an
// error. Starting at 5, three matches get 5, 6 and 7, and nextStakeOrder_ is left at 8.
int CFindDlg::searchStakeList() {
    CProjectPointStore* store = CProjectAppServices::Current().GetPoints();
    CgPointsQV* group = store ? store->GetPointGroup() : nullptr;
    if (!group || nextStakeOrder_ < 1) return 0;
    int count = 0;
    CString error;
    const RadiusCriterion radius = radiusCriterion();
    int failed = 0;
    // Holds back the flush while the points are written one by one; it has to be switched on again
    // after the loop.
    group->SetFlushImmediate(0);
    group->GetPointMap().ForEach([&](const CString&, CgPoint* point) {
        // ForEach is not broken off by an error, so the first test skips the remaining points.
        // Points that already have an order are skipped too and keep their number.
        if (!error.IsEmpty() || point->GetStakeOrder() != 0 || !matches(*point, radius, &error)) return;
        // Points already staked keep their role, though they still receive an order; the others
        // become points to stake.
        const int role = point->getRole();
        if (role != StakingListQV::kRoleStaked && role != StakingListQV::kRoleStakedHidden)
            point->setRole(StakingListQV::kRoleToStake);
        point->SetStakeOrder(nextStakeOrder_++);
        if (StakingListQV::WriteOrder(*group, point) != 1) ++failed;
        ++count;
    });
    // The whole batch reaches the table with one flush; what did not is told once.
    if (group->SetFlushImmediate(1) != 1 || failed > 0) {
        CString message;
        message.Format(CLoadStr(StakingListQV::kTextWriteFailed).GetString(), failed);
        CPrompt(CString(CLoadStr(StakingListQV::kTextWriteTitle)), this).ShowMessage(message);
    }
    // An error comes with the first point tested, so no point has been given an order when -1 is
    // returned.
    if (error.IsEmpty()) return count;
    CPrompt(GetTitle(), this).ShowMessage(error);
    return -1;
}

int CFindDlg::Search() {
    CWaitCursor wait;
    return targetMode_ == kStakeList ? searchStakeList() : searchGrid();
}

void CFindDlg::OnOK() {
    UpdateData(TRUE);
    if (!readWindow()) return;
    // Nothing is searched or numbered here. The caller learns of the choice through IsAddAllPoints
    // and has to add the points itself.
    if (targetMode_ == kStakeList && nameCriterion == kAllPoints) {
        addAllPoints_ = 1;
        EndDialog(IDOK);
        return;
    }
    const int count = Search();
    // The search has already shown its error; the dialog stays open so that the entry can be
    // corrected. It stays open after a count of 0 as well.
    if (count < 0) return;
    CString text;
    text.Format(CLoadStr(kFoundCount).GetString(), count);
    CPrompt(GetTitle(), this).ShowSingleChoice(text);
    if (count == 0) return;
    criteriaInUse_ = 1;
    EndDialog(IDOK);
}

void CFindDlg::OnCancel() {
    // The texts are taken over even on cancel, since the shared dialog shows them again next time.
    // An empty name range also drops the question about clearing.
    UpdateData(TRUE);
    if (nameRange.IsEmpty()) criteriaInUse_ = 0;
    CXGDialog::OnCancel();
}

// Returns 0 on cancel and leaves flag as it was. On 1, a nonzero flag means that all points are
// still to be added; otherwise the search has already given the matching points their orders,
// beginning at nextOrder.
int CFindStakeServices::ChoosePoints(int mode, int nextOrder, int& flag) {
    CFindDlg& find = CFindDlg::Shared();
    find.SetTarget(mode, nullptr, nextOrder);
    if (find.DoModal() != IDOK) return 0;
    flag = find.IsAddAllPoints();
    return 1;
}
