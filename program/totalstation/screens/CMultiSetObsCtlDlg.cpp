/*
 * Shows the progress of a robotic set run over the map and lets the surveyor turn to the target,
 * open the target manager or ask for the run to end. The caller gives the counts with SetStatus
 * and then the record with SetTarget, which builds the texts and asks for a repaint; the paint
 * message lays out the controls. The record is held by pointer, so it must stay in place until
 * another target is set or Hide drops it. A turn takes its angles from the record's readings or
 * from point coordinates, then selects the record's prism on the instrument.
 */
#include "program/totalstation/screens/CMultiSetObsCtlDlg.h"

#include "program/totalstation/screens/CMultiSetInstrumentTarget.h"

#include "program/survey/CSurveyUtility.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CMultiSetReadings.h"
#include "program/totalstation/measure/CMultiSetRoboticTargets.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CDialogServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"

namespace {

enum Text : UINT {
    kTextTarget = 16740,
    kTextHeight = 16741,
    kTextTurn = 16768,
    kTextClose = 26291,
    kTextSets = 16361,
    kTextProgress = 16750,
    kTextBacksightLine = 16751,
    kTextForesightLine = 16752,
    kTextPrism = 16753,
    kTextPrismHeight = 16754,
    kTextNotPrism = 16784,
};

constexpr int kIconTurn = 2996;
constexpr int kIconClose = 595;
constexpr int kIconCloseDisabled = 3153;
constexpr int kBacksightKind = 2;
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;

// Looked up at each use instead of being stored; callers test the result for null.
T2* driver() {
    return CT2Services::Current().GetDriver();
}

CString text(UINT id) {
    return CString(CLoadStr(id));
}

bool isBacksight(const structMSRoboticListRec& r) {
    return r.role == L"BS";
}

} // namespace

// The orientation picks the template once, here; layout() asks for the orientation again whenever
// it runs.
CMultiSetObsCtlDlg::CMultiSetObsCtlDlg()
    : m_templateId(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate) {
    // Laying out on paint makes the panel follow the map view when that changes size. Default()
    // must still run afterwards, as it does the actual painting.
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        layout();
        return Default();
    });
    MapCommand(kTurn, [this] { OnTurnTo(); });
    MapCommand(kTargetName, [] { CMeasuringBarServices::Current().OpenTargetManager(); });
    MapCommand(kTargetHeight, [] { CMeasuringBarServices::Current().OpenTargetManager(); });
}

// The window is created once and then reused. If Create fails, m_created stays 0, so the next call
// tries again and the main frame is not given a panel without a window.
void CMultiSetObsCtlDlg::ShowModeless(int activate) {
    if (!m_created) {
        if (!Create(m_templateId, AfxGetMainWnd())) return;
        m_created = 1;
    }
    ShowWindow(SW_SHOW);
    BringWindowToTop();
    if (activate == 1) SetFocus();
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetMultiSetDialog(this);
}

// Drops the record first, so that a later Refresh or turn cannot reach it after the run has
// released it. The window itself survives for the next ShowModeless.
void CMultiSetObsCtlDlg::Hide() {
    SetTarget(nullptr);
    if (m_created && IsWindowVisible()) ShowWindow(SW_HIDE);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetMultiSetDialog(nullptr);
}

BOOL CMultiSetObsCtlDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::tuple<CBtn*, UINT, UINT, UINT> buttons[] = {{&m_nameButton, kTargetName, kTextTarget, 0},
                                                           {&m_heightButton, kTargetHeight, kTextHeight, 0},
                                                           {&m_turnButton, kTurn, kTextTurn, kIconTurn}};
    for (const auto& [button, id, caption, icon] : buttons) {
        button->Initialize(this, id, icon, CString(), 0, 32, 1);
        button->SetWindowText(text(caption));
    }
    // The statics need their handles before the font calls below, and layout() does nothing until
    // m_status has one.
    for (auto [control, id] : {std::pair{&m_status, kStatus}, std::pair{&m_targetLine, kTargetLine},
                               std::pair{&m_prismLabel, kPrismLabel}, std::pair{&m_heightLabel, kHeightLabel},
                               std::pair{&m_rule, kRule}})
        control->SubclassDlgItem(id, this);
    m_status.SetBold(true);
    m_status.SetFontSize(dlgscale::Y(13));
    m_targetLine.SetBold(true);
    m_targetLine.SetFontSize(dlgscale::Y(15));
    // The rectangle is a placeholder that layout() replaces. The id is 2, the same as IDCANCEL, so
    // a press ends up in OnCancel.
    m_closeButton.AddButton(this, kClose, 0, CRect(0, 0, 10, 10), kIconClose, CString(), 0, 32, 1);
    m_closeButton.SetWindowText(text(kTextClose));
    m_closeButton.SetSpecialFont(dlgscale::Y(12), 1);
    // Starts disabled; the button becomes usable after a call with 0.
    EnableTurnButton(1);
    showValues();
    return TRUE;
}

