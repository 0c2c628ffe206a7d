#pragma once
// The receiver's correction radio (link kind 4) for the radio kinds the profile itself describes,
// and its L-band satellite channel (link kind 32): channel, frequency, protocol, spacing,
// scrambling and power of the radio; beam, data rate and service bits of the L-band channel. The
// kinds that need the receiver's answers read the radio when the page opens and write it back on
// OK; every choice that the profile holds is written into it at once, whatever closes the page.
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/framework/G2Base.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <vector>

class G2;

class CPageGPSCfgRad : public CXGDialog {
public:
    static constexpr UINT kTemplate = 409;
    static constexpr UINT kChannelLabel = 1555, kChannelList = 1242;
    static constexpr UINT kFrequencyLabel = 1556, kFrequencyField = 1336, kBeamList = 2803;
    static constexpr UINT kProtocolLabel = 1561, kProtocolList = 1337;
    static constexpr UINT kSpacingLabel = 3121, kSpacingList = 3122;
    static constexpr UINT kScramblingLabel = 3008, kScramblingList = 2779;
    static constexpr UINT kPowerLabel = 2915, kPowerList = 2802;
    static constexpr UINT kRateLabel = 1559, kRateList = 1331;
    static constexpr UINT kVbsBox = 1402, kHpBox = 1403;
    static constexpr int kLinkRadio = 4, kLinkLBand = 32;
    // Service bits of the profile's L-band mode.
    static constexpr int kVbs = 2, kHp = 4;

    explicit CPageGPSCfgRad(G2& manager, CWnd* parent = nullptr);

    // The page for the link kind; the dialog's answer.
    INT_PTR DoModalForKind(int linkKind);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Writes the record to the receiver when the kind reads it, then closes.
    void OnOK() override;

    void FillControls();
    // 1 when the radio offers the protocol id.
    int HasProtocol(int id) const;
    // The transmit powers (mW, with their captions) of a radio's range; none without a range.
    static std::vector<CGPSConfig::ListEntry> PowerList(int minimum, int maximum);

    CComboEx& List(UINT id);
    CEditEx& FrequencyField() { return frequency_; }
    structRadioSettings& Record() { return record_; }
    int WritesOnOK() const { return writeOnOK_; }
    // Whether the control takes a row on the page.
    bool IsRowShown(UINT valueId);

private:
    void OnLayout(const CRect& body) override;
    void fillRadio();
    void fillLBand();
    void show(UINT label, UINT value, bool shown);
    int readRecord();
    void onChannel();
    void onFrequencyLeft();
    void onBeam();
    void onProtocol();
    void onSelection(UINT id, int& field);
    void onRate();
    void onBox(UINT id, int bit);

    G2& manager_;
    int linkKind_ = 0;
    int pageKind_ = 0; // 0 radio, 1 L-band
    int radioKind_ = 0;
    int writeOnOK_ = 0;
    int ready_ = 0;
    CString frequencyText_;
    int vbs_ = 0, hp_ = 0;
    structRadioSettings record_;
    CComboEx channel_, beam_, protocol_, spacing_, scrambling_, power_, rate_;
    CEditEx frequency_;
};
