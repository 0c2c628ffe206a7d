/*
 * Lets the user edit the control pairs of a calibration, refit it and put the result in force. The
 * work is done on copies: loadFrom fills pairs_, similarity_ and helmert_, refit recalculates
 * them, and OnOK in list mode copies them back and saves. The list shows the pairs with their
 * residuals, while the option tree edits one pair, held in pair_ with its map position in grid_.
 * ReadPair moves the tree's texts into these two and ShowPair writes them back. Three-element
 * coordinate arrays run northing, easting, elevation, and displayAxes gives the index that a
 * display column shows.
 */
#include "program/calibration/CTransformControlDlg.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/FormatArg.h"
#include "platform/framework/MessageClock.h"
#include "platform/framework/WaitCursor.h"
#include "platform/framework/WindowSystem.h"
#include "platform/system/RegisteredMessage.h"
#include "platform/system/Sync.h"
#include "platform/system/ThreadMessages.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransControl.h"
#include "program/calibration/CTransHelmert.h"
#include "program/calibration/CTransSimilarity.h"
#include "program/calibration/CTransform.h"
#include "program/calibration/CalibrationParameterRows.h"
#include "program/calibration/CalibrationResult.h"
#include "program/calibration/CalibrationTexts.h"
#include "program/calibration/CalibrationUnits.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/CgPoints.h"

#include <algorithm>
#include <array>
#include <cmath>

using dlgscale::X;
using dlgscale::Y;
using Item = CTransformControlDlg::Item;

namespace {

// String resource numbers, loaded through CLoadStr where they are shown.
enum Text : UINT {
    kTitle = 22974,
    kPointIdHeader = 20790,
    kHeaderUseHorizontal = 22980,
    kHeaderUseVertical = 22981,
    kYes = 22195,
    kNo = 15179,
    kNotAvailable = 22987,
    kGroupUse = 16794,
    kUseHorizontal = 16792,
    kUseVertical = 16793,
    kGroupLocal = 16795,
    kPointLabel = 22048,
    kPickFromMap = 35646,
    kLocalId = 23796,
    kDescription = 27599,
    kGroupGnss = 16796,
    kMeasureNow = 22888,
    kInputKind = 15169,
    kKindGeodetic = 16797,
    kKindGrid = 16798,
    kLatitude = 15175,
    kLongitude = 15176,
    kHeight = 27605,
    kPickGnssPrompt = 22991,
    kPickLocalPrompt = 22992,
    kLocalAllZero = 16788,
    kGnssAllZero = 16789,
};

constexpr const wchar_t* kHelpPage = L"transformation_control.htm";
constexpr const wchar_t* kCloseMessage = L"TransformControlClose";
constexpr const wchar_t* kDeleteQuestion = L"Please confirm that the selected control is to be deleted?";
constexpr const wchar_t* kNoGeodetic =
    L"The selected point does not have associated geodetic coordinates (latitude and longitude). Please "
    L"select another point or measure a point with a GNSS instrument.";
constexpr const wchar_t* kMatchQuestion =
    L"The measured GNSS point has been matched with local control point \"%s\". Would you like to use "
    L"this point as the local control?";
constexpr int kColumns = 15;
// Unit codes for the survey utility's formatting and reading calls. Angles are stored in kDegrees;
// the latitude and longitude codes are used for display and typing.
constexpr int kProjectUnit = 0, kMetres = 1, kDegrees = 6, kLatitudeUnit = 9, kLongitudeUnit = 10;
// The engine's busy result. toGrid also returns it when there is no engine, so callers handle both
// cases with one test.
constexpr int kEngineBusy = 4;
// A candidate this near the uncalibrated position is the measured spot itself.
constexpr double kSameSpot = 0.0001;

// Null without an application or when its utility is of another class; the callers below then fall
// back to plain number conversion.
CSurveyUtility* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
}

