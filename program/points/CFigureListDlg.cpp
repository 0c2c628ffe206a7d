#include "program/points/CFigureListDlg.h"

#include "platform/framework/CPaintDC.h"
#include "program/points/CDlgNewFig.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/CheckButtonLook.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTitle = 22184,
    kNewCaption = 22185,
    kCloseCaption = 22186,
    kHideEndedCaption = 22187,
    kEndCaption = 22188,
    kDeleteCaption = 22189,
    kFirstHeader = 22190,
    kYes = 22195,
    kNo = 22196,
    kNoFeatureName = 22088,
    // The figures' own texts for a figure that cannot be numbered.
    kNewFigureTitle = 22300,
    kNoNumberFree = 22302,
};

constexpr int kOpen = 0;
constexpr int kButtonHeight = 32;
constexpr int kColumnPadding = 24;

CFigures* projectFigures() {
    return CFigureServices::Current().GetFigures();
}

CString figureName(const FigInfo& figure) {
    CString name = !figure.feature                  ? CString(CLoadStr(kNoFeatureName))
                   : figure.feature->code.IsEmpty() ? figure.feature->description
                                                    : figure.feature->code;
    if (!figure.desc.IsEmpty()) name += L" " + figure.desc;
    return name;
}

} // namespace

CFigureListDlg::CFigureListDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapCommand(kNew, [this] { OnNewFigure(); });
    MapCommand(kClose, [this] { OnCloseFigure(); });
    MapCommand(kHideEnded, [this] { OnToggleShowEnded(); });
    MapCommand(kEndOrReopen, [this] { OnToggleStatus(); });
    MapCommand(kDelete, [this] { OnDeleteFigure(); });
    MapCommand(kThirdButton, [this] { OnGisAttributes(); });
}

CFigureListDlg::~CFigureListDlg() = default;

BOOL CFigureListDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(4);
    SetThirdButton(L"GIS Attributes");
    SetThirdButtonTooltip(L"View/Edit GIS Attributes");
    SetHelpPage(L"Figure_List.htm");
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    const UINT ids[] = {kNew, kClose, kHideEnded, kEndOrReopen, kDelete};
    const UINT captions[] = {kNewCaption, kCloseCaption, kHideEndedCaption, kEndCaption, kDeleteCaption};
    for (int i = 0; i < 5; ++i) {
        buttons_[i].Initialize(this, ids[i], 0, CString(), ids[i] == kHideEnded ? 1 : 0, 32, 1);
        buttons_[i].SetWindowText(CLoadStr(captions[i]));
    }
    ShowCheckState(buttons_[2]);
    buttons_[2].SetCheck(showEnded == 0 ? 1 : 0);
    if (CBtn* gis = GetFooterButton(kThirdButton))
        gis->EnableWindow(CGroupCodeServices::Current().HasAttributeTables() ? TRUE : FALSE);
    grid_.SetColumnCount(kColumnCount);
    grid_.SetFixedRowCount(1);
    grid_.SetFixedColumnCount(0);
    grid_.SetReadOnlyList();
    FillList(1);
    return TRUE;
}

FigInfo* CFigureListDlg::currentFigure(CFigures& figures) const {
    CGroupCodeEngine* engine = CGroupCodeServices::Current().GetEngine();
    if (engine && engine->IsActive()) return figures.FindFigure(engine->GetCurrentFigure());
    SegmentPnt* segment = figures.GetCurrentSegment();
    return segment ? segment->owner : nullptr;
}

void CFigureListDlg::FillList(int select) {
    grid_.DeleteNonFixedRows();
    for (int c = 0; c < kColumnCount; ++c)
        grid_.SetItemText(0, c, CLoadStr(kFirstHeader + UINT(c)));
    CFigures* figures = projectFigures();
    for (FigInfo* f = figures ? figures->GetFirstFigure() : nullptr; f; f = f->next) {
        if (showEnded != 1 && f->status != kOpen) continue;
        const int row = grid_.InsertRow(nullptr);
        CString text;
        text.Format(L"%d", int(f->grpNum));
        grid_.SetItemText(row, kInstance, text);
        grid_.SetItemData(row, kInstance, LPARAM(f));
        grid_.SetItemText(row, kStatus, CLoadStr(f->status == kOpen ? kYes : kNo));
        grid_.SetItemText(row, kName, figureName(*f));
        text.Format(L"%4d", CFigures::GetVertexCount(f));
        grid_.SetItemText(row, kVertices, text);
        grid_.SetItemText(row, kClosed, CLoadStr(f->closed ? kYes : kNo));
    }
    grid_.SortTextItems(kInstance, TRUE);
    grid_.SetSelectedRange(-1, -1, -1, -1);
    const int row = select == 1 && figures ? RowOf(currentFigure(*figures)) : -1;
    if (row > 0) {
        grid_.SetSelectedRange(row, 0, row, kColumnCount - 1);
        grid_.EnsureVisible(row, 0);
    }
    fitColumns();
}

