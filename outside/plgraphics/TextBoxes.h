#pragma once
// The boxes of the texts placed on one drawing so far, in pixels, and whether a new one would run
// into any of them. Each box is filed under the cells of a coarse grid that it covers, so a test
// looks only at the boxes near it and a drawing with thousands of labels stays linear.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace plg {

class TextBoxes {
public:
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // True when the box overlaps none placed before; boxes that only touch do not overlap.
    bool IsFree(const Box& box) const {
        return forEachCell(box, [&](std::int64_t cell) {
            const auto found = cells_.find(cell);
            if (found == cells_.end()) return true;
            return std::none_of(found->second.begin(), found->second.end(),
                                [&](const Box& placed) { return overlap(box, placed); });
        });
    }
    void Add(const Box& box) {
        forEachCell(box, [&](std::int64_t cell) {
            cells_[cell].push_back(box);
            return true;
        });
    }
    // Adds the box when it is free; false, and nothing added, when it is not.
    bool Claim(const Box& box) {
        if (!IsFree(box)) return false;
        Add(box);
        return true;
    }

private:
    static constexpr int kCellPixels = 64;

    static bool overlap(const Box& a, const Box& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    static int cellOf(int pixel) {
        return pixel >= 0 ? pixel / kCellPixels : -((-pixel - 1) / kCellPixels) - 1;
    }
    // Visits the cells while visit answers true; false when it stopped early.
    template <class Visit> static bool forEachCell(const Box& box, Visit visit) {
        const int right = box.x + (box.width > 0 ? box.width - 1 : 0);
        const int bottom = box.y + (box.height > 0 ? box.height - 1 : 0);
        for (int cx = cellOf(box.x); cx <= cellOf(right); ++cx)
            for (int cy = cellOf(box.y); cy <= cellOf(bottom); ++cy)
                if (!visit(std::int64_t(cx) << 32 | std::uint32_t(cy))) return false;
        return true;
    }

    // Each cell holds copies of the boxes over it: a test reads them straight, in a row.
    std::unordered_map<std::int64_t, std::vector<Box>> cells_;
};

} // namespace plg