// Without the utility the unit is ignored and the angle appears as plain decimal degrees, for
// example 12.5 as "12.500000".
CString formatAngle(double degrees, int unit) {
    CSurveyUtility* u = utility();
    return u ? u->FormatUnitAng(degrees, 0, kDegrees, unit, -1) : CString(std::to_wstring(degrees).c_str());
}

// An angle typed in `unit` into *degrees; a text the reader refuses (with its message) keeps
// *degrees, and an empty one is 0.
void readAngle(const CString& text, int unit, double* degrees) {
    CSurveyUtility* u = utility();
    // The fallback takes the text as decimal degrees whatever the unit. It refuses nothing: wcstod
    // gives 0 for a text that is no number.
    if (!u) {
        *degrees = std::wcstod(text.GetString(), nullptr);
        return;
    }
    // Read into a local first, so that *degrees changes after an accepted text and not before.
    double read = 0.0;
    if (typed::Angle(*u, text, &read, true, unit, kDegrees, 0) != typed::Taken::Refused) *degrees = read;
}

CGPSPosition* engine() {
    return CCalibrationServices::Current().GetEngine();
}

// A length in the project unit, as the list shows it.
CString shown(double projectLength) {
    CSurveyUtility* u = utility();
    return u ? u->FormatUnitLen(projectLength, 0, kProjectUnit, kProjectUnit, -1)
             : CString(std::to_wstring(projectLength).c_str());
}

// Fills nez with northing, easting and elevation in metres. Without an engine nez is not written,
// so the result must be tested before the values are relied on.
int toGrid(double latitude, double longitude, double height, double nez[3]) {
    CGPSPosition* e = engine();
    if (!e) return kEngineBusy;
    return e->GeodeticToGrid(latitude, longitude, height, &nez[0], &nez[1], &nez[2]);
}

} // namespace

CTransformControlDlg::CTransformControlDlg(CWnd* parent)
    : CControlMatchDlg(kTemplate, parent), helmert_(std::make_unique<CTransHelmert>()) {
    MapCommand(kDelete, [this] { deleteSelected(kDeleteQuestion); });
}

// Defaulted here, where CTransHelmert is a complete type, because deleting helmert_ needs its full
// definition.
CTransformControlDlg::~CTransformControlDlg() = default;

BOOL CTransformControlDlg::OnInitDialog() {
    startInit(kTitle, kHelpPage);
    std::vector<CString> headers{CLoadStr(kPointIdHeader), CLoadStr(kHeaderUseHorizontal),
                                 CLoadStr(kHeaderUseVertical)};
    // These nine headers must stay in the order in which fillRow writes columns 6 to 14: local
    // position, geodetic position, map position.
    std::vector<CString> more;
    for (int column = 0; column < 3; ++column)
        more.push_back(L"Local " + coordLabel(column, 0));
    for (const wchar_t* geodetic : {L"Latitude", L"Longitude", L"Height"})
        more.push_back(geodetic);
    for (int column = 0; column < 3; ++column)
        more.push_back(L"Map " + coordLabel(column, 0));
    return finishInit(headers, more);
}

// Takes copies of the pair list and both models, so edits and refits leave the calibration
// untouched until OnOK copies them back. Type is not copied but read through calibration_, so the
// calibration must outlive its use here.
void CTransformControlDlg::loadFrom(CTransform* calibration) {
    calibration_ = calibration;
    pairs_->CopyFrom(&calibration->GnssControl);
    similarity_->Copy(&calibration->Similarity);
    helmert_->Copy(&calibration->Helmert);
}

void CTransformControlDlg::Open(CTransform* calibration) {
    waitForFirstLayout();
    if (!calibration) return;
    loadFrom(calibration);
    SetMode(kListMode);
    // Row 0 is the header, so the last row holds the last pair of the list.
    list_.EnsureVisible(list_.GetRowCount() - 1, 0);
}

