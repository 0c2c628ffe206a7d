/*
 * Edits the start station and start point of one alignment and writes each change back to it when
 * a field loses focus. SetAlignment loads the members, RefreshTexts turns them into field texts,
 * and the focus handlers parse those texts, update the members and end in restation, which moves
 * the alignment and refreshes the fields. A map pick closes the dialog; the static call-back finds
 * it again through the file-level pointer, sends the picked name along the same path as a typed
 * one and shows the dialog again. OK and Cancel both return to the parent dialog, or restore the
 * editor's layout when there is no parent.
 */
#include "program/roads/CAlignSettings_StartDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/roads/CAlignSettings.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/roads/RoadEditText.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/CoordGeomType.h"
#include "shared-library/model/Start.h"

#include <algorithm>

namespace {

enum Text : UINT {
    kTitle = 16379,
    kPickTip = 20206,
    kPickCaption = 20207,
    kPickPrompt = 20227,
};

constexpr int kOkOnly = 1;
constexpr UINT kPickIcon = 633;

// The dialog the map pick reports to: the one made last.
CAlignSettings_StartDlg* recorded = nullptr;

// Null when there is no application object; callers then fall back to plain number handling.
CSurveyUtilityBase* util() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

// An empty text counts as 0, not as undefined. Without the utility, wcstod reads the leading
// number only: "12.5abc" gives 12.5, and a text without a number gives 0.
double parseLength(const CString& text) {
    if (text.IsEmpty()) return 0.0;
    if (CSurveyUtilityBase* u = util()) return u->ParseUnitLen(text, 0, 0, 1, nullptr, 0, 0);
    return std::wcstod(text.GetString(), nullptr);
}

// Null stands for both an empty id and an id the services do not find, so callers need one test
// only.
CgPoint* projectPoint(const CString& id) {
    return id.IsEmpty() ? nullptr : CRoadEditorServices::Current().FindPoint(id);
}

} // namespace

CAlignSettings_StartDlg::CAlignSettings_StartDlg(CAlignSettings* parent)
    : CXGDialog(kTemplate, parent), parent_(parent), pick_(std::make_unique<CBtn>()) {
    recorded = this;
    // The edit objects must exist before the first data exchange, because DoDataExchange
    // dereferences them to bind the controls.
    for (auto& field : fields_)
        field = std::make_unique<CEditEx>();
    MapControl(EN_KILLFOCUS, kStation, [this] { OnStationKillFocus(); });
    MapControl(EN_KILLFOCUS, kFirstCoord, [this] { OnCoordKillFocus(0); });
    MapControl(EN_KILLFOCUS, kSecondCoord, [this] { OnCoordKillFocus(1); });
    MapControl(EN_KILLFOCUS, kPointId, [this] { OnPointId(); });
    MapCommand(kPick, [this] { OnPick(); });
}

CAlignSettings_StartDlg::~CAlignSettings_StartDlg() {
    // Only the dialog still recorded clears the pointer, so destroying an older one does not cut a
    // newer one off from its pick. A pick that ends after the recorded dialog is gone finds null
    // and is dropped.
    if (recorded == this) recorded = nullptr;
}

BOOL CAlignSettings_StartDlg::OnInitDialog() {
    SetButtonLayout(kOkOnly);
    SetTitle(CLoadStr(kTitle, L"Start station"));
    m_helpIcon = 0;
    CXGDialog::OnInitDialog();
    if (GetDlgItem(kPick)) {
        pick_->Initialize(this, kPick, kPickIcon, CLoadStr(kPickTip, L"Pick the start point in the map"), 0,
                          32, 1);
        pick_->SetWindowText(CLoadStr(kPickCaption, L"Map"));
    }
    // An edit has a window only after DoDataExchange has bound it, so a control missing from the
    // template is skipped here too.
    for (auto& field : fields_)
        if (field->GetSafeHwnd()) field->Init(CEditEx::kKeypad, this);
    SetLayoutPending();
    // SetAlignment may have filled the members before there was a window; this brings them into
    // the controls.
    RefreshTexts();
    return TRUE;
}

