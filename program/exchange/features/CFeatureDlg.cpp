/*
 * Lets the user pick an attribute table and edit its attributes, writing the cells back into the
 * table's own objects on confirmation. fillGrid turns the chooser's selection into m_pTable, and
 * addRow makes one row per attribute, in order; OnOK counts on that order when it hands each row
 * with its attribute to checkRow. Two remembered table names decide whether a table shows its
 * values or placeholders. The choice goes back to the CFeatureDB as an index, or as a cancelled
 * mark.
 */
#include "program/exchange/features/CFeatureDlg.h"

#include "platform/framework/VirtualKeys.h"
#include "program/exchange/features/CFeatureDB.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cstdio>

namespace {

template <class... A> CString formatted(const CString& format, const A&... args) {
    return CString(FormatText(std::wstring_view(format.GetString()), args...).c_str());
}

constexpr UINT kRowIcons = 3172;
constexpr int kFixedIcon = 2;
// Indexed by FeatureAttrib::Kind, so the order must follow that enum.
constexpr int kKindIcons[] = {5, 6, 7, 8}; // number, text, list, yes/no
// Texts.
constexpr UINT kPlaceholder = 16228;
constexpr UINT kResetCaption = 16235;
constexpr UINT kRefillCaption = 16236;
constexpr UINT kValueNeeded = 21927;
constexpr UINT kBelowMinimum = 21928;
constexpr UINT kAboveMaximum = 21929;
constexpr UINT kTooLong = 21931;

// Runs before the base class is constructed, so it can use no member; without an application the
// portrait template serves.
UINT templateFor() {
    const CQVBaseApp* app = CQVBaseApp::Current();
    return app && const_cast<CQVBaseApp*>(app)->IsLandscape() ? CFeatureDlg::kLandscapeTemplate
                                                              : CFeatureDlg::kPortraitTemplate;
}

// Unfilled cells are recognised by comparing their text with this one, so code that writes or
// tests the placeholder must get it here.
CString placeholder() {
    return CLoadStr(kPlaceholder, L"<enter value>");
}

// With a precision of 2, 3.14159 becomes "3.14"; checkRow later reads this rounded text, not the
// stored double.
CString numberText(const AttribNumber& number, double value) {
    CString text;
    text.Format(L"%.*lf", number.m_precision, value);
    return text;
}

} // namespace