// Brings a measured position into the dialog: into the open pair in edit mode, otherwise into a
// pair to be added. A given calibration replaces the working copies; null keeps those already
// loaded.
void CTransformControlDlg::OpenWithPosition(CTransform* calibration, double latitude, double longitude,
                                            double height) {
    waitForFirstLayout();
    if (calibration) loadFrom(calibration);
    if (mode_ == kEditMode) {
        // The pair being edited keeps its local side. ShowPair(1) then recomputes the map position
        // from the new latitude and longitude.
        pair_.Lat = latitude, pair_.Lon = longitude, pair_.Ellipsoid_Elv = height;
        ShowPair(1);
        return;
    }
    FillList();
    list_.EnsureVisible(list_.GetRowCount() - 1, 0);
    // A local point is proposed while the pair has no ID yet, so one that was already chosen is
    // not replaced.
    if (pair_.ID.IsEmpty())
        if (CgPoint* match = FindMatchingPoint(latitude, longitude, kMatchTolerance)) {
            CString question;
            question.Format(kMatchQuestion, match->getName().GetString());
            CPrompt box(GetTitle(), this);
            if (box.AskYesNo(question) == 1) takeLocalPoint(*match);
        }
    pair_.Lat = latitude, pair_.Lon = longitude, pair_.Ellipsoid_Elv = height;
    SetMode(kAddMode);
}

// Fills the local side of pair_ and leaves its GNSS position and use flags alone. Project points
// are in the project length unit while pairs hold metres, hence the conversion. X is the easting
// and Y the northing.
void CTransformControlDlg::takeLocalPoint(const CgPoint& point) {
    pair_.ID = point.getName();
    pair_.Description = point.getCode();
    pair_.Local_X = calibration::ToMetres(point.getEasting());
    pair_.Local_Y = calibration::ToMetres(point.getNorthing());
    pair_.Local_Z = calibration::ToMetres(point.getElevation());
}

// Finds the project point nearest to where the working calibration puts the position, or null when
// it lies farther off than tolerance. The height plays no part: the conversion runs with 0. For
// nearest distances of 0.8 and 0.3, a tolerance of 0.5 gives the second point and one of 0.2 gives
// null.
CgPoint* CTransformControlDlg::FindMatchingPoint(double latitude, double longitude, double tolerance) {
    double raw[3];
    if (toGrid(latitude, longitude, 0.0, raw) == kEngineBusy) return nullptr;
    // TransformPoint and the project points work in the project length unit, the engine in metres.
    for (double& v : raw)
        v = calibration::FromMetres(v);
    double calibrated[3] = {raw[0], raw[1], raw[2]};
    // TransformPoint takes the easting first, so elements 1 and 0 are swapped in the call. Passing
    // similarity_ makes the working fit act instead of the published one, which ties this call to
    // the user-interface thread.
    if (calibration_)
        calibration_->TransformPoint(calibrated[1], calibrated[0], calibrated[2], similarity_.get());
    CgPoints* points = CCalibrationServices::Current().GetProjectPoints();
    if (!points) return nullptr;
    CgPoint rawSpot, calibratedSpot;
    rawSpot.setNorthing(raw[0]), rawSpot.setEasting(raw[1]);
    calibratedSpot.setNorthing(calibrated[0]), calibratedSpot.setEasting(calibrated[1]);
    CgPoint* best = nullptr;
    double bestDistance = 0.0;
    for (auto& [name, member] : points->Members()) {
        auto* point = dynamic_cast<CgPoint*>(member);
        if (!point) continue;
        const double distance = point->Distance(&calibratedSpot, 0);
        // On equal distances the point found first stays.
        if (best && distance >= bestDistance) continue;
        // Skips a point stored at the uncalibrated position, however near it is to the calibrated
        // one. Without it the measured point could be matched with itself. When no calibration is
        // loaded both spots coincide, so a point within kSameSpot of the position is passed over
        // too.
        if (point->Distance(&rawSpot, 0) <= kSameSpot) continue;
        best = point;
        bestDistance = distance;
    }
    return best && bestDistance <= tolerance ? best : nullptr;
}