// Stores the numbers without touching the screen. They appear with the next SetTarget or Refresh,
// so call this before SetTarget. The face also decides which way OnTurnTo points the telescope.
void CMultiSetObsCtlDlg::SetStatus(int set, int sets, int position, int targets, int face) {
    m_set = set;
    m_sets = sets;
    m_position = position;
    m_targets = targets;
    m_face = face;
}

// Null is allowed and empties the target line. The prism's name and height are read from the
// instrument's current target for this record, and the height is formatted from metres into the
// project's unit.
void CMultiSetObsCtlDlg::SetTarget(structMSRoboticListRec* target) {
    m_target = target;
    if (target) {
        m_targetName = target->name;
        if (CTarget* t = CMultiSetInstrumentTarget::Current(*target)) {
            m_heightText = CT2Services::Current().GetSurveyUtility().FormatUnitLen(t->GetHeight(), 0, kMetres,
                                                                                   kProjectUnit, -1);
            m_nameText = t->GetName();
        }
    }
    showValues();
    if (GetSafeHwnd()) Invalidate();
}

// The texts are built before the window test, so GetStatusLine and GetTargetLine are right even
// when no window exists yet.
void CMultiSetObsCtlDlg::showValues() {
    CString progress;
    progress.Format(CLoadStr(kTextProgress).GetString(), m_set, m_sets, m_position, m_targets);
    m_statusText = text(kTextSets) + L" : " + progress;
    m_targetText.Empty();
    if (m_target)
        m_targetText.Format(
            CLoadStr(isBacksight(*m_target) ? kTextBacksightLine : kTextForesightLine).GetString(),
            m_targetName.GetString(), m_face);
    if (!GetSafeHwnd()) return;
    m_status.SetWindowText(m_statusText);
    m_targetLine.SetWindowText(m_targetText);
    m_prismLabel.SetWindowText(text(kTextPrism));
    m_heightLabel.SetWindowText(text(kTextPrismHeight));
    // Until a prism name or height is known, the buttons carry their general captions.
    m_nameButton.SetWindowText(m_nameText.IsEmpty() ? text(kTextTarget) : m_nameText);
    m_heightButton.SetWindowText(m_heightText.IsEmpty() ? text(kTextHeight) : m_heightText);
}

void CMultiSetObsCtlDlg::layout() {
    if (!GetSafeHwnd() || !m_status.GetSafeHwnd()) return;
    if (CWnd* view = CDialogServices::Current().GetMapView()) {
        CRect client;
        view->GetClientRect(&client);
        view->ClientToScreen(&client);
        CRect mine;
        GetWindowRect(&mine);
        // Both rectangles are in screen coordinates and so compare directly. As this runs on
        // paint, moving without the test would risk a fresh round of painting each time.
        if (mine != client) MoveWindow(client);
    }
    CRect r;
    GetClientRect(&r);
    const bool landscape = CMainFrameServices::Current().IsLandscape() == 1;
    const int w = r.Width();
    const int line = dlgscale::Y(20);
    const int button = dlgscale::Y(26);
    // Upright, the text column is centred: with a scale of 1 and w = 240 it is 234 wide from x =
    // 3, the labels take 93, and the buttons run from 97 for 140. In landscape the text keeps to
    // the left half, while the buttons reach almost to the right edge.
    const int textWidth = landscape ? w / 2 : w - dlgscale::X(6);
    const int left = landscape ? dlgscale::X(3) : (w - textWidth) / 2;
    int y = dlgscale::Y(7);
    // The status may take two lines on a narrow screen.
    m_status.MoveWindow(left, y, textWidth, 2 * line);
    y += 2 * line + dlgscale::Y(3);
    m_rule.MoveWindow(left, y, textWidth, 1);
    y += dlgscale::Y(10);
    m_targetLine.MoveWindow(left, y, textWidth, line + dlgscale::Y(2));
    y += line + dlgscale::Y(15);
    const int labelWidth = landscape ? w / 4 : textWidth * 2 / 5;
    const int buttonLeft = left + labelWidth + dlgscale::X(1);
    const int buttonWidth = (landscape ? w - dlgscale::X(3) : left + textWidth) - buttonLeft;
    m_prismLabel.MoveWindow(left, y + dlgscale::Y(4), labelWidth, line);
    m_nameButton.MoveWindow(buttonLeft, y, buttonWidth, button);
    y += button + dlgscale::Y(3);
    m_heightLabel.MoveWindow(left, y + dlgscale::Y(4), labelWidth, line);
    m_heightButton.MoveWindow(buttonLeft, y, buttonWidth, button);
    const int closeHeight = dlgscale::Y(32);
    const int closeTop = r.bottom - dlgscale::Y(1) - closeHeight;
    const int turnHeight = dlgscale::Y(36);
    // The turn button sits above the close button, but never higher than just below the height
    // button. With a scale of 1 the height row is at y = 124, so the lower limit is 156: a bottom
    // of 320 gives 226, while a bottom of 240 would give 146 and is held at 156.
    const int turnTop = std::max(y + button + dlgscale::Y(6), closeTop - dlgscale::Y(25) - turnHeight);
    m_turnButton.MoveWindow(buttonLeft, turnTop, buttonWidth, turnHeight);
    m_closeButton.MoveWindow(dlgscale::X(1), closeTop, w - dlgscale::X(2), closeHeight);
}

