#include "program/points/CCoordAveragerDlg.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CDataExchange.h"
#include "program/points/CCoordAverager.h"
#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBitmapDC.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

#include <memory>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTitle = 15510,
    kOkText = 16245,
    kApplyText = 16246,
    kStoreText = 24610,
    kNothingUsed = 16251,
};

constexpr UINT kLabels[6] = {15514, 15515, 15516, 16220, 16221, 16222};
constexpr UINT kBoundHeaders[12] = {23245, 16237, 15511, 15513, 16238, 15709,
                                    15220, 16248, 26502, 26503, 26504, 16249};
constexpr UINT kFreeHeaders[5] = {23245, 22339, 15511, 15513, 15076};
constexpr int kUnusedMarker = 12;
constexpr int kUsedMarker = 13;
constexpr COLORREF kMask = RGB(255, 255, 255);

CSurveyUtility& utility() {
    return CStorePointServices::Current().Utility();
}

CString length(double value) {
    return value == UNDEFINED_VALUE ? CString() : utility().FormatUnitLen(value, 0, 0, 0, -1);
}

// A deviation held in metres, in the project's unit.
CString metres(double value) {
    return length(utility().ConvertLength(value, 1, utility().GetUnitLen(0)));
}

// Images 12 (an empty box) and 13 (a ticked box); the others are blank.
void buildMarkers(CImageList& list, int size) {
    list.DeleteImageList();
    list.Create(size, size, ILC_COLOR24 | ILC_MASK, kUsedMarker + 1, 0);
    CBrush frame(RGB(0, 0, 0));
    for (int i = 0; i <= kUsedMarker; ++i) {
        CBitmapDC dc(size, size);
        RECT box{size / 8, size / 8, size - size / 8, size - size / 8};
        if (i >= kUnusedMarker) dc.FrameRect(&box, &frame);
        if (i == kUsedMarker) {
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(RGB(0, 128, 0));
            dc.DrawText(L"X", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        std::unique_ptr<CBitmap> bitmap(dc.Close());
        list.Add(bitmap.get(), kMask);
    }
}

} // namespace

CCoordAveragerDlg::CCoordAveragerDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapCommand(kApply, [this] { onApply(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* header, LRESULT*) { onGridClick(header); });
    MapControl(BN_CLICKED, kWeighted, [this] { onWeighted(); });
}

CCoordAveragerDlg::~CCoordAveragerDlg() = default;

void CCoordAveragerDlg::SetAverager(CCoordAverager* averager) {
    averager_ = averager;
    weighted_ = averager ? averager->IsComplete() : 0;
}

int CCoordAveragerDlg::GetResult(int* weighted) const {
    if (weighted) *weighted = weighted_;
    return result_;
}

bool CCoordAveragerDlg::bound() const {
    return averager_ && averager_->GetPoint();
}

CString CCoordAveragerDlg::BuildTitle() const {
    CString title = CLoadStr(kTitle);
    CString name;
    if (averager_ && averager_->GetPointName(&name)) title += L" " + name;
    return title;
}

BOOL CCoordAveragerDlg::OnInitDialog() {
    SetTitle(BuildTitle());
    if (bound()) {
        SetButtonLayout(4);
        SetOkButton(CLoadStr(kOkText));
        SetThirdButton(CLoadStr(kApplyText), 3055, 3204);
    } else {
        SetButtonLayout(3);
        SetOkButton(CLoadStr(kStoreText));
    }
    SetHelpPage(L"Point_Averaging.htm");
    m_bodyAutoSize = 0;
    buildMarkers(markers_, X(16));
    CXGDialog::OnInitDialog();
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    setupGrid();
    CWnd* weighted = GetDlgItem(kWeighted);
    if (!bound()) {
        weighted->ShowWindow(SW_HIDE);
    } else {
        bool allGnss = true;
        for (int i = 0; i < averager_->GetCount(); ++i) {
            const CCoordAv_Point* o = averager_->GetObservation(i);
            if (o && o->GetSourceType() != CCoordAv_Point::kGnss) allGnss = false;
        }
        weighted->EnableWindow(allGnss ? TRUE : FALSE);
    }
    Refresh();
    return TRUE;
}

void CCoordAveragerDlg::setupGrid() {
    grid_.SetImageList(&markers_);
    grid_.SetEditable(FALSE);
    grid_.SetListMode(TRUE);
    grid_.SetHeaderSort(FALSE);
    grid_.SetFixedRowSelection(FALSE);
    grid_.SetTrackFocusCell(FALSE);
    grid_.SetFrameFocusCell(FALSE);
    if (!averager_) return;
    const int columns = bound() ? 12 : 5;
    grid_.SetRowCount(averager_->GetCount() + 1);
    grid_.SetColumnCount(columns);
    grid_.SetFixedRowCount(1);
    grid_.SetFixedColumnCount(1);
    for (int c = 0; c < columns; ++c)
        grid_.SetItemText(0, c, CLoadStr(bound() ? kBoundHeaders[c] : kFreeHeaders[c]));
}

void CCoordAveragerDlg::OnLayout(const CRect& body) {
    const bool landscape = body.Width() > body.Height();
    const int height = body.Height() / 2 - (landscape ? 0 : Y(20));
    grid_.MoveWindow(body.left + 1, body.top + 1, body.Width() - 2, height);
    grid_.SetColumnWidth(0, X(40));
    grid_.SetColumnWidth(1, X(40));
    if (grid_.GetColumnCount() > 4) grid_.SetColumnWidth(4, X(80));
    // The read-outs and the check box follow under the grid.
    const int rowHeight = Y(18);
    int y = body.top + height + Y(6);
    const int half = (body.Width() - X(8)) / 2;
    for (int row = 0; row < 3; ++row, y += rowHeight) {
        GetDlgItem(kReadouts[row])->MoveWindow(body.left + X(4), y, half, rowHeight - 2);
        GetDlgItem(kReadouts[row + 3])->MoveWindow(body.left + X(4) + half, y, half, rowHeight - 2);
    }
    GetDlgItem(kWeighted)->MoveWindow(body.left + X(4), y + Y(4), X(140), Y(20));
}

void CCoordAveragerDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    for (int i = 0; i < 6; ++i)
        DDX_Text(dx, int(kReadouts[i]), readouts_[i]);
    DDX_Check(dx, kWeighted, weighted_);
}

