#include "program/exchange/ascii/CAsciiOutSpecDlg.h"
#include "program/exchange/ascii/AsciiOutScreen.h"

#include "program/exchange/CExportServices.h"
#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/exchange/ascii/CAsciiOutFormatDlg.h"
#include "program/exchange/ascii/CAsciiOutSpec.h"
#include "shared-library/appbase/CLoadStr.h"

#include <memory>

namespace {

enum Text : UINT {
    kNewTip = 16066,
    kEditTip = 16067,
    kDeleteTip = 16068,
    kNewCaption = 16069,
    kEditCaption = 16070,
    kDeleteCaption = 16071,
};

int selectedData(const CComboEx& box, int fallback) {
    const int selected = box.GetCurSel();
    return selected == CB_ERR ? fallback : int(box.GetItemData(selected));
}

void add(CComboEx& box, const CString& text, int data) {
    box.SetItemData(box.AddString(text), DWORD_PTR(data));
}

void selectData(CComboEx& box, int data) {
    box.SetCurSel(0);
    box.SelectItemData(data, 1);
}

} // namespace

CAsciiOutSpecDlg::CAsciiOutSpecDlg(CWnd* parent)
    : CXGDialog(AsciiOutLandscape() ? kTemplateLandscape : kTemplate, parent) {
    MapControl(BN_CLICKED, kNew, [this] { OnNew(); });
    MapControl(BN_CLICKED, kEdit, [this] { OnEdit(); });
    MapControl(BN_CLICKED, kDelete, [this] { OnDelete(); });
    MapControl(CBN_SELCHANGE, kFormat, [this] { OnFormatChanged(); });
}

CAsciiOutSpecDlg::~CAsciiOutSpecDlg() = default;

void CAsciiOutSpecDlg::Init(const CAsciiOutSpec& spec, CAsciiOutFormatCollection* formats) {
    m_range = spec.GetRange();
    m_precDef = spec.GetPrecDef();
    m_delimType = spec.GetDelimType();
    m_angularFormat = spec.GetAngularFormat();
    m_includeHeader = spec.GetIncludeHeader();
    m_includeAvgMeas = spec.GetIncludeAvgMeas();
    m_formatName = spec.GetOutputFormat();
    m_formats = formats;
}

int CAsciiOutSpecDlg::Apply(CAsciiOutSpec* spec, CString* error) {
    if (!spec) return 0;
    return spec->Set(m_range, m_precDef, m_delimType, m_angularFormat, m_includeHeader, m_formatName,
                     m_includeAvgMeas, m_formats, error);
}

BOOL CAsciiOutSpecDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    CXGDialog::OnInitDialog();
    rangeField_.SubclassDlgItem(kRange, this);
    rangeField_.Init(CEditEx::kKeypad, this);
    rangeField_.SetWindowText(m_range);
    CComboEx* boxes[] = {&decimals_, &delimiter_, &angular_, &format_, &encoding_};
    const UINT ids[] = {kDecimals, kDelimiter, kAngular, kFormat, kEncoding};
    for (int i = 0; i < 5; ++i)
        boxes[i]->SubclassDlgItem(ids[i], this);
    CString text;
    for (int code = 0; code < CAsciiOutSpec::kDecimalsCodes; ++code)
        if (CAsciiOutSpec::GetPrecDefText(code, &text, nullptr)) add(decimals_, text, code);
    for (int type = 0; type <= 1; ++type)
        if (CAsciiOutSpec::GetDelimiterText(type, &text, nullptr)) add(delimiter_, text, type);
    for (int format = 0; format <= 1; ++format)
        if (CAsciiOutSpec::GetAngularText(format, &text)) add(angular_, text, format);
    for (int value = 0; value <= 1; ++value)
        if (CAsciiOutSpec::GetEncodingText(value, &text)) add(encoding_, text, value);
    const struct {
        CBtn& button;
        UINT id, caption, tip;
    } buttons[] = {{new_, kNew, kNewCaption, kNewTip},
                   {edit_, kEdit, kEditCaption, kEditTip},
                   {delete_, kDelete, kDeleteCaption, kDeleteTip}};
    for (const auto& b : buttons) {
        b.button.Initialize(this, b.id, 0, CLoadStr(b.tip), 0, 0, 1);
        b.button.SetWindowText(CLoadStr(b.caption));
        // Text-only buttons need their frame to read as buttons.
        b.button.DrawBorder(TRUE);
    }
    refresh();
    rangeField_.SetFocus();
    rangeField_.SetSel(0, -1);
    return FALSE;
}

