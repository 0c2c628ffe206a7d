/*
 * Edits a private copy of one target in a modal dialog. EditTarget() takes the copy and the mode,
 * OnInitDialog adapts labels, lists and the second field to the family number, and leaving a
 * number field writes it to the copy and shows it formatted again. OnOK reads all fields once
 * more, checks them and keeps the dialog open with a message while the aperture or the name is
 * refused. The caller fetches the result with GetTarget(); its own target is not touched by the
 * dialog.
 */
#include "program/totalstation/screens/CNewTargetDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTextEditTitle = 28856;
constexpr UINT kTextNewTitle = 28858;
constexpr UINT kTextOk = 24601;
constexpr UINT kTextCancel = 24735;
constexpr UINT kTextNotAdded = 28860;
constexpr UINT kTextRelativeLabel = 15806;
constexpr UINT kTextRelativeSecond = 15805;
constexpr UINT kTextLendricLabel = 15807;
constexpr UINT kTextAperture = 28863;
constexpr int kMillimetres = 23;
constexpr int kOneDecimal = 1;
constexpr int kNameLimit = 16;
constexpr double kConstantOffset = 34.4;
constexpr const wchar_t* kApplyError = L"Unkown error applying values.";
constexpr const wchar_t* kApertureError = L"Tthe aperature value must be greater than zero.";
// Position and icon number part at the end of the list: position 6 holds icon 9. The lists are
// therefore read and selected by item data.
constexpr int kIcons[] = {0, 1, 2, 3, 4, 5, 9};

CSurveyUtility& units() {
    return CT2Services::Current().GetSurveyUtility();
}

CString text(UINT id) {
    return CString(CLoadStr(id));
}

// Data that no entry carries selects the first entry; an empty list stays without a selection.
void selectByData(CComboBox& list, int data) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (int(list.GetItemData(i)) != data) continue;
        list.SetCurSel(i);
        return;
    }
    list.SetCurSel(0);
}

void addItem(CComboBox& list, const CString& caption, int data) {
    // The data goes to the index AddString returns, so it stays with its caption wherever the list
    // puts the entry.
    list.SetItemData(list.AddString(caption.GetString()), DWORD_PTR(data));
}

// Families 1, 5 and 6 are the same group as in relativeFamily(); a change to one list needs the
// other. A copy gets the page for a new target.
const wchar_t* helpPage(int mode, int family) {
    const bool leica = family == 1 || family == 5 || family == 6;
    const bool lendric = family >= 2 && family <= 4;
    if (mode == CNewTargetDlg::kEdit)
        return leica     ? L"Screen-EditTarget-Leica.htm"
               : lendric ? L"Screen-EditTarget-Lendric.htm"
                         : L"Screen-EditTarget.htm";
    return leica     ? L"Screen-TM-NewTarget-Leica.htm"
           : lendric ? L"Screen-TM-NewTarget-Lendric.htm"
                     : L"Screen-TM-NewTarget.htm";
}

} // namespace

CNewTargetDlg::CNewTargetDlg(CWnd* parent)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate, parent) {
    MapControl(EN_KILLFOCUS, kConstant, [this] { onConstantLeft(); });
    MapControl(EN_KILLFOCUS, kSecond, [this] { onSecondLeft(); });
}

int CNewTargetDlg::EditTarget(int mode, int family, CTargetCollection* collection, const CTarget* target) {
    // Set before DoModal(), because OnInitDialog builds the whole dialog from these members.
    mode_ = mode;
    family_ = family;
    collection_ = collection;
    target_ = target ? *target : CTarget();
    return int(DoModal());
}

void CNewTargetDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kName, nameText_);
    DDX_Text(dx, kConstant, constantText_);
    DDX_Text(dx, kSecond, secondText_);
}

BOOL CNewTargetDlg::OnInitDialog() {
    SetTitle(text(mode_ == kEdit ? kTextEditTitle : kTextNewTitle));
    SetHelpPage(helpPage(mode_, family_));
    SetButtonLayout(3);
    SetOkButton(text(kTextOk));
    SetCancelButton(text(kTextCancel));
    CXGDialog::OnInitDialog();
    nameField_.SubclassDlgItem(kName, this);
    constantField_.SubclassDlgItem(kConstant, this);
    secondField_.SubclassDlgItem(kSecond, this);
    for (CEditEx* field : {&nameField_, &constantField_, &secondField_})
        field->Init(CEditEx::kKeypad, this);
    typeList_.SubclassDlgItem(kType, this);
    iconList_.SubclassDlgItem(kIcon, this);
    // Must come before the mode is handled: it selects icon 4, which an edited target then
    // replaces with its own.
    fillLists();
    if (relativeFamily()) {
        SetDlgItemText(kConstantLabel, text(kTextRelativeLabel).GetString());
        SetDlgItemText(kSecondLabel, text(kTextRelativeSecond).GetString());
    } else if (family_ >= 2 && family_ <= 4) {
        SetDlgItemText(kConstantLabel, text(kTextLendricLabel).GetString());
    } else if (apertureFamily()) {
        SetDlgItemText(kSecondLabel, text(kTextAperture).GetString());
    }
    // The other families hide the second field. showValues() still fills it, but OnOK ignores its
    // text for them.
    const int second = relativeFamily() || apertureFamily() ? SW_SHOW : SW_HIDE;
    for (UINT id : {kSecond, kSecondLabel})
        if (CWnd* control = GetDlgItem(int(id))) control->ShowWindow(second);
    if (mode_ == kEdit) {
        nameText_ = target_.GetName();
        // An edited target shows its name but cannot be renamed here.
        nameField_.EnableWindow(FALSE);
        selectByData(iconList_, target_.GetIcon());
    } else if (mode_ == kCopy) {
        nameText_ = target_.GetName();
    }
    showValues();
    nameField_.SetFocus();
    // The copied name is selected whole, so that typing replaces it.
    if (mode_ == kCopy) nameField_.SetSel(0, -1);
    // FALSE because the focus was set here; TRUE would let the dialog manager move it to its own
    // first control.
    return FALSE;
}

