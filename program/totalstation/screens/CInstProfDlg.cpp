/*
 * Lets the user pick an instrument type and profile, manage the profiles, and connect or
 * disconnect. The current type is held by the application services, not by the dialog:
 * onTypeChosen stores it, and updateControls rebuilds the radio buttons, the list and the button
 * states from it. Profile rows carry positions as item data, which onProfileChanged passes to the
 * total station driver or the GNSS services. m_filling tells onProfileChanged whether it may drop
 * a total station connection. OnOK is a toggle: it disconnects a connected instrument or tries to
 * connect the chosen one.
 */
#include "program/totalstation/screens/CInstProfDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CGnssProfileChoiceServices.h"
#include "program/totalstation/screens/CInstrumentChoiceServices.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kTextDuplicateName = 15337,
    kTextRoverDemo = 16542,
    kTextTotalStationDemo = 16541,
    kTextTitle = 28680,
    kTextOk = 28681,
    kTextConnect = 28682,
    kTextDisconnect = 28683,
    kTextEmptyName = 28684,
    kTextLastProfile = 28685,
    kTextAskDelete = 28686,
    kTextNewTitle = 28687,
    kTextNewQuestion = 28688,
    kTextNewPreset = 28689,
    kTextNewOk = 24601,
};

constexpr int kIconConnect = 2998;
constexpr int kIconDisconnect = 2997;
constexpr int kIconDisabled = 3127;
constexpr int kNameLimit = 100;
constexpr const wchar_t* kHelpPage = L"Select_Instrument.htm";

CInstrumentChoiceServices& app() {
    return CInstrumentChoiceServices::Current();
}

CGnssProfileChoiceServices& gnss() {
    return CGnssProfileChoiceServices::Current();
}

T2* driver() {
    return CT2Services::Current().GetDriver();
}

bool isGnss(int type) {
    return type == CInstProfDlg::kRover || type == CInstProfDlg::kReference ||
           type == CInstProfDlg::kRoverDemo;
}

bool isDriven(int type) {
    return type == CInstProfDlg::kTotalStation || type == CInstProfDlg::kDemo || type == CInstProfDlg::kDisto;
}

int tsConnected() {
    T2* t2 = driver();
    return t2 && t2->IsConnected() == 1 ? 1 : 0;
}

// Does nothing without a connected driver, so callers can use it on a type or profile change
// without checking first.
void disconnectTs() {
    if (T2* t2 = driver(); t2 && t2->IsConnected() == 1) t2->Disconnect(1);
}

void disconnectGnss() {
    if (gnss().IsReceiverActive() == 1) gnss().Disconnect();
}

void refreshBar(int type) {
    app().RefreshBar(type);
}

int landscape() {
    return CMainFrameServices::Current().IsLandscape();
}

} // namespace

CInstProfDlg::CInstProfDlg(CWnd* parent) : CXGDialog(landscape() ? kTemplateLandscape : kTemplate, parent) {
    for (UINT id : kTypeButtons)
        MapControl(BN_CLICKED, id, [this] { onTypeChosen(); });
    MapControl(CBN_SELCHANGE, kProfileList, [this] {
        UpdateData(TRUE);
        onProfileChanged();
    });
    MapControl(BN_CLICKED, kNewProfile, [this] { onNewProfile(); });
    MapControl(BN_CLICKED, kAddNamed, [this] { onAddNamed(); });
    MapControl(BN_CLICKED, kDeleteProfile, [this] { onDeleteProfile(); });
    MapControl(BN_CLICKED, kConfigure, [this] { onConfigure(); });
}

// Answers for the current type alone. For the total station demo it also reloads the target
// collection's current indexes from the driver's profile, so a call is not a pure query;
// updateConnectButton and OnOK both make it.
int CInstProfDlg::IsInstrumentConnected() {
    const int type = app().GetInstType();
    if (type == kDemo) {
        T2* t2 = driver();
        if (CTargetCollection* targets = CT2Services::Current().GetTargetCollection(); targets && t2)
            targets->LoadCurrentIndexes(t2->GetTSProfile(), 1);
        return tsConnected();
    }
    if (type == kTotalStation || type == kDisto) return tsConnected();
    if (isGnss(type)) return gnss().IsReceiverActive() == 1 ? 1 : 0;
    return 0;
}