void CFigureListDlg::fitColumns() {
    CClientDC dc(&grid_);
    CFont* old = grid_.GetFont() ? dc.SelectObject(grid_.GetFont()) : nullptr;
    for (int c = 0; c < kColumnCount; ++c) {
        int widest = 0;
        for (int r = 0; r < grid_.GetRowCount(); ++r)
            widest = std::max(widest, int(dc.GetTextExtent(grid_.GetItemText(r, c)).cx));
        grid_.SetColumnWidth(c, widest + X(kColumnPadding));
    }
    if (old) dc.SelectObject(old);
    grid_.ExpandLastColumn();
    grid_.Invalidate();
}

int CFigureListDlg::RowOf(const FigInfo* figure) const {
    int found = -1;
    for (int r = 1; figure && r < grid_.GetRowCount(); ++r)
        if (reinterpret_cast<const FigInfo*>(grid_.GetItemData(r, kInstance)) == figure) found = r;
    return found;
}

FigInfo* CFigureListDlg::selectedRowFigure() const {
    const CCellRange range = grid_.GetSelectedCellRange();
    if (!range.IsValid() || range.GetMinRow() < 1) return nullptr;
    return reinterpret_cast<FigInfo*>(grid_.GetItemData(range.GetMinRow(), kInstance));
}

void CFigureListDlg::OnLayout(const CRect& body) {
    const int w = body.Width();
    const int top = body.top + Y(3);
    const int h = Y(kButtonHeight);
    const int wide = (w - 5) / 4;
    const int narrow = (w - 5) / 6;
    // In the row: new, close, hide ended, end or reopen, delete.
    const int widths[] = {narrow, narrow, wide, wide};
    int x = body.left + 1;
    for (int i = 0; i < 4; ++i) {
        buttons_[i].MoveWindow(x, top, widths[i], h);
        x += widths[i] + 1;
    }
    buttons_[4].MoveWindow(x, top, body.right - 1 - x, h);
    grid_.MoveWindow(CRect(body.left + 1, top + h + Y(2), body.right - 1, body.bottom - 1));
    grid_.ExpandLastColumn();
}

void CFigureListDlg::OnOK() {
    selectedFigure = selectedRowFigure();
    CXGDialog::OnOK();
}

void CFigureListDlg::endLineIfActive(CFigures& figures, const FigInfo* figure) {
    if (figure == figures.GetActiveFigure()) CGroupCodeServices::Current().SetLineCommand(CFigures::kNoLine);
}

void CFigureListDlg::OnNewFigure() {
    CFigures* figures = projectFigures();
    if (!figures) return;
    CDlgNewFig dialog(this);
    if (dialog.DoModal() != IDOK) return;
    FigInfo* figure = CFigures::NewFigInfo();
    if (!figure) return;
    figure->figNum = figures->GetNextNumAvailFrom(CFigureServices::Current().GetLastFigureNumber());
    if (figure->figNum == 0) {
        delete figure;
        CFigureServices::Current().ShowMessage(CLoadStr(kNewFigureTitle), CLoadStr(kNoNumberFree));
        return;
    }
    figure->figType = 0;
    figure->status = kOpen;
    CEdFcfDocBase* library = CFigureServices::Current().GetFeatureLibrary();
    figure->feature = library ? library->FindFeat(dialog.code) : nullptr;
    figure->desc = dialog.description;
    figure->grpNum = short(figures->GetNextInstance(figure->feature));
    figures->AddFigure(figure, 1);
    figures->ActivateFigure(figure);
    FillList(1);
    const int row = RowOf(figure);
    if (row > 0) {
        grid_.SetSelectedRange(row, 0, row, kColumnCount - 1);
        grid_.EnsureVisible(row, 0);
    }
}

void CFigureListDlg::OnToggleStatus() {
    CFigures* figures = projectFigures();
    FigInfo* figure = selectedRowFigure();
    if (!figures || !figure) return;
    figures->SaveFigure(figure, figure->status == kOpen ? 0 : 1);
    FillList(0);
    endLineIfActive(*figures, figure);
}

void CFigureListDlg::OnCloseFigure() {
    CFigures* figures = projectFigures();
    FigInfo* figure = selectedRowFigure();
    if (!figures || !figure) return;
    figures->CloseFigure(figure);
    figures->SaveFigure(figure, 0);
    endLineIfActive(*figures, figure);
    CGroupCodeServices::Current().RedrawMap();
    FillList(0);
}

void CFigureListDlg::OnDeleteFigure() {
    CFigures* figures = projectFigures();
    FigInfo* figure = selectedRowFigure();
    if (!figures || !figure) return;
    CGroupCodeServices::Current().ReleaseLineBarSegment(figure);
    figures->ConfirmDeleteFigure(figure);
    FillList(0);
}

void CFigureListDlg::OnToggleShowEnded() {
    showEnded = buttons_[2].GetCheck() ? 0 : 1;
    FillList(0);
}

void CFigureListDlg::OnGisAttributes() {
    CGroupCodeServices& services = CGroupCodeServices::Current();
    FigInfo* figure = selectedRowFigure();
    if (!services.HasAttributeTables() || !figure) return;
    CString key;
    key.Format(L"%d", int(figure->figNum));
    services.EditFigureAttributes(key, figure->desc);
}
