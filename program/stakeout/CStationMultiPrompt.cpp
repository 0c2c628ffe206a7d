/*
 * Asks the user which of several internal stations a typed station stands for, and shows the
 * stretch of the alignment around the current choice. SetData must come before the dialog is
 * shown, because OnInitDialog builds the prompt and the list from what it stored. After that, a
 * selection change and OK both read the combo through ReadSelection into m_nSel, the index
 * GetSelectedStation applies to the caller's vector. ShowStretch then turns that station into four
 * text lines through DescribeStretch.
 */
#include "program/stakeout/CStationMultiPrompt.h"

#include "platform/framework/CDataExchange.h"
#include "program/ui/CComboEx.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/Alignment.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"

namespace {

enum Text : UINT {
    kBack = 16161,
    kAhead = 16162,
    kStationFormat = 16163,
    kTitle = 16164,
};
constexpr int kOkOnly = 1;

// Falls back to three decimals, 1234.5 giving "1234.500", when there is no application, no utility
// object or an empty formatted text.
CString stationText(double station) {
    CQVBaseApp* app = CQVBaseApp::Current();
    CSurveyUtilityBase* utility = app ? app->UtilBase() : nullptr;
    CString text = utility ? utility->FormatUnitLen(station, 1, 0, 0, -1) : CString();
    if (text.IsEmpty()) text.Format(L"%.3f", station);
    return text;
}

} // namespace

CStationMultiPrompt::CStationMultiPrompt()
    : CXGDialog(kTemplate, nullptr), m_pCombo(std::make_unique<CComboEx>()) {
    MapControl(CBN_SELCHANGE, kCandidates, [this] { OnSelChange(); });
}

// Defaulted here, where CComboEx is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
CStationMultiPrompt::~CStationMultiPrompt() = default;

// Only the pointers are kept, so the vector and the alignment must outlive every later call,
// including GetSelectedStation after the dialog closes.
void CStationMultiPrompt::SetData(double station, const std::vector<double>* candidates,
                                  Alignment* alignment) {
    m_dStation = station;
    m_pCandidates = candidates;
    m_pAlign = alignment;
}

double CStationMultiPrompt::GetSelectedStation() const {
    if (!m_pCandidates || m_nSel < 0 || m_nSel >= int(m_pCandidates->size())) return 0.0;
    return (*m_pCandidates)[size_t(m_nSel)];
}

void CStationMultiPrompt::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Control(dx, kCandidates, *m_pCombo);
}

BOOL CStationMultiPrompt::OnInitDialog() {
    SetTitle(CLoadStr(kTitle, L"Station"));
    SetButtonLayout(kOkOnly);
    CXGDialog::OnInitDialog();
    CString prompt;
    prompt.Format(CLoadStr(kStationFormat, L"Station %s occurs more than once. Choose where:").GetString(),
                  stationText(m_dStation).GetString());
    SetDlgItemText(kStationText, prompt);
    if (m_pCandidates) {
        m_pCombo->ResetContent();
        // Entries go in vector order, since the combo index is later used directly as the vector
        // index.
        for (double candidate : *m_pCandidates)
            m_pCombo->AddString(stationText(candidate));
        m_nSel = 0;
        m_pCombo->SetCurSel(0);
    }
    ShowStretch();
    return TRUE;
}

int CStationMultiPrompt::ReadSelection() {
    if (!UpdateData(TRUE)) return 0;
    // Without a selection this is -1, which GetSelectedStation catches before its cast to size_t.
    m_nSel = m_pCombo->GetCurSel();
    return 1;
}

void CStationMultiPrompt::OnSelChange() {
    if (ReadSelection()) ShowStretch();
}

void CStationMultiPrompt::OnOK() {
    if (ReadSelection()) CXGDialog::OnOK();
}

void CStationMultiPrompt::ShowStretch() {
    // Setting the selection from code sends no CBN_SELCHANGE, so this does not re-enter
    // OnSelChange.
    if (m_pCombo->GetSafeHwnd()) m_pCombo->SetCurSel(m_nSel);
    CString l1, l2, l3, l4;
    DescribeStretch(GetSelectedStation(), &l1, &l2, &l3, &l4);
    SetDlgItemText(kFromHeading, l1);
    SetDlgItemText(kFromStations, L"  " + l2);
    SetDlgItemText(kToHeading, l3);
    SetDlgItemText(kToStations, L"  " + l4);
    UpdateData(FALSE);
}

// Dereferences m_pAlign unchecked; DescribeStretch tests it before calling.
CString CStationMultiPrompt::equationText(StaEquation& equation) const {
    const CString back = CLoadStr(kBack, L"Back ") +
                         stationText(m_pAlign->ApplyStationEquations(equation.getStaInternal(), 1, nullptr));
    const CString ahead = CLoadStr(kAhead, L"Ahead ") +
                          stationText(m_pAlign->ApplyStationEquations(equation.getStaAhead(), 0, nullptr));
    CString text;
    text.Format(L"%s %s", back.GetString(), ahead.GetString());
    return text;
}

int CStationMultiPrompt::DescribeStretch(double c, CString* l1, CString* l2, CString* l3, CString* l4) const {
    if (!l2 || !l4 || !m_pAlign) return 0;
    StaEquationCollection* equations = m_pAlign->staequation();
    const unsigned count = equations ? equations->GetStaEquationCount() : 0;
    const double t = m_pAlign->GetLinearTol();
    StaEquation* previous = nullptr;
    StaEquation* next = nullptr;
    // Relies on equations indexed by ascending internal station. With equations at 100 and 200, c
    // = 150 passes the first and stops at the second; c = 100 stops at the first, so a station on
    // an equation belongs to the stretch ending there.
    for (unsigned i = 0; i < count; ++i) {
        StaEquation* equation = equations->GetStaEquationByIdx(i);
        const double internal = equation->getStaInternal();
        if (dbl_is_less_equal(&c, &internal, t)) {
            next = equation;
            break;
        }
        previous = equation;
    }
    // Beyond every equation: the last one bounds the stretch from behind only.
    if (count && !next) next = previous;
    if (previous) {
        if (l1) *l1 = L"Between Station Equation:";
        *l2 = equationText(*previous);
    } else {
        if (l1) *l1 = L"Between Start of Alignment";
        l2->Empty();
    }
    // For c = 250 in that example, next equals previous and the stretch runs to the end; with no
    // equations both are null, giving start to end.
    if (!next || next == previous) {
        if (l3) *l3 = L"and End of Alignment";
        l4->Empty();
    } else {
        if (l3) *l3 = L"and Station Equation:";
        *l4 = equationText(*next);
    }
    return 1;
}
