#include "program/totalstation/screens/CT2CfgRadioDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/totalstation/CRadio.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/T2PageItems.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTextRadio = 16702;
constexpr UINT kTextInstrumentRadio = 25564;
constexpr UINT kTextInternalRadio = 25565;
constexpr UINT kTextHandheldRadio = 25566;
constexpr UINT kTextExternalRadio = 25576;

constexpr UINT kTextTitle = 25562;
constexpr UINT kTextChannel = 25569;
constexpr UINT kTextDirect = 25563;
constexpr const wchar_t* kHelp = L"radio_configuration.htm";
constexpr int kFooterOkOnly = 1;
constexpr std::uint32_t kRobot = 0x20001, kChannelRobot = 0x20008, kMarvet = 0x40001;
constexpr int kChannels = 20, kHexChannels = 16;

bool externalRadio(T2& t2) {
    return t2.GetRadioKv518().IsPresent() == 1;
}

} // namespace

CT2CfgRadioDlg::CT2CfgRadioDlg() : CXGDialog(kTemplate, nullptr) {
    for (UINT id = kFirstChoice; id <= kLastChoice; ++id)
        MapCommand(id, [this, id] { onChoice(id); });
    MapControl(CBN_SELCHANGE, kChannelList, [this] {
        if (driver_)
            driver_->GetRadio().SetChannel(channel_.GetSelectedData(driver_->GetRadio().GetChannel()));
    });
    MapControl(CBN_SELCHANGE, kStationList, [this] {
        if (driver_) driver_->GetRadio().SetAddressStation(station_.GetSelectedData(1));
    });
    MapControl(CBN_SELCHANGE, kRemoteList, [this] {
        if (driver_) driver_->GetRadio().SetAddressRemote(remote_.GetSelectedData(1));
    });
}

void CT2CfgRadioDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kChannelList, channel_);
    DDX_Control(dx, kStationList, station_);
    DDX_Control(dx, kRemoteList, remote_);
}

BOOL CT2CfgRadioDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(kFooterOkOnly);
    SetOkButton(m_standardCaptions[0]);
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    driver_ = CT2Services::Current().GetDriver();
    std::array<CString, 4> captions;
    captions[0] = CLoadStr(kTextDirect);
    const std::uint32_t model = driver_ ? driver_->GetModelCode() : 0;
    if (model == kRobot) {
        captions[1] = CLoadStr(kTextInternalRadio);
        captions[2] = CLoadStr(kTextHandheldRadio);
        captions[3] = CLoadStr(kTextExternalRadio);
    } else if (model == kChannelRobot) {
        captions[1] = CLoadStr(kTextInstrumentRadio);
    } else if (model == kMarvet) {
        captions[1] = CLoadStr(kTextRadio);
    } else if (T2IsGeoComRobot(model) && driver_ && externalRadio(*driver_)) {
        captions[1] = L"Long Range Bluetooth";
    }
    for (UINT i = 0; i < captions.size(); ++i) {
        CWnd* button = GetDlgItem(int(kFirstChoice + i));
        if (!button) continue;
        button->SetWindowText(captions[i]);
        button->ShowWindow(captions[i].IsEmpty() ? SW_HIDE : SW_SHOW);
    }
    UpdateControls();
    return TRUE;
}

UINT CT2CfgRadioDlg::markFor(std::uint32_t model) const {
    if (model == kMarvet) {
        const int mode = driver_->GetTSProfile()->settings.search.mode;
        if (mode == kMarvetDirect) return kFirstChoice;
        return mode == kMarvetRadio || mode == kMarvetRadioAlt ? kFirstChoice + 1 : 0;
    }
    const int link = driver_->GetRadio().GetLinkType();
    if (model == kRobot) {
        switch (link) {
        case CRadio::kDirect:
            return kFirstChoice;
        case CRadio::kInternal:
            return kFirstChoice + 1;
        case CRadio::kHandheld:
            return kFirstChoice + 2;
        case CRadio::kChannelSet:
            return kFirstChoice + 3;
        default:
            return 0;
        }
    }
    if (T2IsGeoComRobot(model))
        return link == CRadio::kDirect ? kFirstChoice : link == CRadio::kKv518 ? kFirstChoice + 1 : 0;
    if (model == kChannelRobot)
        return link == CRadio::kDirect ? kFirstChoice : link == CRadio::kChannel ? kFirstChoice + 1 : 0;
    return kFirstChoice;
}

UINT CT2CfgRadioDlg::MarkedChoice() const {
    for (UINT id = kFirstChoice; id <= kLastChoice; ++id)
        if (IsDlgButtonChecked(int(id)) == BST_CHECKED) return id;
    return 0;
}

void CT2CfgRadioDlg::UpdateControls() {
    if (!driver_) return;
    const std::uint32_t model = driver_->GetModelCode();
    CheckRadioButton(int(kFirstChoice), int(kLastChoice), int(markFor(model)));
    T2PageItems::Show(
        *this, {kChannelLabel, kStationLabel, kRemoteLabel, kChannelList, kStationList, kRemoteList}, false);
    channel_.ResetContent();
    station_.ResetContent();
    remote_.ResetContent();
    CRadio& radio = driver_->GetRadio();
    const int link = radio.GetLinkType();
    const bool robotChannels = model == kRobot && (link == CRadio::kHandheld || link == CRadio::kChannelSet);
    if (robotChannels || model == kChannelRobot) {
        SetDlgItemText(int(kChannelLabel), CLoadStr(kTextChannel));
        T2PageItems::Show(*this, {kChannelLabel, kChannelList}, true);
    }
    if (robotChannels) {
        for (int n = 1; n <= kChannels; ++n)
            channel_.AddItem(FormatText(L"%d", n), n);
        channel_.SetCurSel(radio.GetChannel() - 1);
    } else if (model == kChannelRobot) {
        for (int n = 0; n < kHexChannels; ++n)
            channel_.AddItem(FormatText(L"%c", wchar_t(n < 10 ? L'0' + n : L'A' + n - 10)), n);
        channel_.SetCurSel(radio.GetChannel());
    }
}

void CT2CfgRadioDlg::onChoice(UINT id) {
    if (!driver_) return;
    T2& t2 = *driver_;
    const std::uint32_t model = t2.GetModelCode();
    CRadio& radio = t2.GetRadio();
    const int choice = int(id - kFirstChoice);
    int& searchMode = t2.GetTSProfile()->settings.search.mode;
    if (model == kMarvet && choice < 2) {
        searchMode = choice == 0 ? kMarvetDirect : kMarvetRadio;
    } else if (choice == 1 && model == kRobot) {
        radio.SetLinkType(CRadio::kInternal);
    } else if (choice == 1 && model == kChannelRobot) {
        radio.SetLinkType(CRadio::kChannel);
    } else if (choice == 1 && externalRadio(t2)) {
        t2.GetPortSettings(0)->Port = 0;
        radio.SetLinkType(CRadio::kKv518);
    } else if (choice == 2 && T2IsGeoComRobot(model)) {
        t2.GetPortSettings(0)->Port = 2;
        radio.SetLinkType(CRadio::kCtr16);
    } else if (choice == 2 && model == kRobot) {
        radio.SetLinkType(CRadio::kHandheld);
    } else if (choice == 3 && model == kRobot) {
        radio.SetLinkType(CRadio::kChannelSet);
    } else {
        radio.SetLinkType(CRadio::kDirect);
    }
    t2.Disconnect(1);
    UpdateControls();
}
