#include "program/points/CCgPointDBFDlg.h"

#include "platform/framework/WaitCursor.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CCoordAverager.h"
#include "program/points/CCoordAveragerDlg.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CFindDlg.h"
#include "program/points/CPointToolServices.h"
#include "program/points/CStorePointServices.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CProjectPointStore.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <memory>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kFindCaption = 20715,
    kEditCaption = 20716,
    kDeleteCaption = 20717,
    kShowInMapCaption = 20718,
    kCalibrationToolsCaption = 20719,
    kApplyCalibrationCaption = 20720,
    kReportCaption = 20721,
    kNewPointsCaption = 20724,
    kTitle = 20725,
    kSelectCaption = 20726,
    kApplyCalibrationQuestion = 20727,
    kDeleteQuestion = 20728,
    kPortraitReport = 15021,
    kPortraitApplyCalibration = 15022,
    kCalibrationToolsTitle = 20462,
    kRotateTranslate = 20438,
    kControlPointMatch = 20440,
};

constexpr UINT kNextPageIcon = 2653, kFirstPageIcon = 516;
constexpr int kShownMarkerKind = 0;
constexpr int kLegacyMarkerBitmap = 3175;
constexpr int kMarkerBitmap = 521;
constexpr int kPages = 3;
constexpr int kSlotHeight = 32;
constexpr int kSlotWidth = 100;
constexpr int kPostProgramMenu = 1;

CgPointsQV* pointGroup() {
    CProjectPointStore* store = CProjectAppServices::Current().GetPoints();
    return store ? store->GetPointGroup() : nullptr;
}

CPointToolServices& services() {
    return CPointToolServices::Current();
}

int always(int) {
    return 1;
}
int one(int rows) {
    return rows == 1;
}
int some(int rows) {
    return rows >= 1;
}
int several(int rows) {
    return rows >= 2;
}

std::unique_ptr<CCgPointDBFDlg>& browser() {
    static std::unique_ptr<CCgPointDBFDlg> dialog;
    return dialog;
}

} // namespace

const std::array<CCgPointDBFDlg::Command, 13> CCgPointDBFDlg::kCommands = {{
    {kNextPage, -2, always},
    {kEdit, 0, one},
    {kDelete, 0, some},
    {kNewPoints, 0, always},
    {kFind, 0, always},
    {kCalibrationTools, 1, some},
    {kApplyCalibration, 1, some},
    {kReport, 1, always},
    {kShowInMap, 1, always},
    {kAverage, 2, several},
    {kFirstPage, -1, always},
    {kStake, -1, one},
    {kOffsetTool, -1, one},
}};

