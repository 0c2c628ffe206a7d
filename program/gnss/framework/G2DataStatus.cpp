/*
 * Implements the containers in which receiver status is held: stored files, caster mount points,
 * L-band beams, modems, Wi-Fi networks and compass calibration ranges. The memory figures of the
 * file list and the compass state go through DataLock, which gives up after a short wait, so their
 * callers must expect a refusal. The mount point table pairs its entry vector with a hash index of
 * positions, and both must change together. Index-based access and device selection are delegated
 * to the g2lists templates.
 */
#include "program/gnss/framework/G2DataStatus.h"

#include "platform/system/CharacterType.h"
#include "platform/system/Sync.h"
#include "program/gnss/framework/G2EntryLists.h"

#include <algorithm>
#include <functional>

namespace {

// A named mutex is one system object: each file list and compass opens its own handle to the same
// lock, so they also wait for one another.
constexpr const wchar_t* kDataMutexName = L"MutexForData";
constexpr DWORD kDataMutexWaitMs = 100;

// Holds the shared data mutex for a scope when it could be had within 100 ms.
class DataLock {
public:
    // A null handle short-circuits the wait and counts as not held, so the destructor releases
    // nothing.
    explicit DataLock(HANDLE mutex)
        : m_mutex(mutex), m_held(mutex && WaitForSingleObject(mutex, kDataMutexWaitMs) == WAIT_OBJECT_0) {}
    ~DataLock() {
        if (m_held) ReleaseMutex(m_mutex);
    }
    // A copy would release the mutex a second time.
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;
    explicit operator bool() const { return m_held; }

private:
    HANDLE m_mutex;
    bool m_held;
};

// Whether the text in capitals holds part (itself in capitals), without making the copy: asked of
// every record of a caster's table.
bool containsInCapitals(std::wstring_view text, std::wstring_view part) {
    const auto capital = [](wchar_t c) {
        if (c < 0x80) return c >= L'a' && c <= L'z' ? wchar_t(c - L'a' + L'A') : c;
        return pl::sys::ToUpperChar(c);
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](wchar_t t, wchar_t p) { return capital(t) == p; }) != text.end();
}

} // namespace

G2DataFileList::G2DataFileList() : m_mutex(CreateMutex(nullptr, FALSE, kDataMutexName)) {}

G2DataFileList::~G2DataFileList() {
    if (m_mutex) CloseHandle(m_mutex);
}

void G2DataFileList::setSpace(std::int64_t* value, int* valid, std::int64_t bytes, int makeValid) {
    DataLock lock(m_mutex);
    if (!lock) return;
    // Clearing leaves the old number in place and only drops the valid flag, which getSpace checks
    // before it reads the value.
    if (makeValid) *value = bytes;
    *valid = makeValid;
}

// Value and flag come by reference so that they are read after the lock is taken; passed by value
// they would be read before it. On a 0 result bytes is left untouched.
int G2DataFileList::getSpace(const std::int64_t& value, const int& valid, std::int64_t& bytes) const {
    DataLock lock(m_mutex);
    if (!lock || !valid) return 0;
    bytes = value;
    return 1;
}

void G2DataFileList::SetTotalSpace(std::int64_t bytes) {
    setSpace(&m_totalSpace, &m_totalSpaceValid, bytes, 1);
}

void G2DataFileList::ClearTotalSpace() {
    setSpace(&m_totalSpace, &m_totalSpaceValid, 0, 0);
}

int G2DataFileList::GetTotalSpace(std::int64_t& bytes) const {
    return getSpace(m_totalSpace, m_totalSpaceValid, bytes);
}

void G2DataFileList::SetFreeSpace(std::int64_t bytes) {
    setSpace(&m_freeSpace, &m_freeSpaceValid, bytes, 1);
}

void G2DataFileList::ClearFreeSpace() {
    setSpace(&m_freeSpace, &m_freeSpaceValid, 0, 0);
}

int G2DataFileList::GetFreeSpace(std::int64_t& bytes) const {
    return getSpace(m_freeSpace, m_freeSpaceValid, bytes);
}

G2DataFile* G2DataFileList::GetFileAt(int index) {
    return g2lists::EntryAt(m_files, index);
}

