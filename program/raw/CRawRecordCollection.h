#pragma once
// The typed raw records of an export, one per stored point in raw-file order. The collection owns
// its records; DetachAll gives them up, so that a second collection sharing them can go without
// destroying them. A hash index by plain point name stands beside the ordered list, so that finds
// and takes stay constant-time in large projects while the order stays that of the adds.
#include "platform/framework/CString.h"
#include "program/raw/CRawRecord.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CRawRecordCollection {
public:
    CRawRecordCollection() = default;
    virtual ~CRawRecordCollection();
    CRawRecordCollection(const CRawRecordCollection&) = delete;
    CRawRecordCollection& operator=(const CRawRecordCollection&) = delete;

    // 1, or 0 for no record (nothing added).
    int Add(CRawRecord* record);
    // Null when the index is out of range or the slot was detached or taken.
    CRawRecord* GetAt(int index) const;
    // The first record whose plain point name is the name, with its index; null when none.
    CRawRecord* FindByName(const CString& name, int* index) const;
    // 1 when removed and destroyed (later records move up one place), 0 when out of range.
    int RemoveAt(int index);
    // Hands the record out and leaves its slot empty (GetAt gives null there), so that no other
    // index moves; null for an empty slot or one out of range.
    std::unique_ptr<CRawRecord> Take(int index);
    // Room for that many records without growing.
    void Reserve(int count);
    // The record at the index was renamed after it was added: it is found by its new name.
    void Reindex(int index);
    void DeleteAll();
    void DetachAll();
    int GetCount() const { return int(records_.size()); }

private:
    // The lowest live slot of a name and how many live slots hold it; the others are found by a
    // walk from the first, which only names held twice need.
    struct Slots {
        int first;
        int count;
    };
    void rebuildIndex();
    void index(int slot);
    void unindex(int slot);

    std::vector<std::unique_ptr<CRawRecord>> records_;
    // The name each slot is indexed under.
    std::vector<CString> names_;
    std::unordered_map<CString, Slots> index_;
};
