#pragma once
// The typed raw records of an export, one per stored point in raw-file order. The collection owns
// its records; DetachAll gives them up, so that a second collection sharing them can go without
// destroying them.
#include "platform/framework/CString.h"
#include "program/raw/CRawRecord.h"

#include <memory>
#include <vector>

class CRawRecordCollection {
public:
    CRawRecordCollection() = default;
    virtual ~CRawRecordCollection();
    CRawRecordCollection(const CRawRecordCollection&) = delete;
    CRawRecordCollection& operator=(const CRawRecordCollection&) = delete;

    // 1, or 0 for no record (nothing added).
    int Add(CRawRecord* record);
    // Null when the index is out of range or the slot was detached.
    CRawRecord* GetAt(int index) const;
    // The first record whose plain point name is the name, with its index; null when none.
    CRawRecord* FindByName(const CString& name, int* index) const;
    // 1 when removed and destroyed, 0 when out of range.
    int RemoveAt(int index);
    void DeleteAll();
    void DetachAll();
    int GetCount() const { return int(records_.size()); }

private:
    std::vector<std::unique_ptr<CRawRecord>> records_;
};
