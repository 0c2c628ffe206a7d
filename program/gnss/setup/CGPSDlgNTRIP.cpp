#include "program/gnss/setup/CGPSDlgNTRIP.h"

#include "platform/framework/CDataExchange.h"
#include "program/gnss/G2.h"
#include "program/gnss/framework/G2DataStatus.h"
#include "program/gnss/setup/GnssFieldCheck.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <algorithm>
#include <functional>

namespace {

enum Text : UINT {
    kTitle = 15164,
    kSettingsButton = 15165,
    kHeaderFirst = 15167,
    kHeaderSecond = 15270,
    kNo = 15179,
    kYes = 15180,
    kSingleBase = 15181,
    kNetworkSolution = 15173,
    kDetailsQuestion = 15182,
    kMountpointFormat = 16394,
    kNetworkAutomatic = 15210,
    kNetworkOther = 15211,
};
constexpr int kOkIcon = 594, kOkDisabledIcon = 628, kCancelIcon = 595, kCancelDisabledIcon = 3153;
constexpr std::uint32_t kLeica = 0x100000;
constexpr std::uint32_t kNetworkModels[] = {0x80010002, 0x80010008, 0x80010020, 0x80010040};
constexpr int kLatitudeUnit = 9, kLongitudeUnit = 10, kDecimalDegrees = 0;

CString carrierText(int carrier) {
    switch (carrier) {
    case 0:
        return L"DGPS";
    case 1:
        return L"RTK L1";
    case 2:
        return L"RTK L1&L2";
    default:
        return CString();
    }
}

CString angleText(double degrees, int unit) {
    if (degrees == 0) return CString();
    CQVBaseApp* app = CQVBaseApp::Current();
    if (CSurveyUtilityBase* units = app ? app->UtilBase() : nullptr)
        return units->FormatUnitAng(degrees, 0, kDecimalDegrees, unit, 0);
    return FormatText(L"%.4f", degrees);
}

CString lookup(const CString& letter,
               std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> names) {
    for (const auto& [key, name] : names)
        if (letter == key) return name;
    return letter;
}

// The texts of a 0/1 column, looked up once for the whole table.
struct ChoiceTexts {
    CString zero, one;
    ChoiceTexts(UINT zeroText, UINT oneText) : zero(CLoadStr(zeroText)), one(CLoadStr(oneText)) {}
    const CString& operator()(int value) const {
        static const CString none;
        return value == 0 ? zero : value == 1 ? one : none;
    }
};

void add(CComboEx& list, const CString& text, int data) {
    list.SetItemData(list.AddString(text), DWORD_PTR(data));
}

} // namespace

CGPSDlgNTRIP::CGPSDlgNTRIP(G2& manager, CWnd* parent) : CXGDialog(kTemplate, parent), manager_(manager) {
    const std::uint32_t model = std::uint32_t(manager_.Profiles().CurrentProfile().modelCode);
    networkMode_ =
        CGPSConfig::GetMakeCode(model) == kLeica ||
        std::find(std::begin(kNetworkModels), std::end(kNetworkModels), model) != std::end(kNetworkModels);
    MapNotify(NM_DBLCLK, kGrid, [this](NMHDR*, LRESULT*) { onGridDoubleClick(); });
}

void CGPSDlgNTRIP::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kFormatList, format_);
    DDX_Control(dx, kSecondList, second_);
}

BOOL CGPSDlgNTRIP::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(3);
    SetOkButton(CLoadStr(kSettingsButton), kOkIcon, kOkDisabledIcon);
    SetCancelButton(m_standardCaptions[1], kCancelIcon, kCancelDisabledIcon);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    page_ = 0;
    for (UINT id : {kFormatList, kSecondList, kMountpointLabel, kFormatCaption, kSecondCaption})
        if (CWnd* item = GetDlgItem(int(id))) item->ShowWindow(SW_HIDE);
    if (FetchSourcetable() != 1 || !manager_.Driver()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CRect area;
    GetClientRect(&area);
    LayoutControls(area);
    OnLayout(area);
    FillGrid(grid_, manager_.Driver()->sourcetable,
             manager_.Profiles().CurrentProfile().ntripCasterMountpoint.GetText());
    SetLayoutPending();
    return TRUE;
}