// A connect value other than 1 disconnects both the driver and the GNSS receiver, whatever the
// current type, and returns 0.
int CInstProfDlg::ConnectInstrument(CWnd* parent, int connect) {
    if (connect != 1) {
        if (T2* t2 = driver()) t2->Disconnect(1);
        gnss().Disconnect();
        return 0;
    }
    const int type = app().GetInstType();
    app().ShowStationGraphics(type);
    // Having no instrument counts as success, so OnOK closes the dialog for kNoInstrument instead
    // of staying open as after a failed connection.
    if (type == kNone || type == kNoInstrument) {
        refreshBar(type);
        return 1;
    }
    if (isGnss(type)) {
        gnss().Disconnect();
        gnss().SelectStoredProfile(type);
        const int connected = gnss().Connect(parent);
        refreshBar(type);
        return connected == 1 ? 1 : 0;
    }
    T2* t2 = driver();
    if (!isDriven(type) || !t2) {
        refreshBar(type);
        return 0;
    }
    if (type == kDemo) t2->SelectModel(1, 0);
    const int connected = t2->Connect(nullptr);
    refreshBar(type);
    return connected == 1 ? 1 : 0;
}

void CInstProfDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_CBString(dx, kProfileList, m_profileText);
    DDX_Text(dx, kNewName, m_newName);
    DDX_Check(dx, kAutoConnect, m_autoConnect);
    DDX_Radio(dx, kTypeButtons[0], m_typePosition);
}

BOOL CInstProfDlg::OnInitDialog() {
    const int type = app().GetInstType();
    // Remembers which demo is current, since both share one radio button and onTypeChosen needs
    // the kind to set the right type.
    if (type == kDemo) m_demoKind = 1;
    if (type == kRoverDemo) m_demoKind = 0;
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(3);
    SetOkButton(CString(CLoadStr(kTextOk)), kIconConnect, kIconDisabled);
    SetCancelButton(m_standardCaptions[2]);
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    m_autoConnect = app().GetAutoConnect();
    m_list.SubclassDlgItem(kProfileList, this);
    m_nameField.SubclassDlgItem(kNewName, this);
    m_nameField.Init(CEditEx::kKeypad, this);
    const UINT buttons[4] = {kNewProfile, kDeleteProfile, kConfigure, kAddNamed};
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = std::make_unique<CBtn>();
        m_buttons[i]->Initialize(this, buttons[i], 0, CString(), 0, 32, 1);
    }
    m_buttons[3]->ShowWindow(SW_HIDE);
    m_nameField.ShowWindow(SW_HIDE);
    m_list.LimitText(kNameLimit);
    // Runs before the controls are filled, so that the Disto list is read after the defaults have
    // been ensured.
    if (T2* t2 = driver()) t2->EnsureDefaultDistoProfiles();
    // Zero keeps a connected total station connected while the screen fills for the first time.
    updateControls(0);
    if (CBtn* ok = GetFooterButton(IDOK)) ok->SetFocus();
    // FALSE tells the framework that the focus was set here and must not go to the first control.
    return FALSE;
}

// Demo profiles are left out, so rows and driver positions can differ: with a demo at position 0
// and two real profiles after it, the first one added carries item data 1 and the second 2. If the
// driver's selection is not among the rows, the first row is chosen, or none in an empty list.
void CInstProfDlg::fillTotalStation() {
    m_list.ResetContent();
    T2* t2 = driver();
    if (!t2) return;
    int selected = -1;
    for (int i = 0; i < t2->GetTsProfileCount(); ++i) {
        CProfileT2* profile = t2->GetTsProfileAt(i);
        if (!profile || CProfileT2::IsDemoModel(profile->GetModelCode())) continue;
        const int at = m_list.AddString(profile->GetDescription().GetString());
        m_list.SetItemData(at, DWORD_PTR(i));
        if (i == t2->GetSelectedTs()) selected = at;
    }
    m_list.SetCurSel(selected >= 0 ? selected : (m_list.GetCount() > 0 ? 0 : -1));
}

