#pragma once
// The instrument profile dialog: the application's instrument type, the connection profile of
// that type chosen, added, deleted and configured, and the instrument connected or disconnected.
// The profiles belong to the total-station driver and the GNSS profile set; the dialog holds none.
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <memory>

class CInstProfDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2856;
    static constexpr UINT kTemplateLandscape = 2857;
    static constexpr UINT kProfileList = 1216;
    static constexpr UINT kNewName = 1531;
    static constexpr UINT kAutoConnect = 1401;
    static constexpr UINT kNewProfile = 1190;
    static constexpr UINT kDeleteProfile = 1188;
    static constexpr UINT kConfigure = 1184;
    static constexpr UINT kAddNamed = 1263;
    // The type buttons in the order of their positions.
    static constexpr UINT kTypeButtons[6] = {2855, 2859, 2858, 3288, 35660, 2857};
    // Instrument types.
    static constexpr int kNone = 1;
    static constexpr int kTotalStation = 2;
    static constexpr int kDemo = 3;
    static constexpr int kRover = 4;
    static constexpr int kReference = 16;
    static constexpr int kRoverDemo = 32;
    static constexpr int kNoInstrument = 64;
    static constexpr int kDisto = 256;

    explicit CInstProfDlg(CWnd* parent = nullptr);

    // Whether the instrument of the application's type is connected.
    static int IsInstrumentConnected();
    // Connect 1 connects the instrument of the application's type (1 connected); anything else
    // disconnects both instruments and gives 0.
    static int ConnectInstrument(CWnd* parent, int connect);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    CString m_profileText;
    CString m_newName;
    int m_autoConnect = 0;
    int m_typePosition = -1;
    int m_demoKind = -1;

private:
    void updateControls(int fromUser);
    void updateConnectButton();
    void onTypeChosen();
    void onProfileChanged();
    void onNewProfile();
    void onAddNamed();
    void onDeleteProfile();
    void onConfigure();
    void fillTotalStation();
    void fillDisto();
    void closeSaving();

    CComboEx m_list;
    CEditEx m_nameField;
    std::unique_ptr<CBtn> m_buttons[4];
    int m_filling = 1;
};
