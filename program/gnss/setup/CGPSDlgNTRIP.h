#pragma once
// The mountpoint choice: the current driver fetches the caster's source table, the list page shows
// every entry in a grid, and the settings page takes the correction format and the GGA choice (or
// the reference-network type) before the chosen mountpoint is stored and connected. Only while a
// receiver is connected. DoModal answers 1 when the settings were confirmed, 2 otherwise.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"

class G2;
class G2DataNTRIPMountpoint;
class G2DataNTRIPSourcetable;

class CGPSDlgNTRIP : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2897;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kFormatList = 2650;
    static constexpr UINT kSecondList = 3338;
    static constexpr UINT kMountpointLabel = 3339;
    static constexpr UINT kFormatCaption = 3340;
    static constexpr UINT kSecondCaption = 3341;
    static constexpr int kColumns = 18;

    explicit CGPSDlgNTRIP(G2& manager, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The grid filled from a source table, as the list page shows it, with the row of the stored
    // mountpoint (else row 1) selected. The table outlives the grid's use of it.
    static void FillGrid(CGridCtrl& grid, G2DataNTRIPSourcetable& table, const CString& stored);

    int GetPage() const { return page_; }
    int IsNetworkMode() const { return networkMode_ ? 1 : 0; }
    CGridCtrl& Grid() { return grid_; }
    CComboEx& FormatList() { return format_; }
    CComboEx& SecondList() { return second_; }

private:
    void OnLayout(const CRect& body) override;
    int FetchSourcetable();
    int ApplyMountpoint(const CString& name, int format, int gga);
    void showSettingsPage();
    void applySettings();
    void onGridDoubleClick();

    G2& manager_;
    int page_ = 0;
    const G2DataNTRIPMountpoint* chosen_ = nullptr;
    bool networkMode_ = false;
    CGridCtrl grid_;
    CComboEx format_, second_;
};
