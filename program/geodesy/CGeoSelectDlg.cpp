/*
 * Lets the user pick a coordinate system and a vertical model, and later writes that choice to the
 * settings, the engine and the raw data file. key_, verticalKind_ and geoidName_ hold the choice;
 * the combo boxes are a view that UpdateControls rebuilds from them, so a change of system or list
 * goes into the members first. Details and list editing run in modal dialogs of their own, and an
 * accepted list edit flows back through list_ and removedKeys_. The flags notesDue_ and stored_
 * gather what happened meanwhile, and ApplySelection reads them to decide on the parameter notes
 * and the backup.
 */
#include "program/geodesy/CGeoSelectDlg.h"

#include "outside/plmap/CsMap.h"
#include "platform/framework/WaitCursor.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeocsDetailsDlg.h"
#include "program/geodesy/CGeocsField.h"
#include "program/geodesy/CGeocsListDlg.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kNoSystemTitle = 15480,
    kNoSystem = 15481,
    kTitle = 27222,
    kSetDefault = 27223,
    kDefaultStored = 27228,
    kBackupNotWritten = 27230,
};

const wchar_t* const kRtcmEntry = L"RTCM: Transformation";

// "caption=value" for each parameter, comma separated.
CString parameterText(const CGeoCoordSys::ParameterList& list) {
    CString text;
    // codes, captions and kinds must be equally long, as all three are indexed by i. values may be
    // shorter; such a field is written from its definition alone.
    for (size_t i = 0; i < list.codes.size(); ++i) {
        CGeocsField field;
        field.SetDefinition(list.codes[i], list.captions[i], list.kinds[i]);
        if (i < list.values.size()) field.SetValue(list.values[i]);
        if (!text.IsEmpty()) text += L",";
        text += field.GetLabel() + L"=" + field.GetValueText();
    }
    return text;
}

} // namespace

CGeoSelectDlg::CGeoSelectDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapControl(CBN_SELCHANGE, kSystems, [this] { OnSystemChanged(); });
    MapControl(CBN_SELCHANGE, kVerticalModels, [this] { OnVerticalModelChanged(); });
    MapCommand(kThirdButton, [this] { OnSetDefault(); });
    MapCommand(kDetails, [this] { OnDetails(); });
    MapCommand(kEditList, [this] { OnEditList(); });
}

CGeoSelectDlg::~CGeoSelectDlg() = default;

// The application's engine is looked up on each call and wins whenever there is one. The private
// engine is made on first need and then kept, so later calls share its state.
CGPSPosition& CGeoSelectDlg::engine() {
    if (CGPSPosition* shared = CGeodesyServices::Current().GetEngine()) return *shared;
    if (!ownEngine_) ownEngine_ = std::make_unique<CGPSPosition>();
    return *ownEngine_;
}

// Copies the list, so the caller's vector may go away afterwards. Call it before the dialog runs,
// because OnInitDialog chooses the buttons by mode_ and fills the combos from these members.
void CGeoSelectDlg::SetSelection(int mode, const CString& message, const std::vector<CString>* list,
                                 const CString& key, int verticalKind, const CString& geoidName) {
    mode_ = mode;
    message_ = message;
    list_ = list ? *list : CGeodesyServices::Current().GetCoordSysList();
    // Counting down with i-- > 0 keeps the unsigned index in range: three entries are visited as
    // 2, 1, 0, and an empty list not at all. The loop stops at the first match, so the index is
    // not used after the erase.
    for (size_t i = list_.size(); i-- > 0;)
        if (list_[i].CompareNoCase(kRtcmEntry) == 0) {
            list_.erase(list_.begin() + std::ptrdiff_t(i));
            break;
        }
    key_ = key;
    verticalKind_ = verticalKind;
    geoidName_ = geoidName;
}

