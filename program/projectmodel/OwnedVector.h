#pragma once
// A list that owns its records in order of addition and deletes them from the last to the first.
#include <memory>
#include <vector>

template <class T> class OwnedVector {
public:
    OwnedVector() = default;
    OwnedVector(const OwnedVector&) = delete;
    OwnedVector& operator=(const OwnedVector&) = delete;
    ~OwnedVector() {
        while (!items_.empty())
            items_.pop_back();
    }

    // Takes the record over and hands it back; null is not added.
    T* Add(std::unique_ptr<T> item) {
        if (!item) return nullptr;
        items_.push_back(std::move(item));
        return items_.back().get();
    }
    int GetCount() const { return int(items_.size()); }
    // Null outside the list.
    T* GetAt(int index) const {
        return index >= 0 && index < GetCount() ? items_[size_t(index)].get() : nullptr;
    }

private:
    std::vector<std::unique_ptr<T>> items_;
};
