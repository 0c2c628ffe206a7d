#include "outside/pldatabase/DbfFile.h"

#include "platform/system/FileReplacement.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr unsigned char kFoxPro30 = 0x30;
constexpr int kBacklinkSize = 263;
constexpr unsigned char kWindowsAnsiMark = 0x03; // code page 1252

void quietError(const char*) {}

SAHooks quietHooks() {
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.Error = quietError; // the engine reports through its result codes
    return hooks;
}

void put16(std::string& s, size_t at, unsigned v) {
    s[at] = char(v & 0xFF);
    s[at + 1] = char((v >> 8) & 0xFF);
}

void put32(std::string& s, size_t at, unsigned long v) {
    for (int i = 0; i < 4; ++i)
        s[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

std::tm today() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    return t;
}

std::string headerBytes(const std::vector<DbfField>& fields, unsigned char kind) {
    const bool fox = kind == kFoxPro30;
    size_t headerLength = 32 + 32 * fields.size() + 1 + (fox ? kBacklinkSize : 0);
    unsigned recordLength = 1;
    for (const DbfField& f : fields)
        recordLength += unsigned(f.len);
    std::string h(headerLength, '\0');
    std::tm t = today();
    h[0] = char(kind);
    h[1] = char(t.tm_year & 0xFF);
    h[2] = char(t.tm_mon + 1);
    h[3] = char(t.tm_mday);
    put16(h, 8, unsigned(headerLength));
    put16(h, 10, recordLength);
    h[29] = char(kWindowsAnsiMark);
    unsigned offset = 1;
    for (size_t i = 0; i < fields.size(); ++i) {
        size_t at = 32 + 32 * i;
        const DbfField& f = fields[i];
        h.replace(at, f.name.size(), f.name);
        h[at + 11] = f.type;
        if (fox) put32(h, at + 12, offset);
        h[at + 16] = char(f.len);
        h[at + 17] = char(f.dec);
        offset += unsigned(f.len);
    }
    h[32 + 32 * fields.size()] = '\r';
    return h;
}

unsigned char firstByte(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    int c = std::fgetc(f);
    std::fclose(f);
    return c == EOF ? 0 : (unsigned char)c;
}

} // namespace

bool DbfFile::create(const std::string& path, const std::vector<DbfField>& fields, unsigned char kind) {
    std::string bytes = headerBytes(fields, kind);
    if (bytes.size() > 0xFFFF) return false;
    bytes += '\x1A';
    return pl::sys::ReplaceFile(path, bytes);
}

bool DbfFile::open(const std::string& path) {
    close();
    pl::sys::RemoveStaleTemporaries(path);
    SAHooks hooks = quietHooks();
    readOnly_ = false;
    h_ = DBFOpenLL(path.c_str(), "rb+", &hooks);
    if (!h_) {
        readOnly_ = true;
        h_ = DBFOpenLL(path.c_str(), "rb", &hooks);
    }
    if (!h_) return false;
    path_ = path;
    kind_ = firstByte(path);
    if (!readFields()) {
        close();
        return false;
    }
    keepWholeRecords();
    std::tm t = today();
    DBFSetLastModifiedDate(h_, t.tm_year, t.tm_mon + 1, t.tm_mday);
    loadRecords();
    return true;
}

// Only whole records are kept; any beyond a short file are left to shapelib, which fails on them.
void DbfFile::loadRecords() {
    records_.clear();
    cached_ = 0;
    const size_t length = size_t(recordLength());
    std::FILE* f = std::fopen(path_.c_str(), "rb");
    if (!f || length == 0) {
        if (f) std::fclose(f);
        return;
    }
    if (std::fseek(f, long(h_->nHeaderLength), SEEK_SET) == 0) {
        records_.resize(size_t(recordCount()) * length);
        const size_t got = std::fread(records_.data(), 1, records_.size(), f);
        cached_ = long(got / length);
        records_.resize(size_t(cached_) * length);
    }
    std::fclose(f);
}

bool DbfFile::readFields() {
    fields_.clear();
    int n = DBFGetFieldCount(h_);
    for (int i = 0; i < n; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DbfField f;
        DBFGetFieldInfo(h_, i, name, &f.len, &f.dec);
        f.name = name;
        f.type = DBFGetNativeFieldType(h_, i);
        f.offset = h_->panFieldOffset[i];
        if (f.len <= 0 || f.offset < 1 || f.offset + f.len > h_->nRecordLength) return false;
        fields_.push_back(f);
    }
    return true;
}

// A header can claim more records than a damaged or cut-short file holds: the table opens with
// the records that are whole, so nothing is read or allocated for the rest.
void DbfFile::keepWholeRecords() {
    missing_ = 0;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    if (ec) return;
    const long long body = (long long)size - h_->nHeaderLength;
    const long long whole = body > 0 && h_->nRecordLength > 0 ? body / h_->nRecordLength : 0;
    const long long claimed = (unsigned)h_->nRecords;
    if (claimed <= whole) return;
    missing_ = claimed - whole;
    h_->nRecords = int(whole);
}

bool DbfFile::healthy() const {
    auto* f = reinterpret_cast<std::FILE*>(h_->fp);
    return std::ferror(f) == 0;
}

bool DbfFile::close() {
    if (!h_) return true;
    bool ok = readOnly_ || flush();
    DBFClose(h_);
    h_ = nullptr;
    fields_.clear();
    records_.clear();
    records_.shrink_to_fit();
    cached_ = 0;
    return ok;
}

bool DbfFile::read(long recno, std::string& record) {
    if (!h_ || recno < 1 || recno > recordCount()) return false;
    const size_t length = size_t(recordLength());
    if (recno <= cached_) {
        record.assign(records_.data() + size_t(recno - 1) * length, length);
        return true;
    }
    const char* raw = DBFReadTuple(h_, int(recno - 1));
    if (!raw) return false;
    record.assign(raw, size_t(recordLength()));
    return true;
}

const char* DbfFile::recordAt(long recno, std::string& spare) {
    if (const char* bytes = held(recno)) return bytes;
    return read(recno, spare) ? spare.data() : nullptr;
}

bool DbfFile::write(long recno, std::string_view record) {
    if (!h_ || readOnly_ || recno < 1 || recno > recordCount() + 1) return false;
    if (record.size() != size_t(recordLength())) return false;
    bool appending = recno == recordCount() + 1;
    const bool wholeCache = cached_ == recordCount();
    if (!DBFWriteTuple(h_, int(recno - 1), const_cast<char*>(record.data()))) return false;
    if (recno <= cached_) {
        std::copy(record.begin(), record.end(),
                  records_.begin() + std::ptrdiff_t((recno - 1) * long(record.size())));
    } else if (appending && wholeCache) {
        records_.insert(records_.end(), record.begin(), record.end());
        ++cached_;
    }
    if (appending) DBFUpdateHeader(h_); // a crash after this append still leaves a readable table
    return healthy();
}

bool DbfFile::flush() {
    if (!h_) return false;
    if (readOnly_) return true;
    DBFUpdateHeader(h_);
    auto* f = reinterpret_cast<std::FILE*>(h_->fp);
    bool ok = std::fflush(f) == 0 && healthy();
    return fsync(fileno(f)) == 0 && ok;
}