int CGPSDlgNTRIP::FetchSourcetable() {
    G2Base* driver = manager_.Driver();
    if (!driver) return 0;
    int details = 1;
    if (driver->HasSourcetableOption() == 1)
        details = CPrompt(GetTitle(), this).AskYesNo(CLoadStr(kDetailsQuestion), 1) == 1 ? 1 : 0;
    driver->sourcetableOption = details;
    return driver->RunTask(5, CString());
}

void CGPSDlgNTRIP::FillGrid(CGridCtrl& grid, G2DataNTRIPSourcetable& table, const CString& stored) {
    grid.DeleteAllItems();
    grid.SetRowCount(table.GetCount() + 1);
    grid.SetColumnCount(kColumns);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(0);
    grid.SetReadOnlyList();
    grid.SetRowResize(FALSE);
    for (int c = 0; c < 12; ++c)
        grid.SetItemText(0, c, CLoadStr(kHeaderFirst + UINT(c)));
    // The format's number names another screen's text.
    grid.SetItemText(0, 2, L"Format");
    for (int c = 12; c < kColumns; ++c)
        grid.SetItemText(0, c, CLoadStr(kHeaderSecond + UINT(c - 12)));
    const ChoiceTexts nmea(kNo, kYes), solution(kSingleBase, kNetworkSolution);
    int preselected = 1;
    for (int i = 0; i < table.GetCount(); ++i) {
        const G2DataNTRIPMountpoint& e = *table.GetMountpointAt(i);
        const int row = i + 1;
        int column = 0;
        for (const CString& cell : {std::cref(e.mountPoint), std::cref(e.identifier), std::cref(e.format),
                                    std::cref(e.formatDetails)})
            grid.SetItemText(row, column++, cell);
        grid.SetItemText(row, column++, carrierText(e.carrier));
        for (const CString& cell :
             {std::cref(e.navigationSystem), std::cref(e.network), std::cref(e.country)})
            grid.SetItemText(row, column++, cell);
        grid.SetItemText(row, column++, angleText(e.latitude, kLatitudeUnit));
        grid.SetItemText(row, column++, angleText(e.longitude, kLongitudeUnit));
        grid.SetItemText(row, column++, nmea(e.nmea));
        grid.SetItemText(row, column++, solution(e.solution));
        grid.SetItemText(row, column++, e.generator);
        grid.SetItemText(row, column++, e.compression);
        grid.SetItemText(row, column++,
                         lookup(e.authentication, {{L"N", L"None"}, {L"B", L"Basic"}, {L"D", L"Digest"}}));
        grid.SetItemText(row, column++, lookup(e.fee, {{L"Y", L"Yes"}, {L"N", L"No"}}));
        grid.SetItemText(row, column++, e.bitRate);
        grid.SetItemText(row, column, e.miscellaneous);
        grid.SetItemData(row, 0, LPARAM(i));
        if (preselected == 1 && e.mountPoint == stored) preselected = row;
    }
    if (table.GetCount() > 0) {
        grid.SetSelectedRange(preselected, 0, preselected, kColumns - 1);
        grid.EnsureVisible(preselected, 0);
    }
    // Every column to its contents, the mountpoint's included.
    grid.AutoSizeColumns();
    grid.Invalidate();
}

void CGPSDlgNTRIP::onGridDoubleClick() {
    const CCellID cell = grid_.GetFocusCell();
    if (page_ != 0 || cell.row < 1) return;
    OnOK();
}