void CAlignSettings_StartDlg::DoDataExchange(CDataExchange* dx) {
    // The position in this list is the index into fields_, which holds exactly four edits; another
    // id needs a larger array.
    static constexpr UINT kFields[] = {kStation, kFirstCoord, kSecondCoord, kPointId};
    for (size_t i = 0; i < std::size(kFields); ++i)
        if (GetDlgItem(int(kFields[i]))) DDX_Control(dx, int(kFields[i]), *fields_[i]);
    // Only texts are exchanged here. The focus handlers turn them into numbers, so reading the
    // controls alone never changes the station or the coordinates.
    DDX_Text(dx, kStation, stationText_);
    DDX_Text(dx, kFirstCoord, firstText_);
    DDX_Text(dx, kSecondCoord, secondText_);
    DDX_Text(dx, kPointId, pointId_);
    DDX_Text(dx, kFirstLabel, firstLabel_);
    DDX_Text(dx, kSecondLabel, secondLabel_);
}

// Resets everything first, so a null alignment leaves station 0, undefined coordinates and empty
// texts. It may write to the alignment: a missing start station is stored as 0 and a missing start
// point is created. The controls are not touched; RefreshTexts or ShowModeless must follow.
void CAlignSettings_StartDlg::SetAlignment(AlignmentQV* alignment, double* length) {
    alignment_ = alignment;
    pointId_.Empty();
    stationText_.Empty();
    firstText_.Empty();
    secondText_.Empty();
    northing_ = easting_ = kUndefined;
    startStation_ = 0.0;
    if (length) *length = 0.0;
    if (!alignment_) return;
    if (alignment_->hasValue_StaStart())
        startStation_ = alignment_->getStaStart();
    else
        alignment_->setStaStart(0.0);
    if (length) *length = alignment_->GetLength();
    // A start without coordinates or a point reference counts as none.
    Start* start = alignment_->GetStartPoint();
    // For example, a start with a northing only and no reference is replaced below, while one with
    // a reference only is kept and resolved through its point.
    if (start && !(start->hasValue_Northing() && start->hasValue_Easting()) && !start->hasValue_PntRef())
        start = nullptr;
    // The new start lies at the first element's start, or at 0, 0 without one. The return leaves
    // northing_ and easting_ undefined, so restation goes on using the alignment's own start until
    // coordinates are entered.
    if (!start) {
        Start made;
        made.setNorthing(0.0);
        made.setEasting(0.0);
        made.setElevation(0.0);
        if (CoordGeomType* first = alignment_->GetElementCount() > 0 ? alignment_->GetElement(0) : nullptr;
            first && first->getStart()) {
            made.setNorthing(first->getStart()->getNorthing());
            made.setEasting(first->getStart()->getEasting());
        }
        alignment_->setStart(&made);
        return;
    }
    // Stored coordinates win over a reference; the project point is looked up only when one of
    // them is missing.
    if (start->hasValue_Northing() && start->hasValue_Easting()) {
        northing_ = start->getNorthing();
        easting_ = start->getEasting();
    } else if (start->hasValue_PntRef()) {
        pointId_ = start->getPntRef();
        if (CgPoint* point = projectPoint(pointId_)) {
            northing_ = point->getNorthing();
            easting_ = point->getEasting();
            start->setNorthing(northing_);
            start->setEasting(easting_);
            start->setPntRef(pointId_);
        } else {
            start->setNorthing(kUndefined);
            start->setEasting(kUndefined);
            start->resetValue_PntRef();
            pointId_.Empty();
        }
    }
}

int CAlignSettings_StartDlg::ShowModeless(int show) {
    const int shown = CXGDialog::ShowModeless(show);
    // Refreshes after the base call so that the texts reach the window it has brought up; without
    // a window RefreshTexts only sets the strings.
    RefreshTexts();
    return shown;
}

