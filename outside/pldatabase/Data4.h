#pragma once
// A table of a session: a handle on the session's open table. Copies share the table;
// after close every handle on it is invalid.
#include "outside/pldatabase/Codes4.h"

#include <memory>
#include <string>

class Code4;
class Tag4;
struct DATA4;

class Data4 {
public:
    Data4() = default;
    explicit Data4(DATA4* table);
    Data4(Code4& session, const char* name) { open(session, name); }

    // Opens name (".dbf" added when it has no extension); 0 or the error, also in errorCode.
    int open(Code4& session, const char* name);
    // Creates and opens a table; with tags, also its production index.
    int create(Code4& session, const char* name, const FIELD4INFO* fields, const TAG4INFO* tags = nullptr);
    int close();
    int isValid() const { return dat() != nullptr; }

    const char* alias() const;
    void alias(const char* name);
    const char* fileName() const;

    // The order of top, bottom, skip and seek: a tag, or record order.
    int select();
    int select(const Tag4& tag);
    int select(const char* tagName);
    int reindex();
    // r4unique when the last build of a unique tag met a key twice, else 0: what reindex answers
    // when no record changed since the tags were built.
    int builtUnique() const;
    int flush();
    // Drops the buffer's changes and reads the current record again; a table open for reading only
    // is first read again whole when another process has changed its file (its size or change time).
    int refreshRecord();
    int appendStart(int useMemoEntries = 0);
    int blank();
    int append();
    int deleteRec();
    int recall();
    int deleted() const;
    int changed() const;
    // No record locks: a table open for writing is the process's alone (e4lock at open when
    // another process has it).
    int lockFile() { return isValid() ? r4success : e4data; }
    int lockAll() { return lockFile(); }
    int unlock() { return lockFile(); }
    int pack();

    int top();
    int bottom();
    int skip(long n = 1);
    int go(long recno);
    int seek(const char* key);
    int seek(double key);
    int seekNext(const char* key);
    int eof() const;
    int bof() const;

    short numFields() const;
    long recNo() const;
    long recCount() const;
    // The records top, bottom and skip move through: the selected tag's entries, or every record,
    // deleted ones too, in record order.
    long orderCount() const;
    // Records the header claims that the file does not hold whole (a table cut short); the table
    // opens with the rest and its file keeps the claim until the table is written.
    long long missingRecords() const;
    // 1 when the table could only be opened for reading.
    int readOnly() const;

    DATA4* dat() const { return alive_.expired() ? nullptr : d_; }

private:
    int openHost(Code4& session, const std::string& host, int autoOpen);

    DATA4* d_ = nullptr;
    std::weak_ptr<int> alive_;
};