CCgPointDBFDlg::CCgPointDBFDlg(CWnd* parent)
    : CXGDialog(CQVBaseApp::Current() && CQVBaseApp::Current()->IsLandscape() == 1 ? kLandscapeTemplate
                                                                                   : kTemplate,
                parent) {
    MapCommand(kNextPage, [this] { OnNextPage(); });
    MapCommand(kEdit, [this] { OnEdit(); });
    MapCommand(kDelete, [this] { OnDelete(); });
    MapCommand(kNewPoints, [this] { OnNewPoints(); });
    MapCommand(kFind, [this] { OnFind(); });
    MapCommand(kCalibrationTools, [this] { OnCalibrationTools(); });
    MapCommand(kApplyCalibration, [this] { OnApplyCalibration(); });
    MapCommand(kReport, [this] { OnReport(); });
    MapCommand(kShowInMap, [this] { OnShowInMap(); });
    MapCommand(kAverage, [this] { OnAverage(); });
    MapCommand(kStake, [this] { OnStake(); });
    MapCommand(kOffsetTool, [this] { OnOffsetTool(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* header, LRESULT*) { onGridClick(header); });
    MapNotify(NM_DBLCLK, kGrid, [this](NMHDR*, LRESULT*) { onGridDoubleClick(); });
}

CCgPointDBFDlg::~CCgPointDBFDlg() = default;

CCgPointDBFDlg& CCgPointDBFDlg::ShowBrowser() {
    std::unique_ptr<CCgPointDBFDlg>& dialog = browser();
    const bool made = dialog && ::IsWindow(dialog->GetSafeHwnd());
    // A screen whose window went with its owner is made afresh.
    if (!made) dialog = std::make_unique<CCgPointDBFDlg>();
    dialog->ShowModeless(1);
    if (made) dialog->Setup(kBrowse, 0);
    return *dialog;
}

CgPoint* CCgPointDBFDlg::ChoosePoint(int averagedOnly) {
    CCgPointDBFDlg dialog;
    return dialog.SelectPoint(kSelect, averagedOnly) == 1 ? dialog.chosenPoint : nullptr;
}

int CCgPointDBFDlg::SelectPoint(int mode, int averagedOnly) {
    modal_ = 1;
    mode_ = mode;
    averagedOnly_ = averagedOnly;
    chosenPoint = nullptr;
    return DoModal() == IDOK ? 1 : 0;
}

BOOL CCgPointDBFDlg::OnInitDialog() {
    SetHelpPage(L"coordinate_database.htm");
    SetButtonLayout(3);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    createButtons();
    Setup(mode_, averagedOnly_);
    return TRUE;
}

BOOL CCgPointDBFDlg::DestroyWindow() {
    for (CBtn& b : buttons_)
        if (b.GetSafeHwnd()) b.Clear();
    return CXGDialog::DestroyWindow();
}

CBtn& CCgPointDBFDlg::button(UINT id) {
    for (size_t i = 0; i < kCommands.size(); ++i)
        if (kCommands[i].id == id) return buttons_[i];
    return buttons_[0];
}

void CCgPointDBFDlg::createButtons() {
    if (buttonsMade_) return;
    buttonsMade_ = 1;
    CPointToolServices& s = services();
    const bool portrait = s.IsLandscapeScreen() == 0;
    const std::pair<UINT, UINT> captions[] = {
        {kEdit, kEditCaption},
        {kDelete, kDeleteCaption},
        {kNewPoints, kNewPointsCaption},
        {kFind, kFindCaption},
        {kCalibrationTools, kCalibrationToolsCaption},
        {kApplyCalibration, portrait ? kPortraitApplyCalibration : kApplyCalibrationCaption},
        {kReport, portrait ? kPortraitReport : kReportCaption},
        {kShowInMap, kShowInMapCaption},
    };
    for (size_t i = 0; i < kCommands.size(); ++i) {
        const UINT id = kCommands[i].id;
        const UINT icon = id == kNextPage ? kNextPageIcon : id == kFirstPage ? kFirstPageIcon : 0;
        buttons_[i].Initialize(this, id, icon, CString(), 0, 16, 1);
        for (const auto& [command, text] : captions)
            if (command == id) buttons_[i].SetWindowText(CLoadStr(text));
    }
}

void CCgPointDBFDlg::setFooter() {
    CBtn* ok = GetFooterButton(IDOK);
    CBtn* cancel = GetFooterButton(IDCANCEL);
    if (mode_ == kSelect) {
        if (ok) {
            ok->SetWindowText(CLoadStr(kSelectCaption));
            ok->ShowWindow(SW_SHOW);
        }
        if (cancel) cancel->SetWindowText(m_standardCaptions[1]);
        return;
    }
    if (ok) ok->ShowWindow(SW_HIDE);
    if (cancel) cancel->SetWindowText(CString());
}

void CCgPointDBFDlg::Setup(int mode, int averagedOnly) {
    mode_ = mode;
    averagedOnly_ = mode == kSelect ? averagedOnly : 0;
    setFooter();
    setupGrid();
    SetTitle(CLoadStr(kTitle));
    if (CQVBaseApp::Current() && CQVBaseApp::Current()->IsLandscape() == 1) SetWindowText(CLoadStr(kTitle));
    page_ = 0;
    UpdateCommandButtons();
    UpdateData(FALSE);
    SetLayoutPending();
    Invalidate();
}

int CCgPointDBFDlg::GetSelectedRowCount() const {
    const CCellRange range = grid_.GetSelectedCellRange();
    if (!range.IsValid() || range.GetMinRow() < 1) return 0;
    return range.GetMaxRow() - range.GetMinRow() + 1;
}

void CCgPointDBFDlg::UpdateCommandButtons() {
    const int rows = GetSelectedRowCount();
    for (size_t i = 0; i < kCommands.size(); ++i) {
        const Command& c = kCommands[i];
        CBtn& b = buttons_[i];
        if (!b.GetSafeHwnd()) continue;
        const bool shown = mode_ == kBrowse && (c.page == -2 || c.page == page_);
        b.ShowWindow(shown ? SW_SHOW : SW_HIDE);
        b.EnableWindow(c.enabled(rows) ? TRUE : FALSE);
    }
    if (CBtn* ok = GetFooterButton(IDOK); ok && mode_ == kSelect) ok->EnableWindow(rows == 1 ? TRUE : FALSE);
    SetLayoutPending();
    Invalidate();
}

void CCgPointDBFDlg::OnLayout(const CRect& body) {
    CRect client;
    GetClientRect(&client);
    const int footerTop = body.bottom;
    grid_.MoveWindow(CRect(body.left + 1, body.top + 1, body.right - 1, footerTop - 1));
    if (mode_ != kBrowse) return;
    const int height = Y(kSlotHeight);
    const int top = client.bottom - height;
    const int width = std::min(X(kSlotWidth), client.Width() / 6 - 1);
    int slot = 0;
    for (size_t i = 0; i < kCommands.size(); ++i) {
        const Command& c = kCommands[i];
        if (c.page != -2 && c.page != page_) continue;
        const int at = c.page == -2 ? 0 : ++slot;
        buttons_[i].MoveWindow(client.left + at * (width + 1), top, width, height);
    }
    if (CBtn* cancel = GetFooterButton(IDCANCEL)) {
        const int left = client.left + 5 * (width + 1);
        cancel->MoveWindow(left, top, client.right - left, height);
    }
}

void CCgPointDBFDlg::onGridClick(NMHDR* header) {
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(header);
    if (CgPointsQV* group = pointGroup(); group && nm && nm->iRow == 0)
        group->OnGridHeaderClick(&grid_, nm->iRow, nm->iColumn);
    UpdateCommandButtons();
}

void CCgPointDBFDlg::onGridDoubleClick() {
    if (GetSelectedRowCount() < 1) return;
    if (mode_ == kSelect)
        OnOK();
    else
        OnEdit();
}

void CCgPointDBFDlg::OnOK() {
    CgPointsQV* group = pointGroup();
    chosenPoint = group ? group->GetSelectedPoint(&grid_, averagedOnly_) : nullptr;
    if (modal_)
        EndDialog(IDOK);
    else
        CloseModeless();
}

void CCgPointDBFDlg::OnCancel() {
    closeGrid(kPostProgramMenu);
}

void CCgPointDBFDlg::closeGrid(int post) {
    services().ClearMarkers(kShownMarkerKind);
    services().ShowViewControl(1);
    if (modal_) {
        EndDialog(IDCANCEL);
        return;
    }
    CloseModeless();
    if (post) services().PostProgramMenu();
}

void CCgPointDBFDlg::refreshGrid() {
    grid_.Refresh();
    UpdateCommandButtons();
}

void CCgPointDBFDlg::reloadGrid() {
    setupGrid();
    UpdateCommandButtons();
}

void CCgPointDBFDlg::setupGrid() {
    CgPointsQV* group = pointGroup();
    if (!group) return;
    const int singleRow = mode_ == kSelect ? 1 : 0;
    if (!averagedOnly_) {
        group->SetupGrid(&grid_, singleRow, nullptr);
        return;
    }
    std::vector<CString> names;
    CCoordAv_CollectionManager& collection = CStorePointServices::Current().GetCoordAvManager();
    for (int i = 0; i < collection.GetCount(); ++i) {
        CString name;
        // An averager that names no point keeps its row, which then stands for none.
        collection.GetAt(i)->GetPointName(&name);
        names.push_back(name);
    }
    group->SetupGrid(&grid_, singleRow, &names);
}

void CCgPointDBFDlg::addEmptyRows(int count) {
    if (count > 0) grid_.SetRowCount(grid_.GetRowCount() + count);
}

template <class Fn> void CCgPointDBFDlg::forSelectedRows(Fn fn) {
    const CCellRange range = grid_.GetSelectedCellRange();
    if (!range.IsValid() || range.GetMinRow() < 1) return;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row)
        if (grid_.IsCellSelected(row, 1)) fn(row);
}

