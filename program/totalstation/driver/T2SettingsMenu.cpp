// The instrument settings menu of the measuring bar: the switches and instrument dialogs the
// connected model has, its information, the configuration pages and disconnecting.
#include "program/totalstation/driver/T2.h"

#include "platform/kits/CProgressWnd.h"
#include "program/link/CLinkClock.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/CBasicMeasure.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

namespace {

constexpr UINT kTextTitle = 25677;
constexpr UINT kTextPleaseWait = 27613;
constexpr UINT kTextSwitching = 15812;
constexpr UINT kTextReadingInfo = 15813;
constexpr UINT kTextDisconnecting = 15833;
constexpr UINT kTextNoAnswer = 15638;
constexpr UINT kTextInformation = 25691;
constexpr UINT kTextFeaturesQuery = 15978;
constexpr UINT kTextFeatureAbsent = 15002;
constexpr UINT kTextFeaturePresent = 15003;
constexpr const wchar_t* kHelpPage = L"Instrument_Settings.htm";
// Both waits give a reply time to arrive and fill m_featureAnswer, which is read right after the
// pause.
constexpr unsigned kFeatureWaitMs = 500;
constexpr unsigned kGeoComAnswerMs = 1000;
constexpr int kInfoLines = 9;

// The menu's command values.
enum Entry {
    // GetSettingsEntries attaches these values to the menu lines and runSettingsEntry switches on
    // them, so a new entry needs a place in both. The on and off forms are separate values because
    // the menu offers only the one that changes the present state.
    kSetAngle = 0,
    kAtrOff = 1,
    kAtrOn = 2,
    kDisconnect = 3,
    kSearchPage = 5,
    kLaserOff = 6,
    kLaserOn = 7,
    kGuideLightOff = 8,
    kGuideLightOn = 9,
    kJoystick = 10,
    kRecentreOff = 11,
    kRecentreOn = 12,
    kInformation = 13,
    kLevel = 14,
    kEdmPage = 15,
    kTolerancePage = 16,
    kSettings = 17,
    kAutoLocation = 19,
    kBasicMeasure = 21,
};

CString text(UINT id) {
    return CString(CLoadStr(id));
}

CString featureText(UINT label, int present) {
    return text(label) + text(present == 1 ? kTextFeaturePresent : kTextFeatureAbsent);
}

} // namespace

// Without a connection there is nothing to switch, so the connection is closed down and the
// profile dialog opens instead. Otherwise the menu is built afresh on each call, so its captions
// follow the current state, and only a real pick runs an entry.
void T2::ShowSettings() {
    CT2Services& services = CT2Services::Current();
    if (IsConnected() != 1) {
        Disconnect(1);
        services.RunInstrumentProfileDlg(nullptr);
        return;
    }
    CMenu1Dlg menu(nullptr);
    menu.SetTitle(text(kTextTitle));
    menu.SetHelpPage(kHelpPage);
    for (const SettingsEntry& entry : GetSettingsEntries())
        menu.AddItem(entry.caption, entry.value, entry.icon, 0, 1);
    if (menu.Run(0) == CMenu1Dlg::kPicked) runSettingsEntry(menu.GetSelectedId());
}