void CInstProfDlg::fillDisto() {
    m_list.ResetContent();
    T2* t2 = driver();
    if (!t2) return;
    for (int i = 0; i < t2->GetDistoProfileCount(); ++i) {
        CProfileDisto* profile = t2->GetDistoProfileAt(i);
        if (!profile) continue;
        const int at = m_list.AddString(profile->GetDescription().GetString());
        m_list.SetItemData(at, DWORD_PTR(i));
    }
    const int selected = t2->GetSelectedDisto();
    m_list.SetCurSel(selected >= 0 && selected < m_list.GetCount() ? selected
                                                                   : (m_list.GetCount() > 0 ? 0 : -1));
}

// fromUser becomes m_filling while the list is rebuilt: with 1, the onProfileChanged calls below
// disconnect the total station, with 0 they leave it alone. The radio positions set here must
// match the switch in onTypeChosen; kRover, for example, is 2 in both.
void CInstProfDlg::updateControls(int fromUser) {
    m_filling = fromUser;
    const int type = app().GetInstType();
    switch (type) {
    case kTotalStation:
        m_typePosition = 0;
        fillTotalStation();
        onProfileChanged();
        break;
    case kDemo:
    case kRoverDemo: {
        m_typePosition = 4;
        m_demoKind = type == kDemo ? 1 : 0;
        m_list.ResetContent();
        m_list.SetItemData(m_list.AddString(CString(CLoadStr(kTextRoverDemo)).GetString()), kRoverDemo);
        m_list.SetItemData(m_list.AddString(CString(CLoadStr(kTextTotalStationDemo)).GetString()), kDemo);
        // onProfileChanged reads this selection back and sets the type from it, so the row must be
        // selected first; with no selection it would take the rover demo.
        m_list.SelectItemData(type, 1);
        onProfileChanged();
        break;
    }
    case kRover:
    case kReference:
        m_typePosition = type == kRover ? 2 : 1;
        m_list.ResetContent();
        // The services also select the stored profile, so onProfileChanged is not called and an
        // active receiver stays connected.
        gnss().FillProfileList(m_list, type);
        break;
    case kDisto:
        m_typePosition = 3;
        fillDisto();
        onProfileChanged();
        break;
    case kNoInstrument:
        m_typePosition = 5;
        m_list.ResetContent();
        break;
    default:
        m_typePosition = -1;
        m_list.ResetContent();
        break;
    }
    // Adding and deleting need admin mode and one of these types; configuring does not need admin
    // mode and includes the demos.
    const bool editable = type == kTotalStation || type == kRover || type == kReference || type == kDisto;
    const bool configurable = type != kNone && type != kNoInstrument;
    const bool entries = m_list.GetCount() > 0;
    const bool admin = app().IsAdminMode() == 1;
    m_buttons[0]->EnableWindow(admin && editable);
    m_buttons[1]->EnableWindow(admin && editable && entries);
    m_buttons[2]->EnableWindow(configurable && entries);
    m_list.EnableWindow(configurable && entries);
    updateConnectButton();
    // Back to 1, so that a later choice made by the user in the list does drop the total station
    // connection.
    m_filling = 1;
    UpdateData(FALSE);
}

void CInstProfDlg::updateConnectButton() {
    const int type = app().GetInstType();
    const bool entries = m_list.GetCount() > 0;
    bool enabled = true;
    // These two need a profile to connect to; the GNSS types and kNoInstrument stay enabled even
    // with an empty list.
    if (type == kTotalStation || type == kDisto) enabled = entries;
    if (type == kNone) enabled = false;
    const bool connected = IsInstrumentConnected() == 1;
    SetOkButton(CString(CLoadStr(connected ? kTextDisconnect : kTextConnect)),
                connected ? kIconDisconnect : kIconConnect, kIconDisabled);
    UpdateButtons();
    if (CBtn* ok = GetFooterButton(IDOK)) ok->EnableWindow(enabled);
}

