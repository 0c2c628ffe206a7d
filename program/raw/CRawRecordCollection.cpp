#include "program/raw/CRawRecordCollection.h"

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace {

constexpr size_t kFirstBlock = 16;
// Two huge pages of records: a block of a large export is mapped and zeroed in few steps.
constexpr size_t kLargestBlock = 2 * pl::sys::kHugePageBytes / sizeof(CRawRecord);

// Names are a few characters: one multiply for each two of them, then a final mix that spreads
// every character into the low bits the table is indexed by, costs less than the library's byte
// hash. Each character counts by its code, so that ASCII bytes hash as their widened name.
template <class Char> std::uint32_t hashOfCodes(std::basic_string_view<Char> name) {
    constexpr std::uint64_t kOdd = 0x9e3779b97f4a7c15u;
    const auto code = [](Char c) { return std::uint64_t(std::uint32_t(std::make_unsigned_t<Char>(c))); };
    std::uint64_t hash = 0xcbf29ce484222325u ^ name.size();
    size_t at = 0;
    for (; at + 2 <= name.size(); at += 2)
        hash = (hash ^ (code(name[at]) | code(name[at + 1]) << 32)) * kOdd;
    if (at < name.size()) hash = (hash ^ code(name[at])) * kOdd;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdu;
    hash ^= hash >> 33;
    return std::uint32_t(hash);
}

} // namespace

// A block of huge pages is rounded up to whole ones: the records take all of it, rather than
// leave zeroed pages unused.
CRawRecordCollection::Block::Block(size_t capacity)
    : memory_(capacity * sizeof(CRawRecord)), capacity_(memory_.size() / sizeof(CRawRecord)) {}

CRawRecordCollection::Block::~Block() {
    auto* records = static_cast<CRawRecord*>(memory_.data());
    for (size_t i = 0; i < used_; ++i)
        records[i].~CRawRecord();
}

CRawRecordCollection::Block::Block(Block&& other) noexcept
    : memory_(std::move(other.memory_)), capacity_(std::exchange(other.capacity_, 0)),
      used_(std::exchange(other.used_, 0)) {}

CRawRecord* CRawRecordCollection::Block::Make() {
    return new (static_cast<CRawRecord*>(memory_.data()) + used_++) CRawRecord();
}

CRawRecordCollection::~CRawRecordCollection() = default;

// The blocks double up to the largest, but the one that would pass the records reserved for is
// cut to them: a collection told its count has no zeroed pages past its last record.
size_t CRawRecordCollection::nextBlock() const {
    size_t size = blocks_.empty() ? kFirstBlock : std::min(blocks_.back().Capacity() * 2, kLargestBlock);
    if (made_ < reserved_) size = std::min(size, std::max(kFirstBlock, reserved_ - made_));
    return size;
}

CRawRecord* CRawRecordCollection::NewRecord() {
    if (blocks_.empty() || blocks_.back().Full()) blocks_.emplace_back(nextBlock());
    ++made_;
    return blocks_.back().Make();
}

// The newest blocks are looked at first: a record is nearly always added soon after it is made.
bool CRawRecordCollection::made(const CRawRecord* record) const {
    const std::less<const CRawRecord*> before;
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
        const CRawRecord* first = block->First();
        if (!before(record, first) && before(record, first + block->Capacity())) return true;
    }
    return false;
}

int CRawRecordCollection::Add(CRawRecord* record) {
    if (!record) return 0;
    if (!made(record)) handed_.emplace_back(record);
    held_.push_back(0);
    records_.push_back(record);
    index(GetCount() - 1);
    return 1;
}

void CRawRecordCollection::Reserve(int count) {
    reserved_ = std::max(reserved_, size_t(std::max(count, 0)));
    records_.reserve(size_t(count));
    held_.reserve(size_t(count));
    grow(size_t(std::max(count, 0)));
}

CRawRecord* CRawRecordCollection::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return records_[size_t(index)];
}

int CRawRecordCollection::besideLast(std::wstring_view name) const {
    if (hint_ >= records_.size() || !held_[hint_] || nameOf(hint_) != name) return -1;
    return int(hint_);
}

CRawRecord* CRawRecordCollection::FindByName(const CString& name, int* index) const {
    return findByName(name.view(), index);
}

CRawRecord* CRawRecordCollection::FindByName(const RawText& name, int* index) const {
    return findByName(name.view(), index);
}

CRawRecord* CRawRecordCollection::findByName(std::wstring_view name, int* index) const {
    int slot = besideLast(name);
    if (slot < 0) {
        const Slots* found = find(name, hashOf(name));
        slot = found ? found->first : -1;
    }
    if (index) *index = slot;
    if (slot < 0) return nullptr;
    hint_ = size_t(slot) + 1;
    return records_[size_t(slot)];
}

CRawRecord* CRawRecordCollection::FindOrAdd(CRawRecord* record, int* index) {
    if (index) *index = -1;
    if (!record) return nullptr;
    const std::wstring_view name = record->PointName.view();
    const std::uint32_t hash = hashOf(name);
    // Room is made before the walk, so that the place it finds for a new name stays valid.
    if ((used_ + 1) * 10 > table_.size() * 7) grow(std::max(used_ + 1, table_.size()));
    const size_t mask = table_.size() - 1;
    // The first entry on the walk that no live name holds is where a new name goes, as in index.
    size_t place = table_.size();
    for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
        const Slots& entry = table_[at];
        if (entry.first >= 0) {
            if (entry.hash != hash || nameOf(size_t(entry.first)) != name) continue;
            if (index) *index = entry.first;
            hint_ = size_t(entry.first) + 1;
            return records_[size_t(entry.first)];
        }
        if (place == table_.size()) place = at;
        if (entry.first == kEmpty) break;
    }
    if (!made(record)) handed_.emplace_back(record);
    held_.push_back(1);
    records_.push_back(record);
    if (table_[place].first == kEmpty) ++used_;
    table_[place] = Slots{hash, GetCount() - 1};
    return nullptr;
}

