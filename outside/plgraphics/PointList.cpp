#include "outside/plgraphics/PointList.h"

#include <algorithm>

namespace plg {

void PointList::assign(std::span<const Point> points) {
    if (points.size() > capacity_) reserve(points.size());
    std::copy(points.begin(), points.end(), data_);
    size_ = std::uint32_t(points.size());
}

void PointList::push_back(Point p) {
    if (size_ == capacity_) reserve(std::max<std::size_t>(8, std::size_t(capacity_) * 2));
    data_[size_++] = p;
}

void PointList::reserve(std::size_t capacity) {
    auto grown = std::make_unique<Point[]>(capacity);
    std::copy(data_, data_ + size_, grown.get());
    if (onHeap_) delete[] data_;
    data_ = grown.release();
    onHeap_ = 1;
    capacity_ = std::uint32_t(capacity);
}

} // namespace plg
