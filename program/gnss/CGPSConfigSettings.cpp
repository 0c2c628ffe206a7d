// "GNSS_Profiles" in "Settings.xml": one listing of every element and key, in written order, that
// a writer and a reader walk alike. Every value is an element of its own; a reader leaves a field
// whose key is missing as it was, so that a profile takes the values of the profile read before.
// 8-bit texts are stored as UTF-8 like every other text, so that the file stays well-formed.
#include "program/gnss/CGPSConfig.h"

#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"

#include <tinyxml2.h>

namespace {

using Element = tinyxml2::XMLElement;
using X = CSettingsXML;

constexpr const wchar_t* kRoot = L"GNSS_Profiles";

class Writer {
public:
    explicit Writer(Element* e) : e_(e) {}
    static constexpr bool kReads = false;

    void integer(const wchar_t* key, int& v) { X::AddIntElement(e_, key, v); }
    void real(const wchar_t* key, double& v) { X::AddDoubleElement(e_, key, v); }
    void flag(const wchar_t* key, int& v) { X::AddBoolElement(e_, key, v); }
    void port(const wchar_t* key, GnssTcpPort& v) { X::AddIntElement(e_, key, int(v)); }
    void text(const wchar_t* key, CString& v) { X::AddTextElement(e_, key, v); }
    template <std::size_t N> void chars(const wchar_t* key, FixedText<N>& v) {
        X::AddTextElement(e_, key, v.GetText());
    }
    void bluetooth(structPortSettings& p, const CBTDeviceCollection*) {
        text(L"BluetoothUserName", p.BluetoothUserName);
        text(L"BluetoothName", p.BluetoothName);
        text(L"BluetoothAddress", p.BluetoothAddress);
        text(L"BluetoothPIN", p.BluetoothPIN);
        text(L"BluetoothParameter", p.BluetoothParameter);
    }
    // A child element written under its name; the names read in its place play no part here.
    template <class F> void group(const wchar_t* name, F&& keys) { groupOf(name, nullptr, keys); }
    template <class F> void groupOf(const wchar_t* name, const wchar_t*, F&& keys) {
        Element* child = CFileXML::AddElement(name, e_);
        if (!child) return;
        Writer w(child);
        keys(w);
    }
    template <class F> void readOnly(F&&) {}

private:
    Element* e_;
};

class Reader {
public:
    explicit Reader(Element* e) : e_(e) {}
    static constexpr bool kReads = true;

