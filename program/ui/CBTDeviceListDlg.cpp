#include "program/ui/CBTDeviceListDlg.h"

#include "platform/kits/CProgressWnd.h"
#include "program/link/CGPSSerial.h"
#include "program/settings/CBTDevice.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/ui/CBTDeviceDlg.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"

#include <atomic>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kSearching = 15905,
    kTitle = 15909,
    kUserNameHeader = 15910,
    kNameHeader = 15911,
    kPinHeader = 15912,
    kSearchTip = 15913,
    kEditTip = 15914,
    kDeleteTip = 15915,
    kSearchCaption = 15916,
    kEditCaption = 15917,
    kDeleteCaption = 15918,
};

// One search at a time, whichever list started it.
std::atomic<bool> searchRunning{false};

} // namespace

CBTDeviceListDlg::CBTDeviceListDlg() : CXGDialog(kTemplate, nullptr) {
    MapCommand(kSearch, [this] { onSearch(); });
    MapCommand(kEdit, [this] { onEdit(); });
    MapCommand(kDelete, [this] { onDelete(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR*, LRESULT*) { onGridClick(); });
}

CBTDeviceListDlg::~CBTDeviceListDlg() = default;

void CBTDeviceListDlg::SetDevices(CBTDeviceCollection* devices, int selected, CGPSSerial* link) {
    m_devices = devices;
    m_selected = selected;
    m_link = link;
}

BOOL CBTDeviceListDlg::OnInitDialog() {
    SetButtonLayout(2);
    SetCancelButton(m_standardCaptions[2]);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    SetTitle(CLoadStr(kTitle));
    m_grid.Create(CRect(0, 0, 10, 10), this, kGrid);
    m_grid.SetRowCount(m_devices ? m_devices->GetCount() + 1 : 1);
    m_grid.SetColumnCount(3);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(0);
    m_grid.SetRowResize(FALSE);
    m_grid.SetReadOnlyList();
    m_grid.SetSingleColSelection(FALSE);
    m_grid.SetItemText(0, 0, CLoadStr(kUserNameHeader));
    m_grid.SetItemText(0, 1, CLoadStr(kNameHeader));
    m_grid.SetItemText(0, 2, CLoadStr(kPinHeader));
    m_search.Initialize(this, kSearch, 0, CLoadStr(kSearchTip), 0, 32, 1);
    m_edit.Initialize(this, kEdit, 0, CLoadStr(kEditTip), 0, 32, 1);
    m_delete.Initialize(this, kDelete, 0, CLoadStr(kDeleteTip), 0, 32, 1);
    m_search.SetWindowText(CLoadStr(kSearchCaption));
    m_edit.SetWindowText(CLoadStr(kEditCaption));
    m_delete.SetWindowText(CLoadStr(kDeleteCaption));
    // Laid out before it is filled, so the selected row is brought into the final view.
    CRect body;
    GetClientRect(&body);
    LayoutControls(body);
    OnLayout(body);
    Refresh();
    return TRUE;
}

void CBTDeviceListDlg::fillGrid() {
    int row = 1;
    for (int i = 0; m_devices && i < m_devices->GetCount(); ++i) {
        const CBTDevice* device = m_devices->GetAt(i);
        if (!device) continue;
        m_grid.SetItemText(row, 0, device->GetUserName());
        m_grid.SetItemData(row, 0, LPARAM(i));
        m_grid.SetItemText(row, 1, device->GetName());
        // The PIN is a secret: the list shows it masked.
        m_grid.SetItemText(row, 2, device->GetMaskedPIN());
        if (i == m_selected) {
            m_grid.SetSelectedRange(row, 0, row, 2);
            m_grid.EnsureVisible(row, 0);
        }
        ++row;
    }
    m_grid.SetRowCount(row);
    m_grid.Invalidate();
}

void CBTDeviceListDlg::updateButtons() {
    const CCellRange range = m_grid.GetSelectedCellRange();
    const bool rows = range.IsValid() && range.GetMaxRow() - range.GetMinRow() + 1 > 0;
    m_edit.EnableWindow(rows);
    m_delete.EnableWindow(rows);
    m_search.EnableWindow(TRUE);
}

void CBTDeviceListDlg::Refresh() {
    m_grid.DeleteNonFixedRows();
    m_grid.SetRowCount(m_devices ? m_devices->GetCount() + 1 : 1);
    fillGrid();
    updateButtons();
    UpdateData(FALSE);
}

void CBTDeviceListDlg::onGridClick() {
    const CCellRange range = m_grid.GetSelectedCellRange();
    if (range.IsValid()) m_selected = int(m_grid.GetItemData(range.GetMinRow(), 0));
    updateButtons();
}

CBTDevice* CBTDeviceListDlg::selectedDevice() const {
    return m_devices ? m_devices->GetAt(m_selected) : nullptr;
}

void CBTDeviceListDlg::onSearch() {
    if (!m_link || searchRunning.exchange(true)) return;
    CProgressWnd progress;
    progress.Create(AfxGetMainWnd(), CLoadStr(kSearching));
    std::unique_ptr<CBTDevice> found;
    if (m_link->ChooseBluetoothDevice(found, &progress, this) == 1 && found) {
        CBTDevice* record = found.release();
        if (m_devices && m_devices->Add(record))
            m_selected = m_devices->GetCount() - 1;
        else
            delete record; // refused: it stayed ours
        Refresh();
    }
    searchRunning = false;
    progress.DestroyWindow();
}

void CBTDeviceListDlg::onEdit() {
    CBTDevice* device = selectedDevice();
    if (!device) return;
    CBTDeviceDlg dialog(this);
    dialog.SetDevice(CBTDeviceDlg::kModeEdit, device, m_devices);
    if (dialog.DoModal() != IDOK) return;
    CString userName, pin;
    dialog.GetResult(&userName, &pin);
    device->Set(userName, device->GetName(), device->GetAddress(), pin, device->GetParam());
    Refresh();
}

void CBTDeviceListDlg::onDelete() {
    if (!selectedDevice()) return;
    m_devices->RemoveAt(m_selected);
    const int count = m_devices->GetCount();
    if (count == 0)
        m_selected = 0;
    else if (m_selected >= count)
        m_selected = count - 1;
    Refresh();
}

void CBTDeviceListDlg::OnCancel() {
    if (!UpdateData(TRUE)) return;
    if (m_devices) {
        const CString folder = CSettingsOwnerServices::Current().GetAppDir();
        m_devices->SaveSettingsFile(folder + L"\\Settings.xml");
    }
    CXGDialog::OnOK();
}

void CBTDeviceListDlg::OnLayout(const CRect& area) {
    const int buttonRow = Y(30);
    CRect grid(area.left + X(1), area.top + Y(2), area.right - X(1), area.bottom - Y(6) - buttonRow);
    m_grid.MoveWindow(&grid);
    const int top = grid.bottom + Y(1);
    const int w = (area.Width() - X(1)) / 3 - X(1);
    m_search.MoveWindow(area.left + X(1), top, w, buttonRow);
    m_edit.MoveWindow(area.left + X(1) + w + X(1), top, w, buttonRow);
    const int deleteLeft = area.left + X(1) + 2 * (w + X(1));
    m_delete.MoveWindow(deleteLeft, top, area.right - X(1) - deleteLeft, buttonRow);
    m_grid.ExpandColumnsToFit();
}
