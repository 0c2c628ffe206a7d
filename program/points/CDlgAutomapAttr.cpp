#include "program/points/CDlgAutomapAttr.h"

#include "platform/framework/CPaintDC.h"
#include "program/points/CAutomapImages.h"
#include "program/points/CFigureServices.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/FeatureSettings.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/FeatureControl.h"

#include <cwchar>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kSizeRange = 16230,
    kSymbolRange = 16231,
    kSymbolColorRange = 16232,
    kLineColorRange = 16233,
    kInvalidTitle = 16234,
    kTitle = 20940,
    kSymbolCaption = 20942,
    kSymbolColorCaption = 20943,
    kLineColorCaption = 20944,
    kCommaRefused = 21056,
    kCancelCaption = 24735,
};

constexpr int kColourCount = 255;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

} // namespace

CDlgAutomapAttr::CDlgAutomapAttr(AutomapCollectionQV& automap, CWnd* parent)
    : CXGDialog(kTemplate, parent), automap_(automap) {
    MapCommand(kSymbol, [this] { showPicker(kSymbolPicker); });
    MapCommand(kSymbolColor, [this] { showPicker(kSymbolColorPicker); });
    MapCommand(kLineColor, [this] { showPicker(kLineColorPicker); });
    MapControl(BN_CLICKED, kConnect, [this] {
        ReadFields();
        Refresh();
    });
    MapControl(BN_CLICKED, kSurface, [this] {
        ReadFields();
        Refresh();
    });
    MapControl(EN_KILLFOCUS, kSize, [this] { ReadFields(); });
    MapControl(EN_KILLFOCUS, kDescription, [this] { ReadFields(); });
    MapControl(CBN_KILLFOCUS, kLayer, [this] { ReadFields(); });
    MapNotify(NM_CLICK, kPicker, [this](NMHDR*, LRESULT*) { onPick(); });
}

CDlgAutomapAttr::~CDlgAutomapAttr() = default;

INT_PTR CDlgAutomapAttr::Edit(AutomapObjectQV* entry) {
    FeatureControl* f = entry ? entry->getFeature() : nullptr;
    if (!f) return IDCANCEL;
    code_ = f->code;
    description = f->description;
    lineLayer = feature::lineLayer(*f);
    size = feature::symbolSize(*f);
    connectCheck = feature::connects(*f) ? 1 : 0;
    surfaceCheck = feature::excludeFromSurface(*f);
    symbolIndex = feature::symbolIndex(*f);
    symbolColor = feature::symbolColor(*f);
    lineColor = feature::lineColor(*f);
    return DoModal();
}

int CDlgAutomapAttr::Apply(AutomapObjectQV* entry) {
    if (!entry || !entry->getFeature()) return 0;
    entry->SetDescription(description);
    entry->SetSymbolSize(size);
    entry->SetLineLayer(lineLayer);
    entry->SetConnect(connectCheck == 1);
    entry->SetField24Flag(surfaceCheck);
    CFigureServices::Current().UpdateCurrentSurface();
    entry->SetSymbol(symbolIndex);
    entry->SetMarkerColour(symbolColor);
    entry->SetLineColour(lineColor);
    return 1;
}

BOOL CDlgAutomapAttr::OnInitDialog() {
    SetButtonLayout(3);
    SetCancelButton(CLoadStr(kCancelCaption));
    CXGDialog::OnInitDialog();
    SetTitle(CLoadStr(kTitle) + code_);
    sizeField_.SubclassDlgItem(kSize, this);
    sizeField_.Init(CEditEx::kKeypad, this);
    descriptionField_.SubclassDlgItem(kDescription, this);
    descriptionField_.Init(CEditEx::kKeypad, this);
    layers_.SubclassDlgItem(kLayer, this);
    connect_.SubclassDlgItem(kConnect, this);
    surface_.SubclassDlgItem(kSurface, this);
    symbolButton_.SubclassDlgItem(kSymbol, this);
    symbolColorButton_.SubclassDlgItem(kSymbolColor, this);
    lineColorButton_.SubclassDlgItem(kLineColor, this);
    picker_.SubclassDlgItem(kPicker, this);
    pickerTitle_.SubclassDlgItem(kPickerTitle, this);
    automapimages::BuildSymbols(symbols_, X(16));
    automapimages::BuildColours(colours_, X(16));
    Refresh();
    return TRUE;
}

void CDlgAutomapAttr::fillLayers() {
    layers_.ResetContent();
    for (const AutomapObjectQV* entry : automap_.Entries()) {
        FeatureControl* f = entry->getFeature();
        if (!f) continue;
        const CString layer = feature::lineLayer(*f);
        bool listed = false;
        for (int i = 0; i < layers_.GetCount() && !listed; ++i) {
            CString text;
            layers_.GetLBText(i, text);
            listed = text.CompareNoCase(layer) == 0;
        }
        if (!listed) layers_.AddString(layer);
    }
}

