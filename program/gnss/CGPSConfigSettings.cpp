// "GNSS_Profiles" in "Settings.xml": one listing of every element and key, in written order, that
// a writer and a reader walk alike. Every value is an element of its own; a reader leaves a field
// whose key is missing as it was, so that a profile takes the values of the profile read before.
// 8-bit texts are stored as UTF-8 like every other text, so that the file stays well-formed.
#include "program/gnss/CGPSConfig.h"

#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"

#include <cstring>
#include <string>
#include <string_view>
#include <tinyxml2.h>

namespace {

using Element = tinyxml2::XMLElement;
using X = CSettingsXML;

constexpr const wchar_t* kRoot = L"GNSS_Profiles";

// "<stem><n>" with n of two digits at least, as "%02d" writes it, without a formatter per name.
std::string numbered(std::string_view stem, int n) {
    std::string name(stem);
    if (n >= 0 && n < 10) name += '0';
    name += std::to_string(n);
    return name;
}

class Writer {
public:
    explicit Writer(Element* e) : e_(e) {}
    static constexpr bool kReads = false;

    void integer(const char* key, int& v) { X::AddIntElement(e_, key, v); }
    void real(const char* key, double& v) { X::AddDoubleElement(e_, key, v); }
    void flag(const char* key, int& v) { X::AddBoolElement(e_, key, v); }
    void port(const char* key, GnssTcpPort& v) { X::AddIntElement(e_, key, int(v)); }
    void text(const char* key, CString& v) { X::AddTextElement(e_, key, v); }
    template <std::size_t N> void chars(const char* key, FixedText<N>& v) {
        X::AddTextElement(e_, key, v.GetText());
    }
    void bluetooth(structPortSettings& p, const CBTDeviceCollection*) {
        text("BluetoothUserName", p.BluetoothUserName);
        text("BluetoothName", p.BluetoothName);
        text("BluetoothAddress", p.BluetoothAddress);
        text("BluetoothPIN", p.BluetoothPIN);
        text("BluetoothParameter", p.BluetoothParameter);
    }
    // A child element written under its name; the names read in its place play no part here.
    template <class F> void group(const char* name, F&& keys) { groupOf(name, nullptr, keys); }
    template <class F> void groupOf(const char* name, const char*, F&& keys) {
        Element* child = e_->InsertNewChildElement(name);
        if (!child) return;
        Writer w(child);
        keys(w);
    }
    template <class F> void readOnly(F&&) {}

private:
    Element* e_;
};

// Reads the keys in the order they are written, so that each is found where the last one ended;
// a key elsewhere in the element (an edited file) is still found. Of two keys of one name the
// first counts.
class Reader {
public:
    explicit Reader(Element* e) : e_(e), next_(e->FirstChildElement()) {}
    static constexpr bool kReads = true;

    void integer(const char* key, int& v) { X::ReadInt(find(key), v); }
    void real(const char* key, double& v) { X::ReadDouble(find(key), v); }
    void flag(const char* key, int& v) { X::ReadBool(find(key), v); }
    void port(const char* key, GnssTcpPort& v) {
        int n = 0;
        if (X::ReadInt(find(key), n)) v = GnssTcpPort(n);
    }
    void text(const char* key, CString& v) { X::ReadText(find(key), v); }
    template <std::size_t N> void chars(const char* key, FixedText<N>& v) {
        CString t;
        if (X::ReadText(find(key), t)) v.Set(t);
    }
    // The five strings start empty and are set together, a remembered device of the address
    // giving all five.
    void bluetooth(structPortSettings& p, const CBTDeviceCollection* devices) {
        CString userName, name, address, pin, parameter;
        text("BluetoothUserName", userName);
        text("BluetoothName", name);
        text("BluetoothAddress", address);
        text("BluetoothPIN", pin);
        text("BluetoothParameter", parameter);
        p.SetBluetoothFields(userName, name, address, pin, parameter, devices);
    }
    template <class F> void group(const char* name, F&& keys) { groupOf(name, nullptr, keys); }
    // Read from the first of the two names that is present (preferred, then name).
    template <class F> void groupOf(const char* name, const char* preferred, F&& keys) {
        Element* child = preferred ? find(preferred) : nullptr;
        if (!child) child = find(name);
        if (!child) return;
        Reader r(child);
        keys(r);
    }
    template <class F> void readOnly(F&& keys) { keys(*this); }

private:
    // While every key so far was the next element, the elements before the next one hold keys
    // already read, none of them this one.
    Element* find(const char* key) {
        Element* found = next_ && std::strcmp(next_->Name(), key) == 0 ? next_ : nullptr;
        if (found && !inOrder_ && found->PreviousSiblingElement(key)) found = nullptr;
        if (!found) {
            found = e_->FirstChildElement(key);
            inOrder_ = false;
        }
        if (found) next_ = found->NextSiblingElement();
        return found;
    }

