#include "program/calibration/CTransformControlDlg.h"

#include "platform/framework/CWinApp.h"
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
#include "program/calibration/CalibrationResult.h"
#include "program/calibration/CalibrationUnits.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CSurveyUtility.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/CgPoints.h"

#include <array>
#include <cmath>

using dlgscale::X;
using dlgscale::Y;
using Item = CTransformControlDlg::Item;

namespace {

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
    kDiscardChanges = 35635,
};

constexpr const wchar_t* kHelpPage = L"transformation_control.htm";
constexpr const wchar_t* kDeleteQuestion = L"Please confirm that the selected control is to be deleted?";
constexpr const wchar_t* kNoGeodetic =
    L"The selected point does not have associated geodetic coordinates (latitude and longitude). Please "
    L"select another point or measure a point with a GNSS instrument.";
constexpr const wchar_t* kMatchQuestion =
    L"The measured GNSS point has been matched with local control point \"%s\". Would you like to use "
    L"this point as the local control?";
constexpr int kColumns = 15;
constexpr int kProjectUnit = 0, kMetres = 1, kDegrees = 6, kLatitudeUnit = 9, kLongitudeUnit = 10;
constexpr int kEngineBusy = 4;
// A candidate this near the uncalibrated position is the measured spot itself.
constexpr double kSameSpot = 0.0001;

CTransformControlDlg* g_instance = nullptr;

CSurveyUtility* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
}

CString formatLength(double metres) {
    CSurveyUtility* u = utility();
    return u ? u->FormatUnitLen(metres, 0, kMetres, kProjectUnit, -1)
             : CString(std::to_wstring(metres).c_str());
}

double parseLength(const CString& text) {
    CSurveyUtility* u = utility();
    return u ? u->ParseUnitLen(text, kProjectUnit, kMetres, 0, nullptr, 0, 0)
             : std::wcstod(text.GetString(), nullptr);
}

CString formatAngle(double degrees, int unit) {
    CSurveyUtility* u = utility();
    return u ? u->FormatUnitAng(degrees, 0, kDegrees, unit, -1) : CString(std::to_wstring(degrees).c_str());
}

double parseAngle(const CString& text, int unit) {
    CSurveyUtility* u = utility();
    return u ? u->ParseUnitAng(text, unit, kDegrees, 0, nullptr, 0, 0, 0)
             : std::wcstod(text.GetString(), nullptr);
}

// Which of north (0), east (1) and elevation (2) each display column shows.
std::array<int, 3> displayAxes() {
    std::array<int, 3> axes{0, 1, 2};
    CSurveyUtility* u = utility();
    if (!u) return axes;
    u->SetCoordValue(1.0, 2.0, 3.0);
    for (int column = 0; column < 3; ++column) {
        double v = 0.0;
        if (u->GetCoordValue(column, v)) axes[column] = int(v) - 1;
    }
    return axes;
}

CString coordLabel(int column, int labelSet) {
    CSurveyUtility* u = utility();
    return u ? u->GetCoordLabel(column, labelSet, 0, 0, 0) : CString(L"NEZ"[column]);
}

CGPSPosition* engine() {
    return CCalibrationServices::Get().GetEngine();
}

int toGrid(double latitude, double longitude, double height, double nez[3]) {
    CGPSPosition* e = engine();
    if (!e) return kEngineBusy;
    return e->GeodeticToGrid(latitude, longitude, height, &nez[0], &nez[1], &nez[2]);
}

COptionTreeItemEdit* edit(COptionTreeItem* item) {
    return static_cast<COptionTreeItemEdit*>(item);
}

CString editText(COptionTreeItem* item) {
    return item ? edit(item)->GetEditText() : CString();
}

void setEditText(COptionTreeItem* item, const CString& text) {
    if (item && edit(item)->GetSafeHwnd()) edit(item)->SetWindowText(text);
}

} // namespace

