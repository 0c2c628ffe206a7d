/*
 * Keeps picked keys in a vector without duplicates and reports each addition through the view.
 */
#include "program/drawing/HSelectionSet.h"

#include "program/drawing/HBaseView.h"

#include <algorithm>

void HSelectionSet::Init() {
    keys_.clear();
}

plg::Key HSelectionSet::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? keys_[index] : 0;
}

bool HSelectionSet::IsSelected(plg::Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void HSelectionSet::Select(plg::Key key) {
    if (IsSelected(key) || plg::ShowKeyStatus(key) != "valid") return;
    keys_.push_back(key);
    // Sent after the key is stored, so a listener already finds it selected.
    if (view_) view_->EmitSelectMessage(key);
}

// Sends no message; the view's EmitDeSelectAllMessage is a separate call.
void HSelectionSet::DeSelectAll() {
    keys_.clear();
}
