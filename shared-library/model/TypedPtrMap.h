#pragma once
// An owning map of model elements by key (letter case counts for names). It walks in the order
// of adding, so the files written from it are stable. Entries are held as Object pointers, so a
// map of a kind whose class is only declared still destroys and writes them.
#include "shared-library/model/Object.h"

#include <list>
#include <unordered_map>

template <class K, class T> class TypedPtrMap {
public:
    TypedPtrMap() = default;
    TypedPtrMap(const TypedPtrMap&) = delete;
    TypedPtrMap& operator=(const TypedPtrMap&) = delete;
    virtual ~TypedPtrMap() { DeleteContents(); }

    // Stores the element under the key and takes it over: 1. A key already present is refused
    // (0) and the caller keeps the element.
    int SetAt(const K& key, T* element) {
        // One look into the index: the entry is taken back when the key is there.
        entries_.push_back({key, element});
        if (index_.try_emplace(key, std::prev(entries_.end())).second) return 1;
        entries_.pop_back();
        return 0;
    }
    // 1 and the element under the key in out, or 0 with out unchanged.
    int Lookup(const K& key, T*& out) const {
        auto found = index_.find(key);
        if (found == index_.end()) return 0;
        out = static_cast<T*>(found->second->element);
        return 1;
    }
    // Takes the element out of the map and hands it to the caller; null when absent.
    T* RemoveKey(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        T* element = static_cast<T*>(found->second->element);
        entries_.erase(found->second);
        index_.erase(found);
        return element;
    }
    int GetCount() const { return int(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }
    // Calls visit(key, element) for every entry, in the order of adding.
    template <class F> void ForEach(F&& visit) const {
        for (const Entry& entry : entries_)
            visit(entry.key, static_cast<T*>(entry.element));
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
    struct Entry {
        K key;
        Object* element;
    };
    std::list<Entry> entries_;
    std::unordered_map<K, typename std::list<Entry>::iterator> index_;
};
