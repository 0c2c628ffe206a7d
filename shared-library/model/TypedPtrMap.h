#pragma once
// An owning map of model elements by key (letter case counts for names). It walks in the order
// of adding, so the files written from it are stable. Entries are held as Object pointers, so a
// map of a kind whose class is only declared still destroys and writes them.
#include "shared-library/model/Object.h"

#include <unordered_map>
#include <vector>

template <class K, class T> class TypedPtrMap {
public:
    TypedPtrMap() = default;
    TypedPtrMap(const TypedPtrMap&) = delete;
    TypedPtrMap& operator=(const TypedPtrMap&) = delete;
    virtual ~TypedPtrMap() { DeleteContents(); }

    // Stores the element under the key and takes it over: 1. A key already present is refused
    // (0) and the caller keeps the element.
    int SetAt(const K& key, T* element) {
        if (!index_.try_emplace(key, entries_.size()).second) return 0;
        entries_.push_back({key, element, true});
        return 1;
    }
    // 1 and the element under the key in out, or 0 with out unchanged.
    int Lookup(const K& key, T*& out) const {
        auto found = index_.find(key);
        if (found == index_.end()) return 0;
        out = static_cast<T*>(entries_[found->second].element);
        return 1;
    }
    // Takes the element out of the map and hands it to the caller; null when absent.
    T* RemoveKey(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        Entry& entry = entries_[found->second];
        T* element = static_cast<T*>(entry.element);
        entry = Entry{};
        index_.erase(found);
        if (index_.size() < entries_.size() / 2) compact();
        return element;
    }
    int GetCount() const { return int(index_.size()); }
    bool IsEmpty() const { return index_.empty(); }
    // Calls visit(key, element) for every entry, in the order of adding; visit leaves the map as
    // it is.
    template <class F> void ForEach(F&& visit) const {
        for (const Entry& entry : entries_)
            if (entry.held) visit(entry.key, static_cast<T*>(entry.element));
    }
    void DeleteContents() {
        for (Entry& entry : entries_)
            delete entry.element;
        entries_.clear();
        index_.clear();
    }
    void toXml(FStream& stream) const {
        for (const Entry& entry : entries_)
            if (entry.element) entry.element->toXml(stream);
    }

private:
    // The entries in the order of adding, one array rather than a node each: a surface holds
    // hundreds of thousands of points. A removed entry stays as a gap until gaps are half.
    struct Entry {
        K key{};
        Object* element = nullptr;
        bool held = false;
    };

    void compact() {
        size_t kept = 0;
        for (Entry& entry : entries_) {
            if (!entry.held) continue;
            index_[entry.key] = kept;
            if (&entries_[kept] != &entry) entries_[kept] = std::move(entry);
            ++kept;
        }
        entries_.resize(kept);
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, size_t> index_;
};
