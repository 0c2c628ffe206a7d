#include "outside/pldatabase/Relate4set.h"

#include "outside/pldatabase/Table4.h"

#include <algorithm>

struct RELATE4 {
    Data4 master;
    bool backwards = false;
    std::unique_ptr<Expr4> query;
    std::unique_ptr<Expr4> sort;
    std::vector<long> rows;
    size_t row = 0; // rows.size() = past the last row
    bool built = false;
    unsigned long generation = 0;

    DATA4* table() const { return master.dat(); }
    int setExpression(std::unique_ptr<Expr4>& slot, const char* text, bool logical);
    int refresh();
    void build(DATA4* t);
    int moveTo(size_t target);
};

int RELATE4::setExpression(std::unique_ptr<Expr4>& slot, const char* text, bool logical) {
    DATA4* t = table();
    if (!t) return e4relate;
    // Clearing what is not set leaves the rows as built: a list that resets its sort each time
    // would otherwise walk the whole order again.
    if ((!text || !*text) && !slot) return r4success;
    slot.reset();
    built = false;
    if (!text || !*text) return r4success;
    int rc = r4success;
    slot = Expr4::parse(text, t->file.fields(), t->alias, &rc);
    if (slot && (slot->type() == Expr4::Type::Logical) != logical) slot.reset();
    return slot ? r4success : t->error(rc ? rc : e4expr, text);
}

// Every record is read once, in the file's order, whatever order the rows take: the query and the
// sort keys need the records, and along a tag they lie all over the file. Ties of the sort keep
// their place in the table's order.
void RELATE4::build(DATA4* t) {
    std::vector<long> source;
    if (t->selected)
        for (const auto& e : t->selected->tree())
            source.push_back(e.recno);
    else
        for (long n = 1; n <= t->recordCount(); ++n)
            source.push_back(n);
    built = true;
    generation = t->generation;
    if (!query && !sort) {
        rows = std::move(source);
        return;
    }
    const long count = t->recordCount();
    std::vector<long> place(size_t(count) + 1, -1);
    for (size_t at = 0; at < source.size(); ++at)
        if (source[at] >= 1 && source[at] <= count) place[size_t(source[at])] = long(at);
    struct Keyed {
        std::string key;
        long place;
        long recno;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(source.size());
    for (long n = 1; n <= count; ++n) {
        if (place[size_t(n)] < 0) continue;
        const char* rec = t->recordAt(n);
        if (!rec || (query && !query->isTrue(rec))) continue;
        keyed.push_back({sort ? sort->key(rec) : std::string(), place[size_t(n)], n});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.place < b.place;
    });
    rows.clear();
    rows.reserve(keyed.size());
    for (const Keyed& k : keyed)
        rows.push_back(k.recno);
}

// Rebuilds the rows after the table changed, keeping the row of the current record.
int RELATE4::refresh() {
    DATA4* t = table();
    if (!t) return e4relate;
    if (int rc = t->writeCurrent()) return rc;
    if (built && generation == t->generation) return r4success;
    bool wasBuilt = built;
    build(t);
    if (!wasBuilt) {
        row = 0;
        return r4success;
    }
    auto at = std::find(rows.begin(), rows.end(), t->recno);
    row = at != rows.end() ? size_t(at - rows.begin()) : std::min(row, rows.size());
    return r4success;
}

int RELATE4::moveTo(size_t target) {
    DATA4* t = table();
    row = std::min(target, rows.size());
    if (row == rows.size()) return t->atEof();
    return t->go(rows[row]);
}

Data4 Relate4::data() const {
    return r_ ? r_->master : Data4();
}

int Relate4set::init(Data4 master) {
    r_.reset();
    if (!master.isValid()) return e4relate;
    r_ = std::make_shared<RELATE4>();
    r_->master = master;
    return r4success;
}

int Relate4set::isValid() const {
    return r_ && r_->table() != nullptr;
}

int Relate4set::skipEnable(int enable) {
    if (!r_) return e4relate;
    r_->backwards = enable != 0;
    return r4success;
}

int Relate4set::querySet(const char* expression) {
    return r_ ? r_->setExpression(r_->query, expression, true) : e4relate;
}

int Relate4set::sortSet(const char* expression) {
    return r_ ? r_->setExpression(r_->sort, expression, false) : e4relate;
}

int Relate4set::top() {
    if (!r_) return e4relate;
    if (int rc = r_->refresh()) return rc;
    return r_->moveTo(0);
}

int Relate4set::bottom() {
    if (!r_) return e4relate;
    if (int rc = r_->refresh()) return rc;
    return r_->moveTo(r_->rows.empty() ? 0 : r_->rows.size() - 1);
}

int Relate4set::skip(long n) {
    if (!r_) return e4relate;
    if (n < 0 && !r_->backwards)
        return r_->table() ? r_->table()->error(e4relate, "skip backwards") : e4relate;
    if (int rc = r_->refresh()) return rc;
    long target = long(r_->row) + n;
    if (target >= long(r_->rows.size())) return r_->moveTo(r_->rows.size());
    if (target < 0) {
        int rc = r_->moveTo(0);
        return rc == r4success ? r4bof : rc;
    }
    return r_->moveTo(size_t(target));
}

long Relate4set::recordOfRow(long row) {
    if (!r_ || r_->refresh() != r4success) return 0;
    return row >= 1 && row <= long(r_->rows.size()) ? r_->rows[size_t(row - 1)] : 0;
}
