#include "program/gnss/framework/G2DataStatus.h"

#include "platform/system/Sync.h"
#include "program/gnss/framework/G2EntryLists.h"

#include <algorithm>

namespace {

constexpr const wchar_t* kDataMutexName = L"MutexForData";
constexpr DWORD kDataMutexWaitMs = 100;

// Holds the shared data mutex for a scope when it could be had within 100 ms.
class DataLock {
public:
    explicit DataLock(HANDLE mutex)
        : m_mutex(mutex), m_held(mutex && WaitForSingleObject(mutex, kDataMutexWaitMs) == WAIT_OBJECT_0) {}
    ~DataLock() {
        if (m_held) ReleaseMutex(m_mutex);
    }
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;
    explicit operator bool() const { return m_held; }

private:
    HANDLE m_mutex;
    bool m_held;
};

bool contains(const CString& text, const wchar_t* part) {
    return text.Find(part) >= 0;
}

} // namespace

G2DataFileList::G2DataFileList() : m_mutex(CreateMutex(nullptr, FALSE, kDataMutexName)) {}

G2DataFileList::~G2DataFileList() {
    if (m_mutex) CloseHandle(m_mutex);
}

void G2DataFileList::setSpace(std::int64_t* value, int* valid, std::int64_t bytes, int makeValid) {
    DataLock lock(m_mutex);
    if (!lock) return;
    if (makeValid) *value = bytes;
    *valid = makeValid;
}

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
    if (matched && !name.IsEmpty())
        m_currentFileName.Empty();
    else
        m_currentFileName = name;
}

CString G2DataFileList::GetCurrentFile() const {
    for (auto file = m_files.rbegin(); file != m_files.rend(); ++file)
        if (file->current) return file->name;
    return m_currentFileName;
}

G2DataFileCHC* G2DataFileListCHC::GetFileAt(int index) {
    return g2lists::EntryAt(m_files, index);
}

void G2DataNTRIPMountpoint::UpdateFormatCode() {
    CString upper = format;
    upper.MakeUpper();
    formatCode = 0;
    if (contains(upper, L"RTCM 2") || contains(upper, L"RTCM2")) formatCode = kFormatRtcm2;
    if (contains(upper, L"CMR")) formatCode = kFormatCmr;
    if (contains(upper, L"LEICA")) formatCode = kFormatLeica;
    if (contains(upper, L"LEICA4G") || contains(upper, L"LEICA 4G")) formatCode = kFormatLeica4G;
    if (contains(upper, L"RTCM 3") || contains(upper, L"RTCM3")) formatCode = kFormatRtcm3;
}

void G2DataNTRIPSourcetable::AddMountpoint(const G2DataNTRIPMountpoint& mountPoint) {
    AddMountpoint(G2DataNTRIPMountpoint(mountPoint));
}

void G2DataNTRIPSourcetable::AddMountpoint(G2DataNTRIPMountpoint&& mountPoint) {
    if (!m_index.emplace(mountPoint.mountPoint.str(), m_entries.size()).second) return;
    m_entries.push_back(std::move(mountPoint));
    m_entries.back().UpdateFormatCode();
}

G2DataNTRIPMountpoint* G2DataNTRIPSourcetable::FindMountpoint(const CString& name) {
    const auto found = m_index.find(name.str());
    return found == m_index.end() ? nullptr : &m_entries[found->second];
}

G2DataNTRIPMountpoint* G2DataNTRIPSourcetable::FindMountpoint(std::string_view name) {
    return FindMountpoint(CString(std::string(name)));
}

void G2DataNTRIPSourcetable::UpdateMountpoint(const G2DataNTRIPMountpoint& mountPoint) {
    for (G2DataNTRIPMountpoint& entry : m_entries) {
        if (entry.mountPoint != mountPoint.mountPoint) continue;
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
    return lock ? m_collecting : 0;
}

void G2DataTiltCompass::AddSample(int x, int y, int z) {
    DataLock lock(m_mutex);
    if (!lock || m_collecting != 1) return;
    const int value[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        m_minimum[axis] = m_firstSample ? value[axis] : std::min(m_minimum[axis], value[axis]);
        m_maximum[axis] = m_firstSample ? value[axis] : std::max(m_maximum[axis], value[axis]);
    }
    m_firstSample = 0;
}

int G2DataTiltCompass::GetRanges(int& minimumX, int& maximumX, int& minimumY, int& maximumY, int& minimumZ,
                                 int& maximumZ) const {
    DataLock lock(m_mutex);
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
