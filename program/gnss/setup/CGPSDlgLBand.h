#pragma once
// The receiver's L-band correction service, for the service kind the task menu tested: the driver
// reads the receiver's settings into its L-band record (task 9), the tree shows them with the
// profile's L-band fields, and OK stores both, checks them and has the driver write the record
// (task 8). The Solvane and Atlas kinds carry the datum transformation of the service's
// positions (CGPSDlgLBandDatum.cpp): off, the user's fifteen parameters or a built-in set, which
// is shown and never stored.
#include "program/gnss/setup/CGnssTreeDlg.h"
#include "program/gnssdata/structProfileG2.h"

#include <array>
#include <optional>

class COptionTreeItemCheckBox;
class COptionTreeItemStatic;
class G2DataLBandConfig;

class CGPSDlgLBand : public CGnssTreeDlg {
public:
    // Service kinds.
    static constexpr int kLBAS1 = 512, kOmniSTAR = 32, kSolvane = 2048, kSwitchOnly = 64,
                         kSecondSwitch = 4096, kAtlas = 0x8000, kAtlasRTK = 0x10000;
    static constexpr int kDatumRows = 15;
    // Datum choices.
    static constexpr int kDatumOff = 0, kDatumUser = 2;

    explicit CGPSDlgLBand(G2& manager, CWnd* parent = nullptr);
    ~CGPSDlgLBand() override;

    INT_PTR DoModalForKind(int kind);
    BOOL OnInitDialog() override;
    void OnOK() override;

    void BuildSettingsTree() override;
    void UpdateItemStates();
    void StoreSettings();
    void RefreshTexts();
    // 1 when the stored values may go to the receiver; else the row at fault is selected.
    int ValidateSettings();
    void ShowDatumParameters();
    // The registered "G2_Message" the dialog posts to itself.
    void OnG2Message() override;

    // The built-in parameters of a datum choice in the shown units (millimetres, milliarcseconds,
    // parts per billion, the year, rates per year), none for other choices.
    static std::optional<std::array<double, kDatumRows>> BuiltInDatum(int choice);
    // The profile's parameters in the shown units, and back.
    static std::array<double, kDatumRows> ShownDatum(const structDatumTransformation& datum);
    static void StoreDatum(const std::array<double, kDatumRows>& shown, structDatumTransformation& datum);

    struct Items {
        COptionTreeItemComboBox *service = nullptr, *frequency = nullptr, *dataRate = nullptr,
                                *source = nullptr, *artk = nullptr, *rtkv = nullptr,
                                *rtkvThirdParty = nullptr, *quickRejoin = nullptr, *quickRejoinFom = nullptr,
                                *satellite = nullptr, *mountpoint = nullptr, *beam = nullptr,
                                *choice = nullptr, *datum = nullptr;
        COptionTreeItemEdit *userFrequency = nullptr, *accessCode = nullptr, *userSatellite = nullptr,
                            *userSatelliteFrequency = nullptr;
        COptionTreeItemCheckBox *vbs = nullptr, *hp = nullptr, *autoConnect = nullptr;
        std::array<COptionTreeItemEdit*, 6> masks{};
        std::array<COptionTreeItemEdit*, 3> bands{}, distances{};
        std::array<COptionTreeItemEdit*, kDatumRows> datumRows{};
        COptionTreeItem* overIP = nullptr;
    };
    const Items& GetItems() const { return items_; }
    int GetKind() const { return kind_; }

private:
    void OnLayout(const CRect& body) override;
    structProfileG2& profile();
    G2DataLBandConfig& record();
    void buildOmniSTAR(COptionTreeItem* root);
    void buildLBAS1();
    void buildSolvane();
    void buildDatum(COptionTreeItem* root);
    void storeDatum();
    void onItemChanged(COptionTreeItem* item) override;
    void refuse(COptionTreeItem* item, const CString& message);

    int kind_ = 1;
    Items items_;
};
