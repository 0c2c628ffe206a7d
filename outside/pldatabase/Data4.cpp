#include "outside/pldatabase/Data4.h"

#include "outside/pldatabase/Code4.h"
#include "outside/pldatabase/Index4.h"
#include "outside/pldatabase/Number4.h"
#include "outside/pldatabase/Table4.h"
#include "outside/pldatabase/TablePath4.h"
#include "outside/pldatabase/Tag4.h"

#include <cctype>
#include <cstring>
#include <set>

namespace {

constexpr unsigned char kFoxPro30 = 0x30;
constexpr unsigned char kDbase3 = 0x03;
constexpr int kMaxRecord = 65500;

bool validField(DbfField& f, int compatibility) {
    for (char& c : f.name)
        c = char(std::toupper((unsigned char)c));
    if (!validFieldName4(f.name)) return false;
    switch (f.type) {
    case 'C':
        return f.len >= 1 && f.len <= 254 && f.dec == 0;
    case 'N':
    case 'F':
        return f.len >= 1 && f.len <= 20 && f.dec >= 0 && (f.dec == 0 || f.dec <= f.len - 2);
    case 'L':
        return f.len == 1 && f.dec == 0;
    case 'D':
        return f.len == 8 && f.dec == 0;
    case 'W':
        return compatibility == code4foxpro30 && f.len >= 2 && f.len <= 254 && f.len % 2 == 0 && f.dec == 0;
    default:
        return false;
    }
}

bool fieldList(const FIELD4INFO* info, int compatibility, std::vector<DbfField>& out) {
    std::set<std::string> names;
    int recordLength = 1;
    for (const FIELD4INFO* i = info; i && i->name; ++i) {
        DbfField f{i->name, char(std::toupper(i->type)), int(i->len), int(i->dec), 0};
        if (!validField(f, compatibility) || !names.insert(f.name).second) return false;
        f.offset = recordLength;
        recordLength += f.len;
        out.push_back(f);
    }
    return !out.empty() && out.size() <= 255 && recordLength <= kMaxRecord;
}

} // namespace

Data4::Data4(DATA4* table) : d_(table) {
    if (table) alive_ = table->alive;
}

int Data4::open(Code4& session, const char* name) {
    d_ = nullptr;
    alive_.reset();
    session.errorCode = r4success;
    if (!name) return session.error(e4parm, "open");
    return openHost(session, hostPath4(withExtension4(name, ".dbf").c_str()), session.autoOpen);
}

int Data4::openHost(Code4& session, const std::string& host, int autoOpen) {
    if (session.isOpen(host.c_str())) return session.error(e4instance, host.c_str());
    auto table = std::make_unique<DATA4>();
    table->session = &session;
    if (const int rc = table->open(host); rc != r4success)
        return session.error(rc == e4lock ? e4lock : e4open, host.c_str());
    DATA4* t = session.adopt(std::move(table));
    d_ = t;
    alive_ = t->alive;
    std::string production = replaceExtension4(host, ".cdx");
    if (autoOpen && fileExists4(production)) {
        Index4 index;
        if (index.open(*this) < 0) {
            close();
            return session.error(e4index, production.c_str());
        }
    }
    return r4success;
}

int Data4::create(Code4& session, const char* name, const FIELD4INFO* fields, const TAG4INFO* tags) {
    d_ = nullptr;
    alive_.reset();
    session.errorCode = r4success;
    std::vector<DbfField> defs;
    if (!name || !fieldList(fields, session.compatibility, defs)) return session.error(e4create, name);
    std::string host = hostPath4(withExtension4(name, ".dbf").c_str());
    if (session.isOpen(host.c_str()) || (session.safety && fileExists4(host)))
        return session.error(e4create, host.c_str());
    unsigned char kind = session.compatibility == code4foxpro30 ? kFoxPro30 : kDbase3;
    if (!DbfFile::create(host, defs, kind)) return session.error(e4create, host.c_str());
    // A stale index of the same name is replaced, not opened.
    if (openHost(session, host, 0) != r4success) return session.error(e4create, host.c_str());
    if (tags && tags->name) {
        Index4 index;
        if (index.create(*this, nullptr, tags) < 0) {
            close();
            return session.error(e4create, host.c_str());
        }
    }
    return r4success;
}

int Data4::close() {
    DATA4* t = dat();
    d_ = nullptr;
    alive_.reset();
    if (!t) return r4success;
    Code4* session = t->session;
    int rc = t->close();
    session->release(t);
    return rc;
}

const char* Data4::alias() const {
    DATA4* t = dat();
    return t ? t->alias.c_str() : "";
}