bool CAsciiOutSpecDlg::readControls() {
    if (!rangeField_.GetSafeHwnd()) return false;
    rangeField_.GetWindowTextW(m_range);
    m_includeHeader = IsDlgButtonChecked(kHeader) == BST_CHECKED ? 1 : 0;
    m_includeAvgMeas = IsDlgButtonChecked(kAveraged) == BST_CHECKED ? 1 : 0;
    m_precDef = selectedData(decimals_, m_precDef);
    m_delimType = selectedData(delimiter_, m_delimType);
    m_angularFormat = selectedData(angular_, m_angularFormat);
    CExportServices& services = CExportServices::Current();
    services.SetEncodingType(selectedData(encoding_, services.GetEncodingType()));
    return true;
}

void CAsciiOutSpecDlg::refresh() {
    selectData(decimals_, m_precDef);
    selectData(delimiter_, m_delimType);
    selectData(angular_, m_angularFormat);
    selectData(encoding_, CExportServices::Current().GetEncodingType());
    format_.ResetContent();
    for (int i = 0; m_formats && i < m_formats->GetCount(); ++i)
        add(format_, m_formats->GetAt(i)->GetName(), i);
    int current = -1;
    const CAsciiOutFormat* format = m_formats ? m_formats->Find(m_formatName, &current) : nullptr;
    if (current >= 0) format_.SelectItemData(current, 1);
    const BOOL editable = format && !format->IsPredefined();
    edit_.EnableWindow(editable);
    delete_.EnableWindow(editable);
    rangeField_.SetWindowText(m_range);
    CheckDlgButton(kHeader, m_includeHeader ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kAveraged, m_includeAvgMeas ? BST_CHECKED : BST_UNCHECKED);
}

void CAsciiOutSpecDlg::OnNew() {
    if (!readControls()) return;
    auto format = std::make_unique<CAsciiOutFormat>();
    CAsciiOutFormatDlg dialog(this);
    dialog.Init(CAsciiOutFormatDlg::kModeNew, nullptr, m_formats);
    if (dialog.DoModal() == IDOK) {
        const CString name = dialog.m_name;
        if (dialog.ApplyTo(format.release())) m_formatName = name;
    }
    refresh();
}

void CAsciiOutSpecDlg::OnEdit() {
    if (!readControls()) return;
    CAsciiOutFormat* format = m_formats ? m_formats->Find(m_formatName) : nullptr;
    if (format) {
        CAsciiOutFormatDlg dialog(this);
        dialog.Init(CAsciiOutFormatDlg::kModeEdit, format, m_formats);
        if (dialog.DoModal() == IDOK) dialog.ApplyTo(format);
    }
    refresh();
}

void CAsciiOutSpecDlg::OnDelete() {
    if (!readControls()) return;
    int index = -1;
    if (m_formats && m_formats->Find(m_formatName, &index)) {
        m_formats->RemoveAt(index);
        const CAsciiOutFormat* first = m_formats->GetAt(0);
        m_formatName = first ? first->GetName() : CString();
    }
    refresh();
}

void CAsciiOutSpecDlg::OnFormatChanged() {
    if (!readControls()) return;
    m_formatName = format_.GetSelectedText();
    refresh();
}

void CAsciiOutSpecDlg::OnOK() {
    if (!readControls()) return;
    CXGDialog::OnOK();
}
