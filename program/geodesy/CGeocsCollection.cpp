/*
 * Keeps a set of opened coordinate systems, looked up by key without regard to case, and moves
 * user-defined ones between the library's dictionary and a file. Add opens a system from the
 * dictionary and SaveToFile serializes the held ones; LoadFromBytes goes the other way, checking
 * each record, storing it in the dictionary and then adding it by key. Keys removed with
 * remembering stay aside until they are added again, so that a caller can delete them later.
 * WriteBackup strings the steps together: enumerate, add, save.
 */
#include "program/geodesy/CGeocsCollection.h"

#include "outside/plmap/CsMap.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/FileReplacement.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeodesyServices.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cstring>
#include <fstream>

namespace {

constexpr UINT kTextReplaceSystem = 15453;
constexpr UINT kTextAlreadyExistsReplace = 15454;
constexpr UINT kTextApplyAll = 15455;

constexpr const wchar_t* kBackupFile = L"\\mapping\\BackupUserCoordSys.csmap";
constexpr const char* kUserGroup = "UDS";

bool sameKey(const CString& a, const CString& b) {
    return a.CompareNoCase(b.GetString()) == 0;
}

bool readFile(const CString& path, std::string& bytes) {
    const auto host = DeviceRoot::ToHost(path.GetString());
    if (!host) return false;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return false;
    // Asks for one byte more than the limit, so that a file that is too long shows itself: with
    // the limit at 4194304, reading 4194305 bytes means refusal, while 4194304 still passes.
    // gcount then trims the buffer to what was really read.
    bytes.resize(CGeocsCollection::kMaxFileSize + 1);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(in.gcount()));
    return bytes.size() <= CGeocsCollection::kMaxFileSize;
}

} // namespace

CGeocsCollection::CGeocsCollection() = default;
CGeocsCollection::~CGeocsCollection() = default;

// Null for an index out of range, a check that SetAt and RemoveAt build on. The collection keeps
// ownership, so the pointer is dead once its entry is replaced or removed.
CGeoCoordSys* CGeocsCollection::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_list[std::size_t(index)].get() : nullptr;
}

int CGeocsCollection::Find(const CString& key) const {
    for (int i = 0; i < GetCount(); ++i)
        if (sameKey(m_list[std::size_t(i)]->GetKeyName(), key)) return i;
    return -1;
}

// Takes ownership at once: wrapper is deleted even when the index is bad and 0 is returned, so the
// caller must not use or free it after a failure.
int CGeocsCollection::SetAt(int index, CGeoCoordSys* wrapper) {
    std::unique_ptr<CGeoCoordSys> taken(wrapper);
    if (!GetAt(index)) return 0;
    m_list[std::size_t(index)] = std::move(taken);
    return 1;
}

void CGeocsCollection::RemoveAll() {
    m_list.clear();
}

// Takes the key off the removed list first, so that a system put back is not deleted later. A key
// already held counts as success.
int CGeocsCollection::Add(const CString& key) {
    for (auto it = m_removedKeys.begin(); it != m_removedKeys.end(); ++it)
        if (sameKey(*it, key)) {
            m_removedKeys.erase(it);
            break;
        }
    if (Find(key) >= 0) return 1;
    auto wrapper = std::make_unique<CGeoCoordSys>();
    wrapper->SetDictionaryFolder(m_dictionaryFolder);
    wrapper->SetKeyName(key);
    if (!wrapper->Exists()) return 0;
    m_list.push_back(std::move(wrapper));
    return 1;
}

int CGeocsCollection::AddList(std::vector<CString>& keys, std::vector<CString>* failed) {
    // Strips repeats from the caller's own list and keeps the first spelling. Going backwards, an
    // erase does not move the positions still to be visited: {"A", "b", "a"} becomes {"A", "b"}.
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = keys.size(); j-- > i + 1;)
            if (sameKey(keys[j], keys[i])) keys.erase(keys.begin() + std::ptrdiff_t(j));
    int all = 1;
    // A key that fails does not stop the rest; 0 means that at least one failed.
    for (const CString& key : keys) {
        if (Add(key)) continue;
        if (failed) failed->push_back(key);
        all = 0;
    }
    return all;
}

int CGeocsCollection::RemoveAt(int index, int remember) {
    CGeoCoordSys* wrapper = GetAt(index);
    if (!wrapper) return 0;
    // The key is noted before the erase below destroys the wrapper. A system that does not exist
    // needs no later deletion, and a key is remembered once however its case varies.
    if (remember == 1 && wrapper->Exists()) {
        const CString key = wrapper->GetKeyName();
        bool known = false;
        for (const CString& removed : m_removedKeys)
            known = known || sameKey(removed, key);
        if (!known) m_removedKeys.push_back(key);
    }
    m_list.erase(m_list.begin() + index);
    return 1;
}