CgPoint* CCgPointDBFDlg::rowRecord(int row, CgPoint& record) {
    CgPointsQV* group = pointGroup();
    if (!group || !group->IsTableBacked()) return nullptr;
    CCgPointDB& table = group->GetTable();
    if (!table.RelateGoto(group->SortedRecordNumber(row))) return nullptr;
    table.RecGet(&record);
    return &record;
}

void CCgPointDBFDlg::OnNextPage() {
    page_ = (page_ + 1) % kPages;
    UpdateCommandButtons();
}

void CCgPointDBFDlg::OnEdit() {
    if (GetSelectedRowCount() != 1) return;
    if (CgPointsQV* group = pointGroup()) group->EditSelectedPoint(&grid_);
    refreshGrid();
}

void CCgPointDBFDlg::OnDelete() {
    if (GetSelectedRowCount() < 1) return;
    if (CPrompt(GetTitle(), this).AskYesNo(CLoadStr(kDeleteQuestion)) != 1) return;
    if (CgPointsQV* group = pointGroup()) group->DeleteSelectedRows(&grid_);
    UpdateCommandButtons();
}

void CCgPointDBFDlg::OnNewPoints() {
    CDlgEditPnts dialog(this);
    const int stored = dialog.EnterPoints();
    addEmptyRows(stored);
    ShowWindow(SW_SHOW);
    reloadGrid();
}