CTransformControlDlg::CTransformControlDlg(CWnd* parent)
    : CXGDialog(kTemplate, parent), pairs_(std::make_unique<CTransControl>()),
      similarity_(std::make_unique<CTransSimilarity>()), helmert_(std::make_unique<CTransHelmert>()),
      laidOut_(CreateEvent(nullptr, FALSE, FALSE, nullptr)), tree_(std::make_unique<COptionTree>()) {
    g_instance = this;
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kEdit, [this] { OnEdit(); });
    MapCommand(kDelete, [this] { OnDelete(); });
    MapNotify(NM_CLICK, kList, [this](NMHDR*, LRESULT*) { onListClick(false); });
    MapNotify(NM_DBLCLK, kList, [this](NMHDR*, LRESULT*) { onListClick(true); });
}

CTransformControlDlg::~CTransformControlDlg() {
    if (g_instance == this) g_instance = nullptr;
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
    CloseHandle(laidOut_);
}

CTransformControlDlg* CTransformControlDlg::Instance() {
    return g_instance;
}

BOOL CTransformControlDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    m_bodyAutoSize = 0;
    SetButtonLayout(3);
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    list_.Create(CRect(0, 0, 10, 10), this, kList);
    const auto button = [this](std::unique_ptr<CBtn>& b, UINT id, const wchar_t* caption) {
        b = std::make_unique<CBtn>();
        b->Initialize(this, id, 0, caption, 1, 32, 1);
    };
    button(add_, kAdd, L"Add");
    button(edit_, kEdit, L"Edit");
    button(delete_, kDelete, L"Delete");
    list_.SetColumnCount(kColumns);
    list_.SetFixedColumnCount(0);
    list_.SetListMode(TRUE);
    list_.SetSingleRowSelection(TRUE);
    list_.SetEditable(FALSE);
    list_.SetHeaderSort(FALSE);
    list_.SetRowCount(1);
    list_.SetFixedRowCount(1);
    const wchar_t delta[] = {0x0394, 0};
    const CString headers[kColumns] = {CLoadStr(kPointIdHeader),
                                       CLoadStr(kHeaderUseHorizontal),
                                       CLoadStr(kHeaderUseVertical),
                                       delta + coordLabel(0, 2),
                                       delta + coordLabel(1, 2),
                                       delta + coordLabel(2, 2),
                                       L"Local " + coordLabel(0, 0),
                                       L"Local " + coordLabel(1, 0),
                                       L"Local " + coordLabel(2, 0),
                                       L"Latitude",
                                       L"Longitude",
                                       L"Height",
                                       L"Map " + coordLabel(0, 0),
                                       L"Map " + coordLabel(1, 0),
                                       L"Map " + coordLabel(2, 0)};
    for (int column = 0; column < kColumns; ++column)
        list_.SetItemText(0, column, headers[column]);
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(20, 20);
    if (!tree_->Create(WS_CHILD | WS_VISIBLE, client, this,
                       COptionTree::kShadeExpandColumn | COptionTree::kShadeRootItems | COptionTree::kNotify |
                           COptionTree::kShowInfoWindow,
                       kTree)) {
        EndDialog(2);
        return TRUE;
    }
    tree_->SetNotify(1, this);
    BuildTree();
    SetMode(kListMode);
    return TRUE;
}

void CTransformControlDlg::OnLayout(const CRect& body) {
    const int h = Y(30);
    const int w = (body.right - body.left - 1) / 3 - 1;
    const int top = body.top + Y(2);
    int left = body.left + X(1);
    for (CBtn* b : {add_.get(), edit_.get(), delete_.get()}) {
        const int right = b == delete_.get() ? body.right - X(1) : left + w;
        b->MoveWindow(CRect(left, top, right, top + h));
        left += w + X(1);
    }
    list_.MoveWindow(CRect(body.left + X(1), top + h + Y(2), body.right - X(1), body.bottom - Y(1)));
    list_.AutoSizeColumns();
    list_.ExpandLastColumn();
    tree_->SetWindowPos(nullptr, body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3,
                        SWP_NOZORDER);
    SetEvent(laidOut_);
}

