#include "program/totalstation/screens/CPlanarProjDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CStorePointServices.h"
#include "program/totalstation/screens/CT2DialogBarServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr UINT kTextPlanarProjection = 23743;
constexpr UINT kTextPick1 = 23746;
constexpr UINT kTextPick2 = 23747;

constexpr const wchar_t* kHelpPage = L"measurement_mode_planar_projection.htm";
constexpr UINT kIconPick = 633;
constexpr UINT kFields[2] = {CPlanarProjDlg::kPoint1, CPlanarProjDlg::kPoint2};

} // namespace

CPlanarProjDlg::CPlanarProjDlg(TscStat& state, CWnd* parent) : CXGDialog(kTemplate, parent), state_(state) {
    MapControl(BN_CLICKED, kPick1, [this] { onPick(kResultPick1); });
    MapControl(BN_CLICKED, kPick2, [this] { onPick(kResultPick2); });
    MapControl(EN_KILLFOCUS, kPoint1, [this] { onKillFocus(0); });
    MapControl(EN_KILLFOCUS, kPoint2, [this] { onKillFocus(1); });
}

void CPlanarProjDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kPoint1, ids_[0]);
    DDX_Text(dx, kPoint2, ids_[1]);
}

BOOL CPlanarProjDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextPlanarProjection, L"Planar projection"));
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    picks_[0].Initialize(this, kPick1, kIconPick, CString(), 0, 32, 1);
    picks_[1].Initialize(this, kPick2, kIconPick, CString(), 0, 32, 1);
    picks_[0].SetWindowText(CLoadStr(kTextPick1, L"Pick 1"));
    picks_[1].SetWindowText(CLoadStr(kTextPick2, L"Pick 2"));
    for (int i = 0; i < 2; ++i) {
        fields_[i].SubclassDlgItem(kFields[i], this);
        fields_[i].Init(CEditEx::kKeypad, this);
    }
    ShowPlanePoints();
    return TRUE;
}

void CPlanarProjDlg::ShowPlanePoints() {
    const Pnt* points[2] = {&state_.pntA, &state_.pntB};
    for (int i = 0; i < 2; ++i)
        ids_[i] = points[i]->cgPoint ? points[i]->GetIdTxt() : CString();
    UpdateData(FALSE);
}

void CPlanarProjDlg::onKillFocus(int index) {
    if (!UpdateData(TRUE)) return;
    Pnt& plane = index == 0 ? state_.pntA : state_.pntB;
    CgPoint* point =
        ids_[index].IsEmpty() ? nullptr : CStorePointServices::Current().GetStoredPoint(ids_[index]);
    plane.InitPnt();
    if (point) {
        point->getPnt(plane);
        plane.cgPoint = point;
    }
    ShowPlanePoints();
}

// The plane stays drawn while the map pick runs.
void CPlanarProjDlg::onPick(int result) {
    CT2DialogBarServices& map = CT2DialogBarServices::Current();
    map.ShowPlaneLine(nullptr, nullptr);
    if (state_.pntA.cgPoint && state_.pntB.cgPoint) map.ShowPlaneLine(&state_.pntA, &state_.pntB);
    EndDialog(result);
}

void CPlanarProjDlg::OnOK() {
    CT2DialogBarServices::Current().ShowPlaneLine(nullptr, nullptr);
    CXGDialog::OnOK();
}

void CPlanarProjDlg::OnCancel() {
    CT2DialogBarServices::Current().ShowPlaneLine(nullptr, nullptr);
    CXGDialog::OnCancel();
}