int CGeoSelectDlg::GetSelection(std::vector<CString>* list, CString* key, int* verticalKind,
                                CString* geoidName) const {
    // The caller gets the whole selection or none of it.
    if (!list || !key || !verticalKind || !geoidName) return 0;
    *list = list_;
    *key = key_;
    *verticalKind = verticalKind_;
    *geoidName = geoidName_;
    return 1;
}

BOOL CGeoSelectDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"Coordinate_System.htm");
    if (mode_ == kNormal) {
        SetButtonLayout(4);
        SetThirdButton(CLoadStr(kSetDefault));
    } else {
        SetButtonLayout(3);
        SetCancelButton(CLoadStr(kSetDefault), 0, 0);
        CPrompt box(GetTitle(), this);
        box.ShowSingleChoice(message_);
    }
    CXGDialog::OnInitDialog();
    verticalModels_.SubclassDlgItem(kVerticalModels, this);
    systems_.SubclassDlgItem(kSystems, this);
    details_ = std::make_unique<CBtn>();
    details_->Initialize(this, kDetails, 0, L"Details", 1, 32, 1);
    editList_ = std::make_unique<CBtn>();
    editList_->Initialize(this, kEditList, 0, L"Edit List", 1, 32, 1);
    if (engine().CheckDictionary(GetTitle()) != 1) EndDialog(IDCANCEL);
    // An empty key takes the stored default together with its vertical model. This has to come
    // before UpdateControls, which selects by key_.
    if (key_.IsEmpty()) CGeodesyServices::Current().GetDefaultCoordSys(key_, verticalKind_, geoidName_);
    UpdateControls();
    return TRUE;
}

void CGeoSelectDlg::UpdateControls() {
    systems_.ResetContent();
    for (const CString& entry : list_) {
        const int index = systems_.AddString(entry);
        if (entry.CompareNoCase(key_) == 0) systems_.SetCurSel(index);
    }
    // The key is read back from the combo, so key_ ends up in the list's own spelling, or empty
    // when nothing is selected. An empty key turns Details off and stops OnOK.
    key_.Empty();
    if (systems_.GetCurSel() >= 0) systems_.GetLBText(systems_.GetCurSel(), key_);
    details_->EnableWindow(systems_.GetCurSel() >= 0);
    description_.Empty();
    if (!key_.IsEmpty()) {
        CGeoCoordSys system;
        if (system.SetKeyName(key_)) description_ = system.GetDescriptionText();
    }
    SetDlgItemText(kDescription, description_);
    engine().FillVerticalModelCombo(&verticalModels_, verticalKind_, geoidName_, key_, 0);
    // Selecting from code sends no CBN_SELCHANGE, so the handler is called directly to bring
    // verticalKind_ and geoidName_ in line with the first entry.
    if (verticalModels_.GetCurSel() < 0 && verticalModels_.GetCount() > 0) {
        verticalModels_.SetCurSel(0);
        OnVerticalModelChanged();
    }
}

void CGeoSelectDlg::OnSystemChanged() {
    CString key;
    if (systems_.GetCurSel() >= 0) systems_.GetLBText(systems_.GetCurSel(), key);
    // Reselecting the same system leaves notesDue_ as it was. key_ must be set before
    // UpdateControls, which would otherwise select the former system again.
    if (key != key_) notesDue_ = 1;
    key_ = key;
    UpdateControls();
}

void CGeoSelectDlg::OnVerticalModelChanged() {
    const int index = verticalModels_.GetCurSel();
    if (index < 0) return;
    const int kind = int(verticalModels_.GetItemData(index));
    CString geoid;
    // Only a geoid model carries a name; for the other kinds geoid stays empty and so clears
    // geoidName_.
    if (kind == CGPSPosition::kGeoidModel) verticalModels_.GetLBText(index, geoid);
    if (kind != verticalKind_ || geoid != geoidName_) notesDue_ = 1;
    verticalKind_ = kind;
    geoidName_ = geoid;
}

void CGeoSelectDlg::OnSetDefault() {
    CGeodesyServices& services = CGeodesyServices::Current();
    services.SetDefaultCoordSys(key_, verticalKind_, geoidName_);
    CPrompt box(GetTitle(), this);
    if (services.SaveSettings() == 1) box.ShowMessage(CLoadStr(kDefaultStored));
}

