// The profiles a new installation starts with, and the import of the profiles that older versions
// kept in the program INI file ("INSTRUMENT", "GNSS01", "GNSS02" ...).
#include "program/gnss/CGPSConfig.h"

#include "program/gnss/CGnssServices.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IniStore.h"

#include <algorithm>

namespace {

constexpr UINT kTextDemo = 16542;
constexpr UINT kTextInternalTolerance = 26521;
constexpr double kUndefined = -99999999.0;
constexpr const wchar_t* kInstrument = L"INSTRUMENT";
constexpr const wchar_t* kServersGroup = L"GNSS CORRECTION SERVERS";
constexpr int kCasterServer = 1;
constexpr int kNetworkServer = 2;

// The receiver built into a handheld controller, by controller type.
struct ControllerReceiver {
    std::vector<int> types;
    const wchar_t* description;
    std::uint32_t model;
    int port;
    int baud;
};
const ControllerReceiver kControllerReceivers[] = {
    {{1}, L"Internal GNSS", 0x400001, 4, 0},       {{2}, L"Internal GNSS", 0x400001, 8, 0},
    {{11}, L"Internal GNSS", 0x200002, 2, 115200}, {{16, 18, 30}, L"Internal GNSS", 0x400001, 3, 9600},
    {{17}, L"Nevka", 0x30020, 5, 57600},           {{20}, L"Jaskel 6", 0x80000004, 3, 38400},
    {{21}, L"Jaskel 8", 0x80000002, 3, 38400},     {{26}, L"Internal GNSS", 0x400001, 2, 9600},
};
// Controllers whose receiver is the only one they serve: no sample profiles.
bool withoutSamples(int controller) {
    return controller == 20 || controller == 21;
}

// One group's values, read as the old program read them.
class Group {
public:
    explicit Group(const CString& name) : name_(name) {}

