#include "program/exchange/ascii/CAsciiOutSortDlg.h"
#include "program/exchange/ascii/AsciiOutScreen.h"

#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/ui/DialogScale.h"

using dlgscale::X;
using dlgscale::Y;

namespace {

void fill(CComboEx& box, std::initializer_list<std::pair<const wchar_t*, int>> entries, int selected) {
    for (const auto& [text, data] : entries)
        box.SetItemData(box.AddString(text), DWORD_PTR(data));
    box.SetCurSel(0);
    box.SelectItemData(selected, 1);
}

int selectedData(const CComboEx& box, int fallback) {
    const int selected = box.GetCurSel();
    return selected == CB_ERR ? fallback : int(box.GetItemData(selected));
}

} // namespace

CAsciiOutSortDlg::CAsciiOutSortDlg(CWnd* parent, int sortDefine, int gnssTimeDefine)
    : CXGDialog(AsciiOutLandscape() ? kTemplateLandscape : kTemplate, parent), m_sortDefine(sortDefine),
      m_gnssTimeDefine(gnssTimeDefine) {}

BOOL CAsciiOutSortDlg::OnInitDialog() {
    SetTitle(L"Options");
    SetHelpPage(L"AsciiExportSorting.htm");
    CXGDialog::OnInitDialog();
    sort_.SubclassDlgItem(kSort, this);
    gnssTime_.SubclassDlgItem(kGnssTime, this);
    fill(sort_,
         {{L"Default", CAsciiOutFormat::kSortDefault},
          {L"Point ID", CAsciiOutFormat::kSortPointId},
          {L"Measurement Type", CAsciiOutFormat::kSortMeasurementType}},
         m_sortDefine);
    fill(gnssTime_, {{L"GPS Time", CAsciiOutFormat::kGpsTime}, {L"UTC Time", CAsciiOutFormat::kUtcTime}},
         m_gnssTimeDefine);
    return TRUE;
}

void CAsciiOutSortDlg::OnLayout(const CRect& body) {
    if (AsciiOutLandscape() || !sort_.GetSafeHwnd()) return;
    const int w = body.Width();
    if (CWnd* label = GetDlgItem(kSortLabel))
        label->MoveWindow(CRect(X(20), Y(40), X(20) + w / 3 - X(15), Y(60)));
    CRect box(X(89), Y(40), X(89) + 2 * w / 3 - X(15), Y(40) + sort_.GetDropDownHeight());
    sort_.MoveWindow(&box);
}

void CAsciiOutSortDlg::OnOK() {
    m_sortDefine = selectedData(sort_, m_sortDefine);
    m_gnssTimeDefine = selectedData(gnssTime_, m_gnssTimeDefine);
    CXGDialog::OnOK();
}