void CGeoSelectDlg::OnDetails() {
    CGeoCoordSys system;
    if (key_.IsEmpty() || !system.SetKeyName(key_)) return;
    CGeocsDetailsDlg details(this);
    // The two ones open the details for viewing only. The dialog gets the address of the local
    // system, which outlives the modal run.
    details.SetCoordSys(&system, 1, 1);
    details.DoModal();
}

void CGeoSelectDlg::OnEditList() {
    CGeocsListDlg editor(this);
    editor.SetList(list_, key_);
    // A cancelled editor leaves list_, removedKeys_ and key_ alone.
    if (editor.DoModal() != IDOK) return;
    if (editor.WasStored() == 1) stored_ = 1;
    editor.GetResult(&list_, &removedKeys_, &key_);
    UpdateControls();
}

void CGeoSelectDlg::OnOK() {
    if (key_.IsEmpty()) {
        CPrompt box(CLoadStr(kNoSystemTitle), this);
        box.ShowMessage(CLoadStr(kNoSystem));
        return;
    }
    CXGDialog::OnOK();
}

void CGeoSelectDlg::OnCancel() {
    // In required mode this button carries the set-default caption: it stores the default and
    // leaves the dialog open.
    if (mode_ == kRequired) {
        OnSetDefault();
        return;
    }
    CXGDialog::OnCancel();
}

// InitCoordSys is passed no key, so the system and the vertical model are handed to the services
// before it is called.
int CGeoSelectDlg::ApplySelection() {
    CWaitCursor wait;
    CGeodesyServices& services = CGeodesyServices::Current();
    services.SetCoordSysList(list_);
    for (const CString& removed : removedKeys_) {
        CGeoCoordSys system;
        // A removed key is deleted from the dictionary only if it still opens and is user-defined;
        // a predefined system just leaves the list.
        if (system.SetKeyName(removed) && system.IsUserDefined() == 1) system.DeleteFromDictionary(nullptr);
    }
    services.SetProjectCoordSys(key_);
    services.SetVerticalModel(verticalKind_, geoidName_);
    engine().InitCoordSys(0, 0);
    CString group;
    engine().GetGroupOfSystem(key_, &group, 0);
    CString verticalText;
    engine().GetVerticalModelText(verticalKind_, geoidName_, key_, 1, &verticalText);
    services.WriteRawCoordSys(group, key_, verticalText);
    // notesDue_ starts at 1, so the first call writes the notes even if the user changed nothing;
    // a second call without a change skips them.
    if (notesDue_ == 1) writeParameterNotes();
    int result = services.SaveSettings() == 1 ? 1 : 0;
    CS_recvr();
    // A removed or newly stored system calls for a new backup. When that cannot be written the
    // result turns 0, even though the settings may have been saved.
    if ((!removedKeys_.empty() || stored_ == 1) && services.BackupUserCoordSystems() != 1) {
        services.ShowMessage(GetTitle(), CLoadStr(kBackupNotWritten));
        result = 0;
    }
    return result;
}

void CGeoSelectDlg::writeParameterNotes() {
    notesDue_ = 0;
    CGeoCoordSys system;
    system.SetKeyName(key_);
    CGeoCoordSys::ParameterList projection, datum, ellipsoid;
    system.GetProjectionParameters(&system, system.GetProjectionCode(), projection);
    system.GetDatumParameters(&system, system.GetDatumMethod(), datum);
    system.GetEllipsoidParameters(&system, ellipsoid);
    CGeodesyServices& services = CGeodesyServices::Current();
    services.WriteRawNote(L"Projection Parameters: " + parameterText(projection));
    services.WriteRawNote(L"Datum Parameters: " + parameterText(datum));
    services.WriteRawNote(L"Ellipsoid Parameters: " + parameterText(ellipsoid));
}
