#include "outside/pldatabase/DbfFile.h"

#include "outside/pldatabase/ShapelibApi.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/RadixSort.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr unsigned char kFoxPro30 = 0x30;
constexpr int kBacklinkSize = 263;
constexpr unsigned char kWindowsAnsiMark = 0x03; // code page 1252

void quietError(const char*) {}

SAHooks quietHooks(const ShapelibApi& shapelib) {
    SAHooks hooks;
    shapelib.SetupDefaultHooks(&hooks);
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

bool writeAll(int fd, long long at, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), off_t(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
        at += n;
    }
    return true;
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
    return openAs(path, true);
}

bool DbfFile::reopen() {
    const std::string path = path_;
    return openAs(path, !readOnly_);
}

DbfFile::Version DbfFile::versionOf(const struct stat& status) {
    return Version{status.st_dev, status.st_ino, (long long)status.st_size,
                   (long long)status.st_ctim.tv_sec * 1'000'000'000 + status.st_ctim.tv_nsec};
}

bool DbfFile::changedOnDisk() const {
    struct stat st {};
    return h_ && ::stat(path_.c_str(), &st) == 0 && !(versionOf(st) == opened_);
}

bool DbfFile::openAs(const std::string& path, bool writable) {
    close();
    heldElsewhere_ = false;
    pl::sys::RemoveStaleTemporaries(path);
    const ShapelibApi* shapelib = Shapelib();
    if (!shapelib) return false;
    SAHooks hooks = quietHooks(*shapelib);
    readOnly_ = false;
    if (writable) h_ = shapelib->OpenLL(path.c_str(), "rb+", &hooks);
    if (!h_) {
        readOnly_ = true;
        h_ = shapelib->OpenLL(path.c_str(), "rb", &hooks);
    }
    if (!h_) return false;
    if (!readOnly_ && !lock_.take(fd())) {
        close();
        heldElsewhere_ = true;
        return false;
    }
    path_ = path;
    kind_ = firstByte(path);
    stamp_.assign(kStampSize, '\0');
    struct stat st {};
    if (!readFields() || ::fstat(fd(), &st) != 0 || !readAt(kStampAt, stamp_.data(), kStampSize)) {
        close();
        return false;
    }
    size_ = st.st_size;
    opened_ = versionOf(st);
    keepWholeRecords();
    return true;
}

int DbfFile::fd() const {
    return fileno(reinterpret_cast<std::FILE*>(h_->fp));
}

bool DbfFile::readAt(long long at, char* bytes, size_t size) const {
    while (size > 0) {
        const ssize_t n = ::pread(fd(), bytes, size, off_t(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= size_t(n);
        at += n;
    }
    return true;
}

bool DbfFile::writeAt(long long at, std::string_view bytes) {
    if (const int injected = pl::sys::DurableFault(pl::sys::DurableStep::Write, path_)) {
        // As a disk that fills: what fits is written.
        writeAll(fd(), at, bytes.substr(0, bytes.size() / 2));
        errno = injected;
        return false;
    }
    return writeAll(fd(), at, bytes);
}

bool DbfFile::replaceAt(long long at, std::string_view bytes, Overwritten& old) {
    old.at = at;
    old.size = size_;
    old.bytes.assign(size_t(std::clamp<long long>(size_ - at, 0, (long long)bytes.size())), '\0');
    if (!readAt(at, old.bytes.data(), old.bytes.size())) return false;
    unsynced_ = true;
    if (!writeAt(at, bytes)) {
        restore(old);
        return false;
    }
    size_ = std::max(size_, at + (long long)bytes.size());
    return true;
}

// Cutting off what the write added comes first: it frees the room the old bytes need.
void DbfFile::restore(const Overwritten& old) {
    const int error = errno;
    [[maybe_unused]] const int cut = ::ftruncate(fd(), off_t(old.size));
    writeAll(fd(), old.at, old.bytes);
    size_ = old.size;
    errno = error;
}

// The date of today and the record count, as the header holds them.
std::string DbfFile::stamp() const {
    std::string bytes(kStampSize, '\0');
    const std::tm t = today();
    bytes[0] = char(t.tm_year & 0xFF);
    bytes[1] = char(t.tm_mon + 1);
    bytes[2] = char(t.tm_mday);
    const unsigned long count = (unsigned long)recordCount();
    for (int i = 0; i < 4; ++i)
        bytes[3 + size_t(i)] = char((count >> (8 * i)) & 0xFF);
    return bytes;
}

// A read that continues the last fills the chunk; any other reads the one record, so that jumping
// about a table reads no more than it uses.
bool DbfFile::hold(long recno) {
    const size_t length = size_t(recordLength());
    const bool continuing = followsHeld(recno);
    const long count = continuing ? std::min(long(kChunkBytes / length), recordCount() - recno + 1) : 1;
    chunk_.resize(size_t(count) * length);
    chunkFirst_ = recno;
    chunkCount_ = 0;
    const long long at = h_->nHeaderLength + (long long)(recno - 1) * (long long)length;
    if (readAt(at, chunk_.data(), chunk_.size())) {
        chunkCount_ = count;
        return true;
    }
    // A file cut short since it was opened: the record alone, if it is still there.
    chunk_.resize(length);
    if (!readAt(at, chunk_.data(), length)) return false;
    chunkCount_ = 1;
    return true;
}

const char* DbfFile::held(long recno) const {
    if (const char* bytes = heldInChunk(recno)) return bytes;
    return heldAhead(recno);
}

// The walk asks for the records in the order they were read ahead, and may ask for the next one
// ahead of its own: the places about the last asked for come first.
const char* DbfFile::heldAhead(long recno) const {
    if (aheadOrder_.empty()) return nullptr;
    const size_t length = size_t(recordLength());
    for (size_t at = aheadHint_ > 0 ? aheadHint_ - 1 : 0; at <= aheadHint_ + 1 && at < aheadOrder_.size();
         ++at)
        if (aheadOrder_[at] == recno) {
            aheadHint_ = at;
            return ahead_.data() + at * length;
        }
    const auto it =
        std::lower_bound(aheadSlots_.begin(), aheadSlots_.end(), std::pair<long, size_t>(recno, 0));
    if (it == aheadSlots_.end() || it->first != recno) return nullptr;
    aheadHint_ = it->second;
    return ahead_.data() + it->second * length;
}

void DbfFile::readAhead(const std::vector<long>& recnos) {
    const size_t length = size_t(recordLength());
    const size_t count = std::min(recnos.size(), size_t(aheadCapacity()));
    // What the buffer held is not kept: clearing it first spares the copy a larger one would make.
    ahead_.clear();
    if (count * length > ahead_.capacity() && count * length >= kWholeAheadFrom)
        ahead_.reserve(size_t(std::min(aheadCapacity(), recordCount())) * length);
    ahead_.resize(count * length);
    aheadOrder_.assign(recnos.begin(), recnos.begin() + long(count));
    aheadHint_ = 0;
    aheadSlots_.clear();
    for (size_t slot = 0; slot < count; ++slot)
        if (aheadOrder_[slot] >= 1 && aheadOrder_[slot] <= recordCount())
            aheadSlots_.emplace_back(aheadOrder_[slot], slot);
        else
            aheadOrder_[slot] = 0;
    // By record number, and by the place in the walk for the same number.
    pl::sys::RadixSort(aheadSlots_.begin(), aheadSlots_.end(), [](const std::pair<long, size_t>& slot) {
        return std::uint64_t(slot.first) << 32 | std::uint64_t(slot.second);
    });
    // A record the walk reaches twice is held once, in its first place: both visits find it there
    // by its number, and a write changes the one copy.
    for (size_t entry = 1; entry < aheadSlots_.size(); ++entry)
        if (aheadSlots_[entry].first == aheadSlots_[entry - 1].first)
            aheadOrder_[aheadSlots_[entry].second] = 0;
    std::erase_if(aheadSlots_, [this](const auto& entry) { return aheadOrder_[entry.second] == 0; });
    gap_.resize(kGapBytes);
    for (size_t entry = 0; entry < aheadSlots_.size();)
        entry = readRun(aheadSlots_, entry);
    std::erase_if(aheadSlots_, [this](const auto& entry) { return aheadOrder_[entry.second] == 0; });
}

// One system call a run: the records close enough to each other are read with what lies between
// them, into a buffer that stays small.
size_t DbfFile::readRun(const std::vector<std::pair<long, size_t>>& byFile, size_t first) {
    const size_t length = size_t(recordLength());
    std::vector<iovec> parts;
    const long long start = offsetOf(byFile[first].first);
    long long end = start;
    size_t entry = first;
    for (; entry < byFile.size() && parts.size() + 2 <= IOV_MAX; ++entry) {
        const long long at = offsetOf(byFile[entry].first);
        if (at - end > (long long)kGapBytes) break;
        if (at > end) parts.push_back({gap_.data(), size_t(at - end)});
        parts.push_back({ahead_.data() + byFile[entry].second * length, length});
        end = at + (long long)length;
    }
    ssize_t got = -1;
    do
        got = ::preadv(fd(), parts.data(), int(parts.size()), off_t(start));
    while (got < 0 && errno == EINTR);
    // A file cut short: what lies past the end is read again when asked for, and then fails.
    for (size_t i = first; i < entry; ++i)
        if (offsetOf(byFile[i].first) + (long long)length > start + std::max<long long>(got, 0))
            aheadOrder_[byFile[i].second] = 0;
    return entry;
}

void DbfFile::releaseAhead() {
    ahead_ = {};
    aheadOrder_ = {};
    aheadSlots_ = {};
    gap_ = {};
    aheadHint_ = 0;
}

bool DbfFile::readFields() {
    fields_.clear();
    const ShapelibApi& shapelib = *Shapelib(); // loaded, as the table is open
    int n = shapelib.GetFieldCount(h_);
    for (int i = 0; i < n; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DbfField f;
        shapelib.GetFieldInfo(h_, i, name, &f.len, &f.dec);
        f.name = name;
        f.type = shapelib.GetNativeFieldType(h_, i);
        f.offset = h_->panFieldOffset[i];
        if (f.len <= 0 || f.offset < 1 || f.offset + f.len > h_->nRecordLength) return false;
        fields_.push_back(f);
    }
    return true;
}

// The header's count as its four bytes give it: shapelib drops the top bit, so that a claim of
// 2^31 records would read as none.
long long DbfFile::claimedRecords() const {
    unsigned long count = 0;
    for (int i = 3; i >= 0; --i)
        count = count << 8 | (unsigned char)stamp_[kCountInStamp + size_t(i)];
    return (long long)count;
}

// A header can claim more records than a damaged or cut-short file holds: the table opens with
// the records that are whole, so nothing is read or allocated for the rest, and a store goes
// after them. The header keeps its claim until the table is written.
void DbfFile::keepWholeRecords() {
    const long long body = size_ - h_->nHeaderLength;
    const long long whole = body > 0 && h_->nRecordLength > 0 ? body / h_->nRecordLength : 0;
    const long long claimed = claimedRecords();
    h_->nRecords = int(std::min<long long>({claimed, whole, INT_MAX}));
    missing_ = claimed - h_->nRecords;
}

bool DbfFile::close() {
    if (!h_) return true;
    bool ok = readOnly_ || flush();
    // shapelib wrote nothing, so it writes nothing as it closes.
    Shapelib()->Close(h_);
    h_ = nullptr;
    lock_.release();
    fields_.clear();
    chunk_.clear();
    chunk_.shrink_to_fit();
    chunkFirst_ = 1;
    chunkCount_ = 0;
    releaseAhead();
    return ok;
}

bool DbfFile::read(long recno, std::string& record) {
    const char* bytes = recordAt(recno);
    if (!bytes) return false;
    record.assign(bytes, size_t(recordLength()));
    return true;
}

const char* DbfFile::recordAt(long recno) {
    // A damaged header can give records no length: there is nothing to read.
    if (!h_ || recordLength() <= 0 || recno < 1 || recno > recordCount()) return nullptr;
    if (const char* bytes = held(recno)) return bytes;
    return hold(recno) ? held(recno) : nullptr;
}

// The record first, then the header's count: a crash between them leaves a record the count does
// not include, and the table as it was.
bool DbfFile::write(long recno, std::string_view record) {
    return record.size() == size_t(recordLength()) && writeRecords(recno, record);
}

bool DbfFile::writeRecords(long recno, std::string_view records) {
    if (!h_ || readOnly_ || recno < 1 || recno > recordCount() + 1) return false;
    const size_t length = size_t(recordLength());
    if (length == 0 || records.empty() || records.size() % length != 0) return false;
    const long count = long(records.size() / length);
    const bool appending = recno == recordCount() + 1;
    if (!appending && recno + count - 1 > recordCount()) return false;
    std::string bytes(records);
    if (appending) bytes += '\x1A';
    Overwritten old;
    if (!replaceAt(h_->nHeaderLength + (long long)(recno - 1) * (long long)length, bytes, old)) return false;
    if (appending) h_->nRecords += int(count);
    const std::string now = stamp();
    if (now != stamp_) {
        Overwritten header;
        if (!replaceAt(kStampAt, now, header)) {
            if (appending) h_->nRecords -= int(count);
            restore(old);
            return false;
        }
        stamp_ = now;
    }
    // The held copies follow the file; an append lies past the chunk, so the next read continues
    // there.
    for (long k = 0; k < count; ++k)
        for (const char* copy : {heldInChunk(recno + k), heldAhead(recno + k)})
            if (copy) std::copy_n(records.data() + size_t(k) * length, length, const_cast<char*>(copy));
    return true;
}

bool DbfFile::flush() {
    if (!h_) return false;
    if (readOnly_ || !unsynced_) return true;
    if (::fsync(fd()) != 0) return false;
    unsynced_ = false;
    return true;
}