void CTransformControlDlg::waitForFirstLayout() {
    CWaitCursor wait;
    const DWORD start = MessageClock::Now();
    while (WaitForSingleObject(laidOut_, 0) != WAIT_OBJECT_0 &&
           MessageClock::Now() - start < kFirstLayoutWaitMs) {
        MSG msg;
        bool pumped = false;
        while (WindowSystem::Peek(msg, true)) {
            pumped = true;
            WindowSystem::Translate(msg);
            WindowSystem::Dispatch(msg);
        }
        if (!pumped && WindowSystem::IsIdle())
            MsgWaitForMultipleObjects(1, &laidOut_, FALSE, 10, QS_ALLINPUT);
    }
    ResetEvent(laidOut_);
}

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
    list_.EnsureVisible(list_.GetRowCount() - 1, 0);
}

void CTransformControlDlg::OpenWithPosition(CTransform* calibration, double latitude, double longitude,
                                            double height) {
    waitForFirstLayout();
    if (calibration) loadFrom(calibration);
    if (mode_ == kEditMode) {
        pair_.Lat = latitude, pair_.Lon = longitude, pair_.Ellipsoid_Elv = height;
        ShowPair(1);
        return;
    }
    FillList();
    list_.EnsureVisible(list_.GetRowCount() - 1, 0);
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

void CTransformControlDlg::takeLocalPoint(const CgPoint& point) {
    pair_.ID = point.getName();
    pair_.Description = point.getCode();
    pair_.Local_X = calibration::ToMetres(point.getEasting());
    pair_.Local_Y = calibration::ToMetres(point.getNorthing());
    pair_.Local_Z = calibration::ToMetres(point.getElevation());
}

CgPoint* CTransformControlDlg::FindMatchingPoint(double latitude, double longitude, double tolerance) {
    double raw[3];
    if (toGrid(latitude, longitude, 0.0, raw) == kEngineBusy) return nullptr;
    for (double& v : raw)
        v = calibration::FromMetres(v);
    double calibrated[3] = {raw[0], raw[1], raw[2]};
    if (calibration_)
        calibration_->TransformPoint(calibrated[1], calibrated[0], calibrated[2], similarity_.get());
    CgPoints* points = CCalibrationServices::Get().GetProjectPoints();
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
        if (best && distance >= bestDistance) continue;
        if (point->Distance(&rawSpot, 0) <= kSameSpot) continue;
        best = point;
        bestDistance = distance;
    }
    return best && bestDistance <= tolerance ? best : nullptr;
}

void CTransformControlDlg::FillList() {
    selected_ = nullptr;
    list_.SetRowCount(pairs_->GetCount() + 1);
    for (int i = 0; i < pairs_->GetCount(); ++i)
        if (const CCtrlPnt* pair = pairs_->GetAt(i)) fillRow(i + 1, *pair);
    list_.Refresh();
}