    int integer(const wchar_t* key) const { return config_getItemIntValue(name_.GetString(), key, nullptr); }
    // As stored: -1 when the key is missing.
    int flag(const wchar_t* key) const { return config_getItemBoolValue(name_.GetString(), key); }
    CString text(const wchar_t* key) const { return config_getItemValue(name_.GetString(), key); }
    double real(const wchar_t* key) const { return config_getItemDblValue(name_.GetString(), key); }
    // Only when defined: a missing or empty value leaves the field.
    void realIfDefined(const wchar_t* key, double& field) const {
        const double v = real(key);
        if (v != kUndefined) field = v;
    }
    // Only when present: a missing flag leaves the field.
    void flagIfPresent(const wchar_t* key, int& field) const {
        const int v = flag(key);
        if (v != -1) field = v;
    }
    // A flag whose missing key gives the value given.
    int flagOr(const wchar_t* key, int missing) const {
        const int v = flag(key);
        return v == -1 ? missing : v;
    }
    template <std::size_t N> void chars(const wchar_t* key, FixedText<N>& field) const {
        field.Set(config_getItemCharValue(name_.GetString(), key));
    }

private:
    CString name_;
};

void readTolerance(const Group& g, int number, structToleranceG2& t) {
    auto key = [number](const wchar_t* what) { return FormatText(L"Tolerance%d%s", number, what); };
    t.description = g.text(key(L"Desc").c_str());
    t.realTime = g.flagOr(key(L"RealTime").c_str(), 1);
    t.observations = g.integer(key(L"Observations").c_str());
    t.solution = g.integer(key(L"Solution").c_str());
    t.svComputed = g.integer(key(L"SVs").c_str());
    t.svElevation = g.integer(key(L"SVMask").c_str());
    // The old program wrote the undefined value for a missing limit: the limit in force stays.
    g.realIfDefined(key(L"PDOP").c_str(), t.pdop);
    g.realIfDefined(key(L"StdDevHorz").c_str(), t.stdDevHorz);
    g.realIfDefined(key(L"StdDevVert").c_str(), t.stdDevVert);
    g.realIfDefined(key(L"CorrectionAge").c_str(), t.correctionAge);
    t.postProcess = g.flagOr(key(L"PostProcess").c_str(), 0);
    t.ppUsage = g.integer(key(L"PPUsage").c_str());
    struct Time {
        const wchar_t* key;
        int structToleranceG2::*field;
        int fallback;
    };
    for (const Time& time : {Time{L"PPTime4SV", &structToleranceG2::ppTime4SV, 30},
                             Time{L"PPTime5SV", &structToleranceG2::ppTime5SV, 25},
                             Time{L"PPTime6SV", &structToleranceG2::ppTime6SV, 20},
                             Time{L"PPTime7SV", &structToleranceG2::ppTime7SV, 15},
                             Time{L"PPTime8SV", &structToleranceG2::ppTime8SV, 10}}) {
        const int minutes = g.integer(key(time.key).c_str());
        t.*time.field = minutes != 0 ? minutes : time.fallback;
    }
    g.flagIfPresent(key(L"AutoStatistics").c_str(), t.autoStatistics);
    g.flagIfPresent(key(L"AutoStore").c_str(), t.autoStore);
    g.flagIfPresent(key(L"ToleranceOverride").c_str(), t.override);
}

// The six numbers of a serial line, each key after the prefix.
void readSerial(const Group& g, const wchar_t* prefix, structPortSettings& port) {
    auto key = [prefix](const wchar_t* what) { return FormatText(L"%s%s", prefix, what); };
    port.Port = g.integer(key(L"Port").c_str());
    port.Baud = g.integer(key(L"Baud").c_str());
    port.Parity = g.integer(key(L"Parity").c_str());
    port.DataBits = g.integer(key(L"DataBits").c_str());
    port.StopBits = g.integer(key(L"StopBits").c_str());
    port.Flow = g.integer(key(L"Flow").c_str());
}

void readLinks(const Group& g, structProfileG2& p) {
    p.correctionMode = g.integer(L"CorrectionMode");
    readSerial(g, L"Correction", p.correctionPort);
    p.correctionMessage = g.integer(L"CorrectionMsg");
    p.correctionMsgRTCM = g.integer(L"CorrectionMsgRTCM");
    p.correctionNetwork = g.integer(L"CorrectionNetwork");
    p.radioModel = g.integer(L"RadioModel");
    p.radioChannel = g.integer(L"RadioChannel");
    p.radioFrequency = g.real(L"RadioFrequency");
    p.radioRate = g.integer(L"RadioRate");
    p.radioProtocol = g.integer(L"RadioProtocol");
    p.radioPower = g.integer(L"RadioPower");

    structMobileSettings& m = p.modem;
    m.model = g.integer(L"MobileModel");
    m.modelSubType = g.integer(L"MobileModelSubType");
    m.mode = g.integer(L"MobileMode");
    m.antennaExt = g.flagOr(L"MobileAntennaExt", 0);
    g.chars(L"MobileDialNumber", m.dialNumber);
    m.dialDelay = g.integer(L"MobileDialDelay");
    m.dialRetry = g.integer(L"MobileDialRetry");
    for (int i = 0; i < structMobileSettings::kInitCommands; ++i)
        g.chars(FormatText(L"MobileATInit%d", i + 1).c_str(), m.atInit[std::size_t(i)]);
    g.chars(L"MobileATDial", m.atDial);
    g.chars(L"MobileATHangup", m.atHangup);
    g.chars(L"MobileATEscape", m.atEscape);
    g.chars(L"GSMPIN", p.gsmPIN);
    g.chars(L"GSMPUK", p.gsmPUK);
    g.chars(L"InternetAPN", p.gsmAPN);
    g.chars(L"InternetUsername", p.gsmUsername);
    g.chars(L"InternetPassword", p.gsmPassword);
    if (p.gsmAPN.IsEmpty() || p.gsmUsername.IsEmpty() || p.gsmPassword.IsEmpty()) {
        g.chars(L"GSMAPN", p.gsmAPN);
        g.chars(L"GSMUsername", p.gsmUsername);
        g.chars(L"GSMPassword", p.gsmPassword);
    }
    p.gsmDataRate = g.integer(L"GSMDataRate");
    p.gsmProtocol = g.integer(L"GSMProtocol");
    p.gsmElement = g.integer(L"GSMElement");
    p.gsmBand = g.integer(L"GSMBand");
    p.internetDataPort = g.integer(L"InternetDataPort");
    p.internetMode = g.integer(L"InternetMode");
    g.chars(L"PPPIPAddress", p.pppIPAddress);
    p.pppPort = GnssTcpPort(g.integer(L"PPPPort"));
}

void readServers(const Group& g, structProfileG2& p) {
    g.chars(L"NTRIPDescription", p.ntripDescription);
    g.chars(L"NTRIPIPAddress", p.ntripIPAddress);
    p.ntripPort = GnssTcpPort(g.integer(L"NTRIPPort"));
    g.chars(L"NTRIPUsername", p.ntripUsername);
    g.chars(L"NTRIPPassword", p.ntripPassword);
    g.chars(L"NTRIPCasterMountpoint", p.ntripCasterMountpoint);
    p.ntripCasterFormat = g.integer(L"NTRIPCasterFormat");
    p.ntripCasterNMEA = g.flag(L"NTRIPCasterNMEA");
    g.chars(L"NetworkDescription", p.networkDescription);
    p.networkNMEA = g.flag(L"NetworkNMEA");
    g.chars(L"NetworkIPAddress", p.networkIPAddress);
    p.networkPort = GnssTcpPort(g.integer(L"NetworkPort"));
    g.chars(L"NetworkUsername", p.networkUsername);
    g.chars(L"NetworkPassword", p.networkPassword);
    g.chars(L"KelmirNetIPAddress", p.netServerIPAddress);
    p.netServerPort = GnssTcpPort(g.integer(L"KelmirNetPort"));
    g.chars(L"KelmirNetBaseID", p.netServerBaseID);
    p.omniSTARMode = g.integer(L"OmniStarMode");
    for (int i = 0; i < structProfileG2::kReferenceMasks; ++i)
        p.omniSTARHPReferenceMask[std::size_t(i)] = g.integer(FormatText(L"Omnistar%02d", i + 1).c_str());
}

void readLBand(const Group& g, structProfileG2& p) {
    g.realIfDefined(L"LBandBeamFrequency", p.lbandBeamFrequency);
    p.lbandUserDefSatID = g.integer(L"LBandUserDefSatID");
    g.realIfDefined(L"LBandUserDefSatFreq", p.lbandUserDefSatFreq);
    p.lbandChannelSelection = g.integer(L"LBandChannelSelection");
    p.lbandSourceAutoSwitch = g.flagOr(L"LBandSourceAutoSwitch", 0);
    p.lbandSourceMP = g.integer(L"LBandSourceMP");
    structDatumTransformation& d = p.lbandDatum;
    if (const int year = g.integer(L"LBandDatumRefYear"); year > 0) d.refYear = year;
    d.mode = g.integer(L"LBandDatumTransMode");
    struct Real {
        const wchar_t* key;
        double structDatumTransformation::*field;
    };
    using D = structDatumTransformation;
    for (const Real& r :
         {Real{L"X", &D::x}, Real{L"Y", &D::y}, Real{L"Z", &D::z}, Real{L"Rx", &D::rx}, Real{L"Ry", &D::ry},
          Real{L"Rz", &D::rz}, Real{L"Scale", &D::scale}, Real{L"XRate", &D::xRate},
          Real{L"YRate", &D::yRate}, Real{L"ZRate", &D::zRate}, Real{L"RxRate", &D::rxRate},
          Real{L"RyRate", &D::ryRate}, Real{L"RzRate", &D::rzRate}, Real{L"ScaleRate", &D::scaleRate}})
        g.realIfDefined(FormatText(L"LBandDatumTrans%s", r.key).c_str(), d.*r.field);
}

// The group's caster and network server into the saved correction servers, named User01, User02
// ... by the counter; a server already kept (same type, address, port and user) is not added
// again but still gives the profile its name.
void moveServers(structProfileG2& p, int& counter) {
    CGnssServices& services = CGnssServices::Current();
    auto keep = [&](GnssCorrectionServer server, auto& description) {
        description.Set(FormatText(L"User%02d", counter++));
        server.description = description.GetText();
        if (!services.HasCorrectionServer(server)) services.AddCorrectionServer(server);
    };
    if (!p.ntripIPAddress.IsEmpty()) {
        GnssCorrectionServer caster;
        caster.type = kCasterServer;
        caster.address = p.ntripIPAddress.GetText();
        caster.port = p.ntripPort;
        caster.username = p.ntripUsername.GetText();
        caster.password = p.ntripPassword.GetText();
        caster.mountPoint = p.ntripCasterMountpoint.GetText();
        keep(caster, p.ntripDescription);
    }
    if (!p.networkIPAddress.IsEmpty()) {
        GnssCorrectionServer server;
        server.type = kNetworkServer;
        server.address = p.networkIPAddress.GetText();
        server.port = p.networkPort;
        server.username = p.networkUsername.GetText();
        server.password = p.networkPassword.GetText();
        server.gga = p.networkNMEA;
        server.format = p.correctionMessage;
        keep(server, p.networkDescription);
    }
}

} // namespace

