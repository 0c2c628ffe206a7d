#include "program/totalstation/screens/CT2CfgSearchDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/T2PageItems.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/cogo.h"

#include <cmath>

namespace {

constexpr UINT kTextTitle = 25585;
constexpr UINT kTextMeasure = 25586;
constexpr UINT kTextNoMode = 25597;
constexpr UINT kTextAskCorners = 25598;
constexpr UINT kTextQuestionTitle = 25599;
constexpr UINT kTextSecondCorner = 25600;
constexpr UINT kTextFailed = 25602;
constexpr UINT kTextAskCentre = 25606;
constexpr const wchar_t* kHelp = L"search_settings.htm";
constexpr int kAlternativeSecond = 2;
constexpr int kFooterCloseOnly = 2;

struct ModeEntry {
    int bit;
    UINT text;
};
constexpr ModeEntry kModes[] = {{4, 25588},    {8, 25589},    {16, 25590},  {32, 25591},
                                {64, 25592},   {256, 25594},  {512, 25595}, {1024, 25596},
                                {4096, 25611}, {2048, 25610}, {8192, 25609}};

bool opensRanges(int mode) {
    return mode == 16 || mode == 32 || mode == 256 || mode == 512;
}

bool opensCentre(int mode) {
    return mode == 16 || mode == 256;
}

} // namespace

CT2CfgSearchDlg::CT2CfgSearchDlg(CWnd* parent)
    : CXGDialog(T2PageItems::TemplateFor(kTemplate, kLandscapeTemplate), parent) {
    MapControl(CBN_SELCHANGE, kModeList, [this] {
        // Without modes the list's one entry stands for none; the profile keeps its mode.
        if (!mode_.IsWindowEnabled()) return;
        work_.mode = mode_.GetSelectedData(work_.mode);
        handOver();
    });
    MapCommand(kAutoBox, [this] {
        UpdateData(TRUE);
        work_.autoSearch = auto_;
        handOver();
    });
    MapControl(EN_KILLFOCUS, kRangeHorzField, [this] { onAngle(rangeHorz_, &T2SearchSettings::rangeHorz); });
    MapControl(EN_KILLFOCUS, kRangeVertField, [this] { onAngle(rangeVert_, &T2SearchSettings::rangeVert); });
    MapControl(EN_KILLFOCUS, kCentreHorzField,
               [this] { onAngle(centreHorz_, &T2SearchSettings::centerHorz); });
    MapControl(EN_KILLFOCUS, kCentreVertField,
               [this] { onAngle(centreVert_, &T2SearchSettings::centerVert); });
    MapCommand(kCentreButton, [this] { OnMeasureCentre(); });
    MapCommand(kCornersButton, [this] { OnMeasureCorners(); });
}

void CT2CfgSearchDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kModeList, mode_);
    DDX_Control(dx, kRangeHorzField, rangeHorzField_);
    DDX_Control(dx, kRangeVertField, rangeVertField_);
    DDX_Control(dx, kCentreHorzField, centreHorzField_);
    DDX_Control(dx, kCentreVertField, centreVertField_);
    DDX_Text(dx, kRangeHorzField, rangeHorz_);
    DDX_Text(dx, kRangeVertField, rangeVert_);
    DDX_Text(dx, kCentreHorzField, centreHorz_);
    DDX_Text(dx, kCentreVertField, centreVert_);
    DDX_Check(dx, kAutoBox, auto_);
}

BOOL CT2CfgSearchDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(kFooterCloseOnly);
    SetCancelButton(m_standardCaptions[kAlternativeSecond]);
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    centreButton_.Initialize(this, kCentreButton, 0, CString(), 0, 32, 1);
    cornersButton_.Initialize(this, kCornersButton, 0, CString(), 0, 32, 1);
    for (CBtn* button : {&centreButton_, &cornersButton_})
        button->SetWindowText(CLoadStr(kTextMeasure));
    for (CEditEx* field : {&rangeVertField_, &rangeHorzField_, &centreVertField_, &centreHorzField_})
        field->Init(CEditEx::kKeypad, nullptr);
    driver_ = CT2Services::Current().GetDriver();
    UpdateControls();
    return TRUE;
}