void CTransformControlDlg::fillRow(int row, const CCtrlPnt& pair) {
    double grid[3];
    const bool busy = toGrid(pair.Lat, pair.Lon, pair.Ellipsoid_Elv, grid) == kEngineBusy;
    for (double& v : grid)
        v = calibration::FromMetres(v);
    list_.SetItemText(row, 0, pair.ID);
    list_.SetItemData(row, 0, LPARAM(&pair));
    list_.SetItemText(row, 1, CLoadStr(pair.Use_Horizontal == 1 ? kYes : kNo));
    list_.SetItemText(row, 2, CLoadStr(pair.Use_Vertical == 1 ? kYes : kNo));
    const std::array<int, 3> axes = displayAxes();
    const double local[3] = {calibration::FromMetres(pair.Local_Y), calibration::FromMetres(pair.Local_X),
                             calibration::FromMetres(pair.Local_Z)};
    double calibrated[3] = {grid[0], grid[1], grid[2]};
    CTransScale defaultScale;
    const bool fitted = !busy && calibration_ &&
                        calibration_->TransformPoint(calibrated[1], calibrated[0], calibrated[2],
                                                     similarity_.get(), &defaultScale) == calibration::kDone;
    CSurveyUtility* u = utility();
    const auto shown = [u](double projectLength) {
        return u ? u->FormatUnitLen(projectLength, 0, kProjectUnit, kProjectUnit, -1)
                 : CString(std::to_wstring(projectLength).c_str());
    };
    for (int column = 0; column < 3; ++column) {
        const int axis = axes[column];
        list_.SetItemText(row, 3 + column,
                          fitted ? shown(calibrated[axis] - local[axis]) : CString(CLoadStr(kNotAvailable)));
        list_.SetItemText(row, 6 + column, shown(local[axis]));
        list_.SetItemText(row, 12 + column, busy ? CString(CLoadStr(kNotAvailable)) : shown(grid[axis]));
    }
    list_.SetItemText(row, 9, formatAngle(pair.Lat, kLatitudeUnit));
    list_.SetItemText(row, 10, formatAngle(pair.Lon, kLongitudeUnit));
    list_.SetItemText(row, 11, formatLength(pair.Ellipsoid_Elv));
}

void CTransformControlDlg::UpdateButtons() {
    const BOOL selected = selected_ != nullptr;
    if (edit_) edit_->EnableWindow(selected);
    if (delete_) delete_->EnableWindow(selected);
    if (add_) add_->EnableWindow(TRUE);
}

void CTransformControlDlg::refit() {
    if (calibration_)
        calibration_->Calculate(calibration_->Type, similarity_.get(), helmert_.get(), pairs_.get());
}

void CTransformControlDlg::SetMode(int mode) {
    mode_ = mode;
    const bool list = mode == kListMode;
    if (list) {
        refit();
        FillList();
    } else {
        detailModified_ = 0;
        ShowPair(1);
        UpdateInputKind();
        tree_->SendUpdateMessage();
        tree_->ExpandAndScrollTo(tree_->GetRootItem()->GetChild());
    }
    for (CWnd* w : {static_cast<CWnd*>(&list_), static_cast<CWnd*>(add_.get()),
                    static_cast<CWnd*>(edit_.get()), static_cast<CWnd*>(delete_.get())})
        if (w && w->GetSafeHwnd()) w->ShowWindow(list ? SW_SHOW : SW_HIDE);
    tree_->ShowWindow(list ? SW_HIDE : SW_SHOW);
    SetLayoutPending();
    Invalidate();
    UpdateButtons();
}