void CGPSConfig::ReadProfileIni(structProfileG2& p, const CString& name, const CBTDeviceCollection* devices) {
    const Group g(name);
    p.description = g.text(L"GNSSProfile");
    const int model = g.integer(L"GNSSModel");
    p.modelCode = model != 0 ? model : structProfileG2::kDefaultModel;
    p.profileType = g.integer(L"GNSSMode");
    p.portId = g.integer(L"GNSSPort");
    readSerial(g, L"", p.port);
    p.port.SetBluetoothFields(g.text(L"BluetoothUserName"), g.text(L"BluetoothName"),
                              g.text(L"BluetoothAddress"), g.text(L"BluetoothPIN"),
                              g.text(L"BluetoothParameter"), devices);
    structAntennaSettings& a = p.antenna;
    a.model = g.integer(L"AntModel");
    a.modelOffset = g.integer(L"AntModelOffset");
    g.realIfDefined(L"AntHeight", a.height);
    g.realIfDefined(L"AntUser0APCL1", a.user0APCL1);
    a.user0OffsetDesc = g.text(L"AntUser0OffsetDesc");
    g.realIfDefined(L"AntUser0OffsetHorz", a.user0OffsetHorz);
    g.realIfDefined(L"AntUser0OffsetVert", a.user0OffsetVert);
    p.reference.description = g.text(L"ReferenceDesc");
    p.reference.id = g.integer(L"ReferenceID");
    p.reference.latitude = g.real(L"ReferenceLatitude");
    p.reference.longitude = g.real(L"ReferenceLongitude");
    p.reference.height = g.real(L"ReferenceHeight");
    readLinks(g, p);
    readServers(g, p);
    g.chars(L"RawLoggingFilename", p.rawLoggingFilename);
    p.rawLoggingRate = g.integer(L"RawLoggingRate");
    p.rawLoggingActive = g.flag(L"RawLoggingActive");
    p.autoRecordMode = g.flag(L"AutoRecordMode");
    g.realIfDefined(L"AutoRecordDistance", p.autoRecordDistance);
    p.autoRecordTime = g.integer(L"AutoRecordTime");
    p.selectedTolerance = g.integer(L"Tolerance");
    for (int i = 0; i < structProfileG2::kToleranceSets; ++i)
        readTolerance(g, i + 1, p.tolerances[std::size_t(i)]);
    readLBand(g, p);
}