void CTransformControlDlg::FillList() {
    // The list is about to be rebuilt from pairs_, so a selection from the earlier rows must not
    // survive.
    selected_ = nullptr;
    // One row more than there are pairs, for the header in row 0; pair i goes to row i + 1.
    list_.SetRowCount(pairs_->GetCount() + 1);
    for (int i = 0; i < pairs_->GetCount(); ++i)
        if (const CCtrlPnt* pair = pairs_->GetAt(i)) fillRow(i + 1, *pair);
    list_.Refresh();
}

// Columns: 0 the ID, 1 and 2 the use flags, 3 to 5 the residuals, 6 to 8 the local position, 9 to
// 11 the geodetic position, 12 to 14 the map position. While the engine is busy the residuals and
// the map position read as not available and the rest is still shown.
void CTransformControlDlg::fillRow(int row, const CCtrlPnt& pair) {
    double grid[3];
    const bool busy = toGrid(pair.Lat, pair.Lon, pair.Ellipsoid_Elv, grid) == kEngineBusy;
    for (double& v : grid)
        v = calibration::FromMetres(v);
    list_.SetItemText(row, 0, pair.ID);
    // The row keeps the address of the pair inside pairs_, so the list must be filled again after
    // a change that moves or deletes pairs.
    list_.SetItemData(row, 0, LPARAM(&pair));
    list_.SetItemText(row, 1, CLoadStr(pair.Use_Horizontal == 1 ? kYes : kNo));
    list_.SetItemText(row, 2, CLoadStr(pair.Use_Vertical == 1 ? kYes : kNo));
    // Translates a display column into an index of the northing, easting, elevation arrays. With
    // axes {1, 0, 2}, column 0 shows the easting and column 1 the northing.
    const std::array<int, 3> axes = displayAxes();
    const double local[3] = {calibration::FromMetres(pair.Local_Y), calibration::FromMetres(pair.Local_X),
                             calibration::FromMetres(pair.Local_Z)};
    double residual[3] = {};
    const bool fitted = !busy && residualOf(pair, residual);
    for (int column = 0; column < 3; ++column) {
        const int axis = axes[column];
        list_.SetItemText(row, 3 + column, fitted ? shown(residual[axis]) : CString(CLoadStr(kNotAvailable)));
        list_.SetItemText(row, 6 + column, shown(local[axis]));
        list_.SetItemText(row, 12 + column, busy ? CString(CLoadStr(kNotAvailable)) : shown(grid[axis]));
    }
    list_.SetItemText(row, 9, formatAngle(pair.Lat, kLatitudeUnit));
    list_.SetItemText(row, 10, formatAngle(pair.Lon, kLongitudeUnit));
    // formatLength takes metres, unlike shown, so the height goes in unconverted.
    list_.SetItemText(row, 11, formatLength(pair.Ellipsoid_Elv));
}

// Residual of a pair under the working similarity: calibrated map position minus local position,
// in the project length unit. A calibrated northing of 100.02 against a local 100.00 gives +0.02.
// False leaves residual untouched and means there is nothing to show.
bool CTransformControlDlg::residualOf(const CCtrlPnt& pair, double residual[3]) const {
    double calibrated[3];
    if (!calibration_ || toGrid(pair.Lat, pair.Lon, pair.Ellipsoid_Elv, calibrated) == kEngineBusy)
        return false;
    for (double& v : calibrated)
        v = calibration::FromMetres(v);
    // A missing scale model would mean the calibration's own ScaleModel, so a newly constructed
    // one is passed to keep that out of the residuals.
    CTransScale defaultScale;
    // Results other than kDone, such as a busy engine or a type without a point model, give no
    // residual.
    if (calibration_->TransformPoint(calibrated[1], calibrated[0], calibrated[2], similarity_.get(),
                                     &defaultScale) != calibration::kDone)
        return false;
    const double local[3] = {pair.Local_Y, pair.Local_X, pair.Local_Z};
    for (int axis = 0; axis < 3; ++axis)
        residual[axis] = calibrated[axis] - calibration::FromMetres(local[axis]);
    return true;
}