void CT2CfgSearchDlg::UpdateControls() {
    if (!driver_) return;
    driver_->GetSearchSettings(&work_);
    mode_.ResetContent();
    mode_.EnableWindow(TRUE);
    for (const ModeEntry& entry : kModes)
        if (driver_->SupportsSearchMode(entry.bit) == 1) mode_.AddItem(CLoadStr(entry.text), entry.bit);
    if (mode_.GetCount() == 0) {
        mode_.AddItem(CLoadStr(kTextNoMode), 0);
        mode_.EnableWindow(FALSE);
        work_.mode = 0;
    }
    mode_.SelectExact(work_.mode);
    CSurveyUtility& units = CT2Services::Current().GetSurveyUtility();
    rangeHorz_ = units.FormatUnitAng(work_.rangeHorz, 0, 0, 0, -1);
    rangeVert_ = units.FormatUnitAng(work_.rangeVert, 0, 0, 0, -1);
    centreHorz_ = units.FormatUnitAng(work_.centerHorz, 0, 0, 0, -1);
    centreVert_ = units.FormatUnitAng(work_.centerVert, 0, 0, 0, -1);
    const int mode = work_.mode;
    T2PageItems::Enable(*this, {kRangeHorzField, kRangeVertField, kCornersButton}, opensRanges(mode));
    T2PageItems::Enable(*this, {kCentreHorzField, kCentreVertField, kCentreButton}, opensCentre(mode));
    auto_ = work_.autoSearch;
    T2PageItems::Enable(*this, {kAutoBox}, mode != 0);
    UpdateData(FALSE);
}

void CT2CfgSearchDlg::handOver() {
    if (driver_) driver_->SetSearchSettings(work_);
    UpdateControls();
}

void CT2CfgSearchDlg::onAngle(const CString& text, double T2SearchSettings::*field) {
    UpdateData(TRUE);
    CSurveyUtility& units = CT2Services::Current().GetSurveyUtility();
    work_.*field = units.ParseUnitAng(text, 0, 0, 1, nullptr, 0, 0, 0);
    handOver();
}

int CT2CfgSearchDlg::measureAngles(double& hz, double& zenith) {
    Shot shot;
    if (!driver_ || driver_->Measure(&shot, T2::kAnglesForTurning, nullptr, nullptr, 0) != 1) return 0;
    hz = shot.hzCircle;
    zenith = shot.zenith;
    return 1;
}

void CT2CfgSearchDlg::showFailure() {
    CPrompt box(CString(CLoadStr(kTextQuestionTitle)), this);
    box.ShowMessage(CString(CLoadStr(kTextFailed)));
}

void CT2CfgSearchDlg::OnMeasureCentre() {
    CPrompt question(CString(CLoadStr(kTextQuestionTitle)), this);
    if (question.AskYesNo(CString(CLoadStr(kTextAskCentre)), 1) == 1) {
        double hz = 0, zenith = 0;
        if (measureAngles(hz, zenith) == 1) {
            work_.centerHorz = hz;
            work_.centerVert = zenith;
            driver_->SetSearchSettings(work_);
        } else {
            showFailure();
        }
    }
    UpdateControls();
}

void CT2CfgSearchDlg::OnMeasureCorners() {
    CPrompt question(CString(CLoadStr(kTextQuestionTitle)), this);
    if (question.AskYesNo(CString(CLoadStr(kTextAskCorners)), 1) != 1) {
        UpdateControls();
        return;
    }
    double h1 = 0, z1 = 0, h2 = 0, z2 = 0;
    bool measured = measureAngles(h1, z1) == 1;
    if (measured) {
        CPrompt next(CString(CLoadStr(kTextQuestionTitle)), this);
        next.ShowSingleChoice(CString(CLoadStr(kTextSecondCorner)));
        measured = measureAngles(h2, z2) == 1;
    }
    if (measured) {
        WindowFromCorners(h1, z1, h2, z2, work_);
        driver_->SetSearchSettings(work_);
    } else {
        showFailure();
    }
    UpdateControls();
}

void CT2CfgSearchDlg::WindowFromCorners(double h1, double z1, double h2, double z2, T2SearchSettings& out) {
    // Two corners bound the window the short way round, whichever was pointed at first.
    double arc = normang(h2 - h1);
    double from = h1;
    if (arc > 180.0) {
        arc = 360.0 - arc;
        from = h2;
    }
    out.rangeHorz = arc;
    out.centerHorz = normang(from + arc / 2.0);
    out.rangeVert = std::fabs(z2 - z1);
    out.centerVert = (z1 + z2) / 2.0;
}