void CInstProfDlg::onTypeChosen() {
    if (!UpdateData(TRUE)) return;
    disconnectTs();
    disconnectGnss();
    int type = kNoInstrument;
    switch (m_typePosition) {
    case 0:
        type = kTotalStation;
        break;
    case 1:
        type = kReference;
        break;
    case 2:
        type = kRover;
        break;
    case 3:
        type = kDisto;
        break;
    case 4:
        // The shared demo button returns to the kind used last: m_demoKind 1 gives kDemo, another
        // value kRoverDemo.
        type = m_demoKind == 1 ? kDemo : kRoverDemo;
        m_demoKind = type == kDemo ? 1 : 0;
        break;
    default:
        break;
    }
    app().SetInstType(type);
    updateControls(1);
}

void CInstProfDlg::onProfileChanged() {
    if (m_filling == 1) disconnectTs();
    disconnectGnss();
    const int at = m_list.GetCurSel();
    // For the demos the item data is an instrument type, not a profile position, so a choice in
    // the list changes the application's type.
    if (m_typePosition == 4) {
        const int value = at >= 0 ? int(m_list.GetItemData(at)) : kRoverDemo;
        if (value == kDemo) {
            app().SetInstType(kDemo);
            m_demoKind = 1;
        } else {
            app().SetInstType(kRoverDemo);
            gnss().SelectStoredProfile(kRoverDemo);
            m_demoKind = 0;
        }
    } else if (at >= 0) {
        const int position = int(m_list.GetItemData(at));
        const int type = app().GetInstType();
        T2* t2 = driver();
        if (type == kTotalStation && t2) t2->SelectTsProfile(position);
        if (type == kRover || type == kReference) gnss().SelectProfile(position);
        if (type == kDisto && t2) t2->SelectDistoProfile(position);
    }
    updateConnectButton();
}

// Asks again after a duplicate name, until the name is new or the prompt is cancelled. The
// comparison covers the rows now in the list.
void CInstProfDlg::onNewProfile() {
    for (;;) {
        CPrompt box(CString(CLoadStr(kTextNewTitle)), this);
        box.SetOkButton(CString(CLoadStr(kTextNewOk)));
        if (box.AskText(CString(CLoadStr(kTextNewQuestion)), CString(CLoadStr(kTextNewPreset)), kNameLimit) !=
            1)
            return;
        const CString name = box.GetInputText();
        if (m_list.FindStringExact(-1, name.GetString()) < 0) {
            m_newName = name;
            // onAddNamed begins with UpdateData(TRUE), so the name must reach the field first, or
            // the field's old text would replace it.
            UpdateData(FALSE);
            onAddNamed();
            return;
        }
        CPrompt refusal(GetTitle(), this);
        refusal.ShowMessage(CString(CLoadStr(kTextDuplicateName)));
    }
}

void CInstProfDlg::onAddNamed() {
    UpdateData(TRUE);
    const int type = app().GetInstType();
    T2* t2 = driver();
    // An empty name adds nothing, yet the steps after the branches still run and bring back the
    // normal controls.
    if (m_newName.IsEmpty()) {
        CPrompt box(GetTitle(), this);
        box.ShowMessage(CString(CLoadStr(kTextEmptyName)));
    } else if (type == kTotalStation && t2) {
        t2->AddTsProfile(m_newName);
    } else if (isGnss(type)) {
        gnss().AddProfile(m_newName, type);
    } else if (type == kDisto && t2) {
        t2->AddDistoProfile(m_newName);
    }
    // Cleared before updateControls, whose UpdateData(FALSE) then empties the field as well.
    m_newName.Empty();
    app().SaveSettingsFile();
    m_buttons[3]->ShowWindow(SW_HIDE);
    m_nameField.ShowWindow(SW_HIDE);
    m_list.ShowWindow(SW_SHOW);
    for (UINT id : kTypeButtons)
        if (CWnd* radio = GetDlgItem(int(id))) radio->EnableWindow(TRUE);
    updateControls(0);
}

