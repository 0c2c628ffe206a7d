#pragma once
// The items or the child segments of one segment, in drawing order. Removing one leaves a hole
// that the next read closes in one pass, so removing every child of a segment (a project's points
// when it closes) costs one pass in all, not a scan of the list for each child.
#include <cstddef>
#include <memory>
#include <vector>

namespace plg {

// T has a member `std::uint32_t slot`, its place in the list, which the list keeps.
template <class T> class OwnedList {
public:
    using Vector = std::vector<std::unique_ptr<T>>;

    void push_back(std::unique_ptr<T> entity) {
        Vector& list = Dense();
        entity->slot = list.size();
        list.push_back(std::move(entity));
    }

    // Frees entity, which this list owns, at once; its place closes at the next read.
    void Remove(const T& entity) {
        if (stale_) Renumber();
        list_[entity.slot].reset();
        ++holes_;
    }

    void clear() {
        list_.clear();
        holes_ = 0;
        stale_ = false;
    }

    // For a change of order or of membership; the places are counted again before the next Remove.
    Vector& Mutable() {
        stale_ = true;
        return Dense();
    }

    typename Vector::const_iterator begin() const { return Dense().cbegin(); }
    typename Vector::const_iterator end() const { return Dense().cend(); }
    bool empty() const { return Dense().empty(); }
    std::size_t size() const { return Dense().size(); }
    const std::unique_ptr<T>& back() const { return Dense().back(); }
    const std::unique_ptr<T>& operator[](std::size_t i) const { return Dense()[i]; }

private:
    Vector& Dense() const {
        if (holes_ != 0) Close();
        return list_;
    }

    void Close() const {
        std::size_t kept = 0;
        for (auto& entity : list_) {
            if (!entity) continue;
            entity->slot = kept;
            list_[kept++] = std::move(entity);
        }
        list_.resize(kept);
        holes_ = 0;
        stale_ = false;
    }

    void Renumber() {
        for (std::size_t i = 0; i < list_.size(); ++i)
            if (list_[i]) list_[i]->slot = i;
        stale_ = false;
    }

    // Reads close holes, so the list changes under const.
    mutable Vector list_;
    mutable std::size_t holes_ = 0;
    mutable bool stale_ = false;
};

} // namespace plg