    void integer(const wchar_t* key, int& v) { X::GetIntElement(e_, key, v); }
    void real(const wchar_t* key, double& v) { X::GetDoubleElement(e_, key, v); }
    void flag(const wchar_t* key, int& v) { X::GetBoolElement(e_, key, v); }
    void port(const wchar_t* key, GnssTcpPort& v) {
        int n = 0;
        if (X::GetIntElement(e_, key, n)) v = GnssTcpPort(n);
    }
    void text(const wchar_t* key, CString& v) { X::GetTextElement(e_, key, v); }
    template <std::size_t N> void chars(const wchar_t* key, FixedText<N>& v) {
        CString t;
        if (X::GetTextElement(e_, key, t)) v.Set(t);
    }
    // The five strings start empty and are set together, a remembered device of the address
    // giving all five.
    void bluetooth(structPortSettings& p, const CBTDeviceCollection* devices) {
        CString userName, name, address, pin, parameter;
        text(L"BluetoothUserName", userName);
        text(L"BluetoothName", name);
        text(L"BluetoothAddress", address);
        text(L"BluetoothPIN", pin);
        text(L"BluetoothParameter", parameter);
        p.SetBluetoothFields(userName, name, address, pin, parameter, devices);
    }
    template <class F> void group(const wchar_t* name, F&& keys) { groupOf(name, nullptr, keys); }
    // Read from the first of the two names that is present (preferred, then name).
    template <class F> void groupOf(const wchar_t* name, const wchar_t* preferred, F&& keys) {
        Element* child = preferred ? X::FindChild(preferred, e_) : nullptr;
        if (!child) child = X::FindChild(name, e_);
        if (!child) return;
        Reader r(child);
        keys(r);
    }
    template <class F> void readOnly(F&& keys) { keys(*this); }

private:
    Element* e_;
};

template <class V> void serialNumbers(V& v, structPortSettings& p) {
    v.integer(L"Port", p.Port);
    v.integer(L"Baud", p.Baud);
    v.integer(L"Parity", p.Parity);
    v.integer(L"DataBits", p.DataBits);
    v.integer(L"StopBits", p.StopBits);
    v.integer(L"Flow", p.Flow);
}

template <class V> void tolerance(V& v, structToleranceG2& t) {
    v.text(L"Description", t.description);
    v.flag(L"RealTime", t.realTime);
    v.integer(L"Observations", t.observations);
    v.integer(L"Solution", t.solution);
    v.integer(L"SVComputed", t.svComputed);
    v.integer(L"SVElevation", t.svElevation);
    v.real(L"PDOP", t.pdop);
    v.real(L"StdDevHorz", t.stdDevHorz);
    v.real(L"StdDevVert", t.stdDevVert);
    v.real(L"CorrectionAge", t.correctionAge);
    v.flag(L"PostProcess", t.postProcess);
    v.integer(L"PPUsage", t.ppUsage);
    v.integer(L"PPTime4SV", t.ppTime4SV);
    v.integer(L"PPTime5SV", t.ppTime5SV);
    v.integer(L"PPTime6SV", t.ppTime6SV);
    v.integer(L"PPTime7SV", t.ppTime7SV);
    v.integer(L"PPTime8SV", t.ppTime8SV);
    v.flag(L"AutoStatistics", t.autoStatistics);
    v.flag(L"AutoStore", t.autoStore);
    v.flag(L"Override", t.override);
}

template <class V> void datum(V& v, structDatumTransformation& d) {
    v.integer(L"DatumTransMode", d.mode);
    v.real(L"DatumTransX", d.x);
    v.real(L"DatumTransY", d.y);
    v.real(L"DatumTransZ", d.z);
    v.real(L"DatumTransRx", d.rx);
    v.real(L"DatumTransRy", d.ry);
    v.real(L"DatumTransRz", d.rz);
    v.real(L"DatumTransScale", d.scale);
    v.integer(L"DatumRefYear", d.refYear);
    v.real(L"DatumTransXRate", d.xRate);
    v.real(L"DatumTransYRate", d.yRate);
    v.real(L"DatumTransZRate", d.zRate);
    v.real(L"DatumTransRxRate", d.rxRate);
    v.real(L"DatumTransRyRate", d.ryRate);
    v.real(L"DatumTransRzRate", d.rzRate);
    v.real(L"DatumTransScaleRate", d.scaleRate);
}

template <class V> void links(V& v, structProfileG2& p, const CBTDeviceCollection* devices) {
    v.group(L"Correction", [&](V& g) {
        g.integer(L"Mode", p.correctionMode);
        serialNumbers(g, p.correctionPort);
        g.integer(L"Message", p.correctionMessage);
        g.integer(L"MsgRTCM", p.correctionMsgRTCM);
        g.integer(L"Network", p.correctionNetwork);
    });
    v.group(L"SerialRTK", [&](V& g) {
        g.integer(L"Port", p.serialRTKPort.Port);
        g.integer(L"Baud", p.serialRTKPort.Baud);
        g.bluetooth(p.serialRTKPort, devices);
    });
    v.group(L"Radio", [&](V& g) {
        g.integer(L"Model", p.radioModel);
        g.integer(L"Channel", p.radioChannel);
        g.real(L"Frequency", p.radioFrequency);
        g.integer(L"Rate", p.radioRate);
        g.integer(L"Protocol", p.radioProtocol);
        g.integer(L"Power", p.radioPower);
    });
    v.group(L"Mobile", [&](V& g) {
        structMobileSettings& m = p.modem;
        g.integer(L"Model", m.model);
        g.integer(L"ModelSubType", m.modelSubType);
        g.integer(L"Mode", m.mode);
        g.flag(L"AntennaExt", m.antennaExt);
        g.chars(L"DialNumber", m.dialNumber);
        g.integer(L"DialDelay", m.dialDelay);
        g.integer(L"DialRetry", m.dialRetry);
        static const wchar_t* const kInit[] = {L"ATDial1", L"ATDial2", L"ATDial3", L"ATDial4", L"ATDial5"};
        for (int i = 0; i < structMobileSettings::kInitCommands; ++i)
            g.chars(kInit[i], m.atInit[std::size_t(i)]);
        g.chars(L"ATDial", m.atDial);
        g.chars(L"ATHangup", m.atHangup);
        g.chars(L"ATEscape", m.atEscape);
        g.group(L"GSM", [&](V& s) {
            s.chars(L"PIN", p.gsmPIN);
            s.chars(L"PUK", p.gsmPUK);
            s.chars(L"APN", p.gsmAPN);
            s.chars(L"Username", p.gsmUsername);
            s.chars(L"Password", p.gsmPassword);
            s.integer(L"DataRate", p.gsmDataRate);
            s.integer(L"Protocol", p.gsmProtocol);
            s.integer(L"Element", p.gsmElement);
            s.integer(L"Band", p.gsmBand);
            s.flag(L"UMTS", p.gsmUMTS);
        });
    });
    v.group(L"Internet", [&](V& g) {
        g.integer(L"DataPort", p.internetDataPort);
        g.integer(L"Mode", p.internetMode);
    });
    v.group(L"WiFi", [&](V& g) {
        g.integer(L"Mode", p.wifiMode);
        g.chars(L"SSID", p.wifiSSID);
        g.chars(L"Password", p.wifiPassword);
    });
}

template <class V> void servers(V& v, structProfileG2& p) {
    v.group(L"NTRIP", [&](V& g) {
        g.chars(L"Description", p.ntripDescription);
        g.chars(L"IPAddress", p.ntripIPAddress);
        g.port(L"Port", p.ntripPort);
        g.chars(L"Username", p.ntripUsername);
        g.chars(L"Password", p.ntripPassword);
        g.chars(L"CasterMountpoint", p.ntripCasterMountpoint);
        g.integer(L"CasterFormat", p.ntripCasterFormat);
        g.flag(L"CasterNMEA", p.ntripCasterNMEA);
    });
    v.group(L"Network", [&](V& g) {
        g.chars(L"Description", p.networkDescription);
        g.flag(L"NMEA", p.networkNMEA);
        g.chars(L"IPAddress", p.networkIPAddress);
        g.port(L"Port", p.networkPort);
        g.chars(L"Username", p.networkUsername);
        g.chars(L"Password", p.networkPassword);
    });
    v.group(L"DynamicDNS", [&](V& g) {
        g.integer(L"Provider", p.ddnsProvider);
        g.chars(L"HostName", p.ddnsHostName);
        g.port(L"Port", p.ddnsPort);
        g.chars(L"Username", p.ddnsUsername);
        g.chars(L"Password", p.ddnsPassword);
        g.integer(L"ConnectionsMax", p.ddnsConnectionsMax);
    });
    v.group(L"PPP", [&](V& g) {
        g.chars(L"IPAddress", p.pppIPAddress);
        g.port(L"Port", p.pppPort);
    });
    // Files of earlier versions name the network server "KelmirNet".
    v.groupOf(L"NetServer", L"KelmirNet", [&](V& g) {
        g.chars(L"IPAddress", p.netServerIPAddress);
        g.port(L"Port", p.netServerPort);
        g.chars(L"BaseID", p.netServerBaseID);
    });
    v.group(L"intRTK", [&](V& g) {
        g.chars(L"Description", p.intRTKDescription);
        g.chars(L"IPAddress", p.intRTKIPAddress);
        g.port(L"Port", p.intRTKPort);
        g.chars(L"UserID", p.intRTKUserID);
        g.chars(L"StationID", p.intRTKStationID);
    });
}

template <class V> void lband(V& v, structProfileG2& p) {
    v.group(L"LBandDatum", [&](V& g) { datum(g, p.lbandDatum); });
    auto service = [&](V& g) {
        g.real(L"BeamFrequency", p.lbandBeamFrequency);
        g.integer(L"UserDefSatID", p.lbandUserDefSatID);
        g.real(L"UserDefSatFreq", p.lbandUserDefSatFreq);
        g.integer(L"ChannelSelection", p.lbandChannelSelection);
        g.flag(L"SourceAutoSwitch", p.lbandSourceAutoSwitch);
        g.integer(L"SourceMP", p.lbandSourceMP);
        // Earlier versions kept the datum in the service element; what it holds wins.
        g.readOnly([&](V& r) { datum(r, p.lbandDatum); });
    };
    // Files of earlier versions without "Solvane" name it "L-Band".
    if constexpr (V::kReads) {
        v.groupOf(L"L-Band", L"Solvane", service);
    } else {
        v.group(L"Solvane", service);
    }
    v.group(L"OmniSTAR", [&](V& g) {
        g.integer(L"Mode", p.omniSTARMode);
        for (int i = 0; i < structProfileG2::kReferenceMasks; ++i)
            g.integer(FormatText(L"HPReferenceMask%02d", i + 1).c_str(),
                      p.omniSTARHPReferenceMask[std::size_t(i)]);
    });
}

template <class V> void outputs(V& v, structProfileG2& p, const CBTDeviceCollection* devices) {
    v.group(L"NMEA", [&](V& g) {
        g.integer(L"ZDA", p.nmeaZDA);
        g.integer(L"GGA", p.nmeaGGA);
        g.integer(L"GSA", p.nmeaGSA);
        g.integer(L"GSV", p.nmeaGSV);
        g.integer(L"VTG", p.nmeaVTG);
        g.integer(L"GLL", p.nmeaGLL);
        g.integer(L"GNS", p.nmeaGNS);
        g.integer(L"RMC", p.nmeaRMC);
        g.integer(L"GST", p.nmeaGST);
    });
    v.group(L"ElectronicBubble", [&](V& g) {
        g.flag(L"Enable", p.bubbleEnable);
        g.flag(L"TiltCompensated", p.bubbleTiltCompensated);
        g.flag(L"TiltReject", p.bubbleTiltReject);
        g.real(L"TiltRejectValue", p.bubbleTiltRejectValue);
        g.flag(L"MagneticDeclinationComputed", p.bubbleMagneticDeclinationComputed);
        g.real(L"MagneticDeclinationValue", p.bubbleMagneticDeclinationValue);
        g.real(L"MagneticFieldMax", p.bubbleMagneticFieldMax);
    });
    v.group(L"RTCMTransformation", [&](V& g) {
        g.flag(L"Enable", p.rtcmTransformationEnable);
        g.flag(L"UseProjection", p.rtcmUseProjection);
        g.flag(L"UseGeoid", p.rtcmUseGeoid);
        g.flag(L"UseTransformation", p.rtcmUseTransformation);
    });
    v.group(L"DepthSounder", [&](V& g) {
        structDepthSounderSettings& d = p.depthSounder;
        g.flag(L"AutoConnect", d.autoConnect);
        g.integer(L"Port", d.port.Port);
        g.integer(L"Baud", d.port.Baud);
        g.bluetooth(d.port, devices);
        g.integer(L"Model", d.model);
        g.integer(L"Unit", d.unit);
        g.integer(L"Frequency", d.frequency);
        g.flag(L"WaterElevationApply", d.waterElevationApply);
        g.real(L"WaterElevationValue", d.waterElevationValue);
    });
}

template <class V> void profile(V& v, structProfileG2& p, const CBTDeviceCollection* devices) {
    v.text(L"Description", p.description);
    v.integer(L"Model", p.modelCode);
    v.integer(L"Mode", p.profileType);
    v.integer(L"PortID", p.portId);
    v.integer(L"PositionUpdateRate", p.positionUpdateRate);
    v.group(L"Port", [&](V& g) {
        serialNumbers(g, p.port);
        g.bluetooth(p.port, devices);
    });
    v.group(L"Antenna", [&](V& g) {
        structAntennaSettings& a = p.antenna;
        g.integer(L"Model", a.model);
        g.integer(L"ModelOffset", a.modelOffset);
        g.real(L"Height", a.height);
        g.real(L"User0APCL1", a.user0APCL1);
        g.text(L"User0OffsetDesc", a.user0OffsetDesc);
        g.real(L"User0OffsetHorz", a.user0OffsetHorz);
        g.real(L"User0OffsetVert", a.user0OffsetVert);
    });
    v.group(L"Tolerances", [&](V& g) {
        g.integer(L"Selected_Tolerance", p.selectedTolerance);
        for (int i = 0; i < structProfileG2::kToleranceSets; ++i)
            g.group(FormatText(L"Tolerance%02d", i + 1).c_str(),
                    [&](V& t) { tolerance(t, p.tolerances[std::size_t(i)]); });
    });
    v.group(L"RawLogging", [&](V& g) {
        g.chars(L"Filename", p.rawLoggingFilename);
        g.integer(L"Rate", p.rawLoggingRate);
        g.flag(L"Active", p.rawLoggingActive);
    });
    v.group(L"AutoRecord", [&](V& g) {
        g.flag(L"Mode", p.autoRecordMode);
        g.real(L"Distance", p.autoRecordDistance);
        g.integer(L"Time", p.autoRecordTime);
    });
    v.group(L"Reference", [&](V& g) {
        structReferenceStation& r = p.reference;
        g.text(L"Description", r.description);
        g.integer(L"ID", r.id);
        g.real(L"Latitude", r.latitude);
        g.real(L"Longitude", r.longitude);
        g.real(L"Height", r.height);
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
