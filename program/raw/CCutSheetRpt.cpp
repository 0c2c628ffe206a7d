/*
 * Connects the dialog's layout buttons to a report kind, which OnOK passes to the report writer,
 * while the third button opens an existing sheet and does not use the kind.
 */
#include "program/raw/CCutSheetRpt.h"

#include "program/raw/CRawConsumerServices.h"
#include "program/raw/CutSheetReport.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTitle = 20932;
constexpr UINT kCreateCaption = 20933;
constexpr UINT kViewCaption = 20934;
constexpr UINT kViewTitle = 20938;
constexpr const wchar_t* kFilter = L"Cut Sheet (*.csv)|*.csv||";

} // namespace

CCutSheetRpt::CCutSheetRpt(CTDSRaw& raw, CWnd* parent) : CXGDialog(kTemplate, parent), raw_(raw) {
    // The kind is copied into each handler, so a click on button 1197 stores 12, whatever the
    // button's place in the table.
    for (const Layout& layout : kLayouts)
        MapControl(BN_CLICKED, layout.button, [this, kind = layout.kind] { cutSheetType_ = kind; });
    MapCommand(kThirdButton, [this] { onView(); });
}

BOOL CCutSheetRpt::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"cut_sheet_reports.htm");
    SetButtonLayout(4);
    SetOkButton(CLoadStr(kCreateCaption));
    SetThirdButton(CLoadStr(kViewCaption));
    SetCancelButton(m_standardCaptions[1]);
    CXGDialog::OnInitDialog();
    // The marked button follows cutSheetType_, so the default of 1 marks 1195 and the dialog shows
    // what Create would write.
    for (const Layout& layout : kLayouts)
        if (CWnd* button = GetDlgItem(int(layout.button)))
            button->SendMessage(BM_SETCHECK, layout.kind == cutSheetType_ ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CCutSheetRpt::OnOK() {
    RunCutSheetReport(raw_, cutSheetType_);
}

void CCutSheetRpt::onView() {
    CRawConsumerServices& services = CRawConsumerServices::Current();
    CString path;
    // When no file is chosen, nothing is shown.
    if (services.ChooseExistingFile(CLoadStr(kViewTitle), kFilter, &path)) services.ShowCsv(path);
}
