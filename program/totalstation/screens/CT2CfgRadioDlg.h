#pragma once
// How the driver reaches a robotic or radio-capable total station: directly, over the
// instrument's or the handheld's radio, or over long-range Bluetooth, and for two models the
// radio channel. Every choice goes at once into the radio settings of the current profile, and
// for the model 0x40001 into its search mode, which carries the same choice.
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"

#include <array>
#include <cstdint>

class T2;

class CT2CfgRadioDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 532;
    static constexpr UINT kFirstChoice = 2911;
    static constexpr UINT kLastChoice = 2914;
    static constexpr UINT kChannelLabel = 1555;
    static constexpr UINT kChannelList = 1242;
    static constexpr UINT kStationList = 1709;
    static constexpr UINT kRemoteList = 1710;
    static constexpr UINT kStationLabel = 1711;
    static constexpr UINT kRemoteLabel = 1712;

    CT2CfgRadioDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void UpdateControls();

    CComboEx& ChannelList() { return channel_; }
    // The choice button the profile marks, 0 for none.
    UINT MarkedChoice() const;
    // The search modes of the model 0x40001 for its two choices.
    static constexpr int kMarvetDirect = 32;
    static constexpr int kMarvetRadio = 2048;
    static constexpr int kMarvetRadioAlt = 8192;

private:
    void onChoice(UINT id);
    // The button the profile's link marks for the model.
    UINT markFor(std::uint32_t model) const;

    T2* driver_ = nullptr;
    CComboEx channel_, station_, remote_;
};
