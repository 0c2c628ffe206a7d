/*
 * Keeps an ordered list of code groups, each owned through a unique_ptr, and the index of the
 * current one, -1 when there is none. Pointers handed out by GetAt, FindGroup and AddGroup are
 * borrowed: they survive later additions, but not the removal of their group or an assignment to
 * the collection.
 */
#include "program/points/CGroupCodeCollect.h"

#include "shared-library/appbase/CLoadStr.h"

CGroupCodeCollect::CGroupCodeCollect(const CGroupCodeCollect& other) {
    *this = other;
}

CGroupCodeCollect& CGroupCodeCollect::operator=(const CGroupCodeCollect& other) {
    if (this == &other) return *this;
    groups_.clear();
    // Each group is copied into an object of its own, so the two collections never share one.
    for (const auto& group : other.groups_)
        groups_.push_back(std::make_unique<CGroupCodeGroup>(*group));
    current_ = other.current_;
    return *this;
}

CGroupCodeGroup* CGroupCodeCollect::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? groups_[size_t(index)].get() : nullptr;
}

void CGroupCodeCollect::SetCurrentIndex(int index) {
    if (index >= -1 && index < GetCount()) current_ = index;
}

CGroupCodeGroup* CGroupCodeCollect::FindGroup(const CString& name, int* index) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (groups_[size_t(i)]->GetName().CompareNoCase(name) != 0) continue;
        if (index) *index = i;
        return groups_[size_t(i)].get();
    }
    return nullptr;
}

int CGroupCodeCollect::AddGroup(const CString& name, CGroupCodeGroup** added,
                                const CGroupCodeGroup* templateGroup, CString* error) {
    if (error) error->Empty();
    CString trimmed = name;
    trimmed.Trim();
    if (FindGroup(trimmed)) {
        if (error) *error = CLoadStr(kNameExists);
        return 0;
    }
    auto group = std::make_unique<CGroupCodeGroup>();
    if (!group->SetName(name, error)) return 0;
    // The assignment brings the template's name along, so the name accepted above is put back
    // afterwards.
    if (templateGroup) {
        *group = *templateGroup;
        group->Rename(name);
    }
    if (added) *added = group.get();
    groups_.push_back(std::move(group));
    current_ = GetCount() - 1;
    return 1;
}

int CGroupCodeCollect::RemoveAt(int index) {
    if (!GetAt(index)) return 0;
    groups_.erase(groups_.begin() + index);
    // The count is already the reduced one here: removing one of 3 groups passes 2.
    current_ = CurrentAfterRemoval(current_, index, GetCount());
    return 1;
}

int CGroupCodeCollect::RemoveByName(const CString& name) {
    // FindGroup writes the index only on a match.
    int index = -1;
    return FindGroup(name, &index) ? RemoveAt(index) : 0;
}

void CGroupCodeCollect::RemoveAll() {
    groups_.clear();
    current_ = -1;
}
