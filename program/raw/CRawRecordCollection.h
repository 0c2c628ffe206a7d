#pragma once
// The typed raw records of an export, one per stored point in raw-file order. The collection owns
// its records; DetachAll gives up those handed to Add, so that a second collection sharing them
// can go without destroying them. Records made by NewRecord sit in blocks of the collection's own
// and go with it: an export of a million points costs a few thousand allocations for its records
// rather than a million. A hash index by plain point name stands beside the ordered list, so that
// finds and takes stay constant-time in large projects while the order stays that of the adds.
#include "platform/framework/CString.h"
#include "platform/system/HugePages.h"
#include "platform/system/PrefaultedBlock.h"
#include "program/raw/CRawRecord.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CRawRecordCollection {
public:
    CRawRecordCollection() = default;
    virtual ~CRawRecordCollection();
    CRawRecordCollection(const CRawRecordCollection&) = delete;
    CRawRecordCollection& operator=(const CRawRecordCollection&) = delete;

    // A blank record in the collection's own blocks, not yet in the list: Add puts it there. It
    // lasts as long as the collection, added or not.
    CRawRecord* NewRecord();
    // 1, or 0 for no record (nothing added). A record not made by NewRecord is the collection's
    // to destroy from then on.
    int Add(CRawRecord* record);
    // Null when the index is out of range or the slot was detached or taken.
    CRawRecord* GetAt(int index) const;
    // The first record whose plain point name is the name, with its index; null when none.
    CRawRecord* FindByName(const CString& name, int* index) const;
    CRawRecord* FindByName(const RawText& name, int* index) const;
    // The first record whose plain point name is the record's, with its index, the record not
    // added; without one, null (index -1) and the record added as Add adds it. A merge of records
    // that mostly bring new names looks each up in the index once rather than twice. A null record
    // finds and adds nothing.
    CRawRecord* FindOrAdd(CRawRecord* record, int* index);
    // A hint that the name, given as its ASCII bytes, is looked up soon: its place in the index is
    // fetched from memory meanwhile, so that a reader a few records ahead finds it there.
    void Prefetch(std::string_view ascii) const;
    // 1 when removed and destroyed (later records move up one place), 0 when out of range.
    int RemoveAt(int index);
    // Takes the record out of the list without destroying it and leaves its slot empty (GetAt
    // gives null there), so that no other index moves; the record stays valid as long as the
    // collection. Null for an empty slot or one out of range.
    CRawRecord* Take(int index);
    // Room for that many records without growing; NewRecord's blocks are then cut to that count.
    void Reserve(int count);
    // The record at the index, indexed under the old name, was renamed since: it is found by its
    // new name. A record renamed in the list is reindexed before any other call.
    void Reindex(int index, std::wstring_view oldName);
    void DeleteAll();
    void DetachAll();
    int GetCount() const { return int(records_.size()); }

private:
    // The lowest live slot of a name; the others are found by a walk from it, which only names
    // held twice need. The index is one open-addressed table of these beside the names' hashes,
    // so that a find costs a probe of one array rather than a walk of scattered nodes. A name is
    // read from its slot's record, never copied, and its count is kept by its lowest slot: eight
    // bytes an entry, as the table of a large export is read at random over tens of megabytes.
    struct Slots {
        std::uint32_t hash = 0;
        int first = kEmpty;
    };
    static constexpr int kEmpty = -1;
    static constexpr int kGone = -2;
    // A table holds fewer than 2^32 entries: 32 bits of hash pick every place.
    static std::uint32_t hashOf(std::wstring_view name);
    // The entry of the name in the table, or null. The entry whose lowest slot is member is that
    // name's too: the member's record may have been renamed since it was indexed.
    Slots* find(std::wstring_view name, std::uint32_t hash, int member = kEmpty) const;
    void grow(size_t entries);
    // The name a live slot is indexed under.
    std::wstring_view nameOf(size_t slot) const { return records_[slot]->PointName.view(); }
    CRawRecord* findByName(std::wstring_view name, int* index) const;
    bool made(const CRawRecord* record) const;
    size_t nextBlock() const;
    void rebuildIndex();
    void index(int slot);
    // The slot is live and indexed under the name.
    void unindex(int slot, std::wstring_view name);

    // The slot after the one found last when it is the first live slot of the name, or -1: a
    // merge that visits the names in the order they were added finds each beside the one before,
    // without a probe of the table.
    int besideLast(std::wstring_view name) const;

    // The lists below grow with the records, a few tens of megabytes in a large export: on huge
    // pages where the system has them, so that they fill without a fault for each small page.
    pl::sys::HugePageVector<CRawRecord*> records_;
    // The records handed to Add, destroyed with the collection unless detached.
    std::vector<std::unique_ptr<CRawRecord>> handed_;
    // NewRecord's blocks, which grow to a limit: the records are made in them one by one as they
    // are asked for, on pages the system maps a block at a time, and go with the block.
    class Block {
    public:
        explicit Block(size_t capacity);
        ~Block();
        Block(Block&& other) noexcept;
        Block& operator=(Block&&) = delete;
        bool Full() const { return used_ == capacity_; }
        size_t Capacity() const { return capacity_; }
        const CRawRecord* First() const { return static_cast<const CRawRecord*>(memory_.data()); }
        CRawRecord* Make();

    private:
        pl::sys::PrefaultedBlock memory_;
        size_t capacity_ = 0;
        size_t used_ = 0;
    };
    std::vector<Block> blocks_;
    // How many records NewRecord made, and how many Reserve asked room for.
    size_t made_ = 0;
    size_t reserved_ = 0;
    // How many live slots hold the name of each slot that is the lowest live one of it; 0 for the
    // other slots.
    pl::sys::HugePageVector<int> held_;
    mutable size_t hint_ = 0;
    // A power of two in size once used; entries taken by a name, gone ones included.
    // Read at random over the whole collection: on huge pages where the system has them.
    mutable pl::sys::HugePageVector<Slots> table_;
    size_t used_ = 0;
};