void CDlgAutomapAttr::WriteFields() {
    descriptionField_.SetWindowText(description);
    sizeText_.Format(L"%.2f", size);
    sizeField_.SetWindowText(sizeText_);
    layers_.SetWindowText(lineLayer);
    connect_.SetCheck(connectCheck ? BST_CHECKED : BST_UNCHECKED);
    surface_.SetCheck(surfaceCheck ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgAutomapAttr::ReadFields() {
    if (!GetSafeHwnd()) return;
    descriptionField_.GetWindowTextW(description);
    sizeField_.GetWindowTextW(sizeText_);
    size = std::wcstod(sizeText_.GetString(), nullptr);
    layers_.GetWindowText(lineLayer);
    connectCheck = connect_.GetCheck() == BST_CHECKED ? 1 : 0;
    surfaceCheck = surface_.GetCheck() == BST_CHECKED ? 1 : 0;
}

void CDlgAutomapAttr::Refresh() {
    pickerMode_ = kNoPicker;
    showControls(false);
    // The buttons show the current choice: the glyph, and the colour index.
    symbolButton_.SetWindowText(feature::symbolGlyph(symbolIndex));
    CString text;
    text.Format(L"#%d", symbolColor);
    symbolColorButton_.SetWindowText(text);
    text.Format(L"#%d", lineColor);
    lineColorButton_.SetWindowText(text);
    fillLayers();
    WriteFields();
    Invalidate();
}

void CDlgAutomapAttr::showControls(bool picking) {
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
        const int id = child->GetDlgCtrlID();
        if (id == IDOK || id == IDCANCEL ||
            (GetHeader() && child->GetSafeHwnd() == GetHeader()->GetSafeHwnd()))
            continue;
        const bool pickerPart = id == int(kPicker) || id == int(kPickerTitle);
        child->ShowWindow(pickerPart == picking ? SW_SHOW : SW_HIDE);
    }
}

void CDlgAutomapAttr::showPicker(PickerMode mode) {
    ReadFields();
    const bool symbol = mode == kSymbolPicker;
    picker_.DeleteAllItems();
    picker_.SetImageList(symbol ? &symbols_ : &colours_, LVSIL_NORMAL);
    picker_.SetIconSpacing(symbol ? X(40) : X(30), symbol ? Y(40) : Y(30));
    const int count = symbol ? feature::kSymbolCount : kColourCount;
    for (int i = 0; i < count; ++i)
        picker_.InsertItem(i, L"", i);
    pickerTitle_.SetWindowText(CLoadStr(symbol                       ? kSymbolCaption
                                        : mode == kSymbolColorPicker ? kSymbolColorCaption
                                                                     : kLineColorCaption));
    pickerMode_ = mode;
    layoutPicker();
    showControls(true);
}

void CDlgAutomapAttr::onPick() {
    const int item = picker_.GetNextItem(-1, LVNI_SELECTED);
    if (item < 0) return;
    if (pickerMode_ == kSymbolPicker) symbolIndex = item;
    if (pickerMode_ == kSymbolColorPicker) symbolColor = item;
    if (pickerMode_ == kLineColorPicker) lineColor = item;
    Refresh();
}

int CDlgAutomapAttr::Validate() const {
    if (!(size >= 0.0 && size <= 9.99)) return kSizeRange;
    if (!inRange(symbolIndex, 0, feature::kSymbolCount - 1)) return kSymbolRange;
    if (!inRange(symbolColor, 0, 255)) return kSymbolColorRange;
    if (!inRange(lineColor, 0, 255)) return kLineColorRange;
    // A comma would shift every later column of the code's line in the file.
    if (description.Find(L',') >= 0 || lineLayer.Find(L',') >= 0) return kCommaRefused;
    return 0;
}

void CDlgAutomapAttr::OnOK() {
    ReadFields();
    Refresh();
    if (const int error = Validate()) {
        CPrompt(CLoadStr(kInvalidTitle), this).ShowMessage(CLoadStr(UINT(error)));
        return;
    }
    CXGDialog::OnOK();
}

void CDlgAutomapAttr::layoutPicker() {
    CRect area;
    GetClientRect(&area);
    LayoutControls(area);
    OnLayout(area);
}

void CDlgAutomapAttr::OnLayout(const CRect& area) {
    pickerTitle_.MoveWindow(area.left + X(7), area.top + Y(5), area.Width() - X(14), Y(15));
    picker_.MoveWindow(area.left + X(1), area.top + Y(25), area.Width() - X(2), area.Height() - Y(25) - Y(2));
}
