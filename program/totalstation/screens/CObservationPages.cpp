/*
 * Keeps pages in a vector and finds them by a linear search for group and id. The setters all go
 * through Find() and do nothing for an unknown key. Each entry remembers the enabled state it came
 * with, so Restore() can reset a list for reuse, and the count of stakeout pages must follow every
 * change of the list.
 */
#include "program/totalstation/screens/CObservationPages.h"

#include <algorithm>

namespace {

constexpr int kStakeoutGroup = 3;

} // namespace

void CObservationPages::AddPage(int group, int id, int enabled, const Texts& labels) {
    // A second call with the same key changes nothing, not even labels or the enabled state.
    if (Find(group, id)) return;
    Entry& entry = pages_.emplace_back();
    entry.page.group = group;
    entry.page.id = id;
    entry.page.enabled = enabled;
    entry.page.labels = labels;
    entry.enabledAtFirst = enabled;
    // RemoveStakeoutPages() trusts this count: a page missed here would never be removed while the
    // count is 0.
    if (group == kStakeoutGroup) ++stakeoutPages_;
}

bool CObservationPages::FindIndex(int group, int id, int* index) const {
    for (int i = 0; i < GetCount(); ++i) {
        const CObservationPage& page = pages_[size_t(i)].page;
        if (page.group != group || page.id != id) continue;
        *index = i;
        return true;
    }
    *index = GetCount();
    return false;
}

CObservationPage* CObservationPages::Find(int group, int id) {
    int index = 0;
    return FindIndex(group, id, &index) ? &pages_[size_t(index)].page : nullptr;
}

const CObservationPage* CObservationPages::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? &pages_[size_t(index)].page : nullptr;
}

void CObservationPages::SetEnabled(int group, int id, int enabled) {
    if (CObservationPage* page = Find(group, id)) page->enabled = enabled;
}

void CObservationPages::SetLabels(int group, int id, const Texts& labels) {
    if (CObservationPage* page = Find(group, id)) page->labels = labels;
}

void CObservationPages::SetValues(int group, int id, const Texts& values, const Colours& colours) {
    CObservationPage* page = Find(group, id);
    if (!page) return;
    page->values = values;
    page->colours = colours;
}

void CObservationPages::Assign(const std::vector<CObservationPage>& pages) {
    // Resized rather than cleared, so entries already there are assigned over and can reuse their
    // string buffers.
    pages_.resize(pages.size());
    stakeoutPages_ = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        pages_[i].page = pages[i];
        // The state given here becomes the one Restore() returns to; later SetEnabled() calls do
        // not alter it.
        pages_[i].enabledAtFirst = pages[i].enabled;
        if (pages[i].group == kStakeoutGroup) ++stakeoutPages_;
    }
}

void CObservationPages::Restore() {
    for (Entry& entry : pages_) {
        CObservationPage& page = entry.page;
        page.enabled = entry.enabledAtFirst;
        // Emptied, not replaced: the next values are written into the same buffers.
        for (CString& value : page.values)
            value.Empty();
        page.colours = {};
    }
}

void CObservationPages::RemoveStakeoutPages() {
    if (stakeoutPages_ == 0) return;
    std::erase_if(pages_, [](const Entry& entry) { return entry.page.group == kStakeoutGroup; });
    stakeoutPages_ = 0;
}