// Goes from numbers to texts only, so a typed text that has not been parsed yet is lost. Without
// the utility the coordinate texts become empty and the labels keep their last value.
void CAlignSettings_StartDlg::RefreshTexts() {
    CSurveyUtilityBase* u = util();
    stationText_ = u ? u->FormatUnitLen(startStation_, 1, 0, 0, -1) : CString();
    if (stationText_.IsEmpty()) stationText_ = roadedit::StationText(startStation_);
    firstText_.Empty();
    secondText_.Empty();
    if (u) {
        // The utility takes northing and easting and gives them back by column, so the project's
        // coordinate order decides which of the two the first field shows.
        u->SetCoordValue(northing_, easting_, 0.0);
        firstText_ = u->GetCoordValue(0, 0, 0, -1);
        secondText_ = u->GetCoordValue(1, 0, 0, -1);
        firstLabel_ = u->GetCoordLabel(0, 0, 0, 0, 0);
        secondLabel_ = u->GetCoordLabel(1, 0, 0, 0, 0);
    }
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CAlignSettings_StartDlg::restation() {
    if (alignment_) {
        // Moving the start point by value would drop its point reference.
        Start* start = alignment_->GetStartPoint();
        const CString reference = start && start->hasValue_PntRef() ? start->getPntRef() : CString();
        // Coordinates not given yet keep the alignment where it lies.
        const Start* at = alignment_->getStart();
        // The easting comes before the northing in this call. Each falls back on its own: with a
        // typed easting and an undefined northing, the typed easting is combined with the
        // alignment's present northing.
        alignment_->SetStartPointAndStation(startStation_, defined(easting_) ? easting_ : at->getEasting(),
                                            defined(northing_) ? northing_ : at->getNorthing());
        if (!reference.IsEmpty()) alignment_->getStart()->setPntRef(reference);
    }
    RefreshTexts();
}

void CAlignSettings_StartDlg::OnStationKillFocus() {
    if (GetSafeHwnd()) UpdateData(TRUE);
    startStation_ = parseLength(stationText_);
    restation();
}

// The column is a place on the screen, not an axis: the utility decides whether it changes the
// northing or the easting. Without the utility, column 0 is the northing and column 1 the easting.
void CAlignSettings_StartDlg::OnCoordKillFocus(int column) {
    if (GetSafeHwnd()) UpdateData(TRUE);
    CSurveyUtilityBase* u = util();
    const double value = parseLength(column == 0 ? firstText_ : secondText_);
    const double oldNorth = northing_, oldEast = easting_;
    // The copies start from the present values so that the coordinate the column does not stand
    // for survives the update.
    double north = northing_, east = easting_, elev = 0.0;
    if (u && column == 0)
        u->UpdateCoordValue0(value, nullptr, &north, &east, &elev);
    else if (u)
        u->UpdateCoordValue1(value, nullptr, &north, &east, &elev);
    else
        (column == 0 ? north : east) = value;
    northing_ = north;
    easting_ = east;
    Start* start = alignment_ ? alignment_->GetStartPoint() : nullptr;
    // The dialog holds the start point's coordinates: another one is no longer the point's.
    if (start && (oldNorth != northing_ || oldEast != easting_)) {
        start->resetValue_PntRef();
        pointId_.Empty();
    }
    if (start) {
        // Read after the reset above, so the reference is put back only if neither coordinate has
        // changed.
        const CString reference = start->hasValue_PntRef() ? start->getPntRef() : CString();
        start->setNorthing(northing_);
        start->setEasting(easting_);
        if (!reference.IsEmpty()) start->setPntRef(reference);
    }
    restation();
}

// Serves both a typed id and a picked point. The start must carry its reference before restation
// runs, since restation saves it from there and puts it back after the move.
void CAlignSettings_StartDlg::OnPointId() {
    if (GetSafeHwnd()) UpdateData(TRUE);
    Start* start = alignment_ ? alignment_->GetStartPoint() : nullptr;
    if (CgPoint* point = projectPoint(pointId_)) {
        northing_ = point->getNorthing();
        easting_ = point->getEasting();
        if (start) {
            start->setNorthing(northing_);
            start->setEasting(easting_);
            start->setPntRef(pointId_);
        }
    } else {
        // An unknown or emptied id breaks only the link: the coordinates stay where they were.
        if (start) start->resetValue_PntRef();
        pointId_.Empty();
    }
    restation();
}

void CAlignSettings_StartDlg::OnPick() {
    // The call-back is static and receives no dialog, which is why it depends on the recorded
    // pointer.
    CRoadEditorServices::Current().SelectPoint(1, CLoadStr(kPickPrompt, L"Tap the start point"),
                                               &CAlignSettings_StartDlg::OnPointPicked);
    CloseModeless();
}

void CAlignSettings_StartDlg::OnPointPicked(int code, CgPoint* point) {
    // Ends the pick mode first, whatever the code and even if the dialog is gone.
    CRoadEditorServices::Current().SelectPoint(0, CString(), nullptr);
    CAlignSettings_StartDlg* dialog = recorded;
    if (!dialog) return;
    if (code == kPointAccepted && point) {
        dialog->pointId_ = point->getName();
        // The name must be in the control before OnPointId runs, because OnPointId reads the
        // controls back and would otherwise replace it with the old field text.
        if (dialog->GetSafeHwnd()) dialog->UpdateData(FALSE);
        dialog->OnPointId();
    }
    // Reached for other codes too, so a pick without an accepted point brings the dialog back
    // unchanged.
    dialog->ShowModeless(1);
}

void CAlignSettings_StartDlg::backToParent() {
    CloseModeless();
    if (parent_) {
        parent_->ShowModeless(1);
        parent_->ShowStartStation();
    } else {
        CRoadEditorServices::Current().RestoreLayout();
    }
}

void CAlignSettings_StartDlg::OnOK() {
    // A failed data exchange keeps the dialog open.
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    backToParent();
}

// Undoes nothing, since the edits already stand in the alignment. Unlike OK it neither reads the
// fields nor calls the parent's ShowStartStation.
void CAlignSettings_StartDlg::OnCancel() {
    CloseModeless();
    if (parent_)
        parent_->ShowModeless(1);
    else
        CRoadEditorServices::Current().RestoreLayout();
}

void CAlignSettings_StartDlg::OnLayout(const CRect& body) {
    using dlgscale::X;
    using dlgscale::Y;
    const int width = std::min(int(body.Width()), X(400));
    const int l = body.left + X(2), r = body.left + width - X(2);
    const int row = Y(22), gap = Y(4);
    // Labels take two fifths of the row: with unscaled units and the full width of 400, r - l is
    // 396, the label gets 158 and the field 238.
    const int label = (r - l) * 2 / 5;
    auto place = [this](UINT id, int x, int y, int w, int h) {
        if (CWnd* control = GetDlgItem(int(id))) control->MoveWindow(x, y, std::max(w, 0), std::max(h, 0));
    };
    int y = body.top + gap;
    const struct {
        UINT label, field;
    } rows[] = {{1301, kStation}, {kFirstLabel, kFirstCoord}, {kSecondLabel, kSecondCoord}};
    for (const auto& line : rows) {
        place(line.label, l, y + Y(3), label, row - Y(3));
        place(line.field, l + label, y, r - l - label, row);
        y += row + gap;
    }
    place(1302, l, y + Y(3), label, row - Y(3));
    place(kPointId, l + label, y, r - l - label - Y(32) - gap, row);
    // The button is 32 high in a row of 22, so it is raised by half the difference, 5, to sit
    // centred on the row. Its width uses Y as well, which keeps it square.
    place(kPick, r - Y(32), y - Y(5), Y(32), Y(32));
}