    Element* e_;
    Element* next_;
    bool inOrder_ = true;
};

template <class V> void serialNumbers(V& v, structPortSettings& p) {
    v.integer("Port", p.Port);
    v.integer("Baud", p.Baud);
    v.integer("Parity", p.Parity);
    v.integer("DataBits", p.DataBits);
    v.integer("StopBits", p.StopBits);
    v.integer("Flow", p.Flow);
}

template <class V> void tolerance(V& v, structToleranceG2& t) {
    v.text("Description", t.description);
    v.flag("RealTime", t.realTime);
    v.integer("Observations", t.observations);
    v.integer("Solution", t.solution);
    v.integer("SVComputed", t.svComputed);
    v.integer("SVElevation", t.svElevation);
    v.real("PDOP", t.pdop);
    v.real("StdDevHorz", t.stdDevHorz);
    v.real("StdDevVert", t.stdDevVert);
    v.real("CorrectionAge", t.correctionAge);
    v.flag("PostProcess", t.postProcess);
    v.integer("PPUsage", t.ppUsage);
    v.integer("PPTime4SV", t.ppTime4SV);
    v.integer("PPTime5SV", t.ppTime5SV);
    v.integer("PPTime6SV", t.ppTime6SV);
    v.integer("PPTime7SV", t.ppTime7SV);
    v.integer("PPTime8SV", t.ppTime8SV);
    v.flag("AutoStatistics", t.autoStatistics);
    v.flag("AutoStore", t.autoStore);
    v.flag("Override", t.override);
}

template <class V> void datum(V& v, structDatumTransformation& d) {
    v.integer("DatumTransMode", d.mode);
    v.real("DatumTransX", d.x);
    v.real("DatumTransY", d.y);
    v.real("DatumTransZ", d.z);
    v.real("DatumTransRx", d.rx);
    v.real("DatumTransRy", d.ry);
    v.real("DatumTransRz", d.rz);
    v.real("DatumTransScale", d.scale);
    v.integer("DatumRefYear", d.refYear);
    v.real("DatumTransXRate", d.xRate);
    v.real("DatumTransYRate", d.yRate);
    v.real("DatumTransZRate", d.zRate);
    v.real("DatumTransRxRate", d.rxRate);
    v.real("DatumTransRyRate", d.ryRate);
    v.real("DatumTransRzRate", d.rzRate);
    v.real("DatumTransScaleRate", d.scaleRate);
}

template <class V> void links(V& v, structProfileG2& p, const CBTDeviceCollection* devices) {
    v.group("Correction", [&](V& g) {
        g.integer("Mode", p.correctionMode);
        serialNumbers(g, p.correctionPort);
        g.integer("Message", p.correctionMessage);
        g.integer("MsgRTCM", p.correctionMsgRTCM);
        g.integer("Network", p.correctionNetwork);
    });
    v.group("SerialRTK", [&](V& g) {
        g.integer("Port", p.serialRTKPort.Port);
        g.integer("Baud", p.serialRTKPort.Baud);
        g.bluetooth(p.serialRTKPort, devices);
    });
    v.group("Radio", [&](V& g) {
        g.integer("Model", p.radioModel);
        g.integer("Channel", p.radioChannel);
        g.real("Frequency", p.radioFrequency);
        g.integer("Rate", p.radioRate);
        g.integer("Protocol", p.radioProtocol);
        g.integer("Power", p.radioPower);
    });
    v.group("Mobile", [&](V& g) {
        structMobileSettings& m = p.modem;
        g.integer("Model", m.model);
        g.integer("ModelSubType", m.modelSubType);
        g.integer("Mode", m.mode);
        g.flag("AntennaExt", m.antennaExt);
        g.chars("DialNumber", m.dialNumber);
        g.integer("DialDelay", m.dialDelay);
        g.integer("DialRetry", m.dialRetry);
        static const char* const kInit[] = {"ATDial1", "ATDial2", "ATDial3", "ATDial4", "ATDial5"};
        for (int i = 0; i < structMobileSettings::kInitCommands; ++i)
            g.chars(kInit[i], m.atInit[std::size_t(i)]);
        g.chars("ATDial", m.atDial);
        g.chars("ATHangup", m.atHangup);
        g.chars("ATEscape", m.atEscape);
        g.group("GSM", [&](V& s) {
            s.chars("PIN", p.gsmPIN);
            s.chars("PUK", p.gsmPUK);
            s.chars("APN", p.gsmAPN);
            s.chars("Username", p.gsmUsername);
            s.chars("Password", p.gsmPassword);
            s.integer("DataRate", p.gsmDataRate);
            s.integer("Protocol", p.gsmProtocol);
            s.integer("Element", p.gsmElement);
            s.integer("Band", p.gsmBand);
            s.flag("UMTS", p.gsmUMTS);
        });
    });
    v.group("Internet", [&](V& g) {
        g.integer("DataPort", p.internetDataPort);
        g.integer("Mode", p.internetMode);
    });
    v.group("WiFi", [&](V& g) {
        g.integer("Mode", p.wifiMode);
        g.chars("SSID", p.wifiSSID);
        g.chars("Password", p.wifiPassword);
    });
}

template <class V> void servers(V& v, structProfileG2& p) {
    v.group("NTRIP", [&](V& g) {
        g.chars("Description", p.ntripDescription);
        g.chars("IPAddress", p.ntripIPAddress);
        g.port("Port", p.ntripPort);
        g.chars("Username", p.ntripUsername);
        g.chars("Password", p.ntripPassword);
        g.chars("CasterMountpoint", p.ntripCasterMountpoint);
        g.integer("CasterFormat", p.ntripCasterFormat);
        g.flag("CasterNMEA", p.ntripCasterNMEA);
    });
    v.group("Network", [&](V& g) {
        g.chars("Description", p.networkDescription);
        g.flag("NMEA", p.networkNMEA);
        g.chars("IPAddress", p.networkIPAddress);
        g.port("Port", p.networkPort);
        g.chars("Username", p.networkUsername);
        g.chars("Password", p.networkPassword);
    });
    v.group("DynamicDNS", [&](V& g) {
        g.integer("Provider", p.ddnsProvider);
        g.chars("HostName", p.ddnsHostName);
        g.port("Port", p.ddnsPort);
        g.chars("Username", p.ddnsUsername);
        g.chars("Password", p.ddnsPassword);
        g.integer("ConnectionsMax", p.ddnsConnectionsMax);
    });
    v.group("PPP", [&](V& g) {
        g.chars("IPAddress", p.pppIPAddress);
        g.port("Port", p.pppPort);
    });
    // Files of earlier versions name the network server "KelmirNet".
    v.groupOf("NetServer", "KelmirNet", [&](V& g) {
        g.chars("IPAddress", p.netServerIPAddress);
        g.port("Port", p.netServerPort);
        g.chars("BaseID", p.netServerBaseID);
        g.chars("Username", p.netServerUsername);
        g.chars("Password", p.netServerPassword);
        g.chars("RelayCredentials", p.relayCredentials);
        g.chars("RelaySourcePassword", p.relaySourcePassword);
    });
    v.group("intRTK", [&](V& g) {
        g.chars("Description", p.intRTKDescription);
        g.chars("IPAddress", p.intRTKIPAddress);
        g.port("Port", p.intRTKPort);
        g.chars("UserID", p.intRTKUserID);
        g.chars("StationID", p.intRTKStationID);
    });
}

template <class V> void lband(V& v, structProfileG2& p) {
    v.group("LBandDatum", [&](V& g) { datum(g, p.lbandDatum); });
    auto service = [&](V& g) {
        g.real("BeamFrequency", p.lbandBeamFrequency);
        g.integer("UserDefSatID", p.lbandUserDefSatID);
        g.real("UserDefSatFreq", p.lbandUserDefSatFreq);
        g.integer("ChannelSelection", p.lbandChannelSelection);
        g.flag("SourceAutoSwitch", p.lbandSourceAutoSwitch);
        g.integer("SourceMP", p.lbandSourceMP);
        // Earlier versions kept the datum in the service element; what it holds wins.
        g.readOnly([&](V& r) { datum(r, p.lbandDatum); });
    };
    // Files of earlier versions without "Solvane" name it "L-Band".
    if constexpr (V::kReads) {
        v.groupOf("L-Band", "Solvane", service);
    } else {
        v.group("Solvane", service);
    }
    v.group("OmniSTAR", [&](V& g) {
        g.integer("Mode", p.omniSTARMode);
        for (int i = 0; i < structProfileG2::kReferenceMasks; ++i)
            g.integer(numbered("HPReferenceMask", i + 1).c_str(), p.omniSTARHPReferenceMask[std::size_t(i)]);
    });
}

template <class V> void outputs(V& v, structProfileG2& p, const CBTDeviceCollection* devices) {
    v.group("NMEA", [&](V& g) {
        g.integer("ZDA", p.nmeaZDA);
        g.integer("GGA", p.nmeaGGA);
        g.integer("GSA", p.nmeaGSA);
        g.integer("GSV", p.nmeaGSV);
        g.integer("VTG", p.nmeaVTG);
        g.integer("GLL", p.nmeaGLL);
        g.integer("GNS", p.nmeaGNS);
        g.integer("RMC", p.nmeaRMC);
        g.integer("GST", p.nmeaGST);
    });
    v.group("ElectronicBubble", [&](V& g) {
        g.flag("Enable", p.bubbleEnable);
        g.flag("TiltCompensated", p.bubbleTiltCompensated);
        g.flag("TiltReject", p.bubbleTiltReject);
        g.real("TiltRejectValue", p.bubbleTiltRejectValue);
        g.flag("MagneticDeclinationComputed", p.bubbleMagneticDeclinationComputed);
        g.real("MagneticDeclinationValue", p.bubbleMagneticDeclinationValue);
        g.real("MagneticFieldMax", p.bubbleMagneticFieldMax);
    });
    v.group("RTCMTransformation", [&](V& g) {
        g.flag("Enable", p.rtcmTransformationEnable);
        g.flag("UseProjection", p.rtcmUseProjection);
        g.flag("UseGeoid", p.rtcmUseGeoid);
        g.flag("UseTransformation", p.rtcmUseTransformation);
    });
    v.group("DepthSounder", [&](V& g) {
        structDepthSounderSettings& d = p.depthSounder;
        g.flag("AutoConnect", d.autoConnect);
        g.integer("Port", d.port.Port);
        g.integer("Baud", d.port.Baud);
        g.bluetooth(d.port, devices);
        g.integer("Model", d.model);
        g.integer("Unit", d.unit);
        g.integer("Frequency", d.frequency);
        g.flag("WaterElevationApply", d.waterElevationApply);
        g.real("WaterElevationValue", d.waterElevationValue);
    });
}

template <class V> void profile(V& v, structProfileG2& p, const CBTDeviceCollection* devices) {
    v.text("Description", p.description);
    v.integer("Model", p.modelCode);
    v.integer("Mode", p.profileType);
    v.integer("PortID", p.portId);
    v.integer("PositionUpdateRate", p.positionUpdateRate);
    v.group("Port", [&](V& g) {
        serialNumbers(g, p.port);
        g.bluetooth(p.port, devices);
    });
    v.group("Antenna", [&](V& g) {
        structAntennaSettings& a = p.antenna;
        g.integer("Model", a.model);
        g.integer("ModelOffset", a.modelOffset);
        g.real("Height", a.height);
        g.real("User0APCL1", a.user0APCL1);
        g.text("User0OffsetDesc", a.user0OffsetDesc);
        g.real("User0OffsetHorz", a.user0OffsetHorz);
        g.real("User0OffsetVert", a.user0OffsetVert);
    });
    v.group("Tolerances", [&](V& g) {
        g.integer("Selected_Tolerance", p.selectedTolerance);
        for (int i = 0; i < structProfileG2::kToleranceSets; ++i)
            g.group(numbered("Tolerance", i + 1).c_str(),
                    [&](V& t) { tolerance(t, p.tolerances[std::size_t(i)]); });
    });
    v.group("RawLogging", [&](V& g) {
        g.chars("Filename", p.rawLoggingFilename);
        g.integer("Rate", p.rawLoggingRate);
        g.flag("Active", p.rawLoggingActive);
    });
    v.group("AutoRecord", [&](V& g) {
        g.flag("Mode", p.autoRecordMode);
        g.real("Distance", p.autoRecordDistance);
        g.integer("Time", p.autoRecordTime);
    });
    v.group("Reference", [&](V& g) {
        structReferenceStation& r = p.reference;
        g.text("Description", r.description);
        g.integer("ID", r.id);
        g.real("Latitude", r.latitude);
        g.real("Longitude", r.longitude);
        g.real("Height", r.height);
    });
    links(v, p, devices);
    servers(v, p);
    lband(v, p);
    outputs(v, p, devices);
}

CString profileName(int n) {
    return FormatText(L"Profile%02d", n);
}

} // namespace

