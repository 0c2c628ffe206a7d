#pragma once
// What a receiver reports about itself when a screen asks: identity and power, its stored files,
// a caster's mount points, the satellite-delivered correction service's settings, its modems,
// the Wi-Fi networks it sees and the raw readings of a compass calibration. Generic records for
// every make: a driver fills what its receiver reports. Lists own their entries and append at the
// tail; an index out of range gives no entry (null) or an empty text. Entry pointers stay valid
// until the list changes.
#include "platform/framework/CString.h"
#include "platform/system/COleDateTime.h"
#include "platform/system/Handles.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

class G2DataHardware {
public:
    static constexpr int kPowerTexts = 3;
    static constexpr int kIdentityTexts = 10;
    static constexpr int kOptionTexts = 15;

    G2DataHardware() = default;
    virtual ~G2DataHardware() = default;
    void Clear() { *this = G2DataHardware(); }

    int powerSource = 0; // 1 first battery, 2 second, 0 other
    // Shown beside the model's labels of the same positions.
    CString powerTexts[kPowerTexts];
    CString identityTexts[kIdentityTexts];
    CString optionTexts[kOptionTexts];
};

struct G2DataFile {
    CString name;
    COleDateTime dateTime = COleDateTime(1980, 1, 6, 0, 0, 0);
    int size = 0; // kilobytes; -1 not reported
    int current = 0;
};

// The guarded fields wait at most 100 ms for the shared "MutexForData"; when it cannot be had a
// setter does nothing and a getter returns 0.
class G2DataFileList {
public:
    static constexpr int kColumnName = 0x1, kColumnSize = 0x2, kColumnDate = 0x4, kColumnTime = 0x8;

    G2DataFileList();
    virtual ~G2DataFileList();
    G2DataFileList(const G2DataFileList&) = delete;
    G2DataFileList& operator=(const G2DataFileList&) = delete;

    // Bytes.
    void SetTotalSpace(std::int64_t bytes);
    void ClearTotalSpace();
    int GetTotalSpace(std::int64_t& bytes) const;
    void SetFreeSpace(std::int64_t bytes);
    void ClearFreeSpace();
    int GetFreeSpace(std::int64_t& bytes) const;

    void AddFile(const G2DataFile& file) { m_files.push_back(file); }
    void RemoveAll() { m_files.clear(); }
    int GetCount() const { return int(m_files.size()); }
    G2DataFile* GetFileAt(int index);
    // Marks the entries of that name (letter case ignored); the name is kept only when none
    // matched or it is empty.
    void SetCurrentFile(const CString& name);
    // The last marked entry's name, else the kept name.
    CString GetCurrentFile() const;

    int columns = kColumnName | kColumnSize | kColumnDate | kColumnTime;

private:
    void setSpace(std::int64_t* value, int* valid, std::int64_t bytes, int makeValid);
    int getSpace(const std::int64_t& value, const int& valid, std::int64_t& bytes) const;

    CString m_currentFileName;
    HANDLE m_mutex = nullptr;
    std::int64_t m_totalSpace = 0;
    int m_totalSpaceValid = 0;
    std::int64_t m_freeSpace = 0;
    int m_freeSpaceValid = 0;
    std::vector<G2DataFile> m_files;
};

struct G2DataFileCHC {
    int number = 0;
    CString name;
    int state = 0;
    int flag = 0;      // the on/off option
    int format = 1;    // 1 HCN, 2 RINEX 2.11, 3 RINEX 3.02
    int interval = 16; // interval code, 16 (1 s) to 1024 (60 s)
};

class G2DataFileListCHC {
public:
    virtual ~G2DataFileListCHC() = default;
    int GetCount() const { return int(m_files.size()); }
    G2DataFileCHC* GetFileAt(int index);
    void AddFile(const G2DataFileCHC& file) { m_files.push_back(file); }
    void RemoveAll() { m_files.clear(); }

private:
    std::vector<G2DataFileCHC> m_files;
};

// One "STR" record of a caster's source table (fields 1 to 18).
class G2DataNTRIPMountpoint {
public:
    static constexpr int kFormatRtcm2 = 1, kFormatCmr = 4, kFormatLeica = 16, kFormatLeica4G = 512,
                         kFormatRtcm3 = 2;

    G2DataNTRIPMountpoint() = default;
    virtual ~G2DataNTRIPMountpoint() = default;
    G2DataNTRIPMountpoint(const G2DataNTRIPMountpoint&) = default;
    G2DataNTRIPMountpoint(G2DataNTRIPMountpoint&&) = default;
    G2DataNTRIPMountpoint& operator=(const G2DataNTRIPMountpoint&) = default;
    G2DataNTRIPMountpoint& operator=(G2DataNTRIPMountpoint&&) = default;
    // The format code from the format text: the last matching name wins.
    void UpdateFormatCode();

    CString mountPoint;
    CString identifier;
    CString format;
    CString formatDetails;
    int formatCode = 0;
    int carrier = 2;
    CString navigationSystem;
    CString network;
    CString country;
    double latitude = 0, longitude = 0; // degrees
    int nmea = 0;
    int solution = 1; // 0 single base, 1 network
    CString generator;
    CString compression = L"none";
    CString authentication;
    CString fee;
    CString bitRate;
    CString miscellaneous;
};