// Describes the working fit: pairs used, parameters and largest residuals. Residuals of N 0.03, E
// 0.04 and Z -0.06 count as 0.05 horizontally and 0.06 vertically. A pair counts towards a maximum
// when its flag for that direction is set.
CString CTransformControlDlg::fitSummary() const {
    int used = 0;
    // A residual size is never negative, so -1 marks a direction for which no pair gave a value;
    // largest turns it into the not-available text.
    double horizontal = -1.0, vertical = -1.0;
    for (int i = 0; i < pairs_->GetCount(); ++i) {
        const CCtrlPnt* pair = pairs_->GetAt(i);
        if (!pair || (pair->Use_Horizontal != 1 && pair->Use_Vertical != 1)) continue;
        // Counted before the residual is asked for, so a pair whose residual cannot be had still
        // belongs to the number used.
        ++used;
        double residual[3];
        if (!residualOf(*pair, residual)) continue;
        if (pair->Use_Horizontal == 1)
            horizontal = std::max(horizontal, std::hypot(residual[0], residual[1]));
        if (pair->Use_Vertical == 1) vertical = std::max(vertical, std::fabs(residual[2]));
    }
    using calibration::Form;
    using calibration::ParameterRows;
    const auto largest = [](double value) {
        return value < 0.0 ? CString(CLoadStr(kNotAvailable)) : shown(value);
    };
    const CTransSimilarity& s = *similarity_;
    // The arguments must follow the order of the placeholders in kFitResultText; the northing
    // shift comes before the easting shift.
    return CString(FormatText(calibration::kFitResultText, used,
                              ParameterRows::Format(s.TransY, Form::Length, 1, 0),
                              ParameterRows::Format(s.TransX, Form::Length, 1, 0),
                              ParameterRows::Format(s.Rotation, Form::Angle, 1, 0),
                              ParameterRows::Format(s.Scale, Form::Number, 1, 10),
                              ParameterRows::Format(s.TransZ, Form::Length, 1, 0), largest(horizontal),
                              largest(vertical))
                       .c_str());
}

// Recalculates the working similarity from the working pairs under the calibration's current type.
// Only an out-of-range fit is remembered, and it stops OnOK from putting the list in force; other
// results, such as too few pairs, do not.
void CTransformControlDlg::refit() {
    fitOutOfRange_ =
        calibration_ && calibration_->Calculate(calibration_->Type, similarity_.get(), helmert_.get(),
                                                pairs_.get()) == calibration::kOutOfRange;
}

// Needs a tree made by BuildTree, since the items are reached through the pointers stored there.
// The update message comes last so that it covers both the new texts and the hidden fields.
void CTransformControlDlg::showDetail() {
    ShowPair(1);
    UpdateInputKind();
    tree_->SendUpdateMessage();
    tree_->ExpandAndScrollTo(tree_->GetRootItem()->GetChild());
}

