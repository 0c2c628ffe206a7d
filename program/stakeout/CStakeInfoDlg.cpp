/*
 * Shows the aiming observation held in m_shot and can shift the instrument's circle so that this
 * observation reads zero. ShowValues turns m_shot into the four texts, and runs at opening and
 * after a successful zeroing. Zeroing also moves the stored backsight reading by the same amount,
 * so that the station setup keeps its orientation. The choice to turn is left in m_bTurn when the
 * dialog closes with OK.
 */
#include "program/stakeout/CStakeInfoDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/stakeout/CStakeBarServices.h"
#include "program/stakeout/CStakeStoreServices.h"
#include "program/stakeout/StkServices.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/tscalc.h"

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTitle = 24732,
    kTurnCaption = 24733,
    kZeroCaption = 24734,
    kCancelCaption = 24735,
    kZeroQuestion = 24736,
    kCircleRefused = 24737,
};

// The eight entries match the size of m_statics and the loop in DoDataExchange; a new control has
// to be added in all three places.
constexpr UINT kStatics[8] = {CStakeInfoDlg::kZenithLabel,     CStakeInfoDlg::kSlopeLabel,
                              CStakeInfoDlg::kHorizontalLabel, CStakeInfoDlg::kCircleLabel,
                              CStakeInfoDlg::kZenith,          CStakeInfoDlg::kSlope,
                              CStakeInfoDlg::kHorizontal,      CStakeInfoDlg::kCircle};
// Rows top down: circle reading, zenith angle, slope and horizontal distance.
constexpr UINT kRows[4][2] = {{CStakeInfoDlg::kCircleLabel, CStakeInfoDlg::kCircle},
                              {CStakeInfoDlg::kZenithLabel, CStakeInfoDlg::kZenith},
                              {CStakeInfoDlg::kSlopeLabel, CStakeInfoDlg::kSlope},
                              {CStakeInfoDlg::kHorizontalLabel, CStakeInfoDlg::kHorizontal}};
constexpr int kFontGrowth = 3;

} // namespace

CStakeInfoDlg::CStakeInfoDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    m_shot.hzCircle = 0.0;
    m_shot.zenith = 0.0;
    m_shot.slopeDist = 0.0;
    MapCommand(kZeroCircle, [this] { OnZeroCircle(); });
}

void CStakeInfoDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    for (int i = 0; i < 8; ++i)
        DDX_Control(dx, int(kStatics[i]), m_statics[i]);
    DDX_Check(dx, kTurn, m_bTurn);
    DDX_Text(dx, kCircle, m_strHz);
    DDX_Text(dx, kHorizontal, m_strHd);
    DDX_Text(dx, kSlope, m_strSd);
    DDX_Text(dx, kZenith, m_strZa);
}

BOOL CStakeInfoDlg::OnInitDialog() {
    // The point id becomes part of the title here, so SetPointId has to be called before the
    // dialog opens.
    SetTitle(CString(CLoadStr(kTitle)) + m_strPointId);
    SetButtonLayout(4);
    SetOkButton(CString(CLoadStr(kTurnCaption)));
    SetThirdButton(CString(CLoadStr(kZeroCaption)));
    SetCancelButton(CString(CLoadStr(kCancelCaption)));
    CXGDialog::OnInitDialog();
    CStakeStoreServices& s = CStakeStoreServices::Current();
    // An instrument that cannot turn gets the box cleared and locked; ShowValues at the end copies
    // the cleared value to the screen.
    if (s.CanTurnTo() == 0) {
        m_bTurn = 0;
        if (CWnd* turn = GetDlgItem(kTurn)) turn->EnableWindow(FALSE);
    }
    if (s.CanSetHorizontalAngle() == 0 && StkServices::Current().GetInstType() != kDemoInstrument)
        if (CBtn* zero = GetFooterButton(kZeroCircle)) zero->EnableWindow(FALSE);
    for (CStaticEx& text : m_statics) {
        if (!text.GetSafeHwnd()) continue;
        text.SetBold(true);
        text.SetFontSize(text.GetFontSize() + Y(kFontGrowth));
    }
    ShowValues();
    return TRUE;
}

void CStakeInfoDlg::ShowValues() {
    CStakeBarServices& s = CStakeBarServices::Current();
    m_strHz = s.FormatAngle(m_shot.hzCircle, 0);
    m_strZa = s.FormatAngle(m_shot.zenith, 0);
    m_strSd = s.FormatLength(m_shot.slopeDist, 0);
    // The horizontal distance is derived from the shot each time and is not stored in it.
    m_strHd = s.FormatLength(hdist(&m_shot), 0);
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CStakeInfoDlg::OnZeroCircle() {
    CStakeStoreServices& s = CStakeStoreServices::Current();
    if (s.AskYesNoTitled(GetTitle(), kZeroQuestion) != 1) return;
    // The circle is measured now because the instrument may point anywhere; a failed measurement
    // leaves circle, setup and display as they were.
    Shot now;
    if (CStakeBarServices::Current().MeasureAngles(&now) != 1) return;
    // The present direction gets its angle from the stake direction as its new reading. With the
    // stake at 90 and the instrument at 120, the circle is set to 30, and the stake point then
    // reads 0.
    const double circle = normang(now.hzCircle - m_shot.hzCircle);
    if (s.SetHorizontalAngle(circle) != 1) {
        // The circle is unchanged, so the stake reading still aims at the stake point.
        s.ShowMessage(GetTitle(), kCircleRefused);
        return;
    }
    Pnt occupied, backsight;
    double azimuth = 0.0;
    Shot backsightShot;
    if (s.GetSetup(&occupied, &backsight, &azimuth, &backsightShot) == 1) {
        // The backsight reading moves by the same shift as the circle. In the example, 30 - 120
        // added to a backsight of 10 gives -80, normalised to 280, still 80 degrees before the
        // stake point.
        backsightShot.hzCircle = normang(circle - now.hzCircle + backsightShot.hzCircle);
        s.SetBacksightShot(backsightShot);
        s.WriteSetup(occupied, backsight, azimuth, backsightShot);
    }
    // Done only after the instrument has accepted the new circle, so the shown reading never runs
    // ahead of the real one.
    m_shot.hzCircle = 0.0;
    ShowValues();
}

void CStakeInfoDlg::OnOK() {
    CStakeStoreServices::Current().PrepareForTurn();
    // Brings the state of the turn box into m_bTurn before the base class closes the dialog.
    if (GetSafeHwnd()) UpdateData(TRUE);
    CXGDialog::OnOK();
}

void CStakeInfoDlg::OnLayout(const CRect& body) {
    const int gap = X(4), rowHeight = Y(26);
    const int labelWidth = body.Width() * 2 / 5;
    // y runs down the rows and ends below the last one, which is where the turn box is placed.
    // Labels take two fifths of the width: 120 of 300.
    int y = body.top + Y(4);
    for (const auto& row : kRows) {
        if (CWnd* label = GetDlgItem(row[0]))
            label->MoveWindow(body.left + gap, y, labelWidth - gap, rowHeight);
        if (CWnd* value = GetDlgItem(row[1]))
            value->MoveWindow(body.left + labelWidth, y, body.Width() - labelWidth - gap, rowHeight);
        y += rowHeight + Y(2);
    }
    if (CWnd* turn = GetDlgItem(kTurn))
        turn->MoveWindow(body.left + gap, y + Y(6), body.Width() - 2 * gap, Y(22));
}
