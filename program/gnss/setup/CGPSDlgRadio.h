#pragma once
// The radio built into the connected receiver, as the radio reports it: the driver reads its
// settings into the driver's radio record (task 4, request 3), the tree shows the rows the radio
// model code has, and OK has the driver write the record back (request 4). Nothing here goes into
// the profile; Cancel leaves the radio as it was but keeps what was stored in the record.
#include "program/gnss/setup/CGnssTreeDlg.h"

#include <array>

class G2DataRadioConfig;

class CGPSDlgRadio : public CGnssTreeDlg {
public:
    static constexpr UINT kChannelSetup = 2624;
    static constexpr int kReferenceStation = 16;

    explicit CGPSDlgRadio(G2& manager, CWnd* parent = nullptr);
    ~CGPSDlgRadio() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    void BuildSettingsTree() override;
    void UpdateItemStates();
    void StoreSettings();
    // 1 when the frequency may be written.
    int ValidateFrequency();
    void UpdateFooterButtons();
    void OnG2Message() override;
    void OnChannelSetup();

    struct Items {
        COptionTreeItem *settings = nullptr, *channelFrequencies = nullptr;
        COptionTreeItem *modelText = nullptr, *firmwareText = nullptr;
        COptionTreeItemComboBox *device = nullptr, *channel = nullptr, *channel2 = nullptr,
                                *spacing = nullptr, *linkRate = nullptr, *sensitivity = nullptr,
                                *networkId = nullptr, *protocol = nullptr, *modulation = nullptr,
                                *fec = nullptr, *scrambling = nullptr, *squelch = nullptr,
                                *repeater = nullptr, *antenna = nullptr, *power = nullptr,
                                *callSignInterval = nullptr;
        COptionTreeItemEdit *channelNumber = nullptr, *channelFrequency = nullptr, *frequency = nullptr,
                            *callSign = nullptr;
        std::array<COptionTreeItemEdit*, 8> channelFrequencyRows{};
    };
    const Items& GetItems() const { return items_; }

private:
    void OnLayout(const CRect& body) override;
    G2DataRadioConfig& record();
    int runRadio(int request);
    bool isReference() const;
    void buildSingleRadio(COptionTreeItem* root);
    void buildNamedChannels(COptionTreeItem* root);
    void buildChannelTable(COptionTreeItem* root);
    void buildGeneral(COptionTreeItem* root);
    void addFec(COptionTreeItem* root);
    void onItemChanged(COptionTreeItem* item) override;

    int radioModel_ = 1;
    Items items_;
};