class G2DataNTRIPSourcetable {
public:
    virtual ~G2DataNTRIPSourcetable() = default;
    // A copy with its format code, unless the name (exact, case-sensitive) is there already. The
    // names are kept in a hash index: a caster's table holds tens of thousands of records, so an
    // entry's name is not to be changed through GetMountpointAt.
    void AddMountpoint(const G2DataNTRIPMountpoint& mountPoint);
    void AddMountpoint(G2DataNTRIPMountpoint&& mountPoint);
    G2DataNTRIPMountpoint* FindMountpoint(const CString& name);
    G2DataNTRIPMountpoint* FindMountpoint(std::string_view name);
    // Every entry of that name takes the fields, its format code derived again.
    void UpdateMountpoint(const G2DataNTRIPMountpoint& mountPoint);
    int GetCount() const { return int(m_entries.size()); }
    G2DataNTRIPMountpoint* GetMountpointAt(int index);
    void RemoveAll() {
        m_entries.clear();
        std::fill(m_index.begin(), m_index.end(), 0);
    }

private:
    // The slot of that name in the index: the one holding it, else the empty one where it goes.
    std::size_t slotOf(std::wstring_view name) const;
    void growIndex();

    std::vector<G2DataNTRIPMountpoint> m_entries;
    // The names' hash index, open addressing with linear probing: position + 1 of the entry, 0 an
    // empty slot; at most half full. It keeps no copy of a name and allocates only as it grows,
    // where a node-based map would allocate twice per record of a large table.
    std::vector<std::uint32_t> m_index;
};

struct G2DataLBandBeamConfig {
    CString description;
    double frequency = 0; // Hz
    int dataRate = 0;     // baud
    CString name;
};

class G2DataLBandConfig {
public:
    // Constructed as cleared.
    G2DataLBandConfig() = default;
    virtual ~G2DataLBandConfig() = default;
    G2DataLBandConfig(const G2DataLBandConfig&) = default;
    G2DataLBandConfig& operator=(const G2DataLBandConfig&) = default;
    // Texts empty, numbers 0 but the rapid recovery value 7, no beams.
    void Clear();
    void AddBeam(const CString& description, double frequency, int dataRate, const CString& name);
    void AddBeamCopy(const G2DataLBandBeamConfig& beam) { m_beams.push_back(beam); }
    G2DataLBandBeamConfig* GetBeam(int index);
    int GetBeamCount() const { return int(m_beams.size()); }
    void RemoveAllBeams() { m_beams.clear(); }

    CString userId;
    CString accessControl;
    CString accessExpiry;
    int serviceEnabled = 0;
    int ipDeliveryState = 0;
    int pppServiceLevel = 0;
    int artkEnabled = 0;
    int xModeOn = 0;
    int rtkExtension = 0;
    int rapidRecoveryEnabled = 0;
    int rapidRecoveryValue = 7;
    double selectedBeam = 0;
    int assignedDataRate = 0;
    double manualFrequency = 0; // Hz
    int manualDataRate = 0;
    int automaticSeedingMode = 0;
    int datumOffsetMode = 0;
    double datumOffsets[3] = {}; // metres
    // Whether the service's primary and backup casters can be reached (1) over the internet.
    int primaryCaster = 0;
    int backupCaster = 0;

private:
    std::vector<G2DataLBandBeamConfig> m_beams;
};

struct G2DataMobileDeviceConfig {
    int present = 0;
    int selected = 0;
    CString name;
    int deviceType = 0;
    int kindFlag = 0;
    int number = 0;
};

class G2DataMobileConfig {
public:
    virtual ~G2DataMobileConfig() = default;
    void AddDevice(const G2DataMobileDeviceConfig& device) { m_devices.push_back(device); }
    // 1 when the index exists: that entry selected, all others not; else none selected.
    int SelectDevice(int index);
    // 1 when a name matched exactly: those entries selected, all others not.
    int SelectDeviceByName(const CString& name);
    // The first selected entry's index, -1 when none.
    int GetSelectedDevice() const;
    G2DataMobileDeviceConfig* GetDeviceAt(int index);
    int GetCount() const { return int(m_devices.size()); }
    void RemoveAll() { m_devices.clear(); }

private:
    std::vector<G2DataMobileDeviceConfig> m_devices;
};

class G2DataWiFiList {
public:
    virtual ~G2DataWiFiList() = default;
    // Unless a network of exactly that name is listed.
    void AddNetwork(const CString& name);
    CString GetNetworkName(int index) const;
    int GetCount() const { return int(m_networks.size()); }
    void RemoveAll() { m_networks.clear(); }

private:
    std::vector<CString> m_networks;
};

// Raw magnetometer ranges of a compass calibration, guarded by the shared "MutexForData" (100 ms).
class G2DataTiltCompass {
public:
    G2DataTiltCompass();
    virtual ~G2DataTiltCompass();
    G2DataTiltCompass(const G2DataTiltCompass&) = delete;
    G2DataTiltCompass& operator=(const G2DataTiltCompass&) = delete;

    void SetState(int collecting);
    int GetState() const;
    // Ignored unless collecting.
    void AddSample(int x, int y, int z);
    // 1 with the ranges when not collecting.
    int GetRanges(int& minimumX, int& maximumX, int& minimumY, int& maximumY, int& minimumZ,
                  int& maximumZ) const;
    void Reset();

private:
    HANDLE m_mutex = nullptr;
    int m_firstSample = 1;
    int m_collecting = 0;
    int m_minimum[3] = {};
    int m_maximum[3] = {};
};