int CGPSConfig::ImportLegacyIni(const CString* path, const CBTDeviceCollection* devices) {
    const CString file = path ? *path : CSettingsOwnerServices::Current().GetAppDir() + L"\\Pellaro.ini";
    config_setIniFileName(&file);
    if (!config_openIniFile()) {
        config_freeAll();
        return 0;
    }
    config_loadAllGroups();
    const bool imported = ImportLoadedLegacyGroups(devices);
    config_freeAll();
    if (!imported) return 0;
    SaveImportedProfiles();
    return 1;
}

bool CGPSConfig::ImportLoadedLegacyGroups(const CBTDeviceCollection* devices) {
    if (const int type = config_getItemIntValue(kInstrument, L"Type", nullptr); type != 0)
        CSettingsOwnerServices::Current().SetInstType(type);
    const bool serversKept = config_loadGroupTest(kServersGroup) == 1;
    int counter = 1;
    int imported = 0;
    if (config_loadGroupTest(kInstrument) == 1) {
        for (int n = 1;; ++n) {
            const CString group = FormatText(L"GNSS%02d", n);
            if (config_loadGroupTest(group.GetString()) != 1) break;
            if (n == 1) Reset();
            ReadProfileIni(m_currentProfile, group, devices);
            if (m_currentProfile.profileType == structProfileG2::kTypeRover && !serversKept)
                moveServers(m_currentProfile, counter);
            AddProfile(m_currentProfile.description, m_currentProfile.profileType);
            ++imported;
        }
    }
    if (imported) {
        m_selectedDemo = config_getItemIntValue(kInstrument, L"GNSSProfileDem", nullptr) - 1;
        m_selectedRover = config_getItemIntValue(kInstrument, L"GNSSProfileRov", nullptr) - 1;
        m_selectedReference = config_getItemIntValue(kInstrument, L"GNSSProfileRef", nullptr) - 1;
    }
    return imported > 0;
}

void CGPSConfig::SaveImportedProfiles() {
    CGnssServices::Current().SaveSettingsFile();
}

void CGPSConfig::CreateDefaultProfiles() {
    SetDefaultProfile();
    AddProfile(CLoadStr(kTextDemo), structProfileG2::kTypeDemo);
    const int controller = CGnssServices::Current().GetControllerType();
    for (const ControllerReceiver& r : kControllerReceivers) {
        if (std::find(r.types.begin(), r.types.end(), controller) == r.types.end()) continue;
        SetDefaultProfile();
        m_currentProfile.modelCode = int(r.model);
        m_currentProfile.port.Port = r.port;
        m_currentProfile.port.Baud = r.baud;
        if (controller == 1) {
            for (int set : {1, 2}) {
                // The reset's other values are the ones this receiver wants.
                structToleranceG2& t = m_currentProfile.tolerances[std::size_t(set)];
                t.description = CLoadStr(kTextInternalTolerance);
                t.solution = 32;
                t.stdDevHorz = t.stdDevVert = 2.0;
            }
        }
        AddProfile(r.description, structProfileG2::kTypeRover);
        break;
    }
    if (withoutSamples(controller)) return;
    SetDefaultProfile();
    AddProfile(L"Rover Sample", structProfileG2::kTypeRover);
    AddProfile(L"Reference Sample", structProfileG2::kTypeReference);
}
