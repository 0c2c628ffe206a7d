#pragma once
// The texts a property tree shows the user: the label and the value of each row the last paint drew
// in sight (an edit row's text as it stands), with the texts of the edit fields open on it.
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "tests/support/ShownTexts.h"

#include <vector>

namespace shown_tree_texts {

inline void Collect(const COptionTreeItem* item, std::vector<CString>& out) {
    for (; item; item = item->GetSibling()) {
        if (!item->GetLabelBox().IsRectEmpty()) {
            out.push_back(item->GetLabel());
            if (auto* edit = dynamic_cast<const COptionTreeItemEdit*>(item))
                out.push_back(edit->GetEditText());
        }
        if (!item->GetDrawnValue().IsEmpty()) out.push_back(item->GetDrawnValue());
        Collect(item->GetChild(), out);
    }
}

} // namespace shown_tree_texts

inline std::vector<CString> ShownTreeTexts(COptionTree& tree) {
    std::vector<CString> out = ShownTexts(tree.GetSafeHwnd());
    shown_tree_texts::Collect(tree.GetRootItem()->GetChild(), out);
    return out;
}