void CTransformControlDlg::BuildTree() {
    tree_->ShowWindow(SW_HIDE);
    tree_->DeleteAllItems();
    // Deleting the tree's items leaves these pointers dangling, so they are cleared before the new
    // items are stored. An item not created below, such as MeasureGnss without an active receiver,
    // then stays null.
    for (COptionTreeItem*& item : items_)
        item = nullptr;
    const auto group = [this](UINT caption) {
        return tree_->InsertItem(new COptionTreeItemStatic, nullptr, CString(CLoadStr(caption)));
    };
    const auto check = [this](COptionTreeItem* parent, Item item, UINT caption) {
        items_[int(item)] = insertCheck(parent, CLoadStr(caption));
    };
    const auto field = [this](COptionTreeItem* parent, Item item, const CString& caption) {
        items_[int(item)] = insertField(parent, caption, 0);
    };
    const auto button = [this](COptionTreeItem* parent, Item item, UINT text) {
        auto* b = static_cast<COptionTreeItemStatic*>(
            tree_->InsertItem(new COptionTreeItemStatic, parent, CString(CLoadStr(kPointLabel))));
        b->SetStaticText(CLoadStr(text));
        b->m_buttonLook = 1;
        items_[int(item)] = b;
    };
    COptionTreeItem* use = group(kGroupUse);
    check(use, Item::UseHorizontal, kUseHorizontal);
    check(use, Item::UseVertical, kUseVertical);
    COptionTreeItem* local = group(kGroupLocal);
    button(local, Item::PickLocal, kPickFromMap);
    field(local, Item::LocalId, CLoadStr(kLocalId));
    field(local, Item::Description, CLoadStr(kDescription));
    // Steps through Local0 to Local2 by number, so these enumerators must stay consecutive; the
    // same holds for Grid0 to Grid2.
    for (int column = 0; column < 3; ++column)
        field(local, Item(int(Item::Local0) + column), coordLabel(column, 0));
    COptionTreeItem* gnss = group(kGroupGnss);
    button(gnss, Item::PickGnss, kPickFromMap);
    if (CCalibrationServices::Current().IsReceiverActive() == 1) button(gnss, Item::MeasureGnss, kMeasureNow);
    auto* kind = static_cast<COptionTreeItemComboBox*>(
        tree_->InsertItem(new COptionTreeItemComboBox, gnss, CString(CLoadStr(kInputKind))));
    // The item data 0 and 1 are the values of inputKind_, which ReadPair takes back from the
    // selection.
    if (kind->CreateComboItem(0)) {
        kind->AddItem(CLoadStr(kKindGeodetic), 0);
        kind->AddItem(CString(CLoadStr(kKindGrid)) + L" (" +
                          CCalibrationServices::Current().GetProjectCoordSys() + L")",
                      1);
        kind->SelectItemData(inputKind_, 1);
    }
    items_[int(Item::InputKind)] = kind;
    field(gnss, Item::Latitude, CLoadStr(kLatitude));
    field(gnss, Item::Longitude, CLoadStr(kLongitude));
    field(gnss, Item::Height, CLoadStr(kHeight));
    for (int column = 0; column < 3; ++column)
        field(gnss, Item(int(Item::Grid0) + column), coordLabel(column, 0));
    tree_->ExpandAllItems();
}

// Writes pair_ and grid_ into the tree. With fromGeodetic 1 the map position is first recomputed
// from latitude, longitude and height; with 0 grid_ is shown as it stands, for callers that have
// just brought it up to date or did not change the GNSS side.
void CTransformControlDlg::ShowPair(int fromGeodetic) {
    static_cast<COptionTreeItemCheckBox*>(GetItem(Item::UseHorizontal))->SetCheck(pair_.Use_Horizontal);
    static_cast<COptionTreeItemCheckBox*>(GetItem(Item::UseVertical))->SetCheck(pair_.Use_Vertical);
    setEditText(GetItem(Item::LocalId), pair_.ID);
    setEditText(GetItem(Item::Description), pair_.Description);
    const std::array<int, 3> axes = displayAxes();
    const double local[3] = {pair_.Local_Y, pair_.Local_X, pair_.Local_Z};
    if (fromGeodetic == 1 && toGrid(pair_.Lat, pair_.Lon, pair_.Ellipsoid_Elv, grid_) == kEngineBusy)
        grid_[0] = grid_[1] = grid_[2] = 0.0;
    for (int column = 0; column < 3; ++column) {
        setEditText(GetItem(Item(int(Item::Local0) + column)), formatLength(local[axes[column]]));
        setEditText(GetItem(Item(int(Item::Grid0) + column)), formatLength(grid_[axes[column]]));
    }
    setEditText(GetItem(Item::Latitude), formatAngle(pair_.Lat, kLatitudeUnit));
    setEditText(GetItem(Item::Longitude), formatAngle(pair_.Lon, kLongitudeUnit));
    setEditText(GetItem(Item::Height), formatLength(pair_.Ellipsoid_Elv));
}

