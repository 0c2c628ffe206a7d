#include "outside/pldatabase/Index4.h"

#include "outside/pldatabase/Code4.h"
#include "outside/pldatabase/Data4.h"
#include "outside/pldatabase/Table4.h"
#include "outside/pldatabase/TablePath4.h"

#include <cctype>

namespace {

std::string indexPath(DATA4* table, const char* name) {
    if (!name || !*name) return replaceExtension4(table->path, ".cdx");
    return hostPath4(withExtension4(name, ".cdx").c_str());
}

} // namespace

int Index4::attach(DATA4* table, const std::string& path, const std::vector<TagDef4>& defs) {
    std::vector<std::unique_ptr<Tag4Keys>> tags;
    for (const TagDef4& d : defs) {
        int rc = r4success;
        auto expr = Expr4::parse(d.expression, table->file.fields(), table->alias, &rc);
        if (!expr || expr->type() == Expr4::Type::Logical)
            return table->error(rc ? rc : e4expr, d.expression.c_str());
        std::unique_ptr<Expr4> filter;
        if (!d.filter.empty()) {
            filter = Expr4::parse(d.filter, table->file.fields(), table->alias, &rc);
            if (!filter || filter->type() != Expr4::Type::Logical)
                return table->error(rc ? rc : e4expr, d.filter.c_str());
        }
        tags.push_back(
            std::make_unique<Tag4Keys>(d.name, std::move(expr), std::move(filter), d.unique, d.descending));
    }
    if (INDEX4* old = table->findIndex(path)) table->detachIndex(old);
    bool uniqueOk = true;
    index_ = table->attachIndex(path, std::move(tags), &uniqueOk);
    table_ = table;
    alive_ = index_->alive;
    return uniqueOk ? r4success : r4unique;
}

int Index4::open(Data4& data, const char* name) {
    DATA4* table = data.dat();
    index_ = nullptr;
    alive_.reset();
    if (!table) return e4data;
    std::string path = indexPath(table, name);
    if (INDEX4* open = table->findIndex(path)) {
        index_ = open;
        table_ = table;
        alive_ = open->alive;
        return r4success;
    }
    std::vector<TagDef4> defs;
    if (!readIndexFile4(path, defs)) return table->error(e4index, path.c_str());
    int rc = attach(table, path, defs);
    return rc < 0 ? rc : r4success;
}

int Index4::create(Data4& data, const char* name, const TAG4INFO* tags) {
    DATA4* table = data.dat();
    index_ = nullptr;
    alive_.reset();
    if (!table || !tags) return e4parm;
    std::vector<TagDef4> defs;
    for (const TAG4INFO* t = tags; t->name; ++t) {
        TagDef4 d{t->name, t->expression ? t->expression : "", t->filter ? t->filter : "",
                  t->unique ? r4unique : 0, t->descending != 0};
        for (char& c : d.name)
            c = char(std::toupper((unsigned char)c));
        if (!validTagName4(d.name)) return table->error(e4tagName, t->name);
        defs.push_back(d);
    }
    std::string path = indexPath(table, name);
    int rc = attach(table, path, defs);
    if (rc < 0) return rc;
    if (!writeIndexFile4(path, defs)) {
        close();
        return table->error(e4create, path.c_str());
    }
    return rc;
}

int Index4::close() {
    INDEX4* index = this->index();
    if (!index) return r4success;
    table_->detachIndex(index);
    index_ = nullptr;
    alive_.reset();
    return r4success;
}
