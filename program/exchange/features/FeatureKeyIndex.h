#pragma once
// The records of one attribute table file by their key, so that a lookup opens no table that
// does not hold the key. It speaks for the file as this program last closed it: a file changed
// since (by another program, or put in place by a copy) no longer matches the stamp taken then,
// and the index is built again from the file.
#include "platform/framework/CString.h"

#include <ctime>
#include <set>
#include <string>
#include <sys/types.h>
#include <utility>

class Data4;

class FeatureKeyIndex {
public:
    // Reads the key of every record of the open table that is not marked deleted; false when the
    // table has no field keyField.
    bool Build(Data4& data, const char* keyField);
    // The first record, in file order, that holds key and is not marked deleted; 0 when none.
    long Find(const CString& key) const;
    // The table's current record enters, or leaves, under the key its buffer holds.
    void Take(Data4& data);
    void Drop(Data4& data);
    // The records the file held as the index last saw it, those marked deleted included.
    long Records() const { return m_records; }

    // Whether the table file at the device path is still the one stamped, unchanged since.
    bool Matches(const CString& devicePath) const;
    void Stamp(const CString& devicePath);

private:
    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1; // bytes; -1 when the file could not be read
        timespec modified{};
        timespec changed{};
        bool operator==(const FileStamp& other) const;
    };
    static FileStamp stampOf(const std::string& host);
    CString keyOf(Data4& data) const;

    std::string m_keyField;
    CString m_device;   // the table file stamped
    std::string m_host; // and where it lies
    // Key and record number: the keys' records in file order.
    std::set<std::pair<std::wstring, long>> m_byKey;
    long m_records = 0;
    FileStamp m_stamp;
};