// Reads the tree into pair_ and brings both forms of the GNSS position into step. The input kind
// decides which form is the source: the typed map position is converted to geodetic, or the typed
// geodetic position to grid_.
void CTransformControlDlg::ReadPair() {
    pair_.Use_Horizontal = static_cast<COptionTreeItemCheckBox*>(GetItem(Item::UseHorizontal))->GetCheck();
    pair_.Use_Vertical = static_cast<COptionTreeItemCheckBox*>(GetItem(Item::UseVertical))->GetCheck();
    pair_.ID = editText(GetItem(Item::LocalId));
    pair_.Description = editText(GetItem(Item::Description));
    const std::array<int, 3> axes = displayAxes();
    // Pointers in the same northing, easting, elevation order as grid_, so that axes[column] picks
    // the target of either.
    double* local[3] = {&pair_.Local_Y, &pair_.Local_X, &pair_.Local_Z};
    for (int column = 0; column < 3; ++column)
        readLength(editText(GetItem(Item(int(Item::Local0) + column))), local[axes[column]]);
    if (auto* kind = static_cast<COptionTreeItemComboBox*>(GetItem(Item::InputKind)))
        inputKind_ = kind->GetSelectedData() == 1 ? 1 : 0;
    if (inputKind_ == 1) {
        for (int column = 0; column < 3; ++column)
            readLength(editText(GetItem(Item(int(Item::Grid0) + column))), &grid_[axes[column]]);
        // Without an engine the pair keeps its earlier geodetic position, although grid_ already
        // holds the typed values.
        if (CGPSPosition* e = engine())
            e->GridToGeodetic(grid_[0], grid_[1], grid_[2], &pair_.Lat, &pair_.Lon, &pair_.Ellipsoid_Elv);
        return;
    }
    readAngle(editText(GetItem(Item::Latitude)), kLatitudeUnit, &pair_.Lat);
    readAngle(editText(GetItem(Item::Longitude)), kLongitudeUnit, &pair_.Lon);
    readLength(editText(GetItem(Item::Height)), &pair_.Ellipsoid_Elv);
    // Refreshes grid_ so that a following ShowPair(0) shows the map position of what was just
    // typed.
    toGrid(pair_.Lat, pair_.Lon, pair_.Ellipsoid_Elv, grid_);
}

// Shows one of the two coordinate triples and hides the other. The hidden fields stay in the tree
// with their texts, which ReadPair relies on when the kind is switched.
void CTransformControlDlg::UpdateInputKind() {
    const int grid = inputKind_ == 1 ? 1 : 0;
    for (Item item : {Item::Latitude, Item::Longitude, Item::Height})
        GetItem(item)->SetHidden(grid);
    for (Item item : {Item::Grid0, Item::Grid1, Item::Grid2})
        GetItem(item)->SetHidden(1 - grid);
}

// Tells whether a change affects a value that has to be reformatted or converted. The use flags,
// ID and description do not.
bool CTransformControlDlg::isCoordinateItem(const COptionTreeItem* item) const {
    for (Item i : {Item::Local0, Item::Local1, Item::Local2, Item::Latitude, Item::Longitude, Item::Height,
                   Item::Grid0, Item::Grid1, Item::Grid2})
        if (GetItem(i) == item) return true;
    return false;
}

void CTransformControlDlg::onTreeItemChanged(COptionTreeItem* item) {
    if (!item) return;
    if (isCoordinateItem(item)) {
        ReadPair();
        // 0 and not 1, because ReadPair has just updated grid_. Recomputing here would replace a
        // typed map position by its round trip through the geodetic one.
        ShowPair(0);
        tree_->SendUpdateMessage();
        detailModified_ = 1;
        return;
    }
    if (item == GetItem(Item::InputKind)) {
        // The combo box already holds the new kind, so this reads the fields being switched to.
        // They are current because a coordinate edit rewrites both forms through ShowPair.
        ReadPair();
        UpdateInputKind();
        tree_->SendUpdateMessage();
        return;
    }
    // The use flags, ID and description are just marked as changed here; ReadPair fetches them
    // later, on OK or before a map pick.
    detailModified_ = 1;
}

