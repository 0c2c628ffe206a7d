/*
 * Edits a station equation as three linked station boxes and a description. SetEquation has to run
 * before the dialog opens, because OnInitDialog takes the title and the first texts from it. When
 * a station box loses focus, onKillFocus reads the boxes and passes the changed one through
 * Refresh to Recompute, which keeps a text and an accepted flag for each station and stops OK
 * while a flag is 0. The back station is worked out from the internal one, so ApplyTo writes only
 * the internal and ahead stations and the description.
 */
#include "program/roads/CStaEqEditor.h"

#include "program/roads/RoadEditText.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Alignment.h"
#include "shared-library/model/StaEquation.h"

namespace {

enum Text : UINT {
    kTitleNew = 16153,
    kTitleChange = 16154,
    kEmptyInternal = 16155,
    kBadInternal = 16158,
};

const wchar_t* const kEmptyFallbacks[] = {L"Enter the internal station.", L"Enter the back station.",
                                          L"Enter the ahead station."};
const wchar_t* const kBadFallbacks[] = {L"The internal station is not a station number.",
                                        L"The back station is not a station number.",
                                        L"The ahead station is not a station number."};

constexpr int kFooterOkCancel = 3;

// Turns "12+50.00" into "1250.00", the plain number that ApplyTo hands over.
CString withoutPlus(CString text) {
    text.Remove(L'+');
    return text;
}

} // namespace

CStaEqEditor::CStaEqEditor(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapControl(EN_KILLFOCUS, kInternal, [this] { OnInternalKillFocus(); });
    MapControl(EN_KILLFOCUS, kBack, [this] { OnBackKillFocus(); });
    MapControl(EN_KILLFOCUS, kAhead, [this] { OnAheadKillFocus(); });
}

CStaEqEditor::~CStaEqEditor() = default;

void CStaEqEditor::SetEquation(Alignment* alignment, StaEquation* equation, double station) {
    m_alignment = alignment;
    m_equation = equation;
    if (equation) {
        m_internalStation = equation->getStaInternal();
        m_aheadStation = equation->getStaAhead();
        m_descText = equation->getDesc();
        m_new = 0;
        return;
    }
    // A new equation starts with equal internal and ahead stations: for station 500 both are 500,
    // so it makes no jump until one of them is edited.
    m_internalStation = station;
    m_aheadStation = station;
    m_descText.Empty();
    m_new = 1;
}

// Works from the texts, not the numbers, so it belongs after a successful OK, when Recompute has
// just rewritten them from the accepted stations.
int CStaEqEditor::ApplyTo(StaEquation* equation) {
    if (!equation) return 0;
    equation->AssignFromXML(withoutPlus(m_internalText), withoutPlus(m_aheadText), m_descText);
    return 1;
}

// box picks the message in the order internal, back, ahead: 1 with an empty text gives id 16156
// and the back station's fallback. Only the text is judged; no member changes.
int CStaEqEditor::CheckStationText(const CString& text, int box, CString* error) {
    double value = 0.0;
    if (text.IsEmpty()) {
        if (error) *error = CLoadStr(kEmptyInternal + UINT(box), kEmptyFallbacks[box]);
        return 0;
    }
    if (roadedit::ReadStationNumber(text, &value)) return 1;
    if (error) *error = CLoadStr(kBadInternal + UINT(box), kBadFallbacks[box]);
    return 0;
}

CString CStaEqEditor::backTextOf(double internal) {
    // The equation being edited goes along with the call; for a new one it is null. Without an
    // alignment the back station equals the internal one.
    const double back = m_alignment ? m_alignment->ApplyStationEquations(internal, 1, m_equation) : internal;
    return roadedit::StationText(back);
}

// At most one box is taken as changed, tested in the order internal, back, ahead. The result is 1
// only when all three flags are set, so an accepted box still gives 0 while another one is
// rejected.
int CStaEqEditor::Recompute(int internalChanged, int backChanged, int aheadChanged, CString* error) {
    double value = 0.0;
    if (internalChanged) {
        m_internalAccepted = CheckStationText(m_internalText, kInternalBox, error);
        if (m_internalAccepted) {
            roadedit::ReadStationNumber(m_internalText, &m_internalStation);
            m_internalText = roadedit::StationText(m_internalStation);
            // The back station follows the internal one, so a good internal entry also replaces a
            // rejected back text and sets its flag.
            m_backText = backTextOf(m_internalStation);
            m_backAccepted = 1;
        }
    } else if (backChanged) {
        m_backAccepted = CheckStationText(m_backText, kBackBox, error);
        double internal = 0.0;
        // A back station counts only if the alignment can turn it into an internal one, so without
        // an alignment it is rejected. On success the back text is worked out again from that
        // internal station. On failure the internal station keeps its last value.
        if (m_backAccepted && m_alignment && m_alignment->GetInternalStation(m_backText, &internal, error)) {
            m_internalStation = internal;
            m_internalText = roadedit::StationText(internal);
            m_internalAccepted = 1;
            m_backText = backTextOf(internal);
        } else {
            m_backAccepted = 0;
        }
    } else if (aheadChanged) {
        m_aheadAccepted = CheckStationText(m_aheadText, kAheadBox, error);
        if (m_aheadAccepted && roadedit::ReadStationNumber(m_aheadText, &value)) {
            m_aheadStation = value;
            m_aheadText = roadedit::StationText(value);
        }
    } else {
        // With no box changed nothing is judged again: accepted texts are rewritten from their
        // numbers, and a rejected text stays as typed so it can be corrected.
        if (m_internalAccepted) m_internalText = roadedit::StationText(m_internalStation);
        if (m_internalAccepted) m_backText = backTextOf(m_internalStation);
        if (m_aheadAccepted) m_aheadText = roadedit::StationText(m_aheadStation);
    }
    return m_internalAccepted && m_backAccepted && m_aheadAccepted ? 1 : 0;
}

