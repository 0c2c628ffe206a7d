/*
 * Shows one coordinate system as a name, a description and a tree of ellipsoid, datum and
 * projection parameters, and stores what the user enters. Each parameter's tree item is tied to a
 * CGeocsField that holds the value: edits arrive as tree notifications and go into the field, and
 * the definition is later built from the fields. A new projection or datum choice posts a message
 * that rebuilds just that section. On OK the definition is assembled in result_, checked and saved
 * to the dictionary; a failed check keeps the dialog open and moves the focus. SetCoordSys comes
 * before the dialog runs.
 */
#include "program/geodesy/CGeocsDetailsDlg.h"

#include "program/geodesy/CGeocsField.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CLoadStr.h"

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTitleNew = 15456,
    kTitleEdit = 15457,
    kTitleView = 15458,
    kErrorTitle = 15459,
    kNotStored = 15460,
    kStoreErrorTitle = 15461,
    kEllipsoid = 15462,
    kDatum = 15463,
    kProjection = 15464,
    kProjectionChoice = 15465,
    kDatumChoice = 15466,
    kChooseEntry = 15467,
    kNoProjection = 15468,
    kProjectionValueMissing = 15469,
    kNoDatumMethod = 15470,
    kDatumValueMissing = 15471,
    kEllipsoidValueMissing = 15472,
    kTitleCopy = 15551,
    kClose = 26296,
    kRestartNeeded = 28958,
};

constexpr DWORD kTreeOptions = COptionTree::kShadeExpandColumn | COptionTree::kShadeRootItems |
                               COptionTree::kNotify | COptionTree::kShowInfoWindow;
constexpr int kEquatorialCode = 204;
constexpr int kPolarCode = 205;
// FocusByCode takes these three codes as standing for a whole section and brings its heading into
// view, not just one field.
constexpr int kFirstItemOfDatum = 113;
constexpr int kFirstItemOfProjection = 53;
constexpr int kFirstItemOfEllipsoid = 207;

bool isFieldItem(const COptionTreeItem* item) {
    return item->GetItemType() == COptionTreeItem::kEdit || item->GetItemType() == COptionTreeItem::kComboBox;
}

// The cast is unchecked, so the item must be a COptionTreeItemEdit; OnItemChanged tests the item
// type first.
CString textOf(const COptionTreeItem* item) {
    return static_cast<const COptionTreeItemEdit*>(item)->GetEditText();
}

void setTextOf(COptionTreeItem* item, const CString& text) {
    auto* edit = static_cast<COptionTreeItemEdit*>(item);
    // An item whose edit window was not created is left alone; the value itself lives in the
    // field.
    if (edit->GetSafeHwnd()) edit->SetWindowText(text);
}

} // namespace

// What the datum and the projection sections share: their choice, its code and their fields.
struct CGeocsDetailsDlg::Section {
    // The section's heading in the tree; rebuild does nothing when it is null.
    COptionTreeItem* item;
    // Address of the dialog's own pointer, so that rebuild can clear it when the choice item is
    // deleted and then point it at the new one.
    COptionTreeItemComboBox** choice;
    // -1 stands for nothing chosen yet. It is a pointer so that rebuild reads the code that
    // OnItemChanged has just set.
    int* code;
    Fields* fields;
    UINT choiceCaption;
    int (*list)(std::vector<int>&, std::vector<CString>&);
    int (*keyName)(int, CString*);
    // Called on a temporary object, with the shown system, which may be null, as its first
    // argument.
    int (CGeoCoordSys::*parameters)(CGeoCoordSys*, int, CGeoCoordSys::ParameterList&);
};

CGeocsDetailsDlg::CGeocsDetailsDlg(CWnd* parent)
    : CXGDialog(kTemplate, parent), tree_(std::make_unique<COptionTree>()),
      nameField_(std::make_unique<CEditEx>()), descriptionField_(std::make_unique<CEditEx>()) {
    // OnItemChanged posts these two messages, so a rebuild runs after the tree has finished its
    // notification.
    MapMessage(kRebuildProjection, [this](WPARAM wp, LPARAM lp) { return OnRebuildProjection(wp, lp); });
    MapMessage(kRebuildDatum, [this](WPARAM wp, LPARAM lp) { return OnRebuildDatum(wp, lp); });
}