void CTransformControlDlg::onTreeItemClicked(COptionTreeItem* item) {
    // This test also protects the comparisons below: GetItem gives null for the measure button
    // when it was not built, and a null item would match it.
    if (!item) return;
    if (item == GetItem(Item::PickLocal) || item == GetItem(Item::PickGnss)) {
        // What was typed stays while the map is picked.
        ReadPair();
        const bool local = item == GetItem(Item::PickLocal);
        return startPick(local ? kPickLocal : kPickGnss,
                         CLoadStr(local ? kPickLocalPrompt : kPickGnssPrompt));
    }
    if (item == GetItem(Item::MeasureGnss)) CCalibrationServices::Current().RunGnssMeasureCommand(40);
}

// Takes the result of a map pick for the side of the pair that asked for it; the other side stays
// as it was.
void CTransformControlDlg::takePickedPoint(int target, const CgPoint& point) {
    if (target == kPickLocal) {
        takeLocalPoint(point);
        // The GNSS side did not change, so grid_ is still right and needs no conversion.
        return ShowPair(0);
    }
    // A point without a stored geodetic position cannot serve as the GNSS side; the user is told
    // and pair_ stays unchanged.
    if (point.HasGeodetic() != 1) {
        CPrompt box(GetTitle(), this);
        return box.ShowSingleChoice(kNoGeodetic);
    }
    pair_.Lat = point.GetLat();
    pair_.Lon = point.GetLon();
    pair_.Ellipsoid_Elv = point.GetHgt();
    ShowPair(1);
}

// Copies nothing back, so the calibration keeps the pairs and models it had.
void CTransformControlDlg::closeFromList() {
    postClose(kCloseMessage);
}

// In list mode OK puts the working copies in force and closes. In the detail modes it takes over
// the edited pair or adds a new one, and the dialog stays open.
void CTransformControlDlg::OnOK() {
    if (mode_ == kListMode) {
        // The list's pairs give no fit the calibration could keep: nothing is put in force.
        if (fitOutOfRange_) {
            CCalibrationServices::Current().ShowMessage(GetTitle(), calibration::kOutOfRangeAtOkText);
            return;
        }
        if (calibration_) {
            // The copies must be in place before Save, which both writes the file and publishes
            // the calibration to the other threads.
            calibration_->GnssControl.CopyFrom(pairs_.get());
            calibration_->Similarity.Copy(similarity_.get());
            calibration_->Helmert.Copy(helmert_.get());
            calibration_->Save(CString());
            // The raw file receives the calibration block again when the pair list was changed,
            // not on a mere look at the dialog.
            if (pairsChanged_ == 1) calibration_->WriteRawNotes();
            // The fit goes into use now: say what it is before the menu comes back.
            if (calibration_->Type == CTransform::kTypeSimilarity && similarity_->Calculate == 1 &&
                pairs_->GetCount() > 0)
                CCalibrationServices::Current().ShowMessage(GetTitle(), fitSummary());
        }
        return postClose(kCloseMessage);
    }
    // Fetches the fields whose changes were merely marked, such as the ID and the use flags,
    // before the pair is kept or added.
    ReadPair();
    // True means the pair was dealt with as an edit, so the questions below concern a pair that is
    // about to be added.
    if (keepEditedPair()) return;
    // The local side counts as missing when all three values are exactly zero: 0, 0, 12 passes
    // without a question. For the GNSS side the height is not looked at.
    const bool noLocal = pair_.Local_X == 0.0 && pair_.Local_Y == 0.0 && pair_.Local_Z == 0.0;
    const bool noGnss = pair_.Lon == 0.0 && pair_.Lat == 0.0;
    // Both questions are asked when both hold; each must be answered yes.
    int confirmed = 1;
    // A single no is enough to stop: after yes and no, confirmed goes from 1 to 0, and the detail
    // stays open with the pair as it was read.
    if (noLocal) confirmed &= ask(CLoadStr(kLocalAllZero));
    if (noGnss) confirmed &= ask(CLoadStr(kGnssAllZero));
    if (!confirmed) return;
    addPair(0);
}
