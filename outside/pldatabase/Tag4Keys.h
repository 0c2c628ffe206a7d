#pragma once
// The ordered keys of one tag: an in-memory index over the records that pass its filter,
// ordered by key bytes and then record number, kept up to date as records change.
#include "outside/pldatabase/Expr4.h"
#include "outside/pldatabase/SortedBlocks.h"
#include "platform/system/HugePages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Tag4Keys {
public:
    // A record in the order; its key is keyAt(recno). A table counts its records in 32 bits.
    struct Entry {
        std::uint32_t recno;
    };
    // A key with a record number to look up, and a key prefix to seek.
    struct Probe {
        std::string_view key;
        long recno;
    };
    struct Prefix {
        std::string_view key;
    };
    struct Order {
        const Tag4Keys* keys;
        bool descending = false;
        using is_transparent = void;
        int cmp(std::string_view a, std::string_view b) const {
            int c = a.compare(b);
            return descending ? -c : c;
        }
        bool less(std::string_view a, long ra, std::string_view b, long rb) const {
            int c = cmp(a, b);
            return c != 0 ? c < 0 : ra < rb;
        }
        bool operator()(const Entry& a, const Entry& b) const {
            return less(keys->keyAt(a.recno), a.recno, keys->keyAt(b.recno), b.recno);
        }
        bool operator()(const Entry& a, const Probe& p) const {
            return less(keys->keyAt(a.recno), a.recno, p.key, p.recno);
        }
        bool operator()(const Probe& p, const Entry& a) const {
            return less(p.key, p.recno, keys->keyAt(a.recno), a.recno);
        }
        bool operator()(const Entry& a, const Prefix& p) const {
            return cmp(keys->keyAt(a.recno).substr(0, p.key.size()), p.key) < 0;
        }
        bool operator()(const Prefix& p, const Entry& a) const {
            return cmp(p.key, keys->keyAt(a.recno).substr(0, p.key.size())) < 0;
        }
    };
    using Tree = SortedBlocks<Entry, Order>;
    using Iter = Tree::const_iterator;

    Tag4Keys(std::string name, std::unique_ptr<Expr4> expr, std::unique_ptr<Expr4> filter, int unique,
             bool descending);
    // The order refers to the keys held here.
    Tag4Keys(const Tag4Keys&) = delete;
    Tag4Keys& operator=(const Tag4Keys&) = delete;

    const std::string& name() const { return name_; }
    const Expr4& expr() const { return *expr_; }
    const Expr4* filter() const { return filter_.get(); }
    int unique() const { return unique_; }
    void setUnique(int code) { unique_ = code; }
    bool descending() const { return order_.descending; }

    // Whether the record belongs in the tag, and its key.
    bool wants(const char* record) const { return !filter_ || filter_->isTrue(record); }
    std::string keyOf(const char* record) const;
    // The key the tag holds for a record in it.
    std::string_view keyAt(long recno) const {
        return std::string_view(keys_.data() + size_t(recno - 1) * width_, width_);
    }
    // Whether storing the record under recno would give a unique tag a second equal key.
    bool clashes(const char* record, long recno) const;

    void clear(long recordCount);
    // Adds every record while building; finish sorts them (duplicates are kept) and reports
    // whether a unique tag holds one key twice.
    void collect(const char* record, long recno);
    bool finish();
    // Whether the last build found two entries with one key (what a unique tag refuses).
    bool builtWithDuplicateKey() const { return builtWithDuplicate_; }
    // The record's entry after it was stored or rewritten.
    void update(const char* record, long recno);

    const Tree& tree() const { return tree_; }
    Iter find(long recno) const;
    Iter lowerBound(std::string_view key, long recno) const { return tree_.lower_bound(Probe{key, recno}); }
    Iter seek(std::string_view key) const { return tree_.lower_bound(Prefix{key}); }
    // A search text in key form: a number for a numeric tag, else the text cut to the key length.
    std::string searchKey(std::string_view text) const;

private:
    // Writes the record's key into its slot, making room for a record past the end.
    void storeKey(const char* record, long recno);
    size_t sharedPrefix() const;
    // Orders the collected records by their heads, then by the order where heads are equal.
    void sortCollected();

    std::string name_;
    std::unique_ptr<Expr4> expr_;
    std::unique_ptr<Expr4> filter_;
    int unique_;
    // Every key has the expression's length; the key of record n is at (n - 1) * width_, so the
    // entries of the order need no key of their own.
    size_t width_;
    // Large tables' keys and entries are read at random: they ask for huge pages.
    pl::sys::HugePageVector<char> keys_;
    long keyed_ = 0; // records with a key slot
    Order order_;
    Tree tree_;
    // A record collected for the build, with eight bytes of its key after those every key shares,
    // as one number that orders as the bytes do: most records are placed by it alone.
    struct Collected {
        std::uint64_t head;
        long recno;
    };
    pl::sys::HugePageVector<Collected> pending_;
    bool builtWithDuplicate_ = false;
};
