#pragma once
// The echo sounder settings of the current GNSS profile in a property tree: the port (a COM port
// or a remembered Bluetooth device), the rate, the sounder model, its unit and frequency (kept,
// not used by the reading), the start with the receiver, and a fixed water-surface elevation. The
// OK button starts the sounder of the connected receiver's driver, or stops it while it runs;
// the dialog stays open. Changing the port, rate, device or model stops a running sounder first.
// Every change goes into the profile at once; OK and Cancel save the settings file.
#include "program/ui/CXGDialog.h"

#include <memory>

class CBTDeviceCollection;
class CGPSConfig;
class COptionTree;
class COptionTreeItem;
class COptionTreeItemCheckBox;
class COptionTreeItemComboBox;
class COptionTreeItemEdit;
class COptionTreeItemStatic;
class DepthSounder;
struct structDepthSounderSettings;

class CDepthSounderDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2890;
    static constexpr UINT kTree = 2578;
    // Port list entry of a Bluetooth device.
    static constexpr int kBluetoothPort = -1;
    static constexpr int kLastComPort = 10;
    static constexpr int kRates[] = {4800, 9600, 19200, 38400, 115200};
    // Footer icons of the OK button.
    static constexpr int kIconStop = 2997;
    static constexpr int kIconStart = 2998;

    // The profile set and the sounder of the GNSS manager's current driver (none: it cannot
    // start).
    explicit CDepthSounderDlg(CWnd* parent = nullptr);
    ~CDepthSounderDlg() override;

    BOOL OnInitDialog() override;
    // Start or stop; the dialog stays open.
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

    COptionTree* GetTree() const { return tree_.get(); }
    COptionTreeItemComboBox* GetPortList() const { return port_; }
    COptionTreeItemComboBox* GetBaudList() const { return baud_; }
    COptionTreeItemStatic* GetSearchItem() const { return search_; }
    COptionTreeItemComboBox* GetDeviceList() const { return devices_; }
    COptionTreeItemCheckBox* GetAutoConnectCheck() const { return autoConnect_; }
    COptionTreeItemComboBox* GetModelList() const { return model_; }
    COptionTreeItemComboBox* GetUnitList() const { return unit_; }
    COptionTreeItemComboBox* GetFrequencyList() const { return frequency_; }
    COptionTreeItemCheckBox* GetWaterElevationCheck() const { return waterApply_; }
    COptionTreeItemEdit* GetWaterElevationEdit() const { return waterElevation_; }

private:
    void OnLayout(const CRect& body) override;
    bool BuildTree();
    void FillItems();
    void UpdateFooter();
    int StartSounder();
    int StopSounder();
    bool IsSounderRunning() const;
    void onItemChanged(COptionTreeItem* item);
    void onTreeButton();
    void saveSettings();
    structDepthSounderSettings* settings() const;
    CBTDeviceCollection* storedDevices() const;

    CGPSConfig* profiles_ = nullptr;
    DepthSounder* sounder_ = nullptr;
    std::unique_ptr<COptionTree> tree_;
    COptionTreeItemComboBox* port_ = nullptr;
    COptionTreeItemComboBox* baud_ = nullptr;
    COptionTreeItemStatic* search_ = nullptr;
    COptionTreeItemComboBox* devices_ = nullptr;
    COptionTreeItemCheckBox* autoConnect_ = nullptr;
    COptionTreeItemComboBox* model_ = nullptr;
    COptionTreeItemComboBox* unit_ = nullptr;
    COptionTreeItemComboBox* frequency_ = nullptr;
    COptionTreeItemCheckBox* waterApply_ = nullptr;
    COptionTreeItemEdit* waterElevation_ = nullptr;
};
