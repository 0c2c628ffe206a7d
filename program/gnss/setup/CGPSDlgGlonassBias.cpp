#include "program/gnss/setup/CGPSDlgGlonassBias.h"

#include "program/gnss/G2.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT { kTitle = 26508, kReadFailed = 26509, kSetFailed = 26510 };
constexpr std::pair<const wchar_t*, int> kModes[] = {{L"On", 1}, {L"Auto", 2}, {L"Off", 0}};
constexpr const wchar_t* kSources[] = {L"Unknown", L"Manual", L"Quendry", L"Novatel",
                                       L"Trimble", L"Javad",  L"Ostrell", L"Leica"};

} // namespace

CGPSDlgGlonassBias::CGPSDlgGlonassBias(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager) {
    MapControl(CBN_SELCHANGE, kMode, [this] { OnModeChange(); });
    MapControl(CBN_SELCHANGE, kSource, [this] { OnSourceChange(); });
    MapControl(EN_KILLFOCUS, kValue, [this] { OnValueKillFocus(); });
}

void CGPSDlgGlonassBias::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Control(dx, kMode, modeList_);
    DDX_Control(dx, kSource, sourceList_);
    DDX_Control(dx, kValue, valueField_);
    DDX_Text(dx, kValue, valueText_);
}

int CGPSDlgGlonassBias::selectedData(CComboBox& list, int fallback) {
    const int index = list.GetCurSel();
    return index >= 0 ? int(list.GetItemData(index)) : fallback;
}

void CGPSDlgGlonassBias::selectData(CComboBox& list, int value) {
    list.SetCurSel(-1);
    for (int i = 0; i < list.GetCount(); ++i)
        if (int(list.GetItemData(i)) == value) list.SetCurSel(i);
}

BOOL CGPSDlgGlonassBias::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(1);
    CXGDialog::OnInitDialog();
    G2Base* driver = manager_.Driver();
    if (!driver || driver->GetGlonassBias(mode_, source_, value_) != 1) {
        CPrompt(GetTitle(), this).ShowMessage(CLoadStr(kReadFailed));
        EndDialog(IDCANCEL);
        return TRUE;
    }
    modeList_.ResetContent();
    sourceList_.ResetContent();
    for (const auto& [text, value] : kModes)
        modeList_.SetItemData(modeList_.AddString(text), DWORD_PTR(value));
    for (int source = 0; source < int(std::size(kSources)); ++source)
        sourceList_.SetItemData(sourceList_.AddString(kSources[source]), DWORD_PTR(source));
    selectData(modeList_, mode_);
    selectData(sourceList_, source_);
    UpdateControls();
    return TRUE;
}

void CGPSDlgGlonassBias::UpdateControls() {
    valueText_ = FormatText(L"%.4f", value_);
    valueField_.SetWindowText(valueText_);
    const bool sources = mode_ != 0, value = sources && source_ == kManual;
    for (UINT id : {kSourceLabel, kSource})
        if (CWnd* w = GetDlgItem(int(id))) w->ShowWindow(sources ? SW_SHOW : SW_HIDE);
    for (UINT id : {kValueLabel, kValue})
        if (CWnd* w = GetDlgItem(int(id))) w->ShowWindow(value ? SW_SHOW : SW_HIDE);
}

void CGPSDlgGlonassBias::OnModeChange() {
    mode_ = selectedData(modeList_, mode_);
    UpdateControls();
}

void CGPSDlgGlonassBias::OnSourceChange() {
    source_ = selectedData(sourceList_, source_);
    UpdateControls();
}

void CGPSDlgGlonassBias::OnValueKillFocus() {
    UpdateData(TRUE);
    value_ = CSurveyUtility::LeadingNumber(valueText_);
    UpdateControls();
}

void CGPSDlgGlonassBias::OnOK() {
    G2Base* driver = manager_.Driver();
    if (!driver || driver->SetGlonassBias(mode_, source_, value_) == 0)
        CPrompt(GetTitle(), this).ShowMessage(CLoadStr(kSetFailed));
    CXGDialog::OnOK();
}