CGeocsDetailsDlg::~CGeocsDetailsDlg() {
    // The window is destroyed while the tree object still exists; the unique_ptr releases the
    // object only after this body.
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

// Keeps the pointer and not a copy, so system must outlive the dialog's use of it. Null is
// ignored; OnInitDialog takes a dialog without a system as one for a new definition.
void CGeocsDetailsDlg::SetCoordSys(CGeoCoordSys* system, int view, int secondView) {
    if (!system) return;
    shown_ = system;
    datumMethod_ = system->GetDatumMethod();
    projectionCode_ = system->GetProjectionCode();
    name_ = system->GetKeyName();
    description_ = system->GetDescription();
    view_ = view;
    secondView_ = secondView;
}

// A view_ of 0 allows editing whatever the system. Otherwise the system must be user-defined and
// secondView_ 0, so the pair (1, 1) that the selection dialog passes gives 0 for every system.
int CGeocsDetailsDlg::IsEditable() const {
    if (view_ == 0) return 1;
    return shown_ && shown_->IsUserDefined() == 1 && secondView_ == 0 ? 1 : 0;
}

void CGeocsDetailsDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, int(kName), name_);
    DDX_Text(dx, int(kDescription), description_);
}

BOOL CGeocsDetailsDlg::OnInitDialog() {
    CXGDialog::OnInitDialog();
    nameField_->SubclassDlgItem(kName, this);
    descriptionField_->SubclassDlgItem(kDescription, this);
    nameField_->Init(CEditEx::kKeypad, nullptr);
    descriptionField_->Init(CEditEx::kKeypad, nullptr);
    // The order of these tests matters: a copy also has view_ 0, so IsEditable would claim it as
    // an ordinary edit and the name field would be locked.
    if (!shown_) {
        SetTitle(CLoadStr(kTitleNew));
    } else if (view_ == 0 && copyMode_ == 1) {
        SetTitle(CLoadStr(kTitleCopy));
    } else if (IsEditable() == 1) {
        SetTitle(CLoadStr(kTitleEdit));
        // A changed definition keeps its key.
        nameField_->EnableWindow(FALSE);
    } else {
        SetTitle(CLoadStr(kTitleView));
        SetButtonLayout(2);
        SetCancelButton(CLoadStr(kClose));
        UpdateButtons();
    }
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(20, 20);
    // The steps below need the tree's window, so the dialog ends here when it cannot be created.
    if (!tree_->Create(WS_CHILD | WS_VISIBLE, client, this, kTreeOptions, kTree)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    tree_->SetNotify(1, this);
    buildTree();
    tree_->SetFocus();
    SetLayoutPending();
    if (inViewMode() == 1) {
        nameField_->SetReadOnly(1);
        descriptionField_->SetReadOnly(1);
    }
    WriteControls();
    return TRUE;
}

// The test covers a layout before the tree's window exists. The tree fills the space below the
// description field: if X and Y left numbers unscaled, a description ending at 60 and a body
// ending at 400 would give top 64 and height 400 - 2 - 64 = 334.
void CGeocsDetailsDlg::OnLayout(const CRect& body) {
    if (!tree_->GetSafeHwnd()) return;
    CRect description;
    descriptionField_->GetWindowRect(&description);
    // GetWindowRect gives screen coordinates, while the tree is placed in the dialog's client
    // area.
    ScreenToClient(&description);
    const int top = description.bottom + Y(4);
    tree_->SetWindowPos(nullptr, body.left + X(2), top, body.Width() - X(4), body.bottom - Y(2) - top,
                        SWP_NOZORDER);
}

// Made anew for each use, because the heading pointer is copied in and buildTree replaces the
// heading. The other pointers lead into the dialog, so a Section must not outlive it.
CGeocsDetailsDlg::Section CGeocsDetailsDlg::projectionSection() {
    return {projectionSection_,
            &projectionChoice_,
            &projectionCode_,
            &projectionFields_,
            kProjectionChoice,
            &CGeoCoordSys::ListProjections,
            &CGeoCoordSys::GetProjectionKeyName,
            &CGeoCoordSys::GetProjectionParameters};
}

CGeocsDetailsDlg::Section CGeocsDetailsDlg::datumSection() {
    return {datumSection_,
            &datumChoice_,
            &datumMethod_,
            &datumFields_,
            kDatumChoice,
            &CGeoCoordSys::ListDatumMethods,
            &CGeoCoordSys::GetDatumMethodName,
            &CGeoCoordSys::GetDatumParameters};
}

// Fills the whole tree in the order ellipsoid, datum, projection, and hides it meanwhile so that
// the single steps are not drawn.
void CGeocsDetailsDlg::buildTree() {
    tree_->ShowWindow(SW_HIDE);
    tree_->DeleteAllItems();
    // DeleteAllItems has destroyed the choice items, and OnItemChanged compares against these
    // pointers, so they must not keep the old addresses.
    datumChoice_ = projectionChoice_ = nullptr;
    ellipsoidSection_ = tree_->InsertItem(new COptionTreeItem, nullptr, CString(CLoadStr(kEllipsoid)));
    CGeoCoordSys::ParameterList ellipsoid;
    CGeoCoordSys().GetEllipsoidParameters(shown_, ellipsoid);
    buildFields(ellipsoidFields_, ellipsoid);
    addFieldItems(ellipsoidSection_, ellipsoidFields_, 1);
    if (inViewMode() == 0) linkEllipsoidFields();
    datumSection_ = tree_->InsertItem(new COptionTreeItem, nullptr, CString(CLoadStr(kDatum)));
    // datumSection_ must be set by now, as rebuild returns at once without a heading. The 1 tells
    // rebuild that the tree is already hidden and that the caller will show it.
    OnRebuildDatum(1, 0);
    projectionSection_ = tree_->InsertItem(new COptionTreeItem, nullptr, CString(CLoadStr(kProjection)));
    OnRebuildProjection(1, 0);
    tree_->ExpandAllItems();
    tree_->ShowWindow(SW_SHOW);
}

LRESULT CGeocsDetailsDlg::OnRebuildProjection(WPARAM wp, LPARAM) {
    return rebuild(projectionSection(), wp);
}

LRESULT CGeocsDetailsDlg::OnRebuildDatum(WPARAM wp, LPARAM) {
    return rebuild(datumSection(), wp);
}

// Replaces everything under one heading: first the choice, then the fields that belong to the
// chosen code. Datum and projection differ only in what the Section points to.
LRESULT CGeocsDetailsDlg::rebuild(const Section& section, WPARAM wp) {
    if (!section.item) return 0;
    if (wp != 1) tree_->ShowWindow(SW_HIDE);
    // The loop relies on DeleteItem unlinking the child, so that GetChild returns the next one
    // until none is left.
    while (COptionTreeItem* child = section.item->GetChild())
        tree_->DeleteItem(child);
    *section.choice = nullptr;
    // The old fields still point to the items just deleted, so they go before anything can look
    // them up by item.
    section.fields->clear();
    if (inViewMode() == 0) {
        std::vector<int> codes;
        std::vector<CString> texts;
        section.list(codes, texts);
        // The prompt entry with data -1 is offered only for a new system without a choice. Once a
        // code is picked, the rebuild that follows leaves the prompt out.
        const int firstEntry = !shown_ && *section.code == -1 ? 1 : 0;
        COptionTreeItemComboBox* choice =
            addChoiceItem(section.item, CLoadStr(section.choiceCaption), codes, texts, firstEntry);
        // With -1 the first entry is shown; any other code is found by its item data, not by its
        // position.
        if (*section.code == -1)
            choice->SetCurSel(0);
        else
            choice->SelectItemData(*section.code, 1);
        *section.choice = choice;
    } else if (CString name; section.keyName(*section.code, &name) == 1) {
        auto* item = static_cast<COptionTreeItemEdit*>(tree_->InsertItem(
            new COptionTreeItemEdit, section.item, CString(CLoadStr(section.choiceCaption))));
        if (item->CreateEditItem(0, 0, -1)) item->SetWindowText(name);
        // The qualified name calls the base item's SetReadOnly directly, past any version that
        // COptionTreeItemEdit has.
        item->COptionTreeItem::SetReadOnly(1);
    }
    // A new definition shows just the choice until a code is set. Parameters are fetched for the
    // code now chosen, which may differ from the one shown_ was opened with.
    if (*section.code >= 0) {
        CGeoCoordSys::ParameterList list;
        (CGeoCoordSys().*section.parameters)(shown_, *section.code, list);
        buildFields(*section.fields, list);
        addFieldItems(section.item, *section.fields, 0);
    }
    // Only a posted rebuild, with wp 0, shows and scrolls the tree itself; during buildTree this
    // would reveal a half-filled tree.
    if (wp != 1) {
        tree_->ExpandAndScrollTo(section.item);
        tree_->ShowWindow(SW_SHOW);
    }
    return 0;
}

// captions sets the number of fields. Where codes or kinds are shorter, 0 stands in, and a field
// beyond the end of values is given none.
void CGeocsDetailsDlg::buildFields(Fields& fields, const CGeoCoordSys::ParameterList& list) {
    fields.clear();
    for (size_t k = 0; k < list.captions.size(); ++k) {
        auto field = std::make_unique<CGeocsField>();
        field->SetDefinition(k < list.codes.size() ? list.codes[k] : 0, list.captions[k],
                             k < list.kinds.size() ? list.kinds[k] : 0);
        if (k < list.values.size()) field->SetValue(list.values[k]);
        fields.push_back(std::move(field));
    }
}

COptionTreeItemComboBox* CGeocsDetailsDlg::addChoiceItem(COptionTreeItem* section, const CString& caption,
                                                         const std::vector<int>& data,
                                                         const std::vector<CString>& texts, int firstEntry) {
    auto* item = static_cast<COptionTreeItemComboBox*>(
        tree_->InsertItem(new COptionTreeItemComboBox, section, caption));
    item->CreateComboItem(0);
    if (firstEntry) item->AddItem(CLoadStr(kChooseEntry), -1);
    // Entries beyond the shorter of the two lists are dropped. The code travels as item data and
    // comes back through GetSelectedData in OnItemChanged.
    for (size_t k = 0; k < texts.size() && k < data.size(); ++k)
        item->AddItem(texts[k], data[k]);
    return item;
}

// A label with bars describes a choice: "Hemisphere|North|South" has its first bar at 10, so
// Left(10) is the caption, and the entries are North with data 0 and South with data 1. A label
// without a bar gives an edit item, and so does every label when editsOnly is set.
void CGeocsDetailsDlg::addFieldItems(COptionTreeItem* section, Fields& fields, int editsOnly) {
    const int view = inViewMode();
    for (auto& field : fields) {
        const CString& label = field->GetFullLabel();
        const int bar = label.Find(L'|');
        if (editsOnly || bar < 0) {
            auto* item = static_cast<COptionTreeItemEdit*>(
                tree_->InsertItem(new COptionTreeItemEdit, section, field->GetLabel()));
            if (item->CreateEditItem(0, 0, -1)) item->SetWindowText(field->GetValueText());
            // Fields of kind 6 stay read-only even while the others can be edited.
            item->COptionTreeItem::SetReadOnly(view == 1 || field->GetKind() == 6 ? 1 : 0);
            // FindFieldByItem depends on this link to get from a reported item back to its field.
            field->SetTreeItem(item);
            continue;
        }
        auto* item = static_cast<COptionTreeItemComboBox*>(
            tree_->InsertItem(new COptionTreeItemComboBox, section, label.Left(bar)));
        field->SetTreeItem(item);
        if (item->CreateComboItem(0)) {
            item->ResetContent();
            int data = 0;
            // When no further bar is found, Mid(start) takes the rest of the label, so the last
            // entry is added before the loop ends.
            for (int start = bar + 1;; ++data) {
                const int next = label.Find(L'|', start);
                item->AddItem(next < 0 ? label.Mid(start) : label.Mid(start, next - start), data);
                if (next < 0) break;
                start = next + 1;
            }
            if (field->HasValue())
                item->SelectItemData(int(field->GetValue()), 1);
            else
                item->SetCurSel(0);
        }
        item->COptionTreeItem::SetReadOnly(view);
    }
}

// Ties both radii to the flattening, so that editing a radius also updates it. Must run after
// addFieldItems, as the flattening's tree item is rewritten at the end.
void CGeocsDetailsDlg::linkEllipsoidFields() {
    CGeocsField* equatorial = nullptr;
    CGeocsField* polar = nullptr;
    CGeocsField* flattening = nullptr;
    for (auto& field : ellipsoidFields_) {
        if (field->GetCode() == kEquatorialCode) equatorial = field.get();
        if (field->GetCode() == kPolarCode) polar = field.get();
        if (field->GetCode() == CGeocsField::kFlatteningCode) flattening = field.get();
    }
    // The link needs all three fields; with one missing they stay independent.
    if (!equatorial || !polar || !flattening) return;
    equatorial->SetLink(CGeocsField::kEquatorialRole, flattening);
    polar->SetLink(CGeocsField::kPolarRole, flattening);
    // The flattening is given both current radii here, since no edit has happened yet. Its item
    // was filled before that, so the text is written again.
    flattening->UpdateFlattening(CGeocsField::kEquatorialRole, equatorial->GetValue());
    flattening->UpdateFlattening(CGeocsField::kPolarRole, polar->GetValue());
    if (COptionTreeItem* item = flattening->GetTreeItem()) setTextOf(item, flattening->GetValueText());
}

// Searches projection, datum and then ellipsoid; the first match wins if a code occurs more than
// once.
CGeocsField* CGeocsDetailsDlg::FindFieldByCode(int code) const {
    for (const Fields* fields : {&projectionFields_, &datumFields_, &ellipsoidFields_})
        for (const auto& field : *fields)
            if (field->GetCode() == code) return field.get();
    return nullptr;
}

// Gives null for headings and for the two choice items, as no field is tied to them.
CGeocsField* CGeocsDetailsDlg::FindFieldByItem(const COptionTreeItem* item) const {
    for (const Fields* fields : {&projectionFields_, &datumFields_, &ellipsoidFields_})
        for (const auto& field : *fields)
            if (field->GetTreeItem() == item) return field.get();
    return nullptr;
}

BOOL CGeocsDetailsDlg::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    // lp is read as NMOPTIONTREE only after the control id has matched; notifications from other
    // controls go to the base class.
    if (UINT(wp) != kTree || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    if (int(note->hdr.code) == COptionTree::kItemChanged) OnItemChanged(note->opItem);
    return TRUE;
}

void CGeocsDetailsDlg::OnItemChanged(COptionTreeItem* item) {
    if (!item) return;
    const auto choose = [this](COptionTreeItemComboBox* choice, int& code, UINT message) {
        const int data = choice->GetSelectedData();
        // Picking the same entry again must not cause a rebuild, which would throw away values
        // typed into the section's fields.
        if (data == code) return;
        code = data;
        // Posted and not called, because the rebuild deletes the very item that is reporting the
        // change and so has to wait until the notification has returned. code is set first, as
        // rebuild reads it.
        PostMessage(message, 0, 0);
    };
    // The two choices are handled before the field lookup, which would find nothing for them and
    // end the method.
    if (item == projectionChoice_) return choose(projectionChoice_, projectionCode_, kRebuildProjection);
    if (item == datumChoice_) return choose(datumChoice_, datumMethod_, kRebuildDatum);
    CGeocsField* field = FindFieldByItem(item);
    if (!field) return;
    // For a choice the value is the data of the selected entry. For an edit the item's text is
    // replaced by the field's own form of the value only when SetValueText returns 1; otherwise
    // the typed text stays.
    if (item->GetItemType() == COptionTreeItem::kComboBox) {
        field->SetValue(static_cast<COptionTreeItemComboBox*>(item)->GetSelectedData());
    } else if (item->GetItemType() == COptionTreeItem::kEdit) {
        // A linked radius also refreshes the flattening shown beside it.
        if (field->SetValueText(textOf(item)) == 1) setTextOf(item, field->GetValueText());
    }
}

// Appends each code and its value at matching positions, in tree order. Fields without a value are
// left out, so there may be fewer pairs than fields.
void CGeocsDetailsDlg::collectSection(COptionTreeItem* section, std::vector<int>& codes,
                                      std::vector<double>& values) const {
    for (COptionTreeItem* item = section ? section->GetChild() : nullptr; item; item = item->GetSibling()) {
        if (!isFieldItem(item)) continue;
        const CGeocsField* field = FindFieldByItem(item);
        if (!field || !field->HasValue()) continue;
        codes.push_back(field->GetCode());
        values.push_back(field->GetValue());
    }
}

// Stops at the first problem and reports it through message and code; on success both are left
// alone.
int CGeocsDetailsDlg::validateSections(CString& message, int& code) const {
    const auto missing = [&](const Fields& fields, UINT text) {
        for (const auto& field : fields)
            if (!field->HasValue()) {
                message = CString(CLoadStr(text)) + field->GetFullLabel();
                code = field->GetCode();
                return true;
            }
        return false;
    };
    // Tested before the fields: without a projection the section has no fields, so the search for
    // missing values would find nothing to report. The datum method is tested first for the same
    // reason.
    if (projectionCode_ == -1) {
        message = CLoadStr(kNoProjection);
        code = kFocusProjection;
        return 0;
    }
    if (missing(projectionFields_, kProjectionValueMissing)) return 0;
    if (datumMethod_ == -1) {
        message = CLoadStr(kNoDatumMethod);
        code = kFocusDatum;
        return 0;
    }
    if (missing(datumFields_, kDatumValueMissing)) return 0;
    if (missing(ellipsoidFields_, kEllipsoidValueMissing)) return 0;
    return 1;
}

// Afterwards result_ holds an object only if every step passed; fail drops a partly filled one.
int CGeocsDetailsDlg::buildDefinition(CString& message, int& code) {
    result_ = std::make_unique<CGeoCoordSys>();
    const auto fail = [this] {
        result_.reset();
        return 0;
    };
    if (result_->CreateUserDefinition(name_, description_, &message, &code) != 1) return fail();
    // Has to come before the parameters are collected, because collectSection skips a missing
    // value without a word.
    if (validateSections(message, code) != 1) return fail();
    std::vector<int> codes;
    std::vector<double> values;
    collectSection(projectionSection_, codes, values);
    result_->SetProjectionParameters(projectionCode_, codes, values);
    // collectSection appends, so without clearing the projection's pairs would be passed on as
    // datum parameters too.
    codes.clear(), values.clear();
    collectSection(datumSection_, codes, values);
    result_->SetDatumParameters(datumMethod_, codes, values);
    codes.clear(), values.clear();
    collectSection(ellipsoidSection_, codes, values);
    result_->SetEllipsoidParameters(codes, values);
    std::vector<int> wrongCodes;
    std::vector<CString> messages;
    if (result_->CheckDefinition(wrongCodes, messages) != 1) {
        // Only the first finding reaches the user, together with the code that FocusByCode needs;
        // 0 stands in when no code was given.
        message = messages.empty() ? CString() : messages.front();
        code = wrongCodes.empty() ? 0 : wrongCodes.front();
        return fail();
    }
    return 1;
}

void CGeocsDetailsDlg::OnOK() {
    if (!ReadControls()) return;
    // Viewing an existing system ends here, so nothing is built or stored.
    if (inViewMode() == 1 && shown_) return CXGDialog::OnOK();
    if (!shown_ || IsEditable() == 1) {
        CString message;
        int code = 0;
        if (buildDefinition(message, code) != 1) {
            CPrompt box(CLoadStr(kErrorTitle), this);
            box.ShowMessage(message);
            FocusByCode(code);
            return;
        }
        // Stands as the text to show in case SaveToDictionary fails without putting a reason of
        // its own into message.
        message = CLoadStr(kNotStored);
        if (result_->SaveToDictionary(&message) != 1) {
            CPrompt box(CLoadStr(kStoreErrorTitle), this);
            box.ShowMessage(message);
            result_.reset();
            return;
        }
        stored_ = 1;
    }
    // The notice is for changes to an existing system: a new one has no shown_, and the last
    // condition leaves out a copy.
    if (IsEditable() == 1 && shown_ && !(view_ == 0 && copyMode_ == 1)) {
        CPrompt box(CLoadStr(kTitleEdit), this);
        box.ShowSingleChoice(CLoadStr(kRestartNeeded));
    }
    CXGDialog::OnOK();
}

// The first child gets selection and focus, while scrollTo can name another item to bring into
// view, such as the heading. A section that is null or has no children changes nothing.
void CGeocsDetailsDlg::focusFirstOf(COptionTreeItem* section, COptionTreeItem* scrollTo) {
    COptionTreeItem* first = section ? section->GetChild() : nullptr;
    if (!first) return;
    first->Select(1);
    tree_->EnsureVisible(scrollTo ? scrollTo : first);
    tree_->SetFocusedItem(first);
}

void CGeocsDetailsDlg::FocusByCode(int code) {
    // The former selection is cleared first, so that only the target ends up marked.
    tree_->SelectItems(nullptr, 0);
    tree_->SetFocusedItem(nullptr);
    switch (code) {
    case kFocusName:
        nameField_->SetFocus();
        break;
    case kFocusDescription:
        descriptionField_->SetFocus();
        break;
    case kFocusProjection:
        focusFirstOf(projectionSection_, nullptr);
        break;
    case kFocusDatum:
        focusFirstOf(datumSection_, nullptr);
        break;
    case kFirstItemOfDatum:
        focusFirstOf(datumSection_, datumSection_);
        break;
    case kFirstItemOfProjection:
        focusFirstOf(projectionSection_, projectionSection_);
        break;
    case kFirstItemOfEllipsoid:
        focusFirstOf(ellipsoidSection_, ellipsoidSection_);
        break;
    // Any other code is looked up as a parameter's own. If no field has it, as with the 0 used
    // when no code is known, nothing gets selected.
    default:
        if (CGeocsField* field = FindFieldByCode(code); field && field->GetTreeItem()) {
            field->GetTreeItem()->Select(1);
            tree_->EnsureVisible(field->GetTreeItem());
            tree_->SetFocusedItem(field->GetTreeItem());
        }
    }
    tree_->RefreshTree();
}
