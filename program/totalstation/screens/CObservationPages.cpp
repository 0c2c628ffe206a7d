#include "program/totalstation/screens/CObservationPages.h"

#include <algorithm>

namespace {

constexpr int kStakeoutGroup = 3;

} // namespace

void CObservationPages::AddPage(int group, int id, int enabled, const Texts& labels) {
    if (Find(group, id)) return;
    auto page = std::make_unique<CObservationPage>();
    page->group = group;
    page->id = id;
    page->enabled = enabled;
    page->labels = labels;
    pages_.push_back(std::move(page));
}

bool CObservationPages::FindIndex(int group, int id, int* index) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (pages_[size_t(i)]->group != group || pages_[size_t(i)]->id != id) continue;
        *index = i;
        return true;
    }
    *index = GetCount();
    return false;
}

CObservationPage* CObservationPages::Find(int group, int id) {
    int index = 0;
    return FindIndex(group, id, &index) ? pages_[size_t(index)].get() : nullptr;
}

const CObservationPage* CObservationPages::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? pages_[size_t(index)].get() : nullptr;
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
    pages_.resize(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages_[i]) pages_[i] = std::make_unique<CObservationPage>();
        *pages_[i] = pages[i];
    }
}

void CObservationPages::RemoveStakeoutPages() {
    std::erase_if(pages_, [](const auto& page) { return page->group == kStakeoutGroup; });
}
