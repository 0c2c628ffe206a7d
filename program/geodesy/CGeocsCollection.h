#pragma once
// A set of coordinate systems by key, each held as a wrapper that could be set up when it was
// added, with the keys taken out of it while they existed (for the list editor to delete). It
// writes its user-defined systems into a user coordinate-system file (".csmap") and restores
// systems from one:
//
//   offset 0  u32 version 1
//   offset 4  u8 0xFF layout mark (absent in the earlier layout)
//   then      records of 1468 bytes (1456 in the earlier layout) to the end of the file
//
// Files are outside input: a record that is incomplete ends the file, and a record is restored
// only when it is a user-defined system ("UDS", a key with ':') whose datum and ellipsoid are its
// own, that replaces no predefined system and not the project's, and that passes the definition
// check; every record left out is reported. Files are replaced whole, never left half written.
#include "platform/framework/CString.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CGeoCoordSys;

class CGeocsCollection {
public:
    static constexpr std::uint32_t kVersion = 1;
    static constexpr unsigned char kLayoutMark = 0xFF;
    static constexpr std::size_t kRecordSize = 1468;
    static constexpr std::size_t kEarlierRecordSize = 1456;
    // A user system file holds a few hundred records at most.
    static constexpr std::size_t kMaxFileSize = 4u << 20;

    CGeocsCollection();
    virtual ~CGeocsCollection();
    CGeocsCollection(const CGeocsCollection&) = delete;
    CGeocsCollection& operator=(const CGeocsCollection&) = delete;

    int GetCount() const { return int(m_list.size()); }
    CGeoCoordSys* GetAt(int index) const;
    int Find(const CString& key) const;
    int SetAt(int index, CGeoCoordSys* wrapper);
    void RemoveAll();
    int Add(const CString& key);
    int AddList(std::vector<CString>& keys, std::vector<CString>* failed = nullptr);
    int RemoveAt(int index, int remember);
    int GetRemovedKeys(std::vector<CString>& keys) const;
    static int EnumerateUserSystems(std::vector<CString>& keys);

    // Records written, or -1 when the file cannot be written; problems (systems left out) are
    // appended when given.
    int SaveToFile(const CString& path, std::vector<CString>* problems = nullptr);
    // Systems restored, or -1 when the file cannot be read or is empty; every record left out is
    // appended to skipped when given.
    int LoadFromFile(const CString& path, int ask, std::vector<CString>* skipped = nullptr);
    // The same over the file's bytes.
    int LoadFromBytes(std::string_view bytes, int ask, std::vector<CString>* skipped = nullptr);

    // The menu commands: choose a file, write or read it, tell the user the count (and, for an
    // import, every record left out); 1 when a file was chosen, 0 when the choice was cancelled.
    // An import that restored a system refreshes the backup.
    static int ExportCommand();
    static int ImportCommand();
    // At start-up: the systems offered for selection that cannot be set up are taken out of the
    // list (duplicates too), after offering to restore them from the backup; the count missing.
    static int CheckOfferedSystems(std::vector<CString>& keys);

    // The program folder's "\mapping\BackupUserCoordSys.csmap".
    static CString BackupPath();
    // All user systems into the backup file; the count written or -1.
    static int WriteBackup();

private:
    std::vector<std::unique_ptr<CGeoCoordSys>> m_list;
    CString m_dictionaryFolder;
    std::vector<CString> m_removedKeys;
};
