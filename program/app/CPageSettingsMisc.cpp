#include "program/app/CPageSettingsMisc.h"

#include "platform/framework/CDataExchange.h"
#include "program/app/CQuovaleApp.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <cmath>

namespace {

enum Text : UINT {
    kTitle = 23588,
    kDirectionNorth = 23590,
    kDirectionSouth = 23591,
    kDirectionBearing = 23592,
    kMetres = 23593,
    kInternationalFeet = 23595,
    kUsSurveyFeet = 23596,
    kDefaultsTitle = 23597,
    kDefaultsSaved = 23598,
    kDefaultsButton = 23599,
    kDecimalFeet = 23600,
    kFeetInches = 23601,
    kDegrees = 23602,
    kGons = 23603,
    kRadians = 23604,
};

constexpr int kMetresUnit = 1;
constexpr int kFeetUnit = 2;
constexpr int kUsFeetUnit = 4;
constexpr int kDecimalDegrees = 6;
constexpr int kDegreesMinutes = 7;
constexpr int kDms = 8;
constexpr int kRadiansUnit = 11;
constexpr int kGonsUnit = 12;
constexpr int kMaxDecimals = 6;
constexpr int kFooterLayout = 4;

CSurveyUtilityBase* appSettings() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

bool sixteenths(int unit) {
    return unit == 3 || unit == 5;
}

struct ComboEntry {
    CString text;
    int value;
};

// The entries replace the box's; the one of the value is selected (none when it is missing).
void fill(CComboBox& box, const std::vector<ComboEntry>& entries, int value) {
    box.ResetContent();
    for (const ComboEntry& e : entries) {
        const int i = box.AddString(e.text);
        box.SetItemData(i, DWORD_PTR(e.value));
        if (e.value == value) box.SetCurSel(i);
    }
}

} // namespace

CPageSettingsMisc::CPageSettingsMisc(CWnd* parent)
    : CXGDialog(CQVBaseApp::RunsLandscape() ? kTemplateLandscape : kTemplate, parent) {
    MapControl(CBN_SELCHANGE, kLengthFamily, [this] { onLengthUnit(lengthFamily_); });
    MapControl(CBN_SELCHANGE, kLengthForm, [this] { onLengthUnit(lengthForm_); });
    MapControl(CBN_SELCHANGE, kLengthPrecision, [this] { onChoice(lengthPrecision_, m_lengthPrecision); });
    MapControl(CBN_SELCHANGE, kAngleFamily, [this] { onAngleUnit(angleFamily_); });
    MapControl(CBN_SELCHANGE, kAngleFormat, [this] { onAngleUnit(angleFormat_); });
    MapControl(CBN_SELCHANGE, kAnglePrecision, [this] { onChoice(anglePrecision_, m_anglePrecision); });
    MapControl(CBN_SELCHANGE, kDirection, [this] { onChoice(direction_, m_direction); });
    MapControl(EN_KILLFOCUS, kScale, [this] { onScaleLeft(); });
    MapControl(BN_CLICKED, kRefraction, [this] { onRefraction(); });
    MapCommand(kThirdButton, [this] { onSaveDefaults(); });
}

void CPageSettingsMisc::loadFrom(const CSurveyUtilityBase& s, int which) {
    m_lengthUnit = s.GetUnitLen(which);
    m_lengthPrecision = s.GetPrecLen(which);
    m_angleUnit = s.GetUnitAng(which);
    m_anglePrecision = s.GetPrecAng(which);
    m_direction = s.GetDirection(which);
    m_refraction = s.GetRefractionCurvature(which);
    m_scale = s.GetScale(which);
}

void CPageSettingsMisc::writeTo(CSurveyUtilityBase& s, int which) const {
    s.SetUnitLen(m_lengthUnit, which);
    s.SetPrecLen(m_lengthPrecision, which);
    s.SetUnitAng(m_angleUnit, which);
    s.SetPrecAng(m_anglePrecision, which);
    s.SetDirection(m_direction, which);
    s.SetRefractionCurvature(m_refraction, which);
    s.SetScale(m_scale, which);
}

