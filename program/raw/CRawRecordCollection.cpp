#include "program/raw/CRawRecordCollection.h"

#include <algorithm>

CRawRecordCollection::~CRawRecordCollection() = default;

int CRawRecordCollection::Add(CRawRecord* record) {
    if (!record) return 0;
    index_[record->PointName].push_back(GetCount());
    names_.push_back(record->PointName);
    records_.emplace_back(record);
    return 1;
}

CRawRecord* CRawRecordCollection::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return records_[size_t(index)].get();
}

CRawRecord* CRawRecordCollection::FindByName(const CString& name, int* index) const {
    const auto bucket = index_.find(name);
    if (bucket != index_.end()) {
        for (int i : bucket->second) {
            CRawRecord* record = records_[size_t(i)].get();
            if (!record || record->PointName != name) continue;
            if (index) *index = i;
            return record;
        }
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

void CRawRecordCollection::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (!records_[i]) continue;
        records_[kept] = std::move(records_[i]);
        names_[kept] = names_[i];
        ++kept;
    }
    records_.resize(kept);
    names_.resize(kept);
    rebuildIndex();
}

void CRawRecordCollection::Reindex(int index) {
    CRawRecord* record = GetAt(index);
    if (!record || record->PointName == names_[size_t(index)]) return;
    unindex(index);
    std::vector<int>& slots = index_[record->PointName];
    slots.insert(std::lower_bound(slots.begin(), slots.end(), index), index);
    names_[size_t(index)] = record->PointName;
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
        if (records_[size_t(i)]) index_[names_[size_t(i)]].push_back(i);
}

void CRawRecordCollection::unindex(int index) {
    const auto bucket = index_.find(names_[size_t(index)]);
    if (bucket == index_.end()) return;
    std::vector<int>& slots = bucket->second;
    slots.erase(std::remove(slots.begin(), slots.end(), index), slots.end());
    if (slots.empty()) index_.erase(bucket);
}
