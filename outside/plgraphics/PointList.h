#pragma once
// An item's points. They lie in room the item's own allocation holds for them, so that an item with
// its points is one allocation (a drawing inserts millions); points past that room, as an ink
// polyline grows, move to the heap.
#include "outside/plgraphics/Graphics.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace plg {

class PointList {
public:
    PointList() = default;
    PointList(Point* room, std::size_t capacity) : data_(room), capacity_(std::uint32_t(capacity)) {}
    PointList(const PointList&) = delete;
    ~PointList() {
        if (onHeap_) delete[] data_;
    }
    PointList& operator=(const PointList& other) {
        if (this != &other) assign(other);
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Point* data() const { return data_; }
    const Point* begin() const { return data_; }
    const Point* end() const { return data_ + size_; }
    const Point& operator[](std::size_t i) const { return data_[i]; }
    operator std::span<const Point>() const { return {data_, size_}; }

    void assign(std::span<const Point> points);
    void push_back(Point p);
    void clear() { size_ = 0; }

private:
    void reserve(std::size_t capacity);

    // The item's room, or points on the heap that the list owns (onHeap_): no pointer of its own
    // for those, so that a marker item fits a smaller heap block. Four bytes for the counts, as no
    // item holds billions.
    Point* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ : 31 = 0;
    std::uint32_t onHeap_ : 1 = 0;
};

} // namespace plg
