/*
 * Asks what to do when a new point's id is already in use: overwrite, take the next free id, go
 * back or, if offered, average the two. Setup hands over the ids and both points and must run
 * before the dialog opens, because OnInitDialog builds its texts from them. The coordinate
 * differences are formatted into strings first and then moved to the controls by the data
 * exchange. The choice comes back as the dialog's result.
 */
#include "program/points/CExistPntDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kAverageText = 16253,
    kTitle = 16401,
    kOverwrite = 21259,
    kNextFreeText = 21260,
    kBack = 15744,
    kMessageText = 21269,
};

enum Axis { kNorth, kEast, kElevation };

struct LineSpec {
    UINT label;
    Axis axis;
};

// Label and coordinate of each line for coordinate orders 1 to 5.
constexpr LineSpec kOrders[5][3] = {
    {{16402, kNorth}, {16403, kEast}, {16404, kElevation}},
    {{16403, kEast}, {16402, kNorth}, {16404, kElevation}},
    {{16408, kEast}, {16409, kNorth}, {16410, kElevation}},
    {{16405, kEast}, {16406, kNorth}, {16407, kElevation}},
    {{16406, kNorth}, {16405, kEast}, {16407, kElevation}},
};

// New minus existing: a north of 100.25 against a stored 100.00 gives 0.25. If either value is
// undefined the result is undefined too, and not a huge meaningless number.
double difference(const Pnt& a, const Pnt& b, Axis axis) {
    const double va = axis == kNorth ? a.north : axis == kEast ? a.east : a.elev;
    const double vb = axis == kNorth ? b.north : axis == kEast ? b.east : b.elev;
    return va == UNDEFINED_VALUE || vb == UNDEFINED_VALUE ? UNDEFINED_VALUE : va - vb;
}

} // namespace

CExistPntDlg::CExistPntDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    // The two extra buttons close the dialog with results of their own, so the caller can tell
    // them from overwrite and back.
    MapCommand(kThirdButton, [this] { EndDialog(kNextFree); });
    MapCommand(kAverage, [this] { EndDialog(kAverageResult); });
}

CExistPntDlg::~CExistPntDlg() = default;

void CExistPntDlg::Setup(const CString& pointId, const Pnt& existing, const Pnt& newPoint,
                         const CString& nextFreeId, int averagingOffered) {
    averageCaption_ = CLoadStr(kAverageText) + L" " + pointId;
    nextFreeId_ = nextFreeId;
    pointId_ = pointId;
    existingPoint_ = existing;
    newPoint_ = newPoint;
    averagingOffered_ = averagingOffered;
}

BOOL CExistPntDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(4);
    SetOkButton(CLoadStr(kOverwrite), 0, 0);
    SetThirdButton(CLoadStr(kNextFreeText));
    SetCancelButton(CLoadStr(kBack));
    CXGDialog::OnInitDialog();
    average_.Initialize(this, kAverage, 0, averageCaption_, 0, 32, 1);
    average_.SetWindowText(averageCaption_);
    const CString format = CLoadStr(kMessageText);
    message_ = FormatText(std::wstring_view(format.GetString()), pointId_, nextFreeId_);
    FormatDifferences();
    // Without averaging the differences serve no choice, so they are hidden together with the
    // button.
    if (!averagingOffered_) {
        for (UINT id : {kDiff1, kDiff2, kDiff3, kAverage})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    // Has to follow the formatting above, since it copies the finished strings into the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CExistPntDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kMessage, message_);
    DDX_Text(dx, kDiff1, diffLines_[0]);
    DDX_Text(dx, kDiff2, diffLines_[1]);
    DDX_Text(dx, kDiff3, diffLines_[2]);
}

void CExistPntDlg::FormatDifferences() {
    CSurveyUtility& utility = CStorePointServices::Current().Utility();
    const int order = utility.GetCoordOrder();
    for (int line = 0; line < 3; ++line) {
        CString label, value;
        // The order counts from 1 and the table from 0, so order 2 reads row 1: east, north,
        // elevation. An order outside 1 to 5 leaves label and value empty, and the line shows only
        // spaces.
        if (order >= 1 && order <= 5) {
            const LineSpec& spec = kOrders[order - 1][line];
            label = CLoadStr(spec.label);
            value = utility.FormatUnitLen(difference(newPoint_, existingPoint_, spec.axis), 0, 0, 0, -1);
        }
        diffLines_[line] = label + L"     " + value;
    }
}