// A non-zero argument disables the button, and so does an automatic run whatever the argument.
// Without a driver the run counts as not automatic.
void CMultiSetObsCtlDlg::EnableTurnButton(int noTurn) {
    if (!m_turnButton.GetSafeHwnd()) return;
    T2* t2 = driver();
    const bool autoRun = t2 && t2->m_multiSetAutoRun == 1;
    m_turnButton.EnableWindow(noTurn == 0 && !autoRun);
}

void CMultiSetObsCtlDlg::Refresh() {
    if (m_target) SetTarget(m_target);
}

// Turns to the wanted face of the current target and then applies its prism. Without angles, or
// when the instrument cannot turn, it leaves before either happens.
void CMultiSetObsCtlDlg::OnTurnTo() {
    T2* t2 = driver();
    TraverseCtrl* c = TraverseCtrl::Registered();
    if (!m_target || !t2) return;
    double hz = 0.0, zenith = 0.0;
    bool angles = false;
    // An earlier reading is preferred, since it holds circle values that need no station or
    // coordinates.
    if (!m_target->readings.empty()) {
        hz = m_target->readings.front().reading.hzCircle;
        zenith = m_target->readings.front().reading.zenith;
        angles = true;
    } else if (CgPoint* point = CSurveyUtilityServices::Current().GetPoint(m_target->name); point && c) {
        // The grid azimuth and the backsight target's height, as the panel has always turned.
        COrientate setup = c->CopySetup();
        const Pnt* station = setup.GetStationPnt();
        Pnt to;
        point->getPnt(to);
        // Without both elevations there is no height difference and hence no zenith angle, so no
        // turn is made.
        if (station && station->elev != UNDEFINED_VALUE && to.elev != UNDEFINED_VALUE) {
            CSurveyUtility& u = CT2Services::Current().GetSurveyUtility();
            // The driver's heights are converted from metres to the project's unit before they
            // join the elevations. With elevations 105 and 100 and converted heights 1.5 and 1.6,
            // dz is 4.9.
            const double dz = to.elev - station->elev +
                              u.ConvertLength(t2->GetTargetHeight(kBacksightKind), kMetres, kProjectUnit) -
                              u.ConvertLength(t2->GetTargetHeight(4), kMetres, kProjectUnit);
            double slope = 0.0;
            tscalc_zenithAndSlopeFromHV(&slope, &zenith, dist(station, &to, cogo_scaleFactor()), dz);
            hz = azm(station, &to);
            angles = true;
        }
    }
    if (!angles || t2->CanTurnTo() != 1) return;
    const bool faceTwoWanted = m_face == 2;
    // A zenith angle below 180 belongs to face one, above it to face two. With face 2 wanted, 85
    // is changed over and 275 is kept; exactly 180 is left alone for either face.
    if (faceTwoWanted ? zenith < 180.0 : zenith > 180.0) CMultiSetReadings::ChangeFace(hz, zenith);
    t2->TurnToAngles(hz, zenith, 1, nullptr, nullptr);
    if (ApplyPointTarget() == 0) {
        CPrompt box(m_title, this);
        box.ShowSingleChoice(text(kTextNotPrism));
    }
}

// Selects the record's target and makes its captured prism current before reading back what the
// instrument now holds; reading earlier would compare the previous target. The result is also 0
// when no target was captured or the current one is not a prism.
int CMultiSetObsCtlDlg::ApplyPointTarget() {
    if (!m_target) return 0;
    CMultiSetInstrumentTarget::Select(*m_target);
    CMultiSetInstrumentTarget::MakeCapturedCurrent(*m_target);
    CTarget* current = CMultiSetInstrumentTarget::Current(*m_target);
    const int result =
        m_target->targetCaptured && current && current->IsPrism() && *current == m_target->target;
    // Runs whatever the comparison gave, and does not alter the result already taken.
    CMultiSetInstrumentTarget::FollowWithAtr(*m_target);
    return result;
}

// The base OnCancel is not called, so the panel stays up while the controller handles the request.
// Without a registered controller the press does nothing.
void CMultiSetObsCtlDlg::OnCancel() {
    if (TraverseCtrl* c = TraverseCtrl::Registered()) c->RunMultiSet(TraverseCtrl::kSetsQuit);
}