// Appends to what keys already holds instead of replacing it.
int CGeocsCollection::GetRemovedKeys(std::vector<CString>& keys) const {
    for (const CString& removed : m_removedKeys) {
        bool held = false;
        for (const CString& key : keys)
            held = held || sameKey(key, removed);
        if (!held) keys.push_back(removed);
    }
    return 1;
}

int CGeocsCollection::EnumerateUserSystems(std::vector<CString>& keys) {
    keys.clear();
    // Point the library at the dictionaries before walking them.
    CGeoCoordSys().SetDictionaryFolder(CString());
    // The walk over the group ends before the wrappers are opened one by one.
    std::vector<CString> found;
    cs_Csgrplst_ entry{};
    for (int position = 0; CS_csEnumByGroup(position, kUserGroup, &entry) == 1; ++position)
        found.push_back(CString(entry.key_nm));
    for (const CString& key : found) {
        CGeoCoordSys wrapper;
        wrapper.SetKeyName(key);
        if (wrapper.Exists()) keys.push_back(key);
    }
    return keys.empty() ? 0 : 1;
}

int CGeocsCollection::SaveToFile(const CString& path, std::vector<CString>* problems) {
    std::string bytes;
    const std::uint32_t version = kVersion;
    // The header is four version bytes and the mark, so a collection without user systems still
    // gives a file of 5 bytes, which loads as 0 restored.
    bytes.append(reinterpret_cast<const char*>(&version), sizeof version);
    bytes.push_back(char(kLayoutMark));
    int written = 0;
    for (const auto& wrapper : m_list) {
        if (!wrapper->IsUserDefined()) continue;
        CString problem;
        if (wrapper->WriteRecord(bytes, &problem))
            ++written;
        else if (problems)
            problems->push_back(problem);
    }
    const auto host = DeviceRoot::ToHost(path.GetString());
    if (!host || !pl::sys::ReplaceFile(*host, bytes)) return -1;
    return written;
}

int CGeocsCollection::LoadFromFile(const CString& path, int ask, std::vector<CString>* skipped) {
    std::string bytes;
    if (!readFile(path, bytes)) return -1;
    return LoadFromBytes(bytes, ask, skipped);
}

int CGeocsCollection::LoadFromBytes(std::string_view bytes, int ask, std::vector<CString>* skipped) {
    if (bytes.empty()) return -1;
    // The version is stepped over unread; the byte after it tells the layouts apart. A file with
    // one record has 4 + 1 + 1468 = 1473 bytes with the mark and 4 + 1456 = 1460 without it.
    bytes.remove_prefix(std::min<std::size_t>(bytes.size(), sizeof(std::uint32_t)));
    int layout = 1;
    if (!bytes.empty() && static_cast<unsigned char>(bytes.front()) == kLayoutMark) {
        layout = 0;
        bytes.remove_prefix(1);
    }
    // With ask 0 existing systems are replaced without a question. Otherwise each clash asks until
    // the user ticks the box; from then on the last answer holds for the remaining records.
    bool decided = ask == 0;
    bool replace = true;
    int restored = 0;
    const auto skip = [&](const CString& reason) {
        if (skipped) skipped->push_back(reason);
    };
    // ReadRecord has to shorten bytes, as that is what ends the loop. After an incomplete record
    // there is nothing more to read, hence the break; a record that fails the check was read
    // whole, so the loop goes on behind it.
    while (!bytes.empty()) {
        CGeoCoordSys wrapper;
        wrapper.SetDictionaryFolder(m_dictionaryFolder);
        if (!wrapper.ReadRecord(bytes, layout)) {
            skip(CString(L"The last record is incomplete."));
            break;
        }
        CString reason;
        if (!wrapper.CheckImportedRecord(&reason)) {
            skip(reason);
            continue;
        }
        const CString key = wrapper.GetKeyName();
        CGeoCoordSys existing;
        existing.SetKeyName(key);
        if (existing.Exists()) {
            if (!decided) {
                int checked = 0;
                replace = CGeodesyServices::Current().AskYesNoWithCheck(
                              CLoadStr(kTextReplaceSystem), key + CLoadStr(kTextAlreadyExistsReplace),
                              CLoadStr(kTextApplyAll), checked) == 1;
                decided = checked != 0;
            }
            if (!replace) continue;
        }
        CString error;
        if (!wrapper.SaveToDictionary(&error)) {
            skip(key + L": " + error);
            continue;
        }
        // Comes after SaveToDictionary, because Add opens the system from the dictionary and would
        // not find a new one before.
        Add(key);
        ++restored;
    }
    return restored;
}

CString CGeocsCollection::BackupPath() {
    return CGeodesyServices::Current().GetProgramFolder() + kBackupFile;
}

int CGeocsCollection::WriteBackup() {
    std::vector<CString> keys;
    CGeocsCollection collection;
    // Written also without user systems, so that the backup never brings back a deleted one.
    EnumerateUserSystems(keys);
    collection.AddList(keys);
    return collection.SaveToFile(BackupPath());
}