// Entries depend on what the connected model can do. For a switch, the caption and icon line is
// chosen by the present state while the value is the opposite action: with the guide light on, the
// entry carries kGuideLightOff.
std::vector<T2::SettingsEntry> T2::GetSettingsEntries() {
    const int type = instType();
    const bool measureModes = HasMeasureModeCommands() == 1;
    // Only 0x40001 gets the separate recognition captions, the same test SetAtr makes for its
    // progress texts.
    const bool marvet = GetModelCode() == 0x40001;
    std::vector<SettingsEntry> entries;
    auto add = [&entries](UINT caption, int value, int icon) {
        entries.push_back({text(caption), value, icon});
    };
    if (HasGuideLight())
        add(m_guideLightOn == 1 ? 25678 : 25679, m_guideLightOn == 1 ? kGuideLightOff : kGuideLightOn, 445);
    if (HasLaserPointer()) {
        const bool on = GetLaserPointerState() == 1;
        add(on ? 25680 : 25682, on ? kLaserOff : kLaserOn, 453);
    }
    if (HasAtr()) {
        const bool on = m_atrOn == 1;
        add(marvet ? (on ? 16694 : 16695) : (on ? 25684 : 25685), on ? kAtrOff : kAtrOn, 447);
    }
    if (measureModes)
        add(m_recentreMap == 1 ? 25686 : 25688, m_recentreMap == 1 ? kRecentreOff : kRecentreOn, 402);
    if (HasElectronicLevel() && type != kInstDisto) add(25689, kLevel, 2858);
    if (type == kInstTotalStation && (measureModes || HasAnglePollCommand())) add(16209, kBasicMeasure, 3457);
    if (CanTurnTo()) add(25687, kSetAngle, 2996);
    if (!noModel() && m_model.hasJoystickOption == 1) add(25690, kJoystick, 446);
    if (HasInstrumentInfo()) add(kTextInformation, kInformation, 2741);
    if (type != kInstDisto) add(35004, kEdmPage, 2999);
    add(35005, kTolerancePage, 3000);
    if (IsRobotic()) add(35006, kSearchPage, 2995);
    if (m_model.hasSettingsQuery == 1) add(25683, kSettings, 2994);
    // The entry needs a model that passes the remote check with argument 0 and fails it with
    // argument 1.
    if (IsRemoteCapable(0) && !IsRemoteCapable(1)) {
        const bool on = IsDistoMode() == 1;
        entries.push_back({CString(on ? L"Disable Auto-Location" : L"Enable Auto-Location"), kAutoLocation,
                           on ? 3379 : 3378});
    }
    // Added without a condition, so the list is never empty and disconnecting is always its last
    // entry.
    add(25694, kDisconnect, 2997);
    return entries;
}

// Carries out one picked entry. Commands to the instrument run under a progress window, and pages
// that edit the profile are followed by a save.
void T2::runSettingsEntry(int value) {
    CT2Services& services = CT2Services::Current();
    // Opens the progress window, runs the action and closes the window. The action must come back
    // normally, since HideProgress is an ordinary call after it.
    auto withProgress = [this](UINT textId, const auto& action) {
        ShowProgress(0, 4, text(kTextPleaseWait), text(textId));
        action();
        HideProgress();
    };
    // The current profile is synchronised before the settings are written, so the order matters.
    // The pages below are saved whatever they return.
    auto saveProfile = [this, &services] {
        SyncCurrentProfile(0);
        services.SaveSettings();
    };
    switch (value) {
    case kSetAngle:
        services.RunSetAngleDlg(nullptr);
        break;
    case kAtrOff:
    case kAtrOn:
        // The progress window is fetched inside the action, which runs after ShowProgress, and not
        // when the action is created.
        withProgress(kTextSwitching, [&] { SetAtr(value == kAtrOn ? 1 : 0, m_progress.get()); });
        break;
    case kDisconnect:
        withProgress(kTextDisconnecting, [&] { Disconnect(1); });
        // The bar and the orientation are redrawn after the disconnect so that they show the state
        // without an instrument.
        services.RefreshMeasuringBar();
        services.DrawOrientation();
        break;
    case kSearchPage:
        services.RunSearchPage(nullptr);
        saveProfile();
        break;
    case kLaserOff:
    case kLaserOn:
        withProgress(kTextSwitching, [&] { SetLaserPointer(value == kLaserOn ? 1 : 0); });
        break;
    case kGuideLightOff:
    case kGuideLightOn:
        withProgress(kTextSwitching, [&] { SetGuideLight(value == kGuideLightOn ? 1 : 0); });
        break;
    case kJoystick:
        // The guide light is lit before the dialog opens and put out after it returns.
        SetGuideLight(1);
        services.RunJoystickDlg(nullptr);
        SetGuideLight(0);
        break;
    case kRecentreOff:
    case kRecentreOn:
        // This switch lives in the program only: the flag changes and no command goes to the
        // instrument.
        m_recentreMap = value == kRecentreOn ? 1 : 0;
        break;
    case kInformation:
        showInstrumentInformation();
        break;
    case kLevel:
        services.RunLevelDlg(nullptr);
        break;
    case kEdmPage:
        services.RunEdmPage(nullptr);
        saveProfile();
        break;
    case kTolerancePage:
        services.RunTolerancePage(nullptr);
        saveProfile();
        break;
    case kSettings:
        services.RunSettingDlg(nullptr);
        break;
    case kAutoLocation:
        services.RefreshMeasuringBar();
        break;
    case kBasicMeasure:
        GetBasicMeasure().Show();
        break;
    default:
        break;
    }
}

