#include "program/raw/CRawRecordCollection.h"

CRawRecordCollection::~CRawRecordCollection() = default;

int CRawRecordCollection::Add(CRawRecord* record) {
    if (!record) return 0;
    records_.emplace_back(record);
    return 1;
}

CRawRecord* CRawRecordCollection::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return records_[size_t(index)].get();
}

CRawRecord* CRawRecordCollection::FindByName(const CString& name, int* index) const {
    for (int i = 0; i < GetCount(); ++i) {
        CRawRecord* record = records_[size_t(i)].get();
        if (!record || record->GetPointName(nullptr) != name) continue;
        if (index) *index = i;
        return record;
    }
    if (index) *index = -1;
    return nullptr;
}

int CRawRecordCollection::RemoveAt(int index) {
    if (index < 0 || index >= GetCount()) return 0;
    records_.erase(records_.begin() + index);
    return 1;
}

void CRawRecordCollection::DeleteAll() {
    records_.clear();
}

void CRawRecordCollection::DetachAll() {
    for (auto& record : records_)
        static_cast<void>(record.release());
}
