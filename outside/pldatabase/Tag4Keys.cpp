#include "outside/pldatabase/Tag4Keys.h"

#include "outside/pldatabase/Number4.h"

#include <algorithm>
#include <cstdint>

Tag4Keys::Tag4Keys(std::string name, std::unique_ptr<Expr4> expr, std::unique_ptr<Expr4> filter, int unique,
                   bool descending)
    : name_(std::move(name)), expr_(std::move(expr)), filter_(std::move(filter)),
      unique_(unique), order_{descending}, tree_(order_) {}

std::string Tag4Keys::keyOf(const char* record) const {
    return expr_->key(record);
}

bool Tag4Keys::clashes(const char* record, long recno) const {
    if (!unique_ || !wants(record)) return false;
    std::string key = keyOf(record);
    for (auto it = tree_.lower_bound(Entry{key, 0}); it != tree_.end() && it->key == key; ++it)
        if (it->recno != recno) return true;
    return false;
}

void Tag4Keys::clear(long recordCount) {
    tree_.clear();
    pending_.clear();
    byRecord_.assign(size_t(recordCount), tree_.end());
}

void Tag4Keys::collect(const char* record, long recno) {
    if (wants(record)) pending_.push_back(Entry{keyOf(record), recno});
}

namespace {

// How many leading bytes every key shares (right-aligned names share their blanks).
size_t sharedPrefix(const std::vector<Tag4Keys::Entry>& entries) {
    if (entries.empty()) return 0;
    size_t shared = entries[0].key.size();
    for (const Tag4Keys::Entry& e : entries) {
        size_t n = 0;
        while (n < shared && n < e.key.size() && e.key[n] == entries[0].key[n])
            ++n;
        shared = n;
    }
    return shared;
}

// Eight key bytes from at as one number that orders as the bytes do (missing bytes as 0).
std::uint64_t headOf(const std::string& key, size_t at) {
    std::uint64_t head = 0;
    for (size_t i = 0; i < 8; ++i)
        head = (head << 8) | (at + i < key.size() ? (unsigned char)key[at + i] : 0u);
    return head;
}

} // namespace

bool Tag4Keys::finish() {
    // Sorted by the eight bytes after the shared prefix, and by the whole entry only where those
    // are equal, so that most comparisons touch no key.
    struct Sorted {
        std::uint64_t head;
        std::uint32_t at;
    };
    const size_t shared = sharedPrefix(pending_);
    std::vector<Sorted> order(pending_.size());
    for (size_t i = 0; i < pending_.size(); ++i)
        order[i] = {headOf(pending_[i].key, shared), std::uint32_t(i)};
    std::sort(order.begin(), order.end(), [this](const Sorted& a, const Sorted& b) {
        if (a.head != b.head) return order_.descending ? a.head > b.head : a.head < b.head;
        return order_(pending_[a.at], pending_[b.at]);
    });
    bool duplicate = false;
    const Entry* previous = nullptr;
    for (const Sorted& s : order) {
        Entry& e = pending_[s.at];
        duplicate = duplicate || (previous && previous->key == e.key);
        const long recno = e.recno;
        byRecord_[size_t(recno - 1)] = tree_.insert(tree_.end(), std::move(e));
        previous = &*byRecord_[size_t(recno - 1)];
    }
    pending_.clear();
    pending_.shrink_to_fit();
    builtWithDuplicate_ = duplicate;
    return !(unique_ && duplicate);
}

void Tag4Keys::update(const char* record, long recno) {
    if (size_t(recno) > byRecord_.size()) byRecord_.resize(size_t(recno), tree_.end());
    Iter& slot = byRecord_[size_t(recno - 1)];
    if (slot != tree_.end()) tree_.erase(slot);
    slot = wants(record) ? tree_.insert(Entry{keyOf(record), recno}).first : tree_.end();
}

Tag4Keys::Iter Tag4Keys::find(long recno) const {
    if (recno < 1 || size_t(recno) > byRecord_.size()) return tree_.end();
    return byRecord_[size_t(recno - 1)];
}

std::string Tag4Keys::searchKey(std::string_view text) const {
    if (expr_->type() == Expr4::Type::Num) return numberKey4(parseNumber4(text));
    return std::string(text.substr(0, size_t(expr_->keyLength())));
}