void CPageSettingsMisc::Load(int mode, int fromDefaults, CSurveyUtilityBase* settings) {
    m_mode = mode;
    CSurveyUtilityBase* app = appSettings();
    if (settings && fromDefaults == 1) {
        if (app) loadFrom(*app, 1);
        writeTo(*settings, 0);
    } else if (settings) {
        loadFrom(*settings, 0);
    } else if (app) {
        loadFrom(*app, 0);
    }
}

void CPageSettingsMisc::ApplyTo(CSurveyUtilityBase* settings) const {
    if (settings) writeTo(*settings, 0);
}

void CPageSettingsMisc::ApplyToProject() {
    ApplyTo(appSettings());
    if (m_mode != kModeProject) return;
    auto* app = CQuovaleApp::Current();
    if (CTDSRaw* raw = app ? app->GetRawFile() : nullptr)
        raw->WriteMode(m_direction, m_lengthUnit, m_angleUnit, m_scale, m_refraction);
}

void CPageSettingsMisc::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Check(dx, kRefraction, m_refraction);
    DDX_Text(dx, kScale, m_scaleText);
}

BOOL CPageSettingsMisc::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(kFooterLayout);
    SetThirdButton(CLoadStr(kDefaultsButton));
    SetHelpPage(L"units_scale.htm");
    CXGDialog::OnInitDialog();
    lengthFamily_.SubclassDlgItem(kLengthFamily, this);
    lengthForm_.SubclassDlgItem(kLengthForm, this);
    lengthPrecision_.SubclassDlgItem(kLengthPrecision, this);
    angleFamily_.SubclassDlgItem(kAngleFamily, this);
    angleFormat_.SubclassDlgItem(kAngleFormat, this);
    anglePrecision_.SubclassDlgItem(kAnglePrecision, this);
    direction_.SubclassDlgItem(kDirection, this);
    scaleField_.SubclassDlgItem(kScale, this);
    scaleField_.Init(CEditEx::kKeypad, nullptr);
    if (m_mode == kModeProject) {
        lengthFamily_.EnableWindow(FALSE);
        angleFamily_.EnableWindow(FALSE);
    }
    initialised_ = 1;
    fillControls(true);
    return TRUE;
}

void CPageSettingsMisc::fillControls(bool first) {
    if (first) {
        fill(lengthFamily_,
             {{CLoadStr(kMetres), kMetresUnit},
              {CLoadStr(kInternationalFeet), kFeetUnit},
              {CLoadStr(kUsSurveyFeet), kUsFeetUnit}},
             CSurveyUtilityBase::GetUnitLenBase(m_lengthUnit));
    }
    fillLengthForms();
    fillLengthPrecisions();
    if (first) {
        fill(angleFamily_,
             {{CLoadStr(kDegrees), kDms}, {CLoadStr(kGons), kGonsUnit}, {CLoadStr(kRadians), kRadiansUnit}},
             CSurveyUtilityBase::GetUnitAngBase(m_angleUnit));
    }
    fillAngleFormats();
    fillAnglePrecisions();
    if (first) {
        fill(direction_,
             {{CLoadStr(kDirectionNorth), 0},
              {CLoadStr(kDirectionSouth), 1},
              {CLoadStr(kDirectionBearing), 2}},
             m_direction);
    }
    m_scaleText.Format(L"%.10f", m_scale);
    UpdateData(FALSE);
}

void CPageSettingsMisc::fillLengthForms() {
    const int family = CSurveyUtilityBase::GetUnitLenBase(m_lengthUnit);
    const bool feet = family == kFeetUnit || family == kUsFeetUnit;
    fill(lengthForm_,
         feet ? std::vector<ComboEntry>{{CLoadStr(kDecimalFeet), family}, {CLoadStr(kFeetInches), family + 1}}
              : std::vector<ComboEntry>{},
         m_lengthUnit);
    lengthForm_.EnableWindow(feet ? TRUE : FALSE);
}

