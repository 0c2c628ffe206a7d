/*
 * Links edit items in an option tree to doubles owned by the caller. Add creates the item, Show
 * formats the value and remembers the text, and Read compares the item's text with the remembered
 * one and parses only where they differ. Format and Parse are mirror images, so a row's form and
 * factor must serve both directions. Two helpers create the tree and guard Cancel.
 */
#include "program/calibration/CalibrationParameterRows.h"

#include "platform/framework/FormatArg.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace calibration {

namespace {

// Values are held in kMetres and kDegrees; the other codes are units for display. Format converts
// from the held unit to the displayed one, and Parse passes the two the other way round.
constexpr int kProjectUnit = 0, kMetres = 1, kDegrees = 6, kDms = 8, kLatitudeUnit = 9, kLongitudeUnit = 10;
constexpr int kAnglePrecision = 5;
constexpr UINT kDiscardQuestion = 35635;

// Null without an application or when its utility is of another type; Format and Parse then fall
// back to plain numbers in the held unit.
CSurveyUtility* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
}

int angleUnit(Form form) {
    return form == Form::Latitude ? kLatitudeUnit : form == Form::Longitude ? kLongitudeUnit : kDms;
}

// The unchecked cast holds because Add is what fills a row's item, always with an edit item.
COptionTreeItemEdit* edit(COptionTreeItem* item) {
    return static_cast<COptionTreeItemEdit*>(item);
}

} // namespace

// For Number, 0.0000015 with factor 1000000 and 3 decimals gives "1.500"; Parse divides by the
// same factor, which therefore must not be 0. The other forms ignore factor and decimals.
CString ParameterRows::Format(double value, Form form, double factor, int decimals) {
    CSurveyUtility* u = utility();
    switch (form) {
    case Form::Length:
        if (u) return u->FormatUnitLen(value, 0, kMetres, kProjectUnit, -1);
        break;
    case Form::Angle:
    case Form::Latitude:
    case Form::Longitude:
        if (u)
            return u->FormatUnitAng(value, 0, kDegrees, angleUnit(form),
                                    form == Form::Angle ? kAnglePrecision : -1);
        break;
    case Form::Number:
        return CString(FormatText(L"%.*f", decimals, value * factor).c_str());
    }
    return CString(FormatText(L"%.*f", 10, value).c_str());
}

bool ParameterRows::Parse(const CString& text, const CString& caption, Form form, double factor,
                          double* value) {
    CSurveyUtility* u = utility();
    double read = 0.0;
    typed::Taken taken = typed::Taken::Empty;
    if (form == Form::Number) {
        taken = typed::Number(text, &read, caption);
        read /= factor;
    } else if (!u) {
        taken = typed::Number(text, &read, caption);
    } else if (form == Form::Length) {
        taken = typed::Length(*u, text, &read, true, kProjectUnit, kMetres, 0);
    } else {
        taken = typed::Angle(*u, text, &read, true, angleUnit(form), kDegrees, 0);
    }
    if (taken == typed::Taken::Refused) return false;
    *value = taken == typed::Taken::Value ? read : 0.0; // nothing typed is 0
    return true;
}

// The returned reference survives later calls, since a deque doesn't move its elements when one is
// appended. An item already set in the passed row is replaced.
ParameterRow& ParameterRows::Add(ParameterRow row) {
    auto* item = static_cast<COptionTreeItemEdit*>(
        tree_.InsertItem(new COptionTreeItemEdit, row.section, row.caption));
    item->CreateEditItem(0, 0, -1);
    row.item = item;
    rows_.push_back(std::move(row));
    return rows_.back();
}

void ParameterRows::Show() {
    for (ParameterRow& row : rows_) {
        // Remembering the text even when the item has no window keeps Read's comparison in step
        // with the value.
        row.text = Format(*row.value, row.form, row.factor, row.decimals);
        if (edit(row.item)->GetSafeHwnd()) edit(row.item)->SetWindowText(row.text);
    }
    ApplyStates();
}

void ParameterRows::ApplyStates() {
    for (ParameterRow& row : rows_) {
        row.item->SetHidden(row.shown() ? 0 : 1);
        row.item->SetReadOnly(row.editable() ? 0 : 1);
    }
}

// A value of 1.23456 shown as "1.235" stays 1.23456 while the text is untouched. The comparison is
// of text, so retyping it as "1.2350" stores 1.235 and counts as a change. Refused rows don't
// count.
int ParameterRows::Read() {
    int changed = 0;
    for (ParameterRow& row : rows_) {
        const CString entered = edit(row.item)->GetEditText();
        if (entered == row.text || !row.editable()) continue;
        if (!Parse(entered, row.caption, row.form, row.factor, row.value)) {
            edit(row.item)->SetWindowText(row.text); // refused: the kept value shows again
            continue;
        }
        row.text = entered;
        changed = 1;
    }
    return changed;
}

ParameterRow* ParameterRows::Find(const COptionTreeItem* item) {
    for (ParameterRow& row : rows_)
        if (row.item == item) return &row;
    return nullptr;
}

// With equal captions the row added first is found.
ParameterRow* ParameterRows::Find(const CString& caption) {
    for (ParameterRow& row : rows_)
        if (row.caption == caption) return &row;
    return nullptr;
}

bool CreateParameterTree(COptionTree& tree, CWnd* dialog, UINT id) {
    CRect client;
    dialog->GetClientRect(&client);
    client.DeflateRect(20, 20);
    const DWORD options = COptionTree::kShadeExpandColumn | COptionTree::kShadeRootItems |
                          COptionTree::kNotify | COptionTree::kShowInfoWindow;
    if (!tree.Create(WS_CHILD | WS_VISIBLE, client, dialog, options, id)) return false;
    tree.SetNotify(1, dialog);
    return true;
}

CString DiscardQuestion() {
    return CLoadStr(kDiscardQuestion);
}

bool ConfirmCancel(int modified, const CString& title, CWnd* dialog) {
    // Only the value 1 brings up the question; with any other value the dialog may close at once.
    if (modified != 1) return true;
    CPrompt box(title, dialog);
    return box.AskYesNo(DiscardQuestion()) == 1;
}

} // namespace calibration
