#include "program/raw/CRawRecordCollection.h"

#include <algorithm>

CRawRecordCollection::~CRawRecordCollection() = default;

int CRawRecordCollection::Add(CRawRecord* record) {
    if (!record) return 0;
    names_.push_back(record->PointName);
    records_.emplace_back(record);
    index(GetCount() - 1);
    return 1;
}

void CRawRecordCollection::Reserve(int count) {
    records_.reserve(size_t(count));
    names_.reserve(size_t(count));
    index_.reserve(size_t(count));
}

CRawRecord* CRawRecordCollection::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return records_[size_t(index)].get();
}

CRawRecord* CRawRecordCollection::FindByName(const CString& name, int* index) const {
    const auto found = index_.find(name);
    if (found != index_.end()) {
        const int i = found->second.first;
        if (index) *index = i;
        return records_[size_t(i)].get();
    }
    if (index) *index = -1;
    return nullptr;
}

int CRawRecordCollection::RemoveAt(int index) {
    if (index < 0 || index >= GetCount()) return 0;
    records_.erase(records_.begin() + index);
    names_.erase(names_.begin() + index);
    rebuildIndex();
    return 1;
}

std::unique_ptr<CRawRecord> CRawRecordCollection::Take(int index) {
    if (!GetAt(index)) return nullptr;
    unindex(index);
    return std::move(records_[size_t(index)]);
}

void CRawRecordCollection::Reindex(int index) {
    CRawRecord* record = GetAt(index);
    if (!record || record->PointName == names_[size_t(index)]) return;
    unindex(index);
    names_[size_t(index)] = record->PointName;
    this->index(index);
}

void CRawRecordCollection::DeleteAll() {
    records_.clear();
    names_.clear();
    index_.clear();
}

void CRawRecordCollection::DetachAll() {
    for (auto& record : records_)
        static_cast<void>(record.release());
    index_.clear();
}

void CRawRecordCollection::rebuildIndex() {
    index_.clear();
    for (int i = 0; i < GetCount(); ++i)
        if (records_[size_t(i)]) index(i);
}

void CRawRecordCollection::index(int slot) {
    const auto [found, added] = index_.try_emplace(names_[size_t(slot)], Slots{slot, 1});
    if (added) return;
    found->second.first = std::min(found->second.first, slot);
    ++found->second.count;
}

void CRawRecordCollection::unindex(int slot) {
    const auto found = index_.find(names_[size_t(slot)]);
    if (found == index_.end()) return;
    Slots& slots = found->second;
    if (--slots.count == 0) {
        index_.erase(found);
        return;
    }
    if (slots.first != slot) return;
    for (int i = slot + 1; i < GetCount(); ++i) {
        if (records_[size_t(i)] && names_[size_t(i)] == found->first) {
            slots.first = i;
            return;
        }
    }
}