void CPageSettingsMisc::fillLengthPrecisions() {
    if (sixteenths(m_lengthUnit)) {
        m_lengthPrecision = kSixteenth;
        fill(lengthPrecision_, {{L"1/16", kSixteenth}}, kSixteenth);
        lengthPrecision_.EnableWindow(FALSE);
        return;
    }
    if (m_lengthPrecision > kMaxDecimals)
        m_lengthPrecision = appSettings() ? appSettings()->GetPrecLenTest(m_lengthUnit) : 3;
    std::vector<ComboEntry> decimals;
    for (int i = 0; i <= kMaxDecimals; ++i)
        decimals.push_back({CString(FormatText(L"%d", i)), i});
    fill(lengthPrecision_, decimals, m_lengthPrecision);
    lengthPrecision_.EnableWindow(TRUE);
}

void CPageSettingsMisc::fillAngleFormats() {
    const bool degrees = CSurveyUtilityBase::GetUnitAngBase(m_angleUnit) == kDms;
    fill(angleFormat_,
         degrees ? std::vector<ComboEntry>{{L"DDD\u00B0MM'SS.s\"", kDms},
                                           {L"DDD\u00B0MM.m'", kDegreesMinutes},
                                           {L"DDD.d\u00B0", kDecimalDegrees}}
                 : std::vector<ComboEntry>{},
         m_angleUnit);
    angleFormat_.EnableWindow(degrees ? TRUE : FALSE);
}

void CPageSettingsMisc::fillAnglePrecisions() {
    std::vector<CString> texts;
    std::vector<int> values;
    if (CSurveyUtilityBase* s = appSettings()) {
        s->GetPrecAngList(m_angleUnit, &texts, &values);
        m_anglePrecision = s->MakePrecAngValid(m_angleUnit, m_anglePrecision);
    }
    std::vector<ComboEntry> entries;
    for (size_t i = 0; i < texts.size() && i < values.size(); ++i)
        entries.push_back({texts[i], values[i]});
    fill(anglePrecision_, entries, m_anglePrecision);
}

int CPageSettingsMisc::chosen(const CComboBox& box) const {
    const int i = box.GetCurSel();
    return i < 0 ? -1 : int(box.GetItemData(i));
}

void CPageSettingsMisc::onLengthUnit(const CComboBox& box) {
    if (!initialised_ || !UpdateData(TRUE) || chosen(box) < 0) return;
    m_lengthUnit = chosen(box);
    if (CSurveyUtilityBase* s = appSettings()) m_lengthPrecision = s->GetPrecLenTest(m_lengthUnit);
    fillControls(false);
}

void CPageSettingsMisc::onAngleUnit(const CComboBox& box) {
    if (!initialised_ || !UpdateData(TRUE) || chosen(box) < 0) return;
    m_angleUnit = chosen(box);
    if (CSurveyUtilityBase* s = appSettings()) m_anglePrecision = s->GetPrecAngTest(m_angleUnit);
    fillControls(false);
}

void CPageSettingsMisc::onChoice(const CComboBox& box, int& member) {
    if (!initialised_ || !UpdateData(TRUE) || chosen(box) < 0) return;
    member = chosen(box);
    fillControls(false);
}

void CPageSettingsMisc::onScaleLeft() {
    if (!initialised_ || !UpdateData(TRUE)) return;
    // A scale factor must be positive: anything else brings the factor before back into the field.
    const double parsed = appSettings() ? appSettings()->Parse(m_scaleText) : 0.0;
    if (parsed > 0.0 && std::isfinite(parsed)) m_scale = parsed;
    fillControls(false);
}

void CPageSettingsMisc::onRefraction() {
    if (!initialised_ || !UpdateData(TRUE)) return;
    fillControls(false);
}

void CPageSettingsMisc::OnOK() {
    if (!UpdateData(TRUE)) return;
    CXGDialog::OnOK();
}

void CPageSettingsMisc::onSaveDefaults() {
    if (!UpdateData(TRUE)) return;
    if (CSurveyUtilityBase* s = appSettings()) writeTo(*s, 1);
    if (auto* app = CQuovaleApp::Current()) app->SaveSettings(app->GetIniPath());
    CPrompt box(CLoadStr(kDefaultsTitle), this);
    box.SetHelpPage(L"save_as_default_settings.htm");
    box.ShowMessage(CLoadStr(kDefaultsSaved));
    EndDialog(IDOK);
}
