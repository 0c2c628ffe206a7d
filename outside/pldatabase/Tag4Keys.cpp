#include "outside/pldatabase/Tag4Keys.h"

#include "outside/pldatabase/Number4.h"

#include <algorithm>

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

bool Tag4Keys::finish() {
    std::sort(pending_.begin(), pending_.end(), order_);
    bool duplicate = false;
    for (size_t i = 1; i < pending_.size() && !duplicate; ++i)
        duplicate = pending_[i].key == pending_[i - 1].key;
    for (Entry& e : pending_) {
        long recno = e.recno;
        byRecord_[size_t(recno - 1)] = tree_.insert(tree_.end(), std::move(e));
    }
    pending_.clear();
    pending_.shrink_to_fit();
    return !(unique_ && duplicate);
}

bool Tag4Keys::holdsDuplicateKey() const {
    // Equal keys lie next to each other.
    const Entry* previous = nullptr;
    for (const Entry& e : tree_) {
        if (previous && previous->key == e.key) return true;
        previous = &e;
    }
    return false;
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