void CCgPointDBFDlg::OnFind() {
    CFindDlg& find = CFindDlg::Shared();
    find.SetTarget(CFindDlg::kGrid, &grid_, 0);
    find.DoModal();
    refreshGrid();
}

void CCgPointDBFDlg::OnCalibrationTools() {
    if (GetSelectedRowCount() < 1) return;
    CMenu1Dlg menu(this);
    menu.SetTitle(CLoadStr(kCalibrationToolsTitle));
    menu.AddItem(CLoadStr(kRotateTranslate), 0, 0, 0, 1);
    menu.AddItem(CLoadStr(kControlPointMatch), 1, 0, 0, 1);
    // Option 0: footer layout 2, Cancel alone.
    if (menu.Run(0) != CMenu1Dlg::kPicked) return;
    const int picked = menu.GetSelectedId();
    closeGrid(0);
    if (picked == 0) services().StartRotateTranslate(grid_);
    if (picked == 1) services().ShowControlPointMatch(grid_);
}

void CCgPointDBFDlg::OnApplyCalibration() {
    CProjectPointStore* store = CProjectAppServices::Current().GetPoints();
    if (!store || GetSelectedRowCount() < 1) return;
    if (CPrompt(GetTitle(), this).AskYesNo(CLoadStr(kApplyCalibrationQuestion)) != 1) return;
    store->CalibrateSelectedPoints(grid_);
    refreshGrid();
}

void CCgPointDBFDlg::OnReport() {
    CgPointsQV* group = pointGroup();
    if (!group) return;
    CTextDlg viewer(this);
    viewer.Run(GetTitle(), group->GetSummaryText(), 0, CString());
}

void CCgPointDBFDlg::OnShowInMap() {
    CPointToolServices& s = services();
    s.ShowViewControl(1);
    s.ClearMarkers(kShownMarkerKind);
    CWaitCursor wait;
    CQVBaseApp* app = CQVBaseApp::Current();
    const int bitmap = app && app->IsHD_UseLegacyBitmap() == 1 ? kLegacyMarkerBitmap : kMarkerBitmap;
    Pnt last;
    int drawn = 0;
    forSelectedRows([&](int row) {
        CgPoint record;
        if (!rowRecord(row, record)) return;
        record.getPnt(&last);
        s.InsertMarker(last, bitmap);
        ++drawn;
    });
    if (GetSelectedRowCount() == 1 && drawn == 1) s.PanToPoint(last);
    s.ShowViewControl(0);
    CloseModeless();
    s.ActivateWorkerTool(this);
}

void CCgPointDBFDlg::OnAverage() {
    CProjectPointStore* store = CProjectAppServices::Current().GetPoints();
    if (!store || GetSelectedRowCount() < 2) return;
    CCoordAverager averager;
    forSelectedRows([&](int row) {
        CgPoint record;
        CgPoint* point = rowRecord(row, record) ? store->GetPoint(record.getName()) : nullptr;
        if (!point) return;
        Pnt observed;
        point->getPnt(&observed);
        averager.AddObservation(observed, 1, 0, point->getTimeStamp());
    });
    ShowWindow(SW_HIDE);
    CCoordAveragerDlg dialog(this);
    dialog.SetAverager(&averager);
    if (dialog.DoModal() == IDOK) {
        Pnt mean;
        averager.ComputeMean(&mean);
        // Flag 2 stores the mean as a calculated point.
        CDlgEditPnts editor(this);
        if (editor.EditPoint(&mean, CDlgEditPnts::kCalculated, nullptr, nullptr, CString()) == 1) {
            if (CTDSRaw* raw = services().GetRawFile()) raw->WriteCoordAverage(mean, &averager);
            services().UpdateDisplay();
            addEmptyRows(1);
        }
    }
    ShowWindow(SW_SHOW);
    reloadGrid();
}

void CCgPointDBFDlg::OnStake() {
    CgPointsQV* group = pointGroup();
    CgPoint* point = group && GetSelectedRowCount() == 1 ? group->GetSelectedPoint(&grid_, 0) : nullptr;
    if (!point) return;
    closeGrid(0);
    services().StakePoint(*point);
    reloadGrid();
}

void CCgPointDBFDlg::OnOffsetTool() {
    CgPointsQV* group = pointGroup();
    CgPoint* point = group && GetSelectedRowCount() == 1 ? group->GetSelectedPoint(&grid_, 0) : nullptr;
    if (!point) return;
    closeGrid(0);
    services().StartOffsetTool(*point);
}
