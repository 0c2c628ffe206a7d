#pragma once
// How corrections reach the receiver: the link kind (with the radio or modem kind), the receiver
// port and its serial parameters, a second handheld port, the correction format and station id,
// the broadcast RTCM transformation switches and the receiver's data logging, in a property tree.
// Every change stops a running link first and is written into the profile at once; button 1
// starts or stops the link as rover or reference station.
#include "program/gnss/CGPSConfig.h"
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
class G2Base;

class CPageGPSCfgLnk : public CXGDialog {
public:
    static constexpr UINT kTemplate = 348;
    static constexpr UINT kTree = 2578;
    // Item data of the link kind list: the kind itself, or one of these plus the radio or modem
    // kind.
    static constexpr int kRadioEntry = 0x10000000;
    static constexpr int kModemEntry = 0x20000000;
    // Link kinds the page treats apart.
    static constexpr int kLinkHandheld = 1;
    static constexpr int kLinkCable = 2;
    static constexpr int kLinkRadio = 4;
    static constexpr int kLinkModem = 8;
    static constexpr int kLinkLBand = 32;
    static constexpr int kLinkSecondPort = 256;
    static constexpr int kLinkInternet = 1024;
    static constexpr int kLinkWiFi = 0x4000;
    static constexpr int kLinkAtlas = 0x8000;
    static constexpr int kBluetooth = -1;
    static constexpr int kAnyStation = -1;

    explicit CPageGPSCfgLnk(G2& manager, CWnd* parent = nullptr);
    ~CPageGPSCfgLnk() override;

    BOOL OnInitDialog() override;
    // Button 1: starts or stops the link.
    void OnOK() override;
    // Button 2: into line, saved, closed.
    void OnCancel() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

    // 0 when an item could not be made.
    int BuildTree();
    void FillTree();
    void UpdateVisibility();
    void UpdateLinkButton();
    // The driver task's result; 0 without a driver.
    int StartLink();
    void StopLink();

    // The link kinds a profile of the type may use on the model, in list order, with their item
    // data.
    static std::vector<CGPSConfig::ListEntry> LinkKinds(int profileType, const structModelG2& model);
    // The receiver ports (index as item data) that carry corrections of the link kind.
    static std::vector<CGPSConfig::ListEntry> ReceiverPorts(int linkKind, int radioKind,
                                                            const structModelG2& model);
    // The station ids a correction format can carry; first and last inclusive.
    static void StationIdRange(int format, int& first, int& last);

    struct Items {
        COptionTreeItem *linkGroup = nullptr, *serialGroup = nullptr, *secondGroup = nullptr,
                        *dataGroup = nullptr, *transformationGroup = nullptr, *loggingGroup = nullptr;
        COptionTreeItemComboBox *linkKind = nullptr, *port = nullptr, *baud = nullptr, *dataBits = nullptr,
                                *parity = nullptr, *stopBits = nullptr, *flow = nullptr,
                                *secondPort = nullptr, *secondBaud = nullptr, *device = nullptr,
                                *format = nullptr, *msgRTCM = nullptr, *stationId = nullptr;
        COptionTreeItemStatic *settings = nullptr, *deviceButton = nullptr;
        COptionTreeItemCheckBox *enable = nullptr, *useGeoid = nullptr, *useTransformation = nullptr,
                                *useProjection = nullptr, *logging = nullptr;
        COptionTreeItemEdit* fileName = nullptr;
    };
    const Items& GetItems() const { return items_; }
    COptionTree* GetTree() const { return tree_.get(); }
    // 1 while button 1 starts the link, 0 while it stops it.
    int IsStartButton() const { return start_; }

private:
    void OnLayout(const CRect& body) override;
    structProfileG2& profile();
    const structModelG2& model();
    bool isReference();
    G2Base* driver();
    void fillLinkKinds();
    void fillSerial();
    void fillSecondPort();
    void fillStationIds();
    void onItemChanged(COptionTreeItem* item);
    void onItemButton(COptionTreeItem* item);
    void openLinkSettings();
    void pickDevice();
    bool storeFileName();
    // After a start: the mountpoint question of a caster link; false keeps the page open.
    bool chooseMountpoint();
    bool goesToCaster();

    G2& manager_;
    std::unique_ptr<COptionTree> tree_;
    Items items_;
    int start_ = 1;
    int filled_ = 0;
    int firstId_ = -1, lastId_ = -1;
};
