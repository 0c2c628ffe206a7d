/*
 * Keeps an ordered set of key and record number pairs for one table file, beside a stamp of that
 * file. Build fills the set and must come before Take and Drop, which read the key through the
 * field name it stores. Stamp and Matches then tell whether the set still speaks for the file.
 */
#include "program/exchange/features/FeatureKeyIndex.h"

#include "outside/pldatabase/Codes4.h"
#include "outside/pldatabase/Data4.h"
#include "outside/pldatabase/Field4.h"
#include "platform/system/DeviceRoot.h"
#include "program/exchange/features/CFeatureDB.h"

#include <algorithm>
#include <sys/stat.h>

// The old contents go first, so a failed build leaves an empty index.
bool FeatureKeyIndex::Build(Data4& data, const char* keyField) {
    m_byKey.clear();
    m_records = 0;
    m_keyField = keyField;
    Field4 key;
    if (key.init(data, keyField) != 0 || !key.isValid()) return false;
    for (int rc = data.top(); rc == r4success && !data.eof(); rc = data.skip(1))
        if (!data.deleted()) m_byKey.emplace(CFeatureDB::FieldText(key).str(), data.recNo());
    m_records = data.recCount();
    return true;
}

long FeatureKeyIndex::Find(const CString& key) const {
    // Record numbers start at 1, so a search from 0 lands on the key's lowest record: with ("A",3)
    // and ("A",7), "A" gives 3.
    const auto first = m_byKey.lower_bound({key.str(), 0});
    return first != m_byKey.end() && first->first == key.str() ? first->second : 0;
}

void FeatureKeyIndex::Take(Data4& data) {
    m_byKey.emplace(keyOf(data).str(), data.recNo());
    // Taking a record already counted leaves the count alone; an appended one raises it.
    m_records = std::max(m_records, data.recNo());
}

// Call it while the buffer still holds the indexed key; after a change the old pair would stay.
void FeatureKeyIndex::Drop(Data4& data) {
    m_byKey.erase({keyOf(data).str(), data.recNo()});
}

CString FeatureKeyIndex::keyOf(Data4& data) const {
    return CFeatureDB::FieldText(Field4(data, m_keyField.c_str()));
}

// The host path found at the stamp stands for the device path after: a file moved or put there
// in its place no longer matches the stamp either.
bool FeatureKeyIndex::Matches(const CString& devicePath) const {
    // The size test keeps two failed stamps, which compare equal, from counting as a match.
    return m_stamp.size >= 0 && devicePath == m_device && stampOf(m_host) == m_stamp;
}

void FeatureKeyIndex::Stamp(const CString& devicePath) {
    const auto host = DeviceRoot::ToHost(devicePath.GetString());
    m_device = devicePath;
    // A device path without a host path leaves this empty, so the stamp fails and Matches stays
    // false.
    m_host = host ? host->string() : std::string();
    m_stamp = stampOf(m_host);
}

FeatureKeyIndex::FileStamp FeatureKeyIndex::stampOf(const std::string& host) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool FeatureKeyIndex::FileStamp::operator==(const FileStamp& other) const {
    const auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return device == other.device && inode == other.inode && size == other.size &&
           same(modified, other.modified) && same(changed, other.changed);
}
