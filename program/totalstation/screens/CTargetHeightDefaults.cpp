/*
 * Lets the user edit the driver's default target heights in the project's length unit while the
 * values are kept in metres. OnInitDialog loads them from the driver, onLeft checks and reformats
 * a field when the focus leaves it, and OnOK parses all three texts again before it stores
 * anything. The valid flags tell show which texts it may replace.
 */
#include "program/totalstation/screens/CTargetHeightDefaults.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTextTitle = 15804;
constexpr UINT kTextBadHeight = 26563;
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;

CSurveyUtility& units() {
    return CT2Services::Current().GetSurveyUtility();
}

// A length typed in the project's unit, in metres.
bool parseHeight(const CString& text, double& metres, CString& error) {
    return units().TryParseUnitLen(text, kProjectUnit, kMetres, 0, &error, 0, 0, &metres);
}

} // namespace

CTargetHeightDefaults::CTargetHeightDefaults(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapControl(EN_KILLFOCUS, kHeight1, [this] { onLeft(1); });
    MapControl(EN_KILLFOCUS, kHeight2, [this] { onLeft(2); });
    MapControl(EN_KILLFOCUS, kHeight3, [this] { onLeft(3); });
}

void CTargetHeightDefaults::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kHeight1, m_textHeight1);
    DDX_Text(dx, kHeight2, m_textHeight2);
    DDX_Text(dx, kHeight3, m_textHeight3);
    DDX_Check(dx, kApplyOffsets, m_applyPrismOffset);
}

BOOL CTargetHeightDefaults::OnInitDialog() {
    T2* driver = CT2Services::Current().GetDriver();
    // Without a driver the dialog still opens, with family 0 and heights of 0.
    const int family = driver ? driver->GetTargetProtocol() : 0;
    const bool disto = driver && driver->IsDistoSelected() == 1;
    SetTitle(CLoadStr(kTextTitle));
    SetHelpPage(family >= 1 && family <= 4 ? L"Screen-Default-Settings-LGS.htm"
                                           : L"Screen-Default-Settings.htm");
    CXGDialog::OnInitDialog();
    m_editHeight1.SubclassDlgItem(kHeight1, this);
    m_editHeight2.SubclassDlgItem(kHeight2, this);
    m_editHeight3.SubclassDlgItem(kHeight3, this);
    for (CEditEx* field : {&m_editHeight1, &m_editHeight2, &m_editHeight3})
        field->Init(CEditEx::kKeypad, this);
    // The condition covers both tests: the driver is asked only when it exists and has no target
    // family; otherwise the value is 0.
    m_applyPrismOffset = family == 0 && driver ? driver->GetPrismOffsetApply() : 0;
    // A hidden box still takes part in the data exchange, so OnOK passes its value to the driver
    // as well.
    if (CWnd* box = GetDlgItem(kApplyOffsets)) box->ShowWindow(family != 0 || disto ? SW_HIDE : SW_SHOW);
    if (driver) {
        m_height1 = driver->GetDefaultHeight1();
        m_height2 = driver->GetDefaultHeight2();
        m_height3 = driver->GetDefaultHeight3();
    }
    show();
    if (disto) m_editHeight1.EnableWindow(FALSE);
    return TRUE;
}

void CTargetHeightDefaults::show() {
    auto format = [](double metres) { return units().FormatUnitLen(metres, 0, kMetres, kProjectUnit, -1); };
    // Text that could not be parsed is left as typed, so the user can correct it. UpdateData
    // writes all three fields, and without the flag it would be overwritten by the last good
    // height.
    if (m_valid1 == 1) m_textHeight1 = format(m_height1);
    if (m_valid2 == 1) m_textHeight2 = format(m_height2);
    if (m_valid3 == 1) m_textHeight3 = format(m_height3);
    UpdateData(FALSE);
}

// Takes the field number from 1 to 3. With an unreadable second field, leaving the first one
// reformats the first and keeps the second as it is.
void CTargetHeightDefaults::onLeft(int field) {
    if (!UpdateData(TRUE)) return;
    const CString* texts[] = {&m_textHeight1, &m_textHeight2, &m_textHeight3};
    double* heights[] = {&m_height1, &m_height2, &m_height3};
    int* valid[] = {&m_valid1, &m_valid2, &m_valid3};
    CString error;
    double metres = 0;
    // A bad entry is only marked here, without a message; OnOK is where the user is told.
    if (!parseHeight(*texts[field - 1], metres, error)) {
        *valid[field - 1] = 0;
        return;
    }
    *heights[field - 1] = metres;
    *valid[field - 1] = 1;
    show();
}

void CTargetHeightDefaults::OnOK() {
    if (!UpdateData(TRUE)) return;
    const CString* texts[] = {&m_textHeight1, &m_textHeight2, &m_textHeight3};
    CEditEx* fields[] = {&m_editHeight1, &m_editHeight2, &m_editHeight3};
    // The heights are parsed from the texts again, because OK can be triggered while a field still
    // has the focus and onLeft has not seen its latest text.
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        CString error;
        // All three have to pass before the driver is touched, so a bad third height does not
        // leave the first two already changed.
        if (parseHeight(*texts[i], values[i], error)) continue;
        CPrompt box{CString(CLoadStr(kTextBadHeight)), this};
        box.ShowMessage(error);
        // Puts the user in the faulty field with its text selected, ready to be typed over.
        fields[i]->SetFocus();
        fields[i]->SetSel(0, -1);
        return;
    }
    if (T2* driver = CT2Services::Current().GetDriver()) {
        driver->SetDefaultHeight1(values[0]);
        driver->SetDefaultHeight2(values[1]);
        driver->SetDefaultHeight3(values[2]);
        driver->SetPrismOffsetApply(m_applyPrismOffset);
    }
    CXGDialog::OnOK();
}
