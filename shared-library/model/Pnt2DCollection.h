#pragma once
// The numbers of a 2D point list in reading order: x0, y0, x1, y1 ...
#include <vector>

class Pnt2DCollection {
public:
    int GetSize() const { return int(values_.size()); }
    // The value at that position, or 0.0 outside the list.
    double GetAt(int index) const {
        if (index < 0 || index >= GetSize()) return 0.0;
        return values_[size_t(index)];
    }
    void SetAt(int index, double value) {
        if (index >= 0 && index < GetSize()) values_[size_t(index)] = value;
    }
    void Add(double value) { values_.push_back(value); }
    void RemoveAll() { values_.clear(); }
    std::vector<double>& values() { return values_; }
    const std::vector<double>& values() const { return values_; }

private:
    std::vector<double> values_;
};
