/*
 * Shows three tolerances of the current driver as text and sends each one back when its field
 * loses the focus. OnInitDialog fetches the driver and fills the fields; from then on the focus
 * handlers do the saving. Both tolerance sets share this code because each access goes through
 * kindOf, so multiSet has to be set before OnInitDialog runs.
 */
#include "program/totalstation/screens/CT2CfgToleranceDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/WideText.h"

namespace {

constexpr UINT kTextTitle = 25626;
constexpr const wchar_t* kHelp = L"measurement_tolerance.htm";
constexpr int kAlternativeSecond = 2;
constexpr int kFooterCloseOnly = 2;
constexpr int kHorz = 4, kVert = 5, kDistance = 6;
constexpr int kProjectUnit = 0, kMetres = 1;

} // namespace

CT2CfgToleranceDlg::CT2CfgToleranceDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapControl(EN_KILLFOCUS, kHorzField, [this] {
        // The handler is given the member string, so this transfer must come first; otherwise the
        // previous text would be sent.
        UpdateData(TRUE);
        onAngle(horz_, kHorz);
    });
    MapControl(EN_KILLFOCUS, kVertField, [this] {
        UpdateData(TRUE);
        onAngle(vert_, kVert);
    });
    MapControl(EN_KILLFOCUS, kDistanceField, [this] { onDistance(); });
}

void CT2CfgToleranceDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kHorzField, horzField_);
    DDX_Control(dx, kVertField, vertField_);
    DDX_Control(dx, kDistanceField, distanceField_);
    DDX_Text(dx, kHorzField, horz_);
    DDX_Text(dx, kVertField, vert_);
    DDX_Text(dx, kDistanceField, distance_);
}

BOOL CT2CfgToleranceDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(kFooterCloseOnly);
    SetCancelButton(m_standardCaptions[kAlternativeSecond]);
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    driver_ = CT2Services::Current().GetDriver();
    for (CEditEx* field : {&horzField_, &vertField_, &distanceField_})
        field->Init(CEditEx::kKeypad, nullptr);
    // Without a driver the fields start empty and later edits go nowhere.
    if (driver_) {
        horz_ = FormatText(L"%.1f", driver_->GetTolerance(kindOf(kHorz)));
        vert_ = FormatText(L"%.1f", driver_->GetTolerance(kindOf(kVert)));
        // The driver holds the distance in metres and the field shows it in the project's unit;
        // onDistance swaps the two unit arguments to convert back.
        distance_ = CT2Services::Current().GetSurveyUtility().FormatUnitLen(
            driver_->GetTolerance(kindOf(kDistance)), 0, kMetres, kProjectUnit, -1);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CT2CfgToleranceDlg::onAngle(const CString& text, int single) {
    // Arc seconds as plain numbers whatever the project's angle unit; the driver keeps |value|.
    if (driver_) driver_->SetTolerance(tatof(text.GetString()), kindOf(single));
}

void CT2CfgToleranceDlg::onDistance() {
    UpdateData(TRUE);
    if (!driver_) return;
    CSurveyUtility& units = CT2Services::Current().GetSurveyUtility();
    driver_->SetTolerance(units.ParseUnitLen(distance_, kProjectUnit, kMetres, 1, nullptr, 0, 0),
                          kindOf(kDistance));
}