void CStaEqEditor::Refresh(int internalChanged, int backChanged, int aheadChanged) {
    CString error;
    // The message is cleared only when all three stations are accepted. If the internal text is
    // bad and a good ahead station follows, Recompute returns 0 with no new error, and the message
    // about the internal station stays.
    if (Recompute(internalChanged, backChanged, aheadChanged, &error))
        SetDlgItemText(kMessage, CString());
    else if (!error.IsEmpty())
        SetDlgItemText(kMessage, error);
    UpdateData(FALSE);
}

void CStaEqEditor::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kInternal, m_internalEdit);
    DDX_Control(dx, kBack, m_backEdit);
    DDX_Control(dx, kAhead, m_aheadEdit);
    DDX_Control(dx, kDescription, m_descEdit);
    DDX_Text(dx, kInternal, m_internalText);
    DDX_Text(dx, kBack, m_backText);
    DDX_Text(dx, kAhead, m_aheadText);
    DDX_Text(dx, kDescription, m_descText);
}

BOOL CStaEqEditor::OnInitDialog() {
    SetTitle(m_new ? CLoadStr(kTitleNew, L"New station equation")
                   : CLoadStr(kTitleChange, L"Station equation"));
    SetButtonLayout(kFooterOkCancel);
    CXGDialog::OnInitDialog();
    for (CEditEx* edit : {&m_internalEdit, &m_backEdit, &m_aheadEdit, &m_descEdit})
        edit->Init(CEditEx::kKeypad, this);
    // Fills in the back text, which SetEquation does not set, and writes all the texts to the
    // boxes.
    Refresh(0, 0, 0);
    return TRUE;
}

void CStaEqEditor::onKillFocus(CString& text, int box) {
    // text refers to the member that UpdateData overwrites, so the old value has to be copied
    // first. Leaving a box unchanged then passes three zeros and does not recalculate the other
    // stations.
    const CString before = text;
    if (!UpdateData(TRUE)) return;
    const int changed = text != before ? 1 : 0;
    Refresh(box == kInternalBox ? changed : 0, box == kBackBox ? changed : 0, box == kAheadBox ? changed : 0);
}

void CStaEqEditor::OnInternalKillFocus() {
    onKillFocus(m_internalText, kInternalBox);
}

void CStaEqEditor::OnBackKillFocus() {
    onKillFocus(m_backText, kBackBox);
}

void CStaEqEditor::OnAheadKillFocus() {
    onKillFocus(m_aheadText, kAheadBox);
}

void CStaEqEditor::OnOK() {
    if (!UpdateData(TRUE)) return;
    CString error;
    // The flags left by the earlier focus changes decide here; the dialog stays open while one of
    // them is 0.
    if (Recompute(0, 0, 0, &error) == 1) CXGDialog::OnOK();
}

void CStaEqEditor::OnLayout(const CRect& body) {
    using dlgscale::X;
    using dlgscale::Y;
    // Label and box pairs down the body, the message line under them.
    const int labelWidth = body.Width() / 2;
    const int rowHeight = Y(22);
    const UINT boxes[] = {kInternal, kBack, kAhead, kDescription};
    const UINT labels[] = {1744, 1747, 1772, 1746};
    for (int i = 0; i < 4; ++i) {
        // The two id arrays are paired by index. At scale one the rows start 4, 30, 56 and 82
        // below the top of the body, and the message line follows at 108.
        const int top = body.top + Y(4) + i * (rowHeight + Y(4));
        if (CWnd* label = GetDlgItem(int(labels[i])))
            label->MoveWindow(body.left + X(4), top + Y(2), labelWidth - X(6), rowHeight);
        if (CWnd* box = GetDlgItem(int(boxes[i])))
            box->MoveWindow(body.left + labelWidth, top, body.Width() - labelWidth - X(4), rowHeight);
    }
    if (CWnd* message = GetDlgItem(kMessage))
        message->MoveWindow(body.left + X(4), body.top + Y(4) + 4 * (rowHeight + Y(4)), body.Width() - X(8),
                            Y(40));
}
