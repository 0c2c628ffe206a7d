#pragma once
// A relation over a master table: its records in the table's selected order, narrowed by an
// optional query and ordered by an optional sort, walked row by row.
#include "outside/pldatabase/Data4.h"

#include <memory>

struct RELATE4;

class Relate4 {
public:
    Data4 data() const;

protected:
    static const std::shared_ptr<RELATE4>& shared(const Relate4& r) { return r.r_; }
    std::shared_ptr<RELATE4> r_;
};

class Relate4set : public Relate4 {
public:
    Relate4set() = default;
    explicit Relate4set(Data4 master) { init(master); }

    int init(Data4 master);
    void free() { r_.reset(); }
    int isValid() const;

    // Backward skips are allowed only after skipEnable(1).
    int skipEnable(int enable = 1);
    // A logical expression over the master's fields; null or empty clears it.
    int querySet(const char* expression);
    // A key expression, typically ASCEND(alias->FIELD) or DESCEND(alias->FIELD); null or empty
    // clears it. Ties keep the table's order.
    int sortSet(const char* expression);

    int top();
    int bottom();
    // r4eof past the last row, r4bof before the first.
    int skip(long n = 1);
    // The record number of row 1 and on, without moving to it; 0 for no such row.
    long recordOfRow(long row);
};

// Walks the relations of a set: here the master alone.
class Relate4iterator : public Relate4 {
public:
    explicit Relate4iterator(const Relate4set& set) { r_ = shared(set); }
    int next() {
        r_.reset();
        return 0;
    }
    int isValid() const { return r_ != nullptr; }
};
