#pragma once
// The remembered Bluetooth devices in a grid: search for a new one through the built-in module,
// edit or delete one, and hand back the index of the selected device. Changes go to the settings
// file when the dialog ends.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

class CBTDevice;
class CBTDeviceCollection;
class CGPSSerial;

class CBTDeviceListDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3403;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kSearch = 3404;
    static constexpr UINT kEdit = 1015;
    static constexpr UINT kDelete = 1721;

    CBTDeviceListDlg();
    ~CBTDeviceListDlg() override;

    // link: the total-station driver's first link, which runs the search through the module.
    void SetDevices(CBTDeviceCollection* devices, int selected, CGPSSerial* link);
    void GetSelectedIndex(int& index) const { index = m_selected; }

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnLayout(const CRect& body) override;

    void Refresh();
    CGridCtrl& GetGrid() { return m_grid; }

private:
    void fillGrid();
    void updateButtons();
    void onGridClick();
    void onSearch();
    void onEdit();
    void onDelete();

    CBTDevice* selectedDevice() const;

    CBtn m_search, m_edit, m_delete;
    CGridCtrl m_grid;
    CBTDeviceCollection* m_devices = nullptr;
    CGPSSerial* m_link = nullptr;
    int m_selected = 0;
    bool m_laidOut = false;
};
