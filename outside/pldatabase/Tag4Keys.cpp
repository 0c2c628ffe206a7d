#include "outside/pldatabase/Tag4Keys.h"

#include "outside/pldatabase/Number4.h"
#include "platform/system/RadixSort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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
    pending_.reserve(size_t(recordCount));
    keys_.assign(size_t(recordCount) * width_, '\0');
    keyed_ = recordCount;
}

void Tag4Keys::storeKey(const char* record, long recno) {
    const size_t end = size_t(recno) * width_;
    if (keys_.size() < end) keys_.resize(end, '\0');
    keyed_ = std::max(keyed_, recno);
    expr_->writeKey(record, keys_.data() + end - width_);
}

void Tag4Keys::collect(const char* record, long recno) {
    if (!wants(record)) return;
    storeKey(record, recno);
    pending_.push_back({0, recno});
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
    const std::string_view first = keyAt(pending_[0].recno);
    size_t shared = first.size();
    for (const Collected& collected : pending_) {
        const std::string_view key = keyAt(collected.recno);
        // Most keys share the whole prefix found so far: one comparison of it tells.
        if (std::memcmp(key.data(), first.data(), shared) == 0) continue;
        size_t n = 0;
        while (n < shared && key[n] == first[n])
            ++n;
        shared = n;
    }
    return shared;
}

// Sorted by the eight bytes after the shared prefix, and by the whole key only where those are
// equal, so that most records are placed without a look at their keys.
void Tag4Keys::sortCollected() {
    const size_t shared = sharedPrefix();
    for (Collected& collected : pending_)
        collected.head = headOf(keyAt(collected.recno), shared);
    const bool descending = order_.descending;
    pl::sys::RadixSort(pending_.begin(), pending_.end(),
                       [descending](const Collected& c) { return descending ? ~c.head : c.head; });
    for (auto run = pending_.begin(); run != pending_.end();) {
        const auto end =
            std::find_if(run, pending_.end(), [&](const Collected& c) { return c.head != run->head; });
        if (end - run > 1)
            std::sort(run, end, [this](const Collected& a, const Collected& b) {
                return order_(Entry{std::uint32_t(a.recno)}, Entry{std::uint32_t(b.recno)});
            });
        run = end;
    }
}

bool Tag4Keys::finish() {
    sortCollected();
    bool duplicate = false;
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Keys in sorted order lie far apart in memory: each is fetched a few entries ahead.
        constexpr size_t kAhead = 16;
        if (i + kAhead < pending_.size()) __builtin_prefetch(keyAt(pending_[i + kAhead].recno).data());
        const long recno = pending_[i].recno;
        // Keys with different heads differ; only equal heads need the keys themselves.
        duplicate = duplicate || (i > 0 && pending_[i - 1].head == pending_[i].head &&
                                  keyAt(pending_[i - 1].recno) == keyAt(recno));
        tree_.append(Entry{std::uint32_t(recno)});
    }
    pending_.clear();
    pending_.shrink_to_fit();
    builtWithDuplicate_ = duplicate;
    return !(unique_ && duplicate);
}

void Tag4Keys::update(const char* record, long recno) {
    // Out of the order before its key changes.
    if (const Iter held = find(recno); held != tree_.end()) tree_.erase(held);
    if (!wants(record)) return;
    storeKey(record, recno);
    tree_.insert(Entry{std::uint32_t(recno)});
}

// An entry in the order stands where the key in its slot puts it: the slot finds it.
Tag4Keys::Iter Tag4Keys::find(long recno) const {
    if (recno < 1 || recno > keyed_) return tree_.end();
    const Iter at = lowerBound(keyAt(recno), recno);
    return at != tree_.end() && at->recno == std::uint32_t(recno) ? at : tree_.end();
}

std::string Tag4Keys::searchKey(std::string_view text) const {
    if (expr_->type() == Expr4::Type::Num) return numberKey4(parseNumber4(text));
    return std::string(text.substr(0, size_t(expr_->keyLength())));
}
