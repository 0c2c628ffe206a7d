/*
 * Holds one point per coordinate system in m_values and treats the field texts as a rendering of
 * it. An edit reaches the values through onFieldKillFocus, a convert button overwrites the other
 * side through the engine, and both finish in UpdateDisplay, which rewrites the fields and
 * remembers what it put there. The chosen systems decide how a side is formatted and parsed, so
 * loadModels has to run after a change of systems and before the display. The geoids it loads are
 * released on closing, by OnCancel or end.
 */
#include "program/cogo/CGeoCalcDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/WaitCursor.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeoCalcSelectDlg.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

namespace {

// Unit codes of the survey utility.
constexpr int kProjectUnit = 0;
constexpr int kMetres = 1;
constexpr int kDecimalDegrees = 6;
constexpr int kLatitudeForm = 9;
constexpr int kLongitudeForm = 10;
constexpr int kButtonIconSize = 32;

// Null while there is no application, so callers check it before formatting or parsing.
CSurveyUtilityBase* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

// Runs before the base class is built, hence a free function; the orientation at construction
// decides the template, and without an application it is the normal one.
UINT templateId() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() ? CGeoCalcDlg::kWideTemplate : CGeoCalcDlg::kTemplate;
}

} // namespace

CGeoCalcDlg::CGeoCalcDlg(CWnd* parent) : CXGDialog(templateId(), parent) {
    for (int side = 0; side < 2; ++side)
        for (int field = 0; field < 3; ++field)
            MapControl(EN_KILLFOCUS, kFields[side][field],
                       [this, side, field] { onFieldKillFocus(side, field); });
    MapCommand(kConvert1To2, [this] { Convert(1); });
    MapCommand(kConvert2To1, [this] { Convert(0); });
    MapCommand(kInfo1, [this] { showSystemInfo(0); });
    MapCommand(kInfo2, [this] { showSystemInfo(1); });
}

// Defined here because the unique_ptr member needs the complete CGPSPosition to delete it, and the
// header only declares that class.
CGeoCalcDlg::~CGeoCalcDlg() = default;

// The shared engine is asked for on each call and wins when there is one; the private engine is
// made at first need and then kept as long as the dialog.
CGPSPosition& CGeoCalcDlg::engine() {
    if (CGPSPosition* shared = CGeodesyServices::Current().GetEngine()) return *shared;
    if (!ownEngine_) ownEngine_ = std::make_unique<CGPSPosition>();
    return *ownEngine_;
}

void CGeoCalcDlg::DoDataExchange(CDataExchange* dx) {
    const UINT buttons[4] = {kConvert1To2, kConvert2To1, kInfo1, kInfo2};
    for (int side = 0; side < 2; ++side)
        for (int field = 0; field < 3; ++field) {
            DDX_Control(dx, int(kFields[side][field]), m_fields[side][field]);
            DDX_Text(dx, int(kFields[side][field]), m_fieldText[side][field]);
            DDX_Text(dx, int(kLabels[side][field]), m_labelText[side][field]);
        }
    for (int b = 0; b < 4; ++b)
        DDX_Control(dx, int(buttons[b]), m_buttons[b]);
}

BOOL CGeoCalcDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(3);
    SetOkButton(CLoadStr(kTextSystems));
    SetCancelButton(m_standardCaptions[2]);
    SetHelpPage(L"coordinate_calculator.htm");
    CXGDialog::OnInitDialog();
    // Without the dictionary nothing can be converted, so the dialog ends before its controls are
    // set up.
    if (engine().CheckDictionary(GetTitle()) != 1) {
        end(IDCANCEL);
        return TRUE;
    }
    // The order must match the array in DoDataExchange: index b ties m_buttons[b] to its control
    // there and to its command and caption here.
    const UINT buttons[4] = {kConvert1To2, kConvert2To1, kInfo1, kInfo2};
    const UINT captions[4] = {kTextConvert1To2, kTextConvert2To1, 0, 0};
    for (int b = 0; b < 4; ++b) {
        m_buttons[b].Initialize(this, buttons[b], buttons[b], CString(), 0, kButtonIconSize, 1);
        m_buttons[b].SetWindowText(captions[b] ? CString(CLoadStr(captions[b])) : CString());
    }
    for (auto& side : m_fields)
        for (CEditEx& field : side)
            field.Init(CEditEx::kKeypad, nullptr);
    CGeodesyServices::Current().GetGeoCalcSystems(m_horz[0], m_vert[0], m_horz[1], m_vert[1]);
    loadModels();
    UpdateDisplay();
    // One empty setting is enough to ask for all four, and the break makes sure the question comes
    // once. Cancelling it closes the calculator, as there would be nothing to convert between.
    for (const CString* setting : {&m_horz[0], &m_vert[0], &m_horz[1], &m_vert[1]})
        if (setting->IsEmpty()) {
            if (SelectSystems() != 1) end(IDCANCEL);
            break;
        }
    return TRUE;
}

