#pragma once
// One open table of a session: its file, the current record buffer, the position and the
// tags of its open indexes. The handle classes (Data4, Field4, Tag4, Index4) point here.
#include "outside/pldatabase/DbfFile.h"
#include "outside/pldatabase/Tag4Keys.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

class Code4;

// A field of an open table as its handles see it.
struct FIELD4 {
    DbfField def;
    struct DATA4* table = nullptr;
    int number = 0;   // 1-based
    std::string text; // str() copy
};

struct INDEX4 {
    std::string path;
    std::vector<std::unique_ptr<Tag4Keys>> tags;
    std::shared_ptr<int> alive = std::make_shared<int>(0); // tag handles check it
};

struct DATA4 {
    Code4* session = nullptr;
    DbfFile file;
    std::string path;
    std::string alias;
    std::vector<std::unique_ptr<FIELD4>> fields;
    std::list<INDEX4> indexes;
    Tag4Keys* selected = nullptr;

    long recno = 0;       // 0 = none
    bool changed = false; // the buffer differs from the file
    bool appending = false;
    bool eof = true, bof = true;
    unsigned long generation = 0; // counts changes of contents and order, for relations
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    int open(const std::string& hostPath);
    int close();

    long recordCount() const { return file.recordCount(); }
    // The current record, deletion flag first. While it is only read these are the bytes the file
    // holds, so moving through the table copies nothing.
    const char* current() const { return current_; }
    // The buffer for changing the current record: it takes a copy of the record on first use.
    char* edit();
    FIELD4* field(const char* name);
    Tag4Keys* tag(const char* name);
    std::vector<Tag4Keys*> allTags();

    // Stores a changed buffer (refused with r4unique when a unique tag would get a second key).
    int writeCurrent();
    void blankBuffer();
    void markChanged() { changed = true; }

    int top();
    int bottom();
    int skip(long n);
    int go(long n);
    int seek(std::string_view key);
    int seekNext(std::string_view key);
    int appendStart();
    int append();
    // The current record read again, as the file holds it; a table only read is first read again
    // whole when another process changed its file.
    int refresh();
    int flush();
    int reindex();
    int pack();
    // Takes an index's tags and builds them; false when a unique tag holds a key twice.
    INDEX4* attachIndex(const std::string& indexPath, std::vector<std::unique_ptr<Tag4Keys>> tags,
                        bool* uniqueOk);
    void detachIndex(INDEX4* index);
    INDEX4* findIndex(const std::string& indexPath);

    // Past the last record, with a blank buffer.
    int atEof();
    // Record n as the file holds it, valid until the next read or write; null when it cannot be read.
    const char* recordAt(long n) { return file.recordAt(n); }
    void buildTags(const std::vector<Tag4Keys*>& tags, bool* uniqueOk);
    int error(int code, const char* what);

private:
    // Where the last move through the selected tag left off, valid while neither the tag nor the
    // table changed: the next move starts there instead of looking the record up.
    struct TagCursor {
        const Tag4Keys* tag = nullptr;
        unsigned long generation = 0;
        long recno = 0;
        Tag4Keys::Iter at;
    };

    int load(long n);
    int readAgain();
    void tellMissingRecords();
    // Loads the record of the selected tag's entry, with the next entry's record asked for ahead.
    int loadAt(Tag4Keys::Iter it);
    Tag4Keys::Iter tagPosition(long n) const;
    std::string buffer_;
    const char* current_ = nullptr;
    TagCursor cursor_;
    // A walk along the selected tag reads its records ahead, eight times as many each time it runs
    // out: a long walk soon reads a full buffer a pass over the file.
    static constexpr long kFirstAhead = 64;
    long aheadRun_ = 0;
    bool stepsTo(Tag4Keys::Iter it, bool forward) const;
    void readAhead(Tag4Keys::Iter from, bool forward);
    int atBof(long first);
    int walkedOffEnd();
    int skipTag(long n);
    bool uniqueClash(const char* rec, long n);
    void updateTags(long n);
};
