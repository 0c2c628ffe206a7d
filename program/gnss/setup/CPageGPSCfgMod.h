#pragma once
// The settings of a correction link over a network connection: the receiver's modem (link kind
// 8), the handheld's internet connection (1024) or the receiver's Wi-Fi (0x4000), in a property
// tree. It chooses the modem and its SIM settings, the way the link runs (its mode), the servers
// and credentials (typed, or taken from the saved correction servers) and the Wi-Fi network.
// The mode and modem choices are written at once, everything else when the page closes through
// its only button, after the checks. It saves the settings file itself. Secrets show masked.
#include "program/ui/CXGDialog.h"

#include <memory>
#include <vector>

class COptionTree;
class COptionTreeItem;
class COptionTreeItemCheckBox;
class COptionTreeItemComboBox;
class COptionTreeItemEdit;
class COptionTreeItemStatic;
class G2;
class G2DataMobileConfig;

class CPageGPSCfgMod : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2890;
    static constexpr UINT kTree = 2578;
    // Link kinds.
    static constexpr int kModem = 8;
    static constexpr int kInternet = 1024;
    static constexpr int kWiFi = 0x4000;

    explicit CPageGPSCfgMod(G2& manager, CWnd* parent = nullptr);
    ~CPageGPSCfgMod() override;

    BOOL OnInitDialog() override;
    // The only button: stores, checks, saves and closes with OK.
    void OnCancel() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

    void BuildTree();
    void UpdateVisibility();
    void StoreSettings();
    // 1 when the page may close.
    int ValidateSettings();

    // The tree's items, none while not created.
    struct Items {
        COptionTreeItemComboBox *modemModel = nullptr, *band = nullptr, *dataPort = nullptr, *mode = nullptr,
                                *network = nullptr, *dialRetry = nullptr, *protocol = nullptr,
                                *dataRate = nullptr, *element = nullptr, *ddnsProvider = nullptr,
                                *ddnsConnections = nullptr;
        COptionTreeItemCheckBox *externalAntenna = nullptr, *umts = nullptr;
        COptionTreeItemEdit *pin = nullptr, *puk = nullptr, *apn = nullptr, *gsmUser = nullptr,
                            *gsmPassword = nullptr, *pppAddress = nullptr, *pppPort = nullptr,
                            *dialNumber = nullptr, *networkPort = nullptr, *clientMountpoint = nullptr,
                            *serverAddress = nullptr, *serverPort = nullptr, *serverMountpoint = nullptr,
                            *serverUser = nullptr, *serverPassword = nullptr, *netServerAddress = nullptr,
                            *netServerPort = nullptr, *baseId = nullptr, *ddnsHost = nullptr,
                            *ddnsPort = nullptr, *ddnsUser = nullptr, *ddnsPassword = nullptr;
        COptionTreeItemStatic *wifiScan = nullptr, *ssid = nullptr, *wifiKey = nullptr,
                              *networkButton = nullptr, *casterButton = nullptr, *intRTKButton = nullptr;
        // The texts under the three server buttons, in their order.
        std::vector<COptionTreeItemStatic*> networkTexts, casterTexts, intRTKTexts;
        COptionTreeItem* linkHeading = nullptr;
    };
    const Items& GetItems() const { return items_; }
    COptionTree* GetTree() const { return tree_.get(); }

private:
    void OnLayout(const CRect& body) override;
    int linkKind() const;
    bool isReference() const;
    bool isRover() const;
    bool reportsModems() const;
    bool showsNetworkKind() const;
    G2DataMobileConfig* modems() const;
    int* modeField();
    void buildModem(COptionTreeItem* root);
    void buildDataPort(COptionTreeItem* root);
    void buildWiFi(COptionTreeItem* root);
    void buildLink(COptionTreeItem* root);
    void fillModes();
    void refreshServerTexts();
    void onItemChanged(COptionTreeItem* item);
    void onItemButton(COptionTreeItem* item);
    void chooseServer(int type);
    void scanWiFi();
    void refuse(COptionTreeItem* item, const CString& message);
    void selectItem(COptionTreeItem* item);

    G2& manager_;
    std::unique_ptr<COptionTree> tree_;
    Items items_;
    // The first entry StoreSettings could not take, reported by ValidateSettings.
    COptionTreeItem* refusedItem_ = nullptr;
    CString refusal_;
    bool refused_ = false;
};