void CTransformControlDlg::BuildTree() {
    tree_->ShowWindow(SW_HIDE);
    tree_->DeleteAllItems();
    for (COptionTreeItem*& item : items_)
        item = nullptr;
    const auto group = [this](UINT caption) {
        return tree_->InsertItem(new COptionTreeItemStatic, nullptr, CString(CLoadStr(caption)));
    };
    const auto check = [this](COptionTreeItem* parent, Item item, UINT caption) {
        auto* box = static_cast<COptionTreeItemCheckBox*>(
            tree_->InsertItem(new COptionTreeItemCheckBox, parent, CString(CLoadStr(caption))));
        box->CreateCheckBoxItem(0, 1024);
        items_[int(item)] = box;
    };
    const auto field = [this](COptionTreeItem* parent, Item item, const CString& caption) {
        auto* e =
            static_cast<COptionTreeItemEdit*>(tree_->InsertItem(new COptionTreeItemEdit, parent, caption));
        e->CreateEditItem(0, 0, -1);
        items_[int(item)] = e;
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
    for (int column = 0; column < 3; ++column)
        field(local, Item(int(Item::Local0) + column), coordLabel(column, 0));
    COptionTreeItem* gnss = group(kGroupGnss);
    button(gnss, Item::PickGnss, kPickFromMap);
    if (CCalibrationServices::Get().IsReceiverActive() == 1) button(gnss, Item::MeasureGnss, kMeasureNow);
    auto* kind = static_cast<COptionTreeItemComboBox*>(
        tree_->InsertItem(new COptionTreeItemComboBox, gnss, CString(CLoadStr(kInputKind))));
    if (kind->CreateComboItem(0)) {
        kind->AddItem(CLoadStr(kKindGeodetic), 0);
        kind->AddItem(CString(CLoadStr(kKindGrid)) + L" (" +
                          CCalibrationServices::Get().GetProjectCoordSys() + L")",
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

void CTransformControlDlg::ReadPair() {
    pair_.Use_Horizontal = static_cast<COptionTreeItemCheckBox*>(GetItem(Item::UseHorizontal))->GetCheck();
    pair_.Use_Vertical = static_cast<COptionTreeItemCheckBox*>(GetItem(Item::UseVertical))->GetCheck();
    pair_.ID = editText(GetItem(Item::LocalId));
    pair_.Description = editText(GetItem(Item::Description));
    const std::array<int, 3> axes = displayAxes();
    double* local[3] = {&pair_.Local_Y, &pair_.Local_X, &pair_.Local_Z};
    for (int column = 0; column < 3; ++column)
        *local[axes[column]] = parseLength(editText(GetItem(Item(int(Item::Local0) + column))));
    if (auto* kind = static_cast<COptionTreeItemComboBox*>(GetItem(Item::InputKind)))
        inputKind_ = kind->GetSelectedData() == 1 ? 1 : 0;
    if (inputKind_ == 1) {
        for (int column = 0; column < 3; ++column)
            grid_[axes[column]] = parseLength(editText(GetItem(Item(int(Item::Grid0) + column))));
        if (CGPSPosition* e = engine())
            e->GridToGeodetic(grid_[0], grid_[1], grid_[2], &pair_.Lat, &pair_.Lon, &pair_.Ellipsoid_Elv);
        return;
    }
    pair_.Lat = parseAngle(editText(GetItem(Item::Latitude)), kLatitudeUnit);
    pair_.Lon = parseAngle(editText(GetItem(Item::Longitude)), kLongitudeUnit);
    pair_.Ellipsoid_Elv = parseLength(editText(GetItem(Item::Height)));
    toGrid(pair_.Lat, pair_.Lon, pair_.Ellipsoid_Elv, grid_);
}

void CTransformControlDlg::UpdateInputKind() {
    const int grid = inputKind_ == 1 ? 1 : 0;
    for (Item item : {Item::Latitude, Item::Longitude, Item::Height})
        GetItem(item)->SetHidden(grid);
    for (Item item : {Item::Grid0, Item::Grid1, Item::Grid2})
        GetItem(item)->SetHidden(1 - grid);
}

BOOL CTransformControlDlg::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    if (UINT(wp) != kTree || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    if (int(note->hdr.code) == COptionTree::kItemClicked) onTreeItemClicked(note->opItem);
    if (int(note->hdr.code) == COptionTree::kItemChanged) onTreeItemChanged(note->opItem);
    return TRUE;
}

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
        ShowPair(0);
        tree_->SendUpdateMessage();
        detailModified_ = 1;
        return;
    }
    if (item == GetItem(Item::InputKind)) {
        ReadPair();
        UpdateInputKind();
        tree_->SendUpdateMessage();
        return;
    }
    detailModified_ = 1;
}

void CTransformControlDlg::onTreeItemClicked(COptionTreeItem* item) {
    if (!item) return;
    if (item == GetItem(Item::PickLocal)) return startPick(kPickLocal);
    if (item == GetItem(Item::PickGnss)) return startPick(kPickGnss);
    if (item == GetItem(Item::MeasureGnss)) CCalibrationServices::Get().RunGnssMeasureCommand(40);
}

void CTransformControlDlg::startPick(int target) {
    ReadPair();
    pickTarget_ = target;
    CloseModeless();
    const int started = CCalibrationServices::Get().SelectPointOnMap(
        target == kPickLocal ? kPickLocalPrompt : kPickGnssPrompt, [](int code, CgPoint* point) {
            if (CTransformControlDlg* dialog = Instance()) dialog->OnPointPicked(code, point);
        });
    // Without a pick tool the dialog comes straight back.
    if (!started) ShowModeless(1);
}

void CTransformControlDlg::OnPointPicked(int code, CgPoint* point) {
    CCalibrationServices::Get().EndPointSelection();
    if (code == kPointChosen && point) {
        if (pickTarget_ == kPickLocal) {
            takeLocalPoint(*point);
            ShowPair(0);
        } else if (point->HasGeodetic() == 1) {
            pair_.Lat = point->GetLat();
            pair_.Lon = point->GetLon();
            pair_.Ellipsoid_Elv = point->GetHgt();
            ShowPair(1);
        } else {
            CPrompt box(GetTitle(), this);
            box.ShowSingleChoice(kNoGeodetic);
        }
    }
    ShowModeless(1);
}

void CTransformControlDlg::onListClick(bool doubleTap) {
    const CCellID cell = list_.GetFocusCell();
    if (cell.row <= 0 || cell.row >= list_.GetRowCount()) return;
    selected_ = reinterpret_cast<CCtrlPnt*>(list_.GetItemData(cell.row, 0));
    UpdateButtons();
    if (doubleTap) OnEdit();
}

void CTransformControlDlg::OnAdd() {
    pair_.Reset();
    SetMode(kAddMode);
}

void CTransformControlDlg::OnEdit() {
    if (!selected_) return;
    pair_.Copy(selected_);
    SetMode(kEditMode);
}

void CTransformControlDlg::OnDelete() {
    if (!selected_) return;
    CPrompt box(GetTitle(), this);
    if (box.AskYesNo(kDeleteQuestion) != 1) return;
    pairsChanged_ = 1;
    pairs_->Remove(selected_);
    selected_ = nullptr;
    refit();
    FillList();
    UpdateButtons();
}

int CTransformControlDlg::ask(UINT question) {
    CPrompt box(GetTitle(), this);
    return box.AskYesNo(CLoadStr(question)) == 1 ? 1 : 0;
}

void CTransformControlDlg::postClose() {
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(::RegisterWindowMessage(L"TransformControlClose"), 0, 0);
}

void CTransformControlDlg::OnOK() {
    if (mode_ == kListMode) {
        if (calibration_) {
            calibration_->GnssControl.CopyFrom(pairs_.get());
            calibration_->Similarity.Copy(similarity_.get());
            calibration_->Helmert.Copy(helmert_.get());
            calibration_->Save(CString());
            if (pairsChanged_ == 1) calibration_->WriteRawNotes();
        }
        return postClose();
    }
    ReadPair();
    if (mode_ == kEditMode) {
        pairsChanged_ = 1;
        if (selected_) selected_->Copy(&pair_);
        return SetMode(kListMode);
    }
    const bool noLocal = pair_.Local_X == 0.0 && pair_.Local_Y == 0.0 && pair_.Local_Z == 0.0;
    const bool noGnss = pair_.Lon == 0.0 && pair_.Lat == 0.0;
    // Both questions are asked when both hold; each must be answered yes.
    int confirmed = 1;
    if (noLocal) confirmed &= ask(kLocalAllZero);
    if (noGnss) confirmed &= ask(kGnssAllZero);
    if (!confirmed) return;
    pairsChanged_ = 1;
    pairs_->Add(&pair_, 0);
    SetMode(kListMode);
}

void CTransformControlDlg::OnCancel() {
    if (mode_ == kListMode) {
        if (pairsChanged_ == 1 && !ask(kDiscardChanges)) return;
        return postClose();
    }
    if (detailModified_ == 1 && !ask(kDiscardChanges)) return;
    pair_.Reset();
    SetMode(kListMode);
}
