#include "program/totalstation/screens/CT2CfgEDMDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/T2PageItems.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cwchar>

namespace {

constexpr UINT kTextTitle = 25471;
constexpr UINT kTextLevel1 = 25473;
constexpr const wchar_t* kHelp = L"edm_settings.htm";
constexpr int kAlternativeSecond = 2;
constexpr int kFooterCloseOnly = 2;
constexpr int kModelsOwn = -1;
// Length units of the survey utility.
constexpr int kProjectUnit = 0, kMetres = 1;
constexpr UINT kOtherItems[] = {1673, 1675, 1680};

} // namespace

CT2CfgEDMDlg::CT2CfgEDMDlg(CWnd* parent)
    : CXGDialog(T2PageItems::TemplateFor(kTemplate, kLandscapeTemplate), parent) {
    MapControl(CBN_SELCHANGE, kLevelList, [this] { onLevel(); });
    MapCommand(kModelTimeoutBox, [this] { onModelTimeout(); });
    MapControl(EN_KILLFOCUS, kTimeoutField, [this] { onTimeout(); });
    MapControl(EN_KILLFOCUS, kMinimumField, [this] {
        UpdateData(TRUE);
        onLength(minimum_, 1);
    });
    MapControl(EN_KILLFOCUS, kMaximumField, [this] {
        UpdateData(TRUE);
        onLength(maximum_, 2);
    });
    MapControl(EN_KILLFOCUS, kStdDevField, [this] {
        UpdateData(TRUE);
        onLength(stdDev_, 3);
    });
    for (UINT id : kOtherItems)
        MapControl(EN_KILLFOCUS, id, [this] {
            UpdateData(TRUE);
            UpdateControls();
        });
}

void CT2CfgEDMDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kLevelList, level_);
    DDX_Control(dx, kTimeoutField, timeoutField_);
    DDX_Control(dx, kMinimumField, minimumField_);
    DDX_Control(dx, kMaximumField, maximumField_);
    DDX_Control(dx, kStdDevField, stdDevField_);
    DDX_Text(dx, kTimeoutField, timeout_);
    DDX_Text(dx, kMinimumField, minimum_);
    DDX_Text(dx, kMaximumField, maximum_);
    DDX_Text(dx, kStdDevField, stdDev_);
    DDX_Check(dx, kModelTimeoutBox, modelTimeout_);
}

BOOL CT2CfgEDMDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(kFooterCloseOnly);
    SetCancelButton(m_standardCaptions[kAlternativeSecond]);
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    for (CEditEx* field : {&minimumField_, &maximumField_, &stdDevField_, &timeoutField_})
        field->Init(CEditEx::kKeypad, nullptr);
    driver_ = CT2Services::Current().GetDriver();
    UpdateControls();
    return TRUE;
}

void CT2CfgEDMDlg::UpdateControls() {
    if (!driver_) return;
    T2& t2 = *driver_;
    const bool guideLight = t2.HasGuideLight() == 1;
    T2PageItems::Show(*this, {kLevelList, kLevelLabel}, guideLight);
    if (guideLight) {
        level_.ResetContent();
        const int kept = t2.GetGuideLightLevel();
        for (int level = 1; level <= 3; ++level)
            if (t2.SetGuideLightLevel(level) == 1)
                level_.AddItem(CLoadStr(kTextLevel1 + UINT(level - 1)), level);
        // A level the model lacks leaves the highest one accepted above.
        t2.SetGuideLightLevel(kept);
        level_.SelectExact(t2.GetGuideLightLevel());
    }
    const int seconds = t2.GetEdmTimeout();
    const bool modelsOwn = seconds < 0;
    timeoutField_.EnableWindow(modelsOwn ? FALSE : TRUE);
    timeout_ = FormatText(L"%d", modelsOwn ? t2.GetMeasureTimeout() : seconds);
    modelTimeout_ = modelsOwn ? 1 : 0;
    CSurveyUtility& units = CT2Services::Current().GetSurveyUtility();
    minimum_ = units.FormatUnitLen(t2.GetTolerance(1), 0, kMetres, kProjectUnit, 0);
    maximum_ = units.FormatUnitLen(t2.GetTolerance(2), 0, kMetres, kProjectUnit, 0);
    T2PageItems::Show(*this, {kStdDevField, kStdDevLabel, kStdDevUnit}, false);
    UpdateData(FALSE);
}

void CT2CfgEDMDlg::onLevel() {
    if (driver_) driver_->SetGuideLightLevel(level_.GetSelectedData(0));
}

void CT2CfgEDMDlg::onModelTimeout() {
    UpdateData(TRUE);
    if (!driver_) return;
    driver_->SetEdmTimeout(modelTimeout_ == 1 ? kModelsOwn : driver_->GetMeasureTimeout());
    UpdateControls();
}

void CT2CfgEDMDlg::onTimeout() {
    UpdateData(TRUE);
    if (!driver_) return;
    driver_->SetEdmTimeout(int(std::wcstol(timeout_.GetString(), nullptr, 10)));
    UpdateControls();
}

void CT2CfgEDMDlg::onLength(const CString& text, int kind) {
    if (!driver_) return;
    CSurveyUtility& units = CT2Services::Current().GetSurveyUtility();
    driver_->SetTolerance(units.ParseUnitLen(text, kProjectUnit, kMetres, 1, nullptr, 0, 0), kind);
    UpdateControls();
}