CFeatureDlg::CFeatureDlg(CFeatureDB* tables, int kind, const CString& title, FeatureTable* table,
                         int recordFound)
    : CXGDialog(templateFor(), nullptr), m_pFeatureDB(tables), m_kind(kind), m_pTable(table), m_title(title) {
    if (table) {
        m_presetTable = table->m_name;
        // Set only here, whereas m_presetTable follows the table last reset to its defaults.
        if (recordFound) m_recordTable = table->m_name;
    }
    MapControl(CBN_SELCHANGE, kTableCombo, [this] { OnSelChangeTable(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(header);
        OnGridClick(view->iRow, view->iColumn);
    });
    MapCommand(kResetButton, [this] { OnResetDefaults(); });
    MapCommand(kRefillButton, [this] { fillGrid(); });
}

CFeatureDlg::~CFeatureDlg() = default;

BOOL CFeatureDlg::OnInitDialog() {
    if (!m_title.IsEmpty()) SetTitle(m_title);
    m_bodyTop += dlgscale::Y(17) + 2;
    CXGDialog::OnInitDialog();
    if (!m_title.IsEmpty()) SetWindowText(m_title);
    chooser_.SubclassDlgItem(kTableCombo, this);
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    // Must come before fillGrid, which takes the table from the chooser's selection and replaces
    // the m_pTable given to the constructor.
    if (m_pFeatureDB) m_pFeatureDB->FillTableCombo(chooser_, m_kind, m_pTable);
    grid_.SetRowCount(0);
    grid_.SetFixedRowCount(0);
    grid_.SetColumnCount(2);
    grid_.SetFixedColumnCount(1);
    grid_.SetListMode(FALSE);
    grid_.SetEditable(TRUE);
    if (icons_.CreateSquare(kRowIcons, dlgscale::X(16), RGB(255, 255, 255))) grid_.SetImageList(&icons_);
    const struct {
        UINT id;
        UINT caption;
        const wchar_t* fallback;
    } hidden[] = {{kResetButton, kResetCaption, L"Defaults"}, {kRefillButton, kRefillCaption, L"Refresh"}};
    for (const auto& b : hidden)
        if (CWnd* button = GetDlgItem(b.id)) {
            button->SetWindowText(CLoadStr(b.caption, b.fallback));
            button->ShowWindow(SW_HIDE);
        }
    fillGrid();
    SetLayoutPending();
    return TRUE;
}

void CFeatureDlg::OnLayout(const CRect& body) {
    // Only the first layout moves the focus; later ones leave it where the user put it.
    if (!focused_) {
        focused_ = 1;
        chooser_.SetFocus();
    }
    const int top = dlgscale::Y(27);
    grid_.MoveWindow(body.left + 1, body.top + top, body.Width() - 2, body.Height() - top);
    CRect combo;
    chooser_.GetWindowRect(&combo);
    ScreenToClient(&combo);
    // The chooser ends a tenth of the body's width before its right edge: a body from 0 to 240
    // gives 216. The next line keeps it at least one pixel wide.
    const int right = body.right - body.Width() / 10;
    combo.right = std::max(right, int(combo.left) + 1);
    chooser_.MoveWindow(&combo);
    grid_.ExpandColumnsToFit();
    grid_.Refresh();
}

void CFeatureDlg::fillGrid() {
    grid_.DeleteAllItems();
    grid_.SetColumnCount(2);
    grid_.SetFixedColumnCount(1);
    const int selected = chooser_.GetCurSel();
    const int index = selected < 0 ? -1 : int(LONG_PTR(chooser_.GetItemData(selected)));
    m_pTable = m_pFeatureDB ? m_pFeatureDB->GetTable(index, m_kind) : nullptr;
    if (m_pTable && m_pTable->m_attribs) {
        const auto matches = [this](const CString& name) {
            return !name.IsEmpty() && m_pTable->m_name.CompareNoCase(name) == 0;
        };
        // A table that is neither the record's nor the preset one gets placeholders. Names compare
        // without case, and an empty name matches nothing.
        const bool showValues = matches(m_recordTable) || matches(m_presetTable);
        for (const FeatureAttrib& a : *m_pTable->m_attribs)
            addRow(a, showValues);
    }
    grid_.ExpandColumnsToFit();
    grid_.Refresh();
}

// Builds the value cell from whichever definition the attribute holds. A fixed attribute shows its
// value even when showValues is false, since the user cannot enter one.
void CFeatureDlg::addRow(const FeatureAttrib& a, bool showValues) {
    const int row = grid_.InsertRow(a.m_name);
    const bool fixed = a.m_mode == FeatureAttrib::kFixed;
    const bool values = showValues || fixed;
    // Keeps the icon index inside the four entries: a kind of 7 becomes 3, and -1 becomes 0.
    const int kind = std::clamp(a.m_kind, 0, 3);
    grid_.SetItemImage(row, 0, fixed ? kFixedIcon : kKindIcons[kind]);
    CString text = values ? CString() : placeholder();
    if (a.m_number && values) text = numberText(*a.m_number, a.m_number->m_value);
    if (a.m_text && values) text = a.m_text->m_value;
    if (a.m_list) {
        std::vector<CString> options;
        // Without values the placeholder is the list's first option, which checkRow refuses as
        // missing.
        if (!values) options.push_back(placeholder());
        for (const AttribListItem& item : *a.m_list) {
            options.push_back(item.m_text);
            // A fixed list shows its default entry, another its selected one; if several are
            // marked the last wins, and if none is the text stays as it was.
            if ((fixed && item.m_default) || (!fixed && values && item.m_selected)) text = item.m_text;
        }
        grid_.SetCellOptions(row, 1, std::move(options));
    }
    if (a.m_flag) {
        text.Empty();
        grid_.SetCellCheck(row, 1, TRUE, a.m_flag->m_value == 1);
    }
    grid_.SetItemText(row, 1, text);
    if (fixed || a.m_flag) grid_.SetCellReadOnly(row, 1, TRUE, RGB(0xE6, 0xE6, 0xE6));
}

// The first fillGrid points m_pTable at the new selection; without it OnResetDefaults would reset
// the table chosen before. The second fill, inside OnResetDefaults, then shows the defaults
// instead of placeholders.
void CFeatureDlg::OnSelChangeTable() {
    fillGrid();
    OnResetDefaults();
}

void CFeatureDlg::OnResetDefaults() {
    if (m_pTable) {
        m_pTable->ResetDefaults();
        m_presetTable = m_pTable->m_name;
    } else {
        m_presetTable.Empty();
    }
    fillGrid();
}

void CFeatureDlg::OnGridClick(int row, int col) {
    if (row < 0) return;
    if (col == 0) {
        const int normal = grid_.GetDefCellHeight();
        // The clicked row and its neighbours return to normal height, clipped to the grid: with
        // five rows, a click on row 4 covers rows 3 and 4.
        for (int r = std::max(row - 1, 0); r <= std::min(row + 1, grid_.GetRowCount() - 1); ++r)
            if (grid_.GetRowHeight(r) > normal) grid_.SetRowHeight(r, normal);
        grid_.Refresh();
        return;
    }
    if (col != 1) return;
    // The placeholder is no value: typing starts an empty one.
    if (!grid_.IsEditing() && grid_.GetItemText(row, 1) == placeholder() &&
        grid_.GetCell(row, 1)->GetOptions().empty())
        grid_.SetItemText(row, 1, L"");
    // Comes after the placeholder is cleared, since SendMessage has the grid handle the key before
    // it returns.
    grid_.SendMessage(WM_KEYDOWN, grid_.IsEditing() ? VK_ESCAPE : VK_F2, 0);
}

// The row's value taken from its cell; empty when it passes, else the message that refuses it.
CString CFeatureDlg::checkRow(int row, FeatureAttrib& a) {
    const CString text = grid_.GetItemText(row, 1);
    const bool required = a.m_mode == FeatureAttrib::kRequired;
    // For numbers, texts and lists, an untouched placeholder is refused in any mode, an empty cell
    // only when the attribute is required.
    const bool missing = text == placeholder() || (text.IsEmpty() && required);
    const CString needed = CLoadStr(kValueNeeded, L"Enter a value.");
    if (a.m_number) {
        // Starts from the stored value, which an empty optional cell therefore keeps.
        double value = a.m_number->m_value;
        if (std::swscanf(text.GetString(), L"%lf", &value) == 1) a.m_number->m_value = value;
        if (missing) return needed;
        const int p = a.m_number->m_precision;
        // Both limits are themselves allowed: with 0 and 10, 10 passes and 10.5 is refused.
        if (value < a.m_number->m_min)
            return formatted(CLoadStr(kBelowMinimum, L"The value must be at least %.*lf."), p,
                             a.m_number->m_min);
        if (value > a.m_number->m_max)
            return formatted(CLoadStr(kAboveMaximum, L"The value must be at most %.*lf."), p,
                             a.m_number->m_max);
        a.m_number->m_value = value;
        return CString();
    }
    if (a.m_text) {
        if (missing) return needed;
        if (text.GetLength() > a.m_text->m_maxLength)
            return formatted(CLoadStr(kTooLong, L"The text may have at most %d characters."),
                             a.m_text->m_maxLength);
        a.m_text->m_value = text;
        return CString();
    }
    if (a.m_list) {
        for (AttribListItem& item : *a.m_list)
            item.m_selected = item.m_text == text ? 1 : 0;
        return missing ? needed : CString();
    }
    // A fixed yes/no takes its default, whatever the cell shows.
    if (a.m_flag)
        a.m_flag->m_value =
            a.m_mode == FeatureAttrib::kFixed ? a.m_flag->m_default : (grid_.GetCellCheck(row, 1) ? 1 : 0);
    return CString();
}

void CFeatureDlg::OnOK() {
    if (m_pTable && m_pTable->m_attribs) {
        int row = 0;
        // The first refused row ends the loop and leaves the dialog open; rows before it have
        // already stored their values.
        for (FeatureAttrib& a : *m_pTable->m_attribs) {
            const CString refused = checkRow(row, a);
            if (!refused.IsEmpty()) {
                CPrompt(a.m_name, this).ShowMessage(refused);
                grid_.SetFocusCell(row, 1);
                grid_.EnsureVisible(row, 1);
                grid_.SetSelectedRange(row, 1, row, 1);
                grid_.SetFocus();
                return;
            }
            ++row;
        }
    }
    const int selected = chooser_.GetCurSel();
    if (m_pFeatureDB)
        m_pFeatureDB->SetChosenTable(selected < 0 ? -1 : int(LONG_PTR(chooser_.GetItemData(selected))));
    CXGDialog::OnOK();
}

void CFeatureDlg::OnCancel() {
    if (m_pFeatureDB) m_pFeatureDB->SetChosenTable(CFeatureDB::kCancelled);
    CXGDialog::OnCancel();
}