// The fetch stands here rather than in a helper: the compiler takes a function of nothing but a
// prefetch for one without effect, and drops the calls to it.
void CRawRecordCollection::Prefetch(std::string_view ascii) const {
    if (!table_.empty()) __builtin_prefetch(&table_[size_t(hashOfCodes(ascii)) & (table_.size() - 1)]);
}

int CRawRecordCollection::RemoveAt(int index) {
    if (index < 0 || index >= GetCount()) return 0;
    const CRawRecord* record = records_[size_t(index)];
    // A record of the collection's blocks goes with them.
    const auto handed =
        std::find_if(handed_.begin(), handed_.end(), [&](const auto& r) { return r.get() == record; });
    if (handed != handed_.end()) handed_.erase(handed);
    records_.erase(records_.begin() + index);
    held_.erase(held_.begin() + index);
    rebuildIndex();
    return 1;
}

CRawRecord* CRawRecordCollection::Take(int index) {
    CRawRecord* record = GetAt(index);
    if (!record) return nullptr;
    unindex(index, record->PointName.view());
    records_[size_t(index)] = nullptr;
    return record;
}

void CRawRecordCollection::Reindex(int index, std::wstring_view oldName) {
    CRawRecord* record = GetAt(index);
    if (!record || record->PointName.view() == oldName) return;
    unindex(index, oldName);
    this->index(index);
}

void CRawRecordCollection::DeleteAll() {
    records_.clear();
    handed_.clear();
    blocks_.clear();
    made_ = reserved_ = 0;
    held_.clear();
    table_.clear();
    used_ = 0;
}

// The records of the collection's own blocks are not handed out: they go with the collection.
void CRawRecordCollection::DetachAll() {
    for (auto& record : handed_)
        static_cast<void>(record.release());
    handed_.clear();
    std::fill(records_.begin(), records_.end(), nullptr);
    std::fill(held_.begin(), held_.end(), 0);
    table_.clear();
    used_ = 0;
}

std::uint32_t CRawRecordCollection::hashOf(std::wstring_view name) {
    return hashOfCodes(name);
}

CRawRecordCollection::Slots* CRawRecordCollection::find(std::wstring_view name, std::uint32_t hash,
                                                        int member) const {
    if (table_.empty()) return nullptr;
    const size_t mask = table_.size() - 1;
    for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
        Slots& entry = table_[at];
        if (entry.first == kEmpty) return nullptr;
        if (entry.first >= 0 && entry.hash == hash &&
            (entry.first == member || nameOf(size_t(entry.first)) == name))
            return &entry;
    }
}

// Room for the entries at most seven tenths full; gone entries are dropped on the way.
void CRawRecordCollection::grow(size_t entries) {
    size_t size = 16;
    while (size * 7 < entries * 10)
        size *= 2;
    if (size <= table_.size()) return;
    pl::sys::HugePageVector<Slots> old(size);
    old.swap(table_);
    used_ = 0;
    const size_t mask = size - 1;
    for (const Slots& entry : old) {
        if (entry.first < 0) continue;
        size_t at = size_t(entry.hash) & mask;
        while (table_[at].first != kEmpty)
            at = (at + 1) & mask;
        table_[at] = entry;
        ++used_;
    }
}

void CRawRecordCollection::rebuildIndex() {
    table_.clear();
    used_ = 0;
    std::fill(held_.begin(), held_.end(), 0);
    for (int i = 0; i < GetCount(); ++i)
        if (records_[size_t(i)]) index(i);
}

void CRawRecordCollection::index(int slot) {
    const std::wstring_view name = nameOf(size_t(slot));
    const std::uint32_t hash = hashOf(name);
    if (Slots* found = find(name, hash)) {
        const int count = std::exchange(held_[size_t(found->first)], 0) + 1;
        found->first = std::min(found->first, slot);
        held_[size_t(found->first)] = count;
        return;
    }
    // Gone entries count as taken until the table is rebuilt, so the probes always end.
    if ((used_ + 1) * 10 > table_.size() * 7) grow(std::max(used_ + 1, table_.size()));
    const size_t mask = table_.size() - 1;
    size_t at = size_t(hash) & mask;
    while (table_[at].first >= 0)
        at = (at + 1) & mask;
    if (table_[at].first == kEmpty) ++used_;
    table_[at] = Slots{hash, slot};
    held_[size_t(slot)] = 1;
}

void CRawRecordCollection::unindex(int slot, std::wstring_view name) {
    const int count = std::exchange(held_[size_t(slot)], 0);
    Slots* found = find(name, hashOf(name), slot);
    if (!found) return;
    if (found->first != slot) {
        --held_[size_t(found->first)];
        return;
    }
    found->first = kGone;
    for (int i = slot + 1; count > 1 && i < GetCount(); ++i) {
        if (records_[size_t(i)] && nameOf(size_t(i)) == name) {
            found->first = i;
            held_[size_t(i)] = count - 1;
            return;
        }
    }
}