void G2DataFileList::SetCurrentFile(const CString& name) {
    bool matched = false;
    for (G2DataFile& file : m_files) {
        file.current = file.name.CompareNoCase(name) == 0 ? 1 : 0;
        matched = matched || file.current;
    }
    // Marked entries answer for themselves, so the kept name is emptied. A name not in the list
    // leaves every entry unmarked and is remembered here instead.
    if (matched && !name.IsEmpty())
        m_currentFileName.Empty();
    else
        m_currentFileName = name;
}

CString G2DataFileList::GetCurrentFile() const {
    // Several entries may carry the same name and all be marked; searching from the tail makes the
    // last one win.
    for (auto file = m_files.rbegin(); file != m_files.rend(); ++file)
        if (file->current) return file->name;
    return m_currentFileName;
}

G2DataFileCHC* G2DataFileListCHC::GetFileAt(int index) {
    return g2lists::EntryAt(m_files, index);
}

void G2DataNTRIPMountpoint::UpdateFormatCode() {
    const auto has = [this](std::wstring_view part) { return containsInCapitals(format.view(), part); };
    // The tests run from general to specific and each match overwrites the one before. "LEICA 4G"
    // also contains "LEICA", so the 4G test has to follow it. A text with no known name ends with
    // code 0.
    formatCode = 0;
    if (has(L"RTCM 2") || has(L"RTCM2")) formatCode = kFormatRtcm2;
    if (has(L"CMR")) formatCode = kFormatCmr;
    if (has(L"LEICA")) formatCode = kFormatLeica;
    if (has(L"LEICA4G") || has(L"LEICA 4G")) formatCode = kFormatLeica4G;
    if (has(L"RTCM 3") || has(L"RTCM3")) formatCode = kFormatRtcm3;
}

void G2DataNTRIPSourcetable::AddMountpoint(const G2DataNTRIPMountpoint& mountPoint) {
    // A name held already costs no copy.
    if (!m_index.empty() && m_index[slotOf(mountPoint.mountPoint.view())] != 0) return;
    AddMountpoint(G2DataNTRIPMountpoint(mountPoint));
}

void G2DataNTRIPSourcetable::AddMountpoint(G2DataNTRIPMountpoint&& mountPoint) {
    // Growing comes before the slot search because it moves every slot. With 64 slots the 33rd
    // entry triggers it: 2 * 33 = 66 > 64, giving 128.
    if (2 * (m_entries.size() + 1) > m_index.size()) growIndex();
    const std::size_t slot = slotOf(mountPoint.mountPoint.view());
    if (m_index[slot] != 0) return;
    m_entries.push_back(std::move(mountPoint));
    m_entries.back().UpdateFormatCode();
    // Taken after push_back, the size equals position + 1 of the new entry, leaving 0 free to mean
    // an empty slot.
    m_index[slot] = std::uint32_t(m_entries.size());
}

std::size_t G2DataNTRIPSourcetable::slotOf(std::wstring_view name) const {
    // The mask replaces a modulo and needs a power of two, which growIndex keeps by starting at 64
    // and doubling. The index must not be empty here.
    const std::size_t mask = m_index.size() - 1;
    std::size_t slot = std::hash<std::wstring_view>{}(name)&mask;
    // At most half the slots are taken, so the probe always reaches an empty one. It wraps at the
    // end: with 64 slots, 63 is followed by 0.
    while (m_index[slot] != 0 && m_entries[m_index[slot] - 1].mountPoint.view() != name)
        slot = (slot + 1) & mask;
    return slot;
}

void G2DataNTRIPSourcetable::growIndex() {
    // The larger index has a different mask, so old slots are void and every name is placed again
    // from the entries.
    m_index.assign(std::max<std::size_t>(64, 2 * m_index.size()), 0);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_index[slotOf(m_entries[i].mountPoint.view())] = std::uint32_t(i + 1);
}

G2DataNTRIPMountpoint* G2DataNTRIPSourcetable::FindMountpoint(const CString& name) {
    if (m_index.empty()) return nullptr;
    const std::uint32_t found = m_index[slotOf(name.view())];
    return found == 0 ? nullptr : &m_entries[found - 1];
}

