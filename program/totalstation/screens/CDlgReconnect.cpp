/*
 * Asks how to go on when the current instrument is not connected. InstrumentCaption names that
 * instrument on the connect button, from KindName plus the driver's or the GNSS profile's name.
 * All three answers end the dialog with IDOK, so the caller has to tell them apart by GetResult.
 * Both closing paths, finish and OnOK, first write the check box back to the application's flag.
 */
#include "program/totalstation/screens/CDlgReconnect.h"

#include "platform/framework/CDataExchange.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CGnssProfileChoiceServices.h"
#include "program/totalstation/screens/CInstrumentChoiceServices.h"
#include "program/ui/CMainFrameServices.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kTextConnect = 15892,
    kTextWithout = 15893,
    kTextOther = 15894,
};

constexpr int kIconConnect = 2998;
constexpr int kIconWithout = 2997;
constexpr int kIconOther = 3051;

CInstrumentChoiceServices& app() {
    return CInstrumentChoiceServices::Current();
}

} // namespace

CDlgReconnect::CDlgReconnect()
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate, nullptr) {
    MapControl(BN_CLICKED, kConnect, [this] { finish(kConnect); });
    MapControl(BN_CLICKED, kOtherInstrument, [this] { finish(kOtherInstrument); });
    MapControl(BN_CLICKED, kAutoConnect, [this] { UpdateData(TRUE); });
}

CString CDlgReconnect::KindName(int type) {
    switch (type) {
    case 2:
        return L"Total Station";
    case 3:
        return L"Total Station Demo";
    case 4:
        return L"GNSS Rover";
    case 16:
        return L"GNSS Reference";
    case 32:
        return L"GNSS Rover Demo";
    case 256:
        return L"Disto";
    default:
        return L"???";
    }
}

// The name follows the closing bracket: type 4 with a profile called "Base" gives the connect text
// and then " <GNSS Rover> Base". Demo types, unknown types and a total station without a driver
// end at the bracket.
CString CDlgReconnect::InstrumentCaption() {
    const int type = app().GetInstType();
    CString caption = CString(CLoadStr(kTextConnect)) + L" <" + KindName(type);
    T2* t2 = CT2Services::Current().GetDriver();
    if ((type == T2::kInstTotalStation || type == T2::kInstDisto) && t2)
        return caption + L"> " + t2->GetInstrumentName();
    if (type == 4 || type == 16)
        return caption + L"> " + CGnssProfileChoiceServices::Current().GetCurrentProfileName();
    return caption + L">";
}

void CDlgReconnect::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Check(dx, kAutoConnect, m_autoConnect);
}

BOOL CDlgReconnect::OnInitDialog() {
    SetTitle(CLoadStr(kTextConnect));
    // Read before the final UpdateData(FALSE), which carries the flag into the check box.
    m_autoConnect = app().GetAutoConnect();
    SetButtonLayout(1);
    SetOkButton(CString(CLoadStr(kTextWithout)), kIconWithout);
    CXGDialog::OnInitDialog();
    m_connect = std::make_unique<CBtn>();
    m_connect->Initialize(this, kConnect, kIconConnect, CString(CLoadStr(kTextConnect)), 0, 32, 1);
    m_other = std::make_unique<CBtn>();
    m_other->Initialize(this, kOtherInstrument, kIconOther, CString(CLoadStr(kTextOther)), 0, 32, 1);
    // Replaces the plain caption given to Initialize above with the one that names the instrument.
    SetDlgItemText(kConnect, InstrumentCaption());
    SetDlgItemText(kOtherInstrument, CString(CLoadStr(kTextOther)));
    UpdateData(FALSE);
    return TRUE;
}

void CDlgReconnect::finish(int result) {
    UpdateData(TRUE);
    app().SetAutoConnect(m_autoConnect);
    m_result = result;
    EndDialog(IDOK);
}

void CDlgReconnect::OnOK() {
    UpdateData(TRUE);
    app().SetAutoConnect(m_autoConnect);
    // The footer's OK button carries the "without" caption, so accepting here means going on
    // unconnected.
    m_result = kWithoutConnection;
    if (app().GetUseAssistantOnOpen() == 1)
        app().SetAssistantMark(CInstrumentChoiceServices::kReconnectDismissed);
    EndDialog(IDOK);
}