// Brings the geographic flags and the engine's geoids into line with m_horz and m_vert.
// UpdateDisplay and onFieldKillFocus read the flags, so a stale one would show or parse degrees as
// lengths.
void CGeoCalcDlg::loadModels() {
    CWaitCursor wait;
    for (int side = 0; side < 2; ++side)
        m_geographic[side] = engine().IsGeographicSystem(m_horz[side]) ? 1 : 0;
    engine().LoadCalculatorGeoids(m_vert[0], m_vert[1]);
}

int CGeoCalcDlg::SelectSystems() {
    CGeoCalcSelectDlg select(this);
    select.SetSystems(m_horz[0], m_vert[0], m_horz[1], m_vert[1]);
    if (select.DoModal() != IDOK) return 0;
    // The choice is fetched into locals so that it can be compared with the systems still in
    // force.
    CString horz[2], vert[2];
    select.GetSystems(&horz[0], &vert[0], &horz[1], &vert[1]);
    CGeodesyServices& services = CGeodesyServices::Current();
    services.SetGeoCalcSystems(horz[0], vert[0], horz[1], vert[1]);
    services.SaveSettings();
    for (int side = 0; side < 2; ++side) {
        // A point means nothing in another system, so a side whose horizontal or vertical choice
        // changed is reset to undefined; the other side keeps its values.
        const bool changed = !(horz[side] == m_horz[side]) || !(vert[side] == m_vert[side]);
        m_horz[side] = horz[side];
        m_vert[side] = vert[side];
        if (changed)
            for (double& value : m_values[side])
                value = kUndefined;
    }
    loadModels();
    UpdateDisplay();
    return 1;
}