void CInstProfDlg::onDeleteProfile() {
    if (m_list.GetCount() == 1) {
        CPrompt box(GetTitle(), this);
        box.ShowMessage(CString(CLoadStr(kTextLastProfile)));
        return;
    }
    CPrompt question(GetTitle(), this);
    if (question.AskYesNo(CString(CLoadStr(kTextAskDelete))) != 1) return;
    const int at = m_list.GetCurSel();
    if (at < 0) return;
    // Taken from the item data, since the row number may differ where profiles were skipped.
    const int position = int(m_list.GetItemData(at));
    const int type = app().GetInstType();
    T2* t2 = driver();
    if (type == kTotalStation && t2) t2->DeleteTsProfile(position);
    if (type == kRover || type == kReference) gnss().DeleteProfile(position);
    if (type == kDisto && t2) t2->DeleteDistoProfile(position);
    app().SaveSettingsFile();
    // Passing 1 lets the refill disconnect a total station whose profile may just have been
    // deleted.
    updateControls(1);
}

void CInstProfDlg::onConfigure() {
    const int type = app().GetInstType();
    int connected = 0;
    if (isDriven(type)) {
        if (T2* t2 = driver()) {
            t2->ShowConfiguration(this);
            connected = t2->IsConnected() == 1;
        }
    } else if (isGnss(type)) {
        // Dropped first, so that an active receiver afterwards means a connection made during the
        // edit.
        gnss().Disconnect();
        gnss().EditProfile(this);
        connected = gnss().IsReceiverActive() == 1;
    }
    if (connected) {
        closeSaving();
        // An instrument is connected at this point, so the dialog closes without OnOK, which would
        // disconnect it. A caller that sees IDCANCEL can't conclude that nothing is connected.
        EndDialog(IDCANCEL);
        return;
    }
    updateControls(0);
}

void CInstProfDlg::closeSaving() {
    app().SaveSettingsFile();
    app().SaveSettings();
    refreshBar(app().GetInstType());
    app().LogSelection();
}

void CInstProfDlg::OnOK() {
    UpdateData(TRUE);
    app().SetAutoConnect(m_autoConnect);
    // Static, so it turns away a second OK, from whatever instance, while the first is still at
    // work. A return added between setting and clearing it would leave the button without effect.
    static int running = 0;
    if (running) return;
    running = 1;
    app().SaveSettings();
    int connected = 0;
    if (IsInstrumentConnected() == 1) {
        disconnectTs();
        disconnectGnss();
        updateControls(1);
    } else if (ConnectInstrument(this, 1) == 1) {
        app().LogSelection();
        connected = 1;
    }
    if (TraverseCtrl* controller = TraverseCtrl::Registered()) controller->DrawOrientation();
    // Posted, not sent, so the bar handles it later from the message loop.
    if (HWND bar = CMeasuringBarServices::Current().GetBarWindow()) ::PostMessage(bar, WM_MOVE, 0, 0);
    running = 0;
    if (app().GetUseAssistantOnOpen() == 1)
        app().SetAssistantMark(CInstrumentChoiceServices::kProfileAccepted);
    // After a disconnect or a failed attempt the dialog stays open for another choice.
    if (connected) EndDialog(IDOK);
}

// Type and profile choices were applied as they were made, so cancelling saves them and does not
// restore the earlier ones.
void CInstProfDlg::OnCancel() {
    UpdateData(TRUE);
    app().SetAutoConnect(m_autoConnect);
    closeSaving();
    if (app().GetUseAssistantOnOpen() == 1)
        app().SetAssistantMark(CInstrumentChoiceServices::kProfileCancelled);
    EndDialog(IDCANCEL);
}
