#pragma once
// The ordered keys of one tag: an in-memory index over the records that pass its filter,
// ordered by key bytes and then record number, kept up to date as records change.
#include "outside/pldatabase/Expr4.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class Tag4Keys {
public:
    struct Entry {
        std::string key;
        long recno;
    };
    struct Prefix {
        std::string_view key;
    };
    struct Order {
        bool descending = false;
        using is_transparent = void;
        int cmp(std::string_view a, std::string_view b) const {
            int c = a.compare(b);
            return descending ? -c : c;
        }
        bool operator()(const Entry& a, const Entry& b) const {
            int c = cmp(a.key, b.key);
            return c != 0 ? c < 0 : a.recno < b.recno;
        }
        bool operator()(const Entry& a, const Prefix& p) const {
            return cmp(std::string_view(a.key).substr(0, p.key.size()), p.key) < 0;
        }
        bool operator()(const Prefix& p, const Entry& a) const {
            return cmp(p.key, std::string_view(a.key).substr(0, p.key.size())) < 0;
        }
    };
    using Tree = std::set<Entry, Order>;
    using Iter = Tree::const_iterator;

    Tag4Keys(std::string name, std::unique_ptr<Expr4> expr, std::unique_ptr<Expr4> filter, int unique,
             bool descending);

    const std::string& name() const { return name_; }
    const Expr4& expr() const { return *expr_; }
    const Expr4* filter() const { return filter_.get(); }
    int unique() const { return unique_; }
    void setUnique(int code) { unique_ = code; }
    bool descending() const { return order_.descending; }

    // Whether the record belongs in the tag, and its key.
    bool wants(const char* record) const { return !filter_ || filter_->isTrue(record); }
    std::string keyOf(const char* record) const;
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
    Iter lowerBound(const std::string& key, long recno) const { return tree_.lower_bound(Entry{key, recno}); }
    Iter seek(std::string_view key) const { return tree_.lower_bound(Prefix{key}); }
    // A search text in key form: a number for a numeric tag, else the text cut to the key length.
    std::string searchKey(std::string_view text) const;

private:
    std::string name_;
    std::unique_ptr<Expr4> expr_;
    std::unique_ptr<Expr4> filter_;
    int unique_;
    Order order_;
    Tree tree_;
    std::vector<Iter> byRecord_; // index recno - 1; end() when the record is not in the tag
    std::vector<Entry> pending_;
    bool builtWithDuplicate_ = false;
};
