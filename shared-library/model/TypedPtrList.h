#pragma once
// An owning list of model elements, kept in the order of appending. Entries are held as Object
// pointers, so a list of a kind whose class is only declared still destroys and writes them.
#include "shared-library/model/Object.h"

#include <vector>

template <class T> class TypedPtrList {
public:
    TypedPtrList() = default;
    TypedPtrList(const TypedPtrList&) = delete;
    TypedPtrList& operator=(const TypedPtrList&) = delete;
    virtual ~TypedPtrList() { DeleteContents(); }

    // The list owns what it is given; a null entry is kept and skipped by every walk.
    void AddTail(T* element) { items_.push_back(element); }
    int GetCount() const { return int(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    // The entry at that position, or null outside the list.
    T* GetAt(int index) const {
        if (index < 0 || index >= GetCount()) return nullptr;
        return static_cast<T*>(items_[size_t(index)]);
    }
    // Puts the element before the entry at index (at the end for an index past the last).
    void InsertAt(int index, T* element) {
        if (index < 0 || index > GetCount()) index = GetCount();
        items_.insert(items_.begin() + index, element);
    }
    // Takes the entry out without deleting it: the caller owns it; null outside the list.
    T* ReleaseAt(int index) {
        T* element = GetAt(index);
        if (index >= 0 && index < GetCount()) items_.erase(items_.begin() + index);
        return element;
    }
    // Forgets the entries without deleting them (their new owner has them).
    void RemoveAll() { items_.clear(); }
    void DeleteContents() {
        for (Object* element : items_)
            delete element;
        items_.clear();
    }
    // Every entry's own element, in list order, and nothing else.
    void toXml(FStream& stream) const {
        for (const Object* element : items_)
            if (element) element->toXml(stream);
    }
    // Appends a copy of each entry of the source (made with the entry's copy constructor).
    void AppendCopiesOf(const TypedPtrList& source) {
        for (int i = 0; i < source.GetCount(); ++i)
            if (const T* element = source.GetAt(i)) AddTail(new T(*element));
    }

private:
    std::vector<Object*> items_;
};
