/*
 * Asks for a name and a template and adds a new group to the collection given by SetCollection,
 * which must happen before the dialog is confirmed. OnInitDialog lists an empty group, then the
 * groups of the engine in use, then the defaults, and stores with each entry its index in
 * templateGroups_. chosenTemplate turns the selection back into a group, both for the description
 * and for OnOK. A refused name keeps the dialog open.
 */
#include "program/points/CGroupCodeGroupDlg.h"

#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

enum Text : UINT {
    kTitle = 16399,
    kRefusedTitle = 16414,
    kEmptyDescription = 16468,
    kCopyDescription = 16469,
};

// Negative, so it can't be an index into templateGroups_; chosenTemplate returns null for it,
// which stands for an empty group.
constexpr int kEmptyEntry = -1;

// Runs before the base class is constructed, so it uses no member. Without an application object
// the normal template is taken.
UINT templateFor() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() == 1 ? CGroupCodeGroupDlg::kTemplateLandscape
                                          : CGroupCodeGroupDlg::kTemplate;
}

} // namespace

CGroupCodeGroupDlg::CGroupCodeGroupDlg(CWnd* parent) : CXGDialog(templateFor(), parent) {
    MapControl(CBN_SELCHANGE, kTemplateCombo, [this] { showDescription(); });
}

CGroupCodeGroupDlg::~CGroupCodeGroupDlg() = default;

int CGroupCodeGroupDlg::SetCollection(CGroupCodeCollect* collection) {
    // Only the pointer is kept, so the collection must outlive the dialog. With null, OnOK does
    // nothing and the dialog stays open.
    collection_ = collection;
    return collection ? 1 : 0;
}

BOOL CGroupCodeGroupDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"GroupCodes.htm");
    SetButtonLayout(3);
    CXGDialog::OnInitDialog();
    name_.SubclassDlgItem(kName, this);
    name_.Init(CEditEx::kKeypad, this);
    templates_.SubclassDlgItem(kTemplateCombo, this);
    // The first entry, an empty group, reads as its description.
    templates_.SetItemData(templates_.AddString(CLoadStr(kEmptyDescription)), DWORD_PTR(kEmptyEntry));
    CGroupCodeServices& services = CGroupCodeServices::Current();
    // When the engine in use is the defaults engine itself, the first source is null and the loop
    // skips it; otherwise each default group would be listed twice.
    const std::pair<CGroupCodeEngine*, CString> sources[] = {
        {services.GetEngine() == services.GetDefaults() ? nullptr : services.GetEngine(),
         services.GetProjectFileName()},
        {services.GetDefaults(), L"Settings.xml"}};
    for (const auto& [engine, origin] : sources) {
        for (int i = 0; engine && i < engine->GetGroups().GetCount(); ++i) {
            const CGroupCodeGroup* group = engine->GetGroups().GetAt(i);
            CString text;
            text.Format(L"%s (%s)", group->GetName().GetString(), origin.GetString());
            // The size before push_back is the index the group is about to get: the first group
            // gets 0 although its entry follows the empty one.
            templates_.SetItemData(templates_.AddString(text), DWORD_PTR(templateGroups_.size()));
            // These pointers are not owned; the engines' groups must stay in place while the
            // dialog is open.
            templateGroups_.push_back(group);
        }
    }
    // Selecting from code sends no CBN_SELCHANGE, so the description has to be filled by a direct
    // call.
    templates_.SetCurSel(0);
    showDescription();
    name_.SetFocus();
    // FALSE tells the dialog manager that the focus was already set here.
    return FALSE;
}

const CGroupCodeGroup* CGroupCodeGroupDlg::chosenTemplate() const {
    const int selected = templates_.GetCurSel();
    if (selected == CB_ERR) return nullptr;
    // The cast to int brings the stored DWORD_PTR(-1) back to -1, which the range test below
    // rejects.
    const int index = int(templates_.GetItemData(selected));
    return index >= 0 && index < int(templateGroups_.size()) ? templateGroups_[size_t(index)] : nullptr;
}

void CGroupCodeGroupDlg::showDescription() {
    const CGroupCodeGroup* chosen = chosenTemplate();
    CString text = CLoadStr(kEmptyDescription);
    if (chosen) {
        CString entry;
        templates_.GetLBText(templates_.GetCurSel(), entry);
        text.Format(CLoadStr(kCopyDescription), chosen->GetCount(), entry.GetString());
    }
    SetDlgItemText(kDescription, text);
}

void CGroupCodeGroupDlg::OnOK() {
    if (!collection_) return;
    CString name;
    name_.GetWindowTextW(name);
    CString error;
    // AddGroup decides whether the name is accepted; its error text is shown as it comes, and the
    // name is then selected whole for retyping.
    if (collection_->AddGroup(name, nullptr, chosenTemplate(), &error)) {
        CXGDialog::OnOK();
        return;
    }
    CPrompt(CLoadStr(kRefusedTitle), this).ShowMessage(error);
    name_.SetFocus();
    name_.SetSel(0, -1);
}
