/*
 * Turns three typed ids into project points and derives three distance texts and a map sketch from
 * them. An edit or a loss of focus goes through recall, which stores the point or null and calls
 * UpdateDisplay; that rebuilds the texts, fills the controls and ends in Draw. Texts and sketch
 * depend on m_points alone, so one UpdateDisplay after a change brings both up to date. OK and
 * Cancel both close the window but differ in whether the sketch stays.
 */
#include "program/totalstation/tools/CTapeDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/tools/CTraverseToolServices.h"
#include "program/ui/CMainFrameServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

namespace {

enum Text : UINT {
    kTitle = 15097,
    kTapeDistanceFormat = 15098,
    kOkCaption = 15052,
};

constexpr const wchar_t* kHelpPage = L"Tape Layout.htm";
constexpr int kFooterOkCancel = 3;
constexpr int kOkIcon = 2712, kOkDisabledIcon = 3199;
constexpr UINT kPointModes = 56;
// Sketch colours and marker size of the triangle.
constexpr int kMarkerColour = 5, kMarkerSize = 4, kTapeLineColour = 1, kLayoutLineColour = 3;
// The position in this array is also the index into m_ids, m_points and m_fields: 0 and 1 are the
// tape points, 2 the point to lay out.
constexpr std::array<UINT, 3> kFieldIds = {CTapeDlg::kTapePoint1Field, CTapeDlg::kTapePoint2Field,
                                           CTapeDlg::kLayoutPointField};

CTraverseToolServices& tools() {
    return CTraverseToolServices::Current();
}

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

CString length(const CgPoint& from, const CgPoint& to) {
    return units().FormatUnitLen(from.Distance(&to, 0), 0, 0, 0, -1);
}

Pnt pntOf(const CgPoint& point) {
    Pnt p;
    point.getPnt(p);
    return p;
}

} // namespace

CTapeDlg::CTapeDlg(CWnd* parent)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplatePortrait,
                parent) {
    // Typing recalls silently, since a half-typed id often names no point; leaving the field asks
    // for the message. The index is captured by value because the handlers run after the loop has
    // ended.
    for (size_t i = 0; i < kFieldIds.size(); ++i) {
        MapControl(EN_CHANGE, kFieldIds[i], [this, i] { recall(i, 0); });
        MapControl(EN_KILLFOCUS, kFieldIds[i], [this, i] { recall(i, 1); });
    }
}

CTapeDlg::~CTapeDlg() = default;

void CTapeDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    for (size_t i = 0; i < kFieldIds.size(); ++i)
        DDX_Text(dx, kFieldIds[i], m_ids[i]);
    DDX_Text(dx, kTapeDistance, m_tapeText);
    DDX_Text(dx, kDistance1, m_distance1Text);
    DDX_Text(dx, kDistance2, m_distance2Text);
}

BOOL CTapeDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(kHelpPage);
    SetButtonLayout(kFooterOkCancel);
    SetOkButton(CLoadStr(kOkCaption), kOkIcon, kOkDisabledIcon);
    CXGDialog::OnInitDialog();
    for (size_t i = 0; i < kFieldIds.size(); ++i) {
        m_fields[i].SubclassDlgItem(kFieldIds[i], this);
        m_fields[i].Init(kPointModes, this);
    }
    UpdateDisplay();
    return TRUE;
}

int CTapeDlg::Show() {
    const int shown = ShowModeless(1);
    if (shown) UpdateDisplay();
    return shown;
}

void CTapeDlg::recall(size_t which, int showMessage) {
    // UpdateData in UpdateDisplay changes the edit controls, which raises EN_CHANGE again; without
    // the m_filling test recall and UpdateDisplay would call each other in turn.
    if (m_filling || !GetSafeHwnd()) return;
    CString& id = m_ids[which];
    GetDlgItemText(kFieldIds[which], id);
    id.Trim();
    CgPoint* found = nullptr;
    // An empty id clears the point without asking RecallPoint, so leaving an empty field brings no
    // message.
    m_points[which] = !id.IsEmpty() && units().RecallPoint(id, &found, showMessage) ? found : nullptr;
    UpdateDisplay();
}

void CTapeDlg::UpdateDisplay() {
    const CgPoint* tape1 = m_points[0];
    const CgPoint* tape2 = m_points[1];
    const CgPoint* layout = m_points[2];
    m_tapeText.Empty();
    m_distance1Text.Empty();
    m_distance2Text.Empty();
    // With a tape point missing all three texts stay empty, even if the layout point and the other
    // tape point are known.
    if (tape1 && tape2) {
        m_tapeText = FormatText(CLoadStr(kTapeDistanceFormat).GetString(), length(*tape1, *tape2));
        if (layout) {
            m_distance1Text = length(*tape1, *layout);
            m_distance2Text = length(*tape2, *layout);
        }
    }
    if (GetSafeHwnd()) {
        m_filling = 1;
        UpdateData(FALSE);
        m_filling = 0;
    }
    Draw(0);
}

void CTapeDlg::Draw(int clearOnly) {
    // The old sketch goes first in both cases, so a point that was cleared leaves no stale marker
    // or line.
    tools().ClearSketch(kSketch);
    if (!clearOnly) {
        tools().OpenSketch(kSketch);
        const CgPoint* tape1 = m_points[0];
        const CgPoint* tape2 = m_points[1];
        const CgPoint* layout = m_points[2];
        // A single tape point already gets its marker, while the layout point waits until both
        // tape points are there.
        for (const CgPoint* tape : {tape1, tape2})
            if (tape) tools().SketchMarker(pntOf(*tape), kMarkerColour, kMarkerSize);
        if (tape1 && tape2) {
            tools().SketchLine(pntOf(*tape1), pntOf(*tape2), kTapeLineColour, 0);
            if (layout) {
                const Pnt at = pntOf(*layout);
                tools().SketchMarker(at, kMarkerColour, kMarkerSize);
                tools().SketchLine(at, pntOf(*tape1), kLayoutLineColour, 0);
                tools().SketchLine(at, pntOf(*tape2), kLayoutLineColour, 0);
            }
        }
    }
    tools().UpdateDisplay();
}

// The triangle stays drawn while the worker bar runs; the bar shows the dialog again at its end.
void CTapeDlg::OnOK() {
    Draw(0);
    CloseModeless();
    tools().RunWorkerTool(this);
}

void CTapeDlg::OnCancel() {
    Draw(1);
    CloseModeless();
    tools().PostProgramMenu();
}