void CGPSDlgNTRIP::OnOK() {
    if (page_ == 1) {
        applySettings();
        return;
    }
    G2Base* driver = manager_.Driver();
    const int row = grid_.GetSelectedCellRange().GetMinRow();
    if (!driver || row < 1 || row >= grid_.GetRowCount()) return;
    const G2DataNTRIPMountpoint* entry = driver->sourcetable.GetMountpointAt(int(grid_.GetItemData(row, 0)));
    if (!entry) return;
    CString why;
    if (GnssFieldCheck::CheckMountpoint(entry->mountPoint, &why) != 1) {
        CPrompt(GetTitle(), this).ShowMessage(why);
        return;
    }
    chosen_ = entry;
    showSettingsPage();
}

void CGPSDlgNTRIP::showSettingsPage() {
    page_ = 1;
    // The settings page's button connects with them: it no longer leads to the settings.
    SetOkButton(m_standardCaptions[0], kOkIcon, kOkDisabledIcon);
    UpdateButtons();
    grid_.ShowWindow(SW_HIDE);
    for (UINT id : {kFormatList, kSecondList, kMountpointLabel, kFormatCaption, kSecondCaption})
        if (CWnd* item = GetDlgItem(int(id))) item->ShowWindow(SW_SHOW);
    SetDlgItemText(kMountpointLabel, CString(FormatText(CString(CLoadStr(kMountpointFormat)).GetString(),
                                                        chosen_->mountPoint.GetString())));
    CGPSConfig& set = manager_.Profiles();
    const structProfileG2& p = set.CurrentProfile();
    format_.ResetContent();
    set.GetCorrectionFormats(&format_);
    format_.SelectItemData(chosen_->formatCode, 1);
    if (format_.GetCount() == 1) format_.SetCurSel(0);

    second_.ResetContent();
    second_.EnableWindow(TRUE);
    if (networkMode_) {
        SetDlgItemText(kSecondCaption, L"Reference Network");
        add(second_, CLoadStr(kNetworkAutomatic), 0);
        add(second_, CLoadStr(kNetworkOther), 1);
        int value = 2;
        for (const wchar_t* name : {L"i-MAX", L"MAX", L"VRS", L"FKP"})
            add(second_, name, value++);
        second_.SelectItemData(p.correctionNetwork, 1);
    } else {
        add(second_, CLoadStr(kYes), 1);
        add(second_, CLoadStr(kNo), 0);
        second_.SelectItemData(chosen_->nmea, 1);
        if (set.IsRTCMTransformationUsed() == 1) {
            second_.SetCurSel(0);
            second_.EnableWindow(FALSE);
        }
    }
    SetLayoutPending();
    Invalidate();
}

void CGPSDlgNTRIP::applySettings() {
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    const int secondSelection = second_.GetCurSel();
    const int second = secondSelection < 0 ? 0 : int(second_.GetItemData(secondSelection));
    int gga = second;
    if (networkMode_) {
        if (secondSelection >= 0) p.correctionNetwork = second;
        gga = p.correctionNetwork != 0 ? 1 : 0;
    }
    const int formatSelection = format_.GetCurSel();
    const int format = formatSelection < 0 ? p.correctionMessage : int(format_.GetItemData(formatSelection));
    ApplyMountpoint(chosen_->mountPoint, format, gga);
    CXGDialog::OnOK();
}

int CGPSDlgNTRIP::ApplyMountpoint(const CString& name, int format, int gga) {
    G2Base* driver = manager_.Driver();
    if (!driver) return 0;
    char bytes[GnssFieldCheck::kMountpointBytes + 1] = {};
    CSurveyUtility::ToAnsi(name, bytes, int(sizeof bytes));
    if (manager_.RequirePosition(gga) != 1) return 0;
    driver->SetNTRIPMountpoint(bytes, format, gga);
    return driver->RunTask(6, CString());
}

void CGPSDlgNTRIP::OnLayout(const CRect& body) {
    grid_.MoveWindow(CRect(body.left + 1, body.top + 1, body.right - 1, body.bottom - 1));
}