void CGPSConfig::Save(tinyxml2::XMLElement* root) {
    StoreCurrentProfile();
    if (!root) return;
    Element* set = CFileXML::AddElement(kRoot, root);
    if (!set) return;
    X::AddIntElement(set, L"Selected_Rover", m_selectedRover);
    X::AddIntElement(set, L"Selected_Reference", m_selectedReference);
    X::AddIntElement(set, L"Selected_Demo", m_selectedDemo);
    for (int n = 0; n < GetProfileCount(); ++n) {
        Element* element = CFileXML::AddElement(profileName(n), set);
        if (!element) continue;
        Writer w(element);
        profile(w, *m_profiles[std::size_t(n)], nullptr);
    }
}

void CGPSConfig::Load(tinyxml2::XMLElement* root, double, const CBTDeviceCollection* devices) {
    Element* set = X::FindChild(kRoot, root);
    if (!set) return;
    Reset();
    int rover = 0, reference = 0, demo = 0;
    X::GetIntElement(set, L"Selected_Rover", rover);
    X::GetIntElement(set, L"Selected_Reference", reference);
    X::GetIntElement(set, L"Selected_Demo", demo);
    for (int n = 0;; ++n) {
        Element* element = X::FindChild(profileName(n), set);
        if (!element) break;
        Reader r(element);
        profile(r, m_currentProfile, devices);
        AddProfile(m_currentProfile.description, m_currentProfile.profileType);
    }
    m_selectedRover = rover;
    m_selectedReference = reference;
    m_selectedDemo = demo;
}