void CGeoCalcDlg::UpdateDisplay() {
    CSurveyUtilityBase* units = utility();
    if (!units) return;
    for (int side = 0; side < 2; ++side) {
        const double* v = m_values[side];
        CString* text = m_fieldText[side];
        CString* label = m_labelText[side];
        if (m_geographic[side]) {
            text[0] = units->FormatUnitAng(v[0], 0, kDecimalDegrees, kLatitudeForm, -1);
            text[1] = units->FormatUnitAng(v[1], 0, kDecimalDegrees, kLongitudeForm, -1);
            text[2] = units->FormatUnitLen(v[2], 0, kMetres, kProjectUnit, -1);
            label[0] = CLoadStr(kTextLatitude);
            label[1] = CLoadStr(kTextLongitude);
            label[2] = units->GetCoordLabel(2, 0, 0, 0, 0);
        } else {
            // Field i of a grid side is the i-th coordinate in the project's order, not
            // necessarily v[i], so the three values pass through the utility, which also supplies
            // the matching label.
            units->SetCoordValue(v[0], v[1], v[2]);
            for (int i = 0; i < 3; ++i) {
                text[i] = units->GetCoordValue(i, kMetres, kProjectUnit, -1);
                label[i] = units->GetCoordLabel(i, 0, 0, 0, 0);
            }
        }
        for (int i = 0; i < 3; ++i)
            m_shownText[side][i] = text[i];
    }
    // Before the window exists the texts are prepared but not sent to controls.
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CGeoCalcDlg::onFieldKillFocus(int side, int field) {
    UpdateData(TRUE);
    const CString& text = m_fieldText[side][field];
    // A text left as shown keeps the value behind it, unrounded.
    if (text == m_shownText[side][field]) return;
    CSurveyUtilityBase* units = utility();
    if (!units) return;
    double* v = m_values[side];
    // Latitude and longitude are parsed as angles; the height of a geographic side takes the
    // length branch below together with all three grid fields.
    if (m_geographic[side] && field < 2) {
        v[field] = text.IsEmpty() ? kUndefined
                                  : units->ParseUnitAng(text, field == 0 ? kLatitudeForm : kLongitudeForm,
                                                        kDecimalDegrees, 1, nullptr, 0, 0, 1);
    } else {
        const double value =
            text.IsEmpty() ? kUndefined : units->ParseUnitLen(text, kProjectUnit, kMetres, 1, nullptr, 0, 0);
        // All three values are handed over because the project's coordinate order decides which of
        // them the first or second field stands for.
        if (field == 0) units->UpdateCoordValue0(value, nullptr, &v[0], &v[1], &v[2]);
        if (field == 1) units->UpdateCoordValue1(value, nullptr, &v[0], &v[1], &v[2]);
        if (field == 2) units->UpdateCoordValue2(value, nullptr, &v[0], &v[1], &v[2]);
    }
    // Redisplaying replaces the typed text by its formatted form and records it as shown, so
    // leaving the field again without an edit changes nothing.
    UpdateDisplay();
}

void CGeoCalcDlg::Convert(int direction) {
    const double* source = m_values[direction == 1 ? 0 : 1];
    // A point needs both horizontal values; an undefined height does not stop the conversion and
    // is passed on as it is.
    if (source[0] == kUndefined || source[1] == kUndefined) return;
    double* a = m_values[0];
    double* b = m_values[1];
    CGPSPosition& conversion = engine();
    // System 1 is passed first whichever way the conversion goes; direction alone tells the engine
    // which side to read and which to write.
    if (conversion.ConvertBetweenSystems(m_horz[0], &a[0], &a[1], &a[2], m_horz[1], &b[0], &b[1], &b[2],
                                         direction) == CGPSPosition::kFailed) {
        // A busy engine keeps no error text of its own.
        const CString error = conversion.GetErrorText();
        CPrompt box(GetTitle(), this);
        box.ShowMessage(error.IsEmpty() ? CString(CLoadStr(kTextBusy)) : error);
    }
    UpdateDisplay();
}

CString CGeoCalcDlg::SystemInfo(int side) {
    const CString& key = m_horz[side];
    CString text;
    text.Format(L"%s\r\n%s", key.GetString(), engine().GetSystemDescription(key, nullptr).GetString());
    const double north = m_values[side][0], east = m_values[side][1];
    // Scale factor and convergence belong to a place, so without a point the text stops at the
    // system's key and description. It also does when the engine cannot deliver one of the two.
    if (north == kUndefined || east == kUndefined) return text;
    double scale = 0, convergence = 0;
    if (engine().GetConvergence(key, north, east, &convergence) != CGPSPosition::kConverted ||
        engine().GetScaleFactor(key, north, east, &scale) != CGPSPosition::kConverted)
        return text;
    CSurveyUtilityBase* units = utility();
    CString factors;
    // The resource string must take a string, a floating-point number and a string, in this order.
    // The temporary holding the formatted angle lives until the call returns, so its pointer stays
    // valid.
    factors.Format(CLoadStr(kTextFactors), text.GetString(), scale,
                   (units ? units->FormatUnitAng(convergence, 0, 0, 0, -1) : CString()).GetString());
    return factors;
}

void CGeoCalcDlg::showSystemInfo(int side) {
    CTextDlg viewer(this);
    viewer.Run(GetTitle(), SystemInfo(side), 0, CString());
}

// The base class is not called, since that would close the dialog; a cancelled selection leaves
// systems and values untouched.
void CGeoCalcDlg::OnOK() {
    SelectSystems();
}

void CGeoCalcDlg::OnCancel() {
    engine().ReleaseCalculatorGeoids();
    CXGDialog::OnCancel();
}

// EndDialog does not pass through OnCancel, so the geoids have to be released here as well.
void CGeoCalcDlg::end(int result) {
    engine().ReleaseCalculatorGeoids();
    EndDialog(result);
}
