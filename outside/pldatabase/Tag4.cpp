/*
 * Binds a tag name, ignoring case, to the first open index of the table that has it, and answers
 * from that tag's keys. Once alive_ expires, the getters give empty or zero values.
 */
#include "outside/pldatabase/Tag4.h"

#include "outside/pldatabase/Data4.h"
#include "outside/pldatabase/Table4.h"

#include <strings.h>

int Tag4::init(Data4& data, const char* name) {
    // Unbound first, so that a failed lookup does not leave an earlier tag in place.
    keys_ = nullptr;
    table_ = nullptr;
    alive_.reset();
    DATA4* table = data.dat();
    if (!table || !name) return -1;
    for (INDEX4& index : table->indexes)
        for (auto& t : index.tags)
            if (strcasecmp(t->name().c_str(), name) == 0) {
                keys_ = t.get();
                table_ = table;
                alive_ = index.alive;
                return r4success;
            }
    return -1;
}

const char* Tag4::name() const {
    return keys() ? keys()->name().c_str() : "";
}

const char* Tag4::expr() const {
    return keys() ? keys()->expr().source().c_str() : "";
}

const char* Tag4::filter() const {
    return keys() && keys()->filter() ? keys()->filter()->source().c_str() : "";
}

int Tag4::descending() const {
    return keys() ? keys()->descending() : 0;
}

int Tag4::unique() const {
    return keys() ? keys()->unique() : 0;
}

// Keys already held are not checked against the new rule; the old one is returned, or e4parm when
// unbound.
int Tag4::unique(short code) {
    if (!keys()) return e4parm;
    int old = keys()->unique();
    keys()->setUnique(code ? r4unique : 0);
    return old;
}
