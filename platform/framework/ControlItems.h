#pragma once
// The item lists of the list-like controls (combo boxes, list boxes, tabs): a vector of items with a
// `text`, and the current item's index (-1 for none) that follows the item through inserts and deletes.
#include "platform/framework/CString.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <vector>

// The first item after `after` (wrapping round) whose text is s, or starts with it; -1 for none.
template <class Item> int FindItemText(const std::vector<Item>& items, int after, LPCTSTR s, bool exact) {
    const CString want = s ? s : L"";
    const size_t n = items.size();
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = (size_t(after + 1) + k - 1) % n;
        const CString& t = items[i].text;
        const bool hit =
            exact ? t.CompareNoCase(want) == 0 : t.Left(want.GetLength()).CompareNoCase(want) == 0;
        if (hit) return int(i);
    }
    return -1;
}

// Inserts item at `at` (the end when out of range), or in its place by text when sorted; where it went.
template <class Item>
int InsertItem(std::vector<Item>& items, int at, const Item& item, bool sorted, int& cur) {
    if (sorted) {
        auto it = std::upper_bound(items.begin(), items.end(), item, [](const Item& a, const Item& b) {
            return a.text.CompareNoCase(b.text) < 0;
        });
        at = int(it - items.begin());
    } else if (at < 0 || size_t(at) > items.size()) {
        at = int(items.size());
    }
    items.insert(items.begin() + at, item);
    if (cur >= at) ++cur;
    return at;
}

// The item messages list boxes and combo boxes answer alike: an item's text (copied to lp when
// given) and its length, and its data read or set. -1 for an index out of range.
enum class ItemQuery { Text, TextLength, Data, SetData };
template <class Item> LRESULT QueryItem(std::vector<Item>& items, ItemQuery query, WPARAM index, LPARAM lp) {
    if (index >= items.size()) return -1;
    Item& item = items[index];
    switch (query) {
    case ItemQuery::Text:
        if (lp) std::wcscpy(reinterpret_cast<LPTSTR>(lp), item.text);
        return item.text.GetLength();
    case ItemQuery::TextLength:
        return item.text.GetLength();
    case ItemQuery::Data:
        return item.data;
    case ItemQuery::SetData:
        item.data = lp;
        return 0;
    }
    return -1;
}

// Removes items[index]; the current item is none when it was the one removed. False when out of range.
template <class Item> bool EraseItem(std::vector<Item>& items, size_t index, int& cur) {
    if (index >= items.size()) return false;
    items.erase(items.begin() + std::ptrdiff_t(index));
    if (cur == int(index))
        cur = -1;
    else if (cur > int(index))
        --cur;
    return true;
}