void CCoordAveragerDlg::Refresh() {
    if (!averager_) return;
    for (int i = 0; i < 6; ++i)
        readouts_[i] = CLoadStr(kLabels[i]);
    averager_->SetWeighted(weighted_);
    Pnt mean;
    const int count = weighted_ ? averager_->ComputeWeightedMean(&mean) : averager_->ComputeMean(&mean);
    if (count > 0) {
        double sn = UNDEFINED_VALUE, se = UNDEFINED_VALUE, sz = UNDEFINED_VALUE;
        averager_->ComputeStdDev(mean, &sn, &se, &sz);
        const double values[6] = {mean.north, mean.east, mean.elev, sn, se, sz};
        for (int i = 0; i < 6; ++i)
            readouts_[i] += length(values[i]);
    }
    for (int i = 0; i < averager_->GetCount(); ++i)
        fillRow(i, mean, count);
    CString title = BuildTitle();
    if (bound() && count > 0 && mean.IsDefined()) {
        const CgPoint* p = averager_->GetPoint();
        if (!mean.CompareCoords(p->getEasting(), p->getNorthing(), p->getElevation(), 0.001))
            title = L"* " + title;
    }
    SetTitle(title);
    UpdateData(FALSE);
}

void CCoordAveragerDlg::fillRow(int index, const Pnt& mean, int meanFormed) {
    const CCoordAv_Point* o = averager_->GetObservation(index);
    const int row = index + 1;
    for (int c = 1; c < grid_.GetColumnCount(); ++c)
        grid_.SetItemText(row, c, CString());
    if (!o) return;
    grid_.SetItemImage(row, 0, o->IsUsed() ? kUsedMarker : kUnusedMarker);
    Pnt residual;
    if (meanFormed) averager_->ComputeResidual(mean, index, &residual);
    grid_.SetItemText(row, 2, length(residual.east));
    grid_.SetItemText(row, 3, length(residual.elev));
    if (!bound()) {
        grid_.SetItemText(row, 1, o->GetPnt()->GetIdTxt());
        grid_.SetItemText(row, 4, o->GetPnt()->GetDesc());
    } else {
        grid_.SetItemText(row, 1, CString(FormatText(L"%d", index)));
        grid_.SetItemText(row, 4, o->GetTimeStamp());
        grid_.SetItemText(row, 5, CCoordAv_Point::GetSourceTypeText(o->GetSourceType()));
        if (o->GetSourceType() == CCoordAv_Point::kGnss) {
            grid_.SetItemText(row, 6, CString(FormatText(L"%.2f", o->GetPdop())));
            grid_.SetItemText(row, 7, CString(FormatText(L"%d", o->GetSatellites())));
            grid_.SetItemText(row, 8, metres(o->GetLatStdDev()));
            grid_.SetItemText(row, 9, metres(o->GetLonStdDev()));
            grid_.SetItemText(row, 10, metres(o->GetHgtStdDev()));
            grid_.SetItemText(row, 11, o->GetSourceText());
        }
    }
    grid_.Invalidate();
}

void CCoordAveragerDlg::onGridClick(NMHDR* header) {
    const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(header);
    if (averager_ && view->iRow >= 1) {
        const int index = view->iRow - 1;
        averager_->SetObservationUsed(index, averager_->IsObservationUsed(index) ? 0 : 1);
        grid_.SetSelectedRange(view->iRow, 1, view->iRow, grid_.GetColumnCount() - 1, TRUE);
    }
    Refresh();
}

void CCoordAveragerDlg::onWeighted() {
    if (UpdateData(TRUE)) Refresh();
}

int CCoordAveragerDlg::validateAverage() {
    if (!averager_) return 1;
    Pnt mean;
    const int count = weighted_ ? averager_->ComputeWeightedMean(&mean) : averager_->ComputeMean(&mean);
    if (count > 0) return 1;
    CPrompt(L"Quovale", this).ShowMessage(CLoadStr(kNothingUsed));
    return 0;
}

void CCoordAveragerDlg::OnOK() {
    if (!validateAverage()) return;
    result_ = 0;
    CXGDialog::OnOK();
}

void CCoordAveragerDlg::onApply() {
    if (!validateAverage()) return;
    result_ = 1;
    CXGDialog::OnOK();
}
