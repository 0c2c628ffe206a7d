#pragma once
// A cell of the grid by row and column; -1 for none.

class CCellID {
public:
    CCellID(int r = -1, int c = -1) : row(r), col(c) {}
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID& o) const { return row == o.row && col == o.col; }
    bool operator!=(const CCellID& o) const { return !(*this == o); }

    int row;
    int col;
};