// The family decides the choices: family 2 offers prism and tape, family 5 only prism, family 7
// prism and reflectorless. The icon can be chosen for family 0 alone.
void CNewTargetDlg::fillLists() {
    for (int icon : kIcons)
        addItem(iconList_, CTarget::GetIconText(icon), icon);
    selectByData(iconList_, 4);
    iconList_.EnableWindow(family_ == 0 ? TRUE : FALSE);
    addItem(typeList_, CTarget::GetTypeText(CTarget::kPrism), CTarget::kPrism);
    if (family_ < 1 || family_ > 6)
        addItem(typeList_, CTarget::GetTypeText(CTarget::kReflectorless), CTarget::kReflectorless);
    if (family_ >= 1 && family_ <= 3)
        addItem(typeList_, CTarget::GetTypeText(CTarget::kTape), CTarget::kTape);
    // A target whose type the family does not offer falls back to the first entry.
    selectByData(typeList_, target_.GetType());
}

// UpdateData(FALSE) writes the name as well, so nameText_ must be current. The focus handlers
// ensure this by reading all fields first.
void CNewTargetDlg::showValues() {
    constantText_ =
        units().FormatUnitLen(target_.GetPrismConstant(), 0, kMillimetres, kMillimetres, kOneDecimal);
    const double second = relativeFamily() ? target_.GetAbsoluteConstant() : target_.GetPrismAperture();
    secondText_ = units().FormatUnitLen(second, 0, kMillimetres, kMillimetres, kOneDecimal);
    UpdateData(FALSE);
}

double CNewTargetDlg::parseMillimetres(const CString& entry) {
    double value = 0;
    CString error;
    // An entry that cannot be parsed counts as 0 and the error text is dropped, so callers cannot
    // tell it from a typed 0.
    if (!units().TryParseUnitLen(entry, kMillimetres, kMillimetres, 1, &error, 0, 0, &value)) return 0;
    return value;
}

void CNewTargetDlg::onConstantLeft() {
    if (!UpdateData(TRUE)) return;
    target_.SetPrismConstant(parseMillimetres(constantText_));
    showValues();
}

void CNewTargetDlg::onSecondLeft() {
    if (!UpdateData(TRUE)) return;
    const double value = parseMillimetres(secondText_);
    // The second field means the absolute constant or the aperture, never both, as the two family
    // groups do not overlap.
    if (relativeFamily()) target_.SetAbsoluteConstant(value);
    if (apertureFamily()) target_.SetPrismAperture(value);
    showValues();
}

// Refusals return before CXGDialog::OnOK(), which keeps the dialog open. Values set until then
// remain in target_ and are overwritten by the next attempt.
void CNewTargetDlg::OnOK() {
    CString error;
    if (!UpdateData(TRUE)) {
        error = kApplyError;
    } else {
        target_.SetPrismConstant(parseMillimetres(constantText_));
        const double second = relativeFamily() || apertureFamily() ? parseMillimetres(secondText_) : 0;
        // For these families the second field decides and replaces the constant set just above:
        // 10.0 typed there gives 10.0 + 34.4 = 44.4.
        if (relativeFamily()) target_.SetPrismConstant(second + kConstantOffset);
        if (apertureFamily()) {
            // Zero is refused, and so is an entry that does not parse, since it arrives here as 0.
            if (second > 0)
                target_.SetPrismAperture(second);
            else
                error = kApertureError;
        }
    }
    if (!error.IsEmpty()) {
        CPrompt box(GetTitle(), this);
        box.ShowMessage(error);
        return;
    }
    // The flag is 1 for a new or copied target and 0 for an edited one. Any result but 1 is a
    // refusal, with its reason in error.
    if (target_.SetName(nameText_, &error, mode_ != kEdit ? 1 : 0, kNameLimit) != 1) {
        CPrompt box(GetTitle(), this);
        box.ShowMessage(error);
        nameField_.SetFocus();
        return;
    }
    const int type = typeList_.GetCurSel();
    if (type >= 0) target_.SetType(int(typeList_.GetItemData(type)));
    const int icon = iconList_.GetCurSel();
    // Families other than 0 always get icon 4, whatever the target had before.
    if (family_ == 0 && icon >= 0)
        target_.SetIcon(int(iconList_.GetItemData(icon)));
    else if (family_ != 0)
        target_.SetIcon(4);
    // Only kNew touches the collection. A missing collection counts as not added; the message does
    // not keep the dialog open.
    if (mode_ == kNew && (!collection_ || collection_->AddOrMerge(&target_) != 1)) {
        CPrompt box(text(kTextNewTitle), this);
        box.ShowMessage(text(kTextNotAdded));
    }
    CXGDialog::OnOK();
}