void Data4::alias(const char* name) {
    if (DATA4* t = dat()) t->alias = name ? name : "";
}

const char* Data4::fileName() const {
    DATA4* t = dat();
    return t ? t->path.c_str() : "";
}

int Data4::select() {
    DATA4* t = dat();
    if (!t) return e4data;
    t->selected = nullptr;
    ++t->generation;
    return r4success;
}

int Data4::select(const Tag4& tag) {
    DATA4* t = dat();
    if (!t) return e4data;
    if (!tag.isValid() || tag.table() != t) return select();
    t->selected = tag.keys();
    ++t->generation;
    return r4success;
}

int Data4::select(const char* tagName) {
    if (!tagName) return select();
    Tag4 tag(*this, tagName);
    if (!tag.isValid()) return r4noTag;
    return select(tag);
}

int Data4::reindex() {
    DATA4* t = dat();
    if (!t) return e4data;
    return t->reindex();
}

int Data4::builtUnique() const {
    DATA4* t = dat();
    if (!t) return e4data;
    for (const INDEX4& index : t->indexes)
        for (const auto& tag : index.tags)
            if (tag->unique() && tag->builtWithDuplicateKey()) return r4unique;
    return r4success;
}

int Data4::flush() {
    DATA4* t = dat();
    if (!t) return e4data;
    return t->flush();
}

int Data4::refreshRecord() {
    DATA4* t = dat();
    if (!t) return e4data;
    return t->refresh();
}

int Data4::appendStart(int) {
    DATA4* t = dat();
    if (!t) return e4data;
    return t->appendStart();
}

int Data4::blank() {
    DATA4* t = dat();
    if (!t) return e4data;
    t->blankBuffer();
    return r4success;
}

int Data4::append() {
    DATA4* t = dat();
    if (!t) return e4data;
    return t->append();
}

int Data4::deleteRec() {
    DATA4* t = dat();
    if (!t) return e4data;
    if (!t->appending && (t->eof || t->recno < 1)) return r4entry;
    t->edit()[0] = '*';
    t->changed = true;
    return r4success;
}

int Data4::recall() {
    DATA4* t = dat();
    if (!t) return e4data;
    t->edit()[0] = ' ';
    t->changed = true;
    return r4success;
}

int Data4::deleted() const {
    DATA4* t = dat();
    if (!t) return 0;
    return t->current()[0] == '*';
}

int Data4::changed() const {
    DATA4* t = dat();
    if (!t) return 0;
    return t->changed;
}

int Data4::pack() {
    DATA4* t = dat();
    if (!t) return e4data;
    return t->pack();
}

int Data4::top() {
    DATA4* t = dat();
    if (!t) return e4data;
    return t->top();
}

int Data4::bottom() {
    DATA4* t = dat();
    if (!t) return e4data;
    return t->bottom();
}

int Data4::skip(long n) {
    DATA4* t = dat();
    if (!t) return e4data;
    return t->skip(n);
}

int Data4::go(long recno) {
    DATA4* t = dat();
    if (!t) return e4data;
    return t->go(recno);
}

int Data4::seek(const char* key) {
    DATA4* t = dat();
    if (!t) return e4data;
    return t->seek(key ? key : "");
}

int Data4::seek(double key) {
    DATA4* t = dat();
    if (!t) return e4data;
    std::string text = formatNumber4(key, 40, 15);
    return t->seek(text);
}

int Data4::seekNext(const char* key) {
    DATA4* t = dat();
    if (!t) return e4data;
    return t->seekNext(key ? key : "");
}

int Data4::eof() const {
    DATA4* t = dat();
    if (!t) return 1;
    return t->eof;
}

int Data4::bof() const {
    DATA4* t = dat();
    if (!t) return 1;
    return t->bof;
}

short Data4::numFields() const {
    DATA4* t = dat();
    if (!t) return 0;
    return short(t->fields.size());
}

long Data4::recNo() const {
    DATA4* t = dat();
    if (!t) return 0;
    return t->appending ? 0 : t->recno;
}

long Data4::recCount() const {
    DATA4* t = dat();
    if (!t) return 0;
    return t->recordCount();
}

long Data4::orderCount() const {
    DATA4* t = dat();
    if (!t) return 0;
    return t->selected ? long(t->selected->tree().size()) : t->recordCount();
}

long long Data4::missingRecords() const {
    DATA4* t = dat();
    return t ? t->file.missingRecords() : 0;
}

int Data4::readOnly() const {
    DATA4* t = dat();
    return t && t->file.readOnly() ? 1 : 0;
}