// The window object is made on first use and kept, so later calls return the same one. T2 owns it,
// and the reference is valid only as long as this T2 exists.
CBasicMeasure& T2::GetBasicMeasure() {
    if (!m_basicMeasure) m_basicMeasure = std::make_unique<CBasicMeasure>(*this);
    return *m_basicMeasure;
}

// Returns either the aligned information lines or, if the query fails, just the no-answer text.
// The progress window is closed on both ways out.
CString T2::BuildInstrumentInformation() {
    CProgressWnd* progress = ShowProgress(0, 4, text(kTextPleaseWait), text(kTextReadingInfo));
    std::vector<CString> lines(kInfoLines);
    if (QueryInstrumentInfo(&lines[1], &lines[2], &lines[3], &lines[4], &lines[5], &lines[6], &lines[7],
                            &lines[8]) != 1) {
        HideProgress();
        return text(kTextNoAnswer);
    }
    lines[0] = CString(FormatText(L"Driver: %s", GetModelName(GetModelCode()).GetString()));
    if (m_tsProfile->GetModelCode() == 0x10080) {
        int a = 0, b = 0, c = 0;
        QueryGeoComFeatures(&a, &b, &c, progress);
        lines[6] = featureText(15976, a);
        lines[7] = featureText(15977, b);
        lines[8] = featureText(16121, c);
    } else if (m_isGeoCom == 1) {
        // Cleared before the request, so an instrument that does not answer is shown as lacking
        // the feature and no earlier answer is shown.
        m_featureAnswer = 0;
        SendWithRetry("%R1Q,9008,9008:0\r\n", 18, '\0', 0);
        Clock().Pause(kGeoComAnswerMs);
        lines[6] = featureText(15864, m_featureAnswer);
    }
    HideProgress();
    return AlignInfoLines(lines);
}

void T2::showInstrumentInformation() {
    const CString information = BuildInstrumentInformation();
    CTextDlg viewer(nullptr);
    viewer.Run(text(kTextInformation), information, 0, CString());
}

// Pads after the first colon of each line so that the values start at the same character position.
// With "Driver: A" (colon at 6) and "Serial number: 1" (colon at 13), the first line gets 13 - 6 =
// 7 extra spaces.
CString T2::AlignInfoLines(std::vector<CString> lines) {
    int rightmost = -1;
    for (const CString& line : lines)
        if (!line.IsEmpty()) rightmost = std::max(rightmost, line.Find(L':'));
    CString joined;
    for (CString& line : lines) {
        // Empty lines are dropped altogether, so the text has no blank rows where the instrument
        // gave no value. Lines without a colon are kept unpadded.
        if (line.IsEmpty()) continue;
        const int colon = line.Find(L':');
        if (colon >= 0 && colon < rightmost)
            line.Insert(colon + 1, CString(L' ', rightmost - colon).GetString());
        if (!joined.IsEmpty()) joined += L"\r\n";
        joined += line;
    }
    return joined;
}

// Asks for four features one at a time and returns 0 without sending if a or b is null. The third
// result is optional.
int T2::QueryGeoComFeatures(int* a, int* b, int* c, CProgressWnd* progress) {
    if (!a || !b) return 0;
    CString former;
    // The window belongs to the caller, so its text is saved here and put back at the end.
    if (progress) {
        former = progress->GetText();
        progress->SetPos(0);
        progress->SetText(text(kTextFeaturesQuery).GetString());
    }
    int present[4] = {};
    const int features[4] = {23, 25, 34, 35};
    for (int i = 0; i < 4; ++i) {
        m_featureAnswer = 0;
        // The length of 19 holds for feature numbers of two digits: 15 characters up to the colon,
        // the two digits, and the line end. A number of another length needs another value here.
        SendWithRetry(FormatTextA(std::string_view("%%R1Q,5139,5139:%d\r\n"), features[i]), 19, '\0', 0);
        Clock().Pause(kFeatureWaitMs);
        present[i] = m_featureAnswer;
    }
    // The first feature, 23, stands for all the others. Answers 1,0,0,0 report everything as
    // present, while 0,1,0,0 report only a.
    const bool all = present[0] == 1;
    *a = all || present[1] == 1 ? 1 : 0;
    *b = all || present[2] == 1 ? 1 : 0;
    if (c) *c = all || present[3] == 1 ? 1 : 0;
    if (progress) progress->SetText(former.GetString());
    return 1;
}
