#pragma once
// One DBF file on disk. shapelib's DBF routines read the header and its fields; records and the
// header's date and count are read and written here, at their offsets, so that a write that fails
// (a full disk) can be taken back whole and a table only read is never written.
#include "outside/pldatabase/TableLock.h"
#include "platform/system/HugePages.h"

#include <shapefil.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

struct DbfField {
    std::string name; // upper case, at most 10 characters
    char type = 'C';
    int len = 0;
    int dec = 0;
    int offset = 0; // within the record; the deletion flag is byte 0
    bool operator==(const DbfField&) const = default;
};

class DbfFile {
public:
    DbfFile() = default;
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;
    ~DbfFile() { close(); }

    // Writes an empty table (header only) through a temporary file and a rename. kind is the
    // header's first byte: 0x30 (FoxPro 3.0, with its 263-byte backlink) or 0x03 (dBASE III).
    static bool create(const std::string& path, const std::vector<DbfField>& fields, unsigned char kind);

    // A table opened for writing holds its file's writer lock until it closes; false, with
    // heldElsewhere(), when another process holds it.
    bool open(const std::string& path);
    bool heldElsewhere() const { return heldElsewhere_; }
    // Whether the file at the path is no longer the one opened: another file, or another size or
    // change time than it had then (another process wrote it). False when it cannot be looked at.
    bool changedOnDisk() const;
    // Opens the file at the path again as it was opened (for writing or for reading only), so that
    // what another process wrote is read; false, and closed, when it cannot be opened.
    bool reopen();
    // Writes what is buffered and closes; false when a write failed.
    bool close();
    bool isOpen() const { return h_ != nullptr; }
    bool readOnly() const { return readOnly_; }

    long recordCount() const { return h_ ? h_->nRecords : 0; }
    int recordLength() const { return h_ ? h_->nRecordLength : 0; }
    // Records the header claims beyond the end of the file; the table holds only the whole ones.
    long long missingRecords() const { return missing_; }
    unsigned char kind() const { return kind_; }
    const std::vector<DbfField>& fields() const { return fields_; }
    const std::string& path() const { return path_; }

    // Record numbers start at 1; writing record count + 1 appends and updates the header's count.
    bool read(long recno, std::string& record);
    // Asks for the held record's bytes ahead of their use, for a walk that knows where it goes next.
    void prefetch(long recno) const {
        const char* bytes = held(recno);
        if (!bytes) return;
        for (int at = 0; at < recordLength(); at += kCacheLine) {
            __builtin_prefetch(bytes + at);
            // A loop of prefetches alone has no effect the compiler sees, and it would drop it.
            asm volatile("");
        }
    }
    // The record, held or read now; null when it cannot be read. The bytes stay valid until the
    // next read, write or close.
    const char* recordAt(long recno);
    // The record as last read from the file (or written since), or null when it is not held.
    const char* held(long recno) const;
    // Whether the record comes right after those held in record order, so that reading it reads
    // on a whole chunk of the file.
    bool followsHeld(long recno) const { return recno == chunkFirst_ + chunkCount_; }
    // Reads ahead, by the file's order, the records a walk reaches next (given in its order), so
    // that a walk along a tag that does not follow the file costs a read a run of them, not one a
    // record. Those that cannot be read are read again when asked for.
    void readAhead(const std::vector<long>& recnos);
    // Gives back the records read ahead, and their buffer.
    void releaseAhead();
    // The most records a read ahead holds: a bounded buffer, whatever the table's size.
    long aheadCapacity() const { return recordLength() > 0 ? long(kAheadBytes / size_t(recordLength())) : 0; }
    // A write that fails leaves the file as it was.
    bool write(long recno, std::string_view record);
    // Whole records in one write, from recno on: within the file, or appended at its end.
    bool writeRecords(long recno, std::string_view records);
    // What was written since the last flush to storage.
    bool flush();

private:
    static constexpr int kCacheLine = 64;
    // What a walk in record order reads at once: a bounded buffer, whatever the table's size.
    static constexpr size_t kChunkBytes = size_t(256) << 10;
    // What a read ahead holds at most; a walk longer than that reads the file again a while later.
    static constexpr size_t kAheadBytes = size_t(32) << 20;
    // A read ahead this large takes the most the buffer can need at once: each step of a growing
    // buffer would have fresh pages filled again.
    static constexpr size_t kWholeAheadFrom = size_t(2) << 20;
    // Bytes between two records read ahead that are read through rather than asked for apart:
    // about what one more system call costs in copying.
    static constexpr size_t kGapBytes = size_t(4) << 10;
    // The header's date (3 bytes) and record count (4 bytes), from byte 1.
    static constexpr long long kStampAt = 1;
    static constexpr size_t kStampSize = 7;
    static constexpr size_t kCountInStamp = 3;

    // What a file held where a write goes, to put back when the write cannot be completed.
    struct Overwritten {
        long long at = 0;
        std::string bytes;
        long long size = 0; // the file's size before
    };

    // What tells one version of the file from another.
    struct Version {
        dev_t device = 0;
        ino_t inode = 0;
        long long size = 0;    // bytes
        long long changed = 0; // nanoseconds since 1970, the last change of content or status
        bool operator==(const Version&) const = default;
    };
    static Version versionOf(const struct stat& status);

    bool openAs(const std::string& path, bool writable);
    int fd() const;
    bool readFields();
    // Reads into the chunk the record and, along a walk in record order, those after it.
    bool hold(long recno);
    const char* heldInChunk(long recno) const {
        return recno >= chunkFirst_ && recno < chunkFirst_ + chunkCount_
                   ? chunk_.data() + size_t(recno - chunkFirst_) * size_t(recordLength())
                   : nullptr;
    }
    const char* heldAhead(long recno) const;
    long long offsetOf(long recno) const {
        return h_->nHeaderLength + (long long)(recno - 1) * (long long)recordLength();
    }
    // Reads the records ahead, sorted by record number, from entry first to where the run of them
    // stops; gives the entry after it.
    size_t readRun(const std::vector<std::pair<long, size_t>>& byFile, size_t first);
    long long claimedRecords() const;
    void keepWholeRecords();
    bool readAt(long long at, char* bytes, size_t size) const;
    bool writeAt(long long at, std::string_view bytes);
    // Writes bytes at at; false when they are not all written, and then the file is as before.
    bool replaceAt(long long at, std::string_view bytes, Overwritten& old);
    void restore(const Overwritten& old);
    std::string stamp() const;

    DBFHandle h_ = nullptr;
    bool readOnly_ = false;
    TableLock lock_;
    bool heldElsewhere_ = false;
    unsigned char kind_ = 0x03;
    long long missing_ = 0;
    long long size_ = 0;
    Version opened_;    // the file as it was opened
    std::string stamp_; // the header's date and count as the file holds them
    bool unsynced_ = false;
    std::string path_;
    std::vector<DbfField> fields_;
    // The records last read, kept current by write: a walk in record order (or in the order of a
    // tag that follows it) costs one read a chunk, and a jump elsewhere one read a record.
    std::vector<char> chunk_;
    long chunkFirst_ = 1;
    long chunkCount_ = 0;
    // The records read ahead, in the walk's order (0 for one not read), and by record number.
    // Tens of megabytes for a long walk, each record written before it is read: on huge pages, and
    // left unfilled as it grows.
    pl::sys::HugePageVector<char> ahead_;
    std::vector<long> aheadOrder_;
    std::vector<std::pair<long, size_t>> aheadSlots_;
    mutable size_t aheadHint_ = 0; // where the walk is in aheadOrder_
    std::vector<char> gap_;        // what lies between two records read ahead
};
