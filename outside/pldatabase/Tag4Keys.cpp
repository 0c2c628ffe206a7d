#include "outside/pldatabase/Tag4Keys.h"

#include "outside/pldatabase/Number4.h"

#include <algorithm>
#include <cstdint>

Tag4Keys::Tag4Keys(std::string name, std::unique_ptr<Expr4> expr, std::unique_ptr<Expr4> filter, int unique,
                   bool descending)
    : name_(std::move(name)), expr_(std::move(expr)), filter_(std::move(filter)), unique_(unique),
      width_(size_t(expr_->keyLength())), order_{this, descending}, tree_(order_) {}

std::string Tag4Keys::keyOf(const char* record) const {
    return expr_->key(record);
}

bool Tag4Keys::clashes(const char* record, long recno) const {
    if (!unique_ || !wants(record)) return false;
    const std::string key = keyOf(record);
    for (auto it = tree_.lower_bound(Probe{key, 0}); it != tree_.end() && keyAt(it->recno) == key; ++it)
        if (it->recno != recno) return true;
    return false;
}

void Tag4Keys::clear(long recordCount) {
    tree_.clear();
    pending_.clear();
    keys_.assign(size_t(recordCount) * width_, '\0');
    byRecord_.assign(size_t(recordCount), tree_.end());
}

void Tag4Keys::storeKey(const char* record, long recno) {
    const size_t end = size_t(recno) * width_;
    if (keys_.size() < end) keys_.resize(end, '\0');
    expr_->writeKey(record, keys_.data() + end - width_);
}

void Tag4Keys::collect(const char* record, long recno) {
    if (!wants(record)) return;
    storeKey(record, recno);
    pending_.push_back(recno);
}

namespace {

// Eight key bytes from at as one number that orders as the bytes do (missing bytes as 0).
std::uint64_t headOf(std::string_view key, size_t at) {
    std::uint64_t head = 0;
    for (size_t i = 0; i < 8; ++i)
        head = (head << 8) | (at + i < key.size() ? (unsigned char)key[at + i] : 0u);
    return head;
}

} // namespace

// How many leading bytes every collected key shares (right-aligned names share their blanks).
size_t Tag4Keys::sharedPrefix() const {
    if (pending_.empty()) return 0;
    const std::string_view first = keyAt(pending_[0]);
    size_t shared = first.size();
    for (long recno : pending_) {
        const std::string_view key = keyAt(recno);
        size_t n = 0;
        while (n < shared && key[n] == first[n])
            ++n;
        shared = n;
    }
    return shared;
}

bool Tag4Keys::finish() {
    // Sorted by the eight bytes after the shared prefix, and by the whole key only where those
    // are equal, so that most comparisons touch no key.
    struct Sorted {
        std::uint64_t head;
        long recno;
    };
    const size_t shared = sharedPrefix();
    std::vector<Sorted> order;
    order.reserve(pending_.size());
    for (long recno : pending_)
        order.push_back({headOf(keyAt(recno), shared), recno});
    std::sort(order.begin(), order.end(), [this](const Sorted& a, const Sorted& b) {
        if (a.head != b.head) return order_.descending ? a.head > b.head : a.head < b.head;
        return order_(Entry{a.recno}, Entry{b.recno});
    });
    bool duplicate = false;
    for (size_t i = 0; i < order.size(); ++i) {
        // Keys in sorted order lie far apart in memory: each is fetched a few entries ahead.
        constexpr size_t kAhead = 16;
        if (i + kAhead < order.size()) __builtin_prefetch(keyAt(order[i + kAhead].recno).data());
        const long recno = order[i].recno;
        // Keys with different heads differ; only equal heads need the keys themselves.
        duplicate = duplicate || (i > 0 && order[i - 1].head == order[i].head &&
                                  keyAt(order[i - 1].recno) == keyAt(recno));
        byRecord_[size_t(recno - 1)] = tree_.insert(tree_.end(), Entry{recno});
    }
    pending_.clear();
    pending_.shrink_to_fit();
    builtWithDuplicate_ = duplicate;
    return !(unique_ && duplicate);
}

void Tag4Keys::update(const char* record, long recno) {
    if (size_t(recno) > byRecord_.size()) byRecord_.resize(size_t(recno), tree_.end());
    Iter& slot = byRecord_[size_t(recno - 1)];
    // Out of the order before its key changes.
    if (slot != tree_.end()) tree_.erase(slot);
    slot = tree_.end();
    if (!wants(record)) return;
    storeKey(record, recno);
    slot = tree_.insert(Entry{recno}).first;
}

Tag4Keys::Iter Tag4Keys::find(long recno) const {
    if (recno < 1 || size_t(recno) > byRecord_.size()) return tree_.end();
    return byRecord_[size_t(recno - 1)];
}

std::string Tag4Keys::searchKey(std::string_view text) const {
    if (expr_->type() == Expr4::Type::Num) return numberKey4(parseNumber4(text));
    return std::string(text.substr(0, size_t(expr_->keyLength())));
}
