/*
 * Holds an inclusive block of grid cells as four integers. The constructor takes whatever it is
 * given, and IsValid decides afterwards whether the corners are in order, so InRange and Count
 * treat a reversed or -1 range as empty.
 */
#pragma once
// A rectangle of grid cells, both corners included; -1 for none.
#include "platform/kits/CCellID.h"

class CCellRange {
public:
    CCellRange(int minRow = -1, int minCol = -1, int maxRow = -1, int maxCol = -1)
        : minRow_(minRow), minCol_(minCol), maxRow_(maxRow), maxCol_(maxCol) {}
    bool IsValid() const { return minRow_ >= 0 && minCol_ >= 0 && maxRow_ >= minRow_ && maxCol_ >= minCol_; }
    bool InRange(int row, int col) const {
        return IsValid() && row >= minRow_ && row <= maxRow_ && col >= minCol_ && col <= maxCol_;
    }
    bool InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
    int GetMinRow() const { return minRow_; }
    int GetMinCol() const { return minCol_; }
    int GetMaxRow() const { return maxRow_; }
    int GetMaxCol() const { return maxCol_; }
    // Both corners count: rows 2 to 4 by columns 1 to 2 give 3 * 2 = 6.
    int Count() const { return IsValid() ? (maxRow_ - minRow_ + 1) * (maxCol_ - minCol_ + 1) : 0; }
    CCellID GetTopLeft() const { return CCellID(minRow_, minCol_); }
    bool operator==(const CCellRange& o) const {
        return minRow_ == o.minRow_ && minCol_ == o.minCol_ && maxRow_ == o.maxRow_ && maxCol_ == o.maxCol_;
    }

private:
    int minRow_, minCol_, maxRow_, maxCol_;
};
