/*
 * Collects numeric point ids and lists the used and the free ones as text ranges. Add only marks
 * the list unsorted when an id arrives out of order; the next listing sorts it once, and runs
 * relies on that order.
 */
#include "program/projectmodel/PointIdRanges.h"

#include <algorithm>
#include <cwchar>

namespace {

// Each run of consecutive ids as its first and last id.
std::vector<std::pair<long, long>> runs(const std::vector<long>& ids) {
    std::vector<std::pair<long, long>> list;
    for (long id : ids) {
        // The comparison also absorbs duplicates: 4, 4, 5 becomes the single run 4-5.
        if (!list.empty() && id <= list.back().second + 1)
            list.back().second = std::max(list.back().second, id);
        else
            list.emplace_back(id, id);
    }
    return list;
}

} // namespace

void PointIdRanges::Add(const CString& id) {
    if (id.IsEmpty() || id.GetLength() > 9) return;
    wchar_t* end = nullptr;
    const long value = std::wcstol(id.GetString(), &end, 10);
    // Only ids that read back unchanged count, so "007" and "12a" are ignored. Nine digits at most
    // keep the value within int.
    CString canonical;
    canonical.Format(L"%d", int(value));
    if (canonical != id) return;
    if (!ids_.empty() && value < ids_.back()) sorted_ = false;
    ids_.push_back(value);
}

const std::vector<long>& PointIdRanges::sorted() const {
    if (!sorted_) {
        std::sort(ids_.begin(), ids_.end());
        sorted_ = true;
    }
    return ids_;
}

CString PointIdRanges::GetUsed() const {
    CString text;
    for (const auto& [first, last] : runs(sorted())) {
        if (!text.IsEmpty()) text += L",\r\n";
        CString range;
        if (first == last)
            range.Format(L"  %d", int(first));
        else
            range.Format(L"  %d-%d", int(first), int(last));
        text += range;
    }
    return text;
}

CString PointIdRanges::GetFree() const {
    CString text;
    long last = 0;
    // Each gap lies between the previous run's last id and this run's first. Used ids 1-3, 5 and 9
    // give 4, 6-8 and the open range 10-.
    for (const auto& [first, end] : runs(sorted())) {
        CString range;
        if (first == last + 2)
            range.Format(L"  %d,\r\n", int(first - 1));
        else if (first > last + 2)
            range.Format(L"  %d-%d,\r\n", int(last + 1), int(first - 1));
        text += range;
        last = end;
    }
    if (!ids_.empty()) {
        CString open;
        open.Format(L"  %d-", int(last + 1));
        text += open;
    }
    return text;
}
