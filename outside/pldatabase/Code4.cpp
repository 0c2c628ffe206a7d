#include "outside/pldatabase/Code4.h"

#include "outside/pldatabase/Data4.h"
#include "outside/pldatabase/Table4.h"

#include <cstdio>
#include <strings.h>

Code4::Code4(int initialise) {
    if (initialise) init();
}

Code4::~Code4() {
    closeAll();
}

int Code4::init() {
    errorCode = 0;
    return r4success;
}

int Code4::closeAll() {
    int rc = r4success;
    while (!tables_.empty()) {
        int one = tables_.front()->close();
        if (one != r4success) rc = one;
        tables_.pop_front();
    }
    return rc;
}

Data4 Code4::data(const char* alias) {
    if (!alias) return Data4();
    for (auto& t : tables_)
        if (strcasecmp(t->alias.c_str(), alias) == 0) return Data4(t.get());
    return Data4();
}

int Code4::error(int code, const char* what) {
    errorCode = code;
    bool quiet = ((code == e4open || code == e4lock) && !errOpen) || (code == e4create && !errCreate) ||
                 (code == e4fieldName && !errFieldName);
    if (!quiet) std::fprintf(stderr, "xbase error %d: %s\n", code, what ? what : "");
    return code;
}

DATA4* Code4::adopt(std::unique_ptr<DATA4> table) {
    table->session = this;
    tables_.push_back(std::move(table));
    return tables_.back().get();
}

void Code4::release(DATA4* table) {
    tables_.remove_if([table](const std::unique_ptr<DATA4>& t) { return t.get() == table; });
}

bool Code4::isOpen(const char* hostPath) const {
    for (const auto& t : tables_)
        if (t->path == hostPath) return true;
    return false;
}