G2DataNTRIPMountpoint* G2DataNTRIPSourcetable::FindMountpoint(std::string_view name) {
    return FindMountpoint(CString(std::string(name)));
}

void G2DataNTRIPSourcetable::UpdateMountpoint(const G2DataNTRIPMountpoint& mountPoint) {
    for (G2DataNTRIPMountpoint& entry : m_entries) {
        if (entry.mountPoint != mountPoint.mountPoint) continue;
        // The name is equal before and after the assignment, so the hash index stays valid.
        entry = mountPoint;
        entry.UpdateFormatCode();
    }
}

G2DataNTRIPMountpoint* G2DataNTRIPSourcetable::GetMountpointAt(int index) {
    return g2lists::EntryAt(m_entries, index);
}

void G2DataLBandConfig::Clear() {
    *this = G2DataLBandConfig();
}

void G2DataLBandConfig::AddBeam(const CString& description, double frequency, int dataRate,
                                const CString& name) {
    m_beams.push_back({description, frequency, dataRate, name});
}

G2DataLBandBeamConfig* G2DataLBandConfig::GetBeam(int index) {
    return g2lists::EntryAt(m_beams, index);
}

int G2DataMobileConfig::SelectDevice(int index) {
    return g2lists::SelectAt(m_devices, index);
}

int G2DataMobileConfig::SelectDeviceByName(const CString& name) {
    return g2lists::SelectByName(m_devices, name);
}

int G2DataMobileConfig::GetSelectedDevice() const {
    return g2lists::FirstSelected(m_devices);
}

G2DataMobileDeviceConfig* G2DataMobileConfig::GetDeviceAt(int index) {
    return g2lists::EntryAt(m_devices, index);
}

void G2DataWiFiList::AddNetwork(const CString& name) {
    if (std::find(m_networks.begin(), m_networks.end(), name) == m_networks.end()) m_networks.push_back(name);
}

CString G2DataWiFiList::GetNetworkName(int index) const {
    return index >= 0 && index < GetCount() ? m_networks[std::size_t(index)] : CString();
}

G2DataTiltCompass::G2DataTiltCompass() : m_mutex(CreateMutex(nullptr, FALSE, kDataMutexName)) {
    // The mutex has to exist already, as Reset locks it through SetState; the destructor likewise
    // resets before closing the handle.
    Reset();
}

G2DataTiltCompass::~G2DataTiltCompass() {
    Reset();
    if (m_mutex) CloseHandle(m_mutex);
}

void G2DataTiltCompass::SetState(int collecting) {
    DataLock lock(m_mutex);
    if (lock) m_collecting = collecting;
}

int G2DataTiltCompass::GetState() const {
    DataLock lock(m_mutex);
    // A lock not obtained reads the same as not collecting.
    return lock ? m_collecting : 0;
}

void G2DataTiltCompass::AddSample(int x, int y, int z) {
    DataLock lock(m_mutex);
    if (!lock || m_collecting != 1) return;
    const int value[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        // The first sample sets both limits. Compared with the zeros from Reset instead, readings
        // of 120 to 180 would report a minimum of 0.
        m_minimum[axis] = m_firstSample ? value[axis] : std::min(m_minimum[axis], value[axis]);
        m_maximum[axis] = m_firstSample ? value[axis] : std::max(m_maximum[axis], value[axis]);
    }
    m_firstSample = 0;
}

int G2DataTiltCompass::GetRanges(int& minimumX, int& maximumX, int& minimumY, int& maximumY, int& minimumZ,
                                 int& maximumZ) const {
    DataLock lock(m_mutex);
    // Ranges are given only once collecting has stopped. Without any sample since Reset the result
    // is still 1, with all limits 0.
    if (!lock || m_collecting) return 0;
    minimumX = m_minimum[0];
    maximumX = m_maximum[0];
    minimumY = m_minimum[1];
    maximumY = m_maximum[1];
    minimumZ = m_minimum[2];
    maximumZ = m_maximum[2];
    return 1;
}

void G2DataTiltCompass::Reset() {
    SetState(0);
    m_firstSample = 1;
    std::fill(std::begin(m_minimum), std::end(m_minimum), 0);
    std::fill(std::begin(m_maximum), std::end(m_maximum), 0);
}
