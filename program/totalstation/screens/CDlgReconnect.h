#pragma once
// The reconnect question of the connection loop: the instrument of the current type with its
// profile, connected now, another instrument or profile chosen, or no connection. Its check box is
// the application's automatic-connection flag.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <memory>

class CDlgReconnect : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3397;
    static constexpr UINT kTemplateLandscape = 3398;
    static constexpr UINT kConnect = 3399;
    static constexpr UINT kWithoutConnection = 3400;
    static constexpr UINT kOtherInstrument = 3401;
    static constexpr UINT kAutoConnect = 1401;

    CDlgReconnect();

    // The kind name of an instrument type, "???" for one without.
    static CString KindName(int type);
    // The connect button's caption for the current type.
    static CString InstrumentCaption();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // The control that ended the dialog: 3399, 3400 or 3401; 0 before.
    int GetResult() const { return m_result; }

    int m_autoConnect = 0;

private:
    void finish(int result);

    std::unique_ptr<CBtn> m_connect;
    std::unique_ptr<CBtn> m_other;
    int m_result = 0;
};
