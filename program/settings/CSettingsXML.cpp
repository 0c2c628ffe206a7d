#include "program/settings/CSettingsXML.h"

#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsCollection.h"
#include "program/settings/CSettingsOwnerServices.h"

#include "platform/system/FileReplacement.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>

namespace {

// Saves come from the user-interface thread and the GNSS connect task: one at a time.
std::mutex& saveLock() {
    static std::mutex m;
    return m;
}

const char* textOf(const tinyxml2::XMLElement* element) {
    if (!element) return nullptr;
    const tinyxml2::XMLNode* child = element->FirstChild();
    const tinyxml2::XMLText* text = child ? child->ToText() : nullptr;
    return text ? text->Value() : "";
}

bool addElement(tinyxml2::XMLElement* parent, const char* name, const std::string& text) {
    if (!parent) return false;
    tinyxml2::XMLDocument* document = parent->GetDocument();
    tinyxml2::XMLElement* element = document->NewElement(name);
    element->InsertEndChild(document->NewText(text.c_str()));
    return parent->InsertEndChild(element) != nullptr;
}

int loadIf(CSettingsCollection* collection, tinyxml2::XMLElement* element, double version, int& result) {
    if (collection) result = collection->Load(element, version);
    return result;
}

} // namespace

CSettingsXML::CSettingsXML() {
    CSettingsOwnerServices& owners = CSettingsOwnerServices::Current();
    asciiFormats_ = owners.CreateAsciiOutFormats(this);
    asciiSpec_ = owners.CreateAsciiOutSpec(asciiFormats_.get());
    offsets_ = owners.CreateOffsets();
}

CSettingsXML::~CSettingsXML() {
    targets_.reset();
    devices_.reset();
    asciiSpec_.reset();
    asciiFormats_.reset();
    groupCodes_.reset();
    offsets_.reset();
}

CSettingsCollection* CSettingsXML::GetTargetCollection() {
    if (!targets_) targets_ = CSettingsOwnerServices::Current().CreateTargetCollection(this);
    return targets_.get();
}

CBTDeviceCollection* CSettingsXML::GetBTDeviceCollection() {
    if (!devices_) devices_ = std::make_unique<CBTDeviceCollection>(this);
    return devices_.get();
}

CSettingsCollection* CSettingsXML::GetGroupCodeDefaults() {
    if (!groupCodes_) groupCodes_ = CSettingsOwnerServices::Current().CreateGroupCodeDefaults();
    return groupCodes_.get();
}

CString CSettingsXML::GetDefaultPath() const {
    return CSettingsOwnerServices::Current().GetAppDir() + L"\\Settings.xml";
}

int CSettingsXML::SaveDefault() {
    return Save(GetDefaultPath());
}

void CSettingsXML::saveInstrumentType(tinyxml2::XMLElement* root, CSettingsOwnerServices& owners) {
    tinyxml2::XMLElement* instrument = CFileXML::AddElement(L"INSTRUMENT", root);
    if (instrument) AddIntElement(instrument, L"Type", owners.GetInstType());
}

int CSettingsXML::Save(const CString& path) {
    std::lock_guard guard(saveLock());
    CSettingsOwnerServices& owners = CSettingsOwnerServices::Current();
    tinyxml2::XMLDocument document(true, CFileXML::kWhitespace);
    document.InsertEndChild(document.NewDeclaration(CFileXML::kDeclaration));
    tinyxml2::XMLElement* root = document.NewElement("KSettings");
    document.InsertEndChild(root);
    root->SetAttribute("Version", kVersion);

    if (CSettingsCollection* targets = GetTargetCollection()) targets->Save(root);
    GetBTDeviceCollection()->Save(root);
    if (asciiFormats_) asciiFormats_->Save(root);
    if (asciiSpec_) asciiSpec_->Save(root);
    owners.SaveGnssProfiles(root);
    owners.SaveCorrectionServers(root);
    if (CSettingsCollection* groups = GetGroupCodeDefaults()) groups->Save(root);
    if (offsets_) offsets_->Save(root);
    saveInstrumentType(root, owners);
    if (tinyxml2::XMLElement* camera = CFileXML::AddElement(L"Camera", root))
        AddTextElement(camera, L"Name", camera_);
    owners.SaveTotalStation(root);

    // The file holds a Bluetooth PIN: it is its owner's alone.
    const std::string host = CFileXML::HostPath(path);
    return !host.empty() && CFileXML::WriteDocument(document, host, 0600) ? 1 : 0;
}

void CSettingsXML::keepAside(const std::string& hostPath, CSettingsOwnerServices& owners) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string copy = hostPath + ".damaged-" + stamp;
    std::error_code ec;
    std::filesystem::copy_file(hostPath, copy, std::filesystem::copy_options::skip_existing, ec);
    if (ec) return;
    chmod(copy.c_str(), 0600);
    if (damageReported_) return;
    damageReported_ = true;
    owners.ReportDamagedSettings(CString::FromUtf8(copy));
}

int CSettingsXML::Load(const CString& path) {
    CSettingsOwnerServices& owners = CSettingsOwnerServices::Current();
    const std::string host = CFileXML::HostPath(path);
    if (!host.empty()) pl::sys::RemoveStaleTemporaries(host);
    tinyxml2::XMLDocument document(true, CFileXML::kWhitespace);
    const bool loaded = CFileXML::LoadDocument(document, host);
    tinyxml2::XMLElement* root = document.FirstChildElement("KSettings");
    std::error_code ec;
    // A file that exists but is not a settings document is kept aside before a save replaces it.
    if ((!loaded || !root) && !host.empty() && std::filesystem::exists(host, ec)) keepAside(host, owners);

    double version = 0.0;
    if (root) version = CFileXML::LeadingDouble(root->Attribute("Version"));

    int result = 0;
    tinyxml2::XMLElement* targets =
        root ? FindChild(L"TargetCollection", root) : document.FirstChildElement("TargetCollection");
    loadIf(GetTargetCollection(), targets, version, result);
    if (root) {
        if (tinyxml2::XMLElement* e = FindChild(L"BTDevices", root))
            result = GetBTDeviceCollection()->Load(e, version);
        if (tinyxml2::XMLElement* e = FindChild(L"AsciiOutputFormats", root))
            loadIf(asciiFormats_.get(), e, version, result);
        if (tinyxml2::XMLElement* e = FindChild(L"AsciiOutputSpec", root))
            loadIf(asciiSpec_.get(), e, version, result);
    }
    owners.LoadGnssProfiles(root, version, GetBTDeviceCollection());
    owners.LoadCorrectionServers(root, version);

    camera_.Empty();
    if (tinyxml2::XMLElement* camera = FindChild(L"Camera", root)) GetTextElement(camera, L"Name", camera_);

    // No instrument recorded, or a record without its type: none chosen.
    int type = 64;
    if (tinyxml2::XMLElement* instrument = FindChild(L"INSTRUMENT", root))
        GetIntElement(instrument, L"Type", type);
    owners.SetInstType(type);

    if (root) {
        if (tinyxml2::XMLElement* e = FindChild(L"Disto_Profiles", root)) owners.LoadDistoProfiles(e);
        if (tinyxml2::XMLElement* e = FindChild(L"TS_Profiles", root)) owners.LoadTsProfiles(e);
    }
    if (tinyxml2::XMLElement* e = FindChild(L"GroupCodeDefaults", root))
        loadIf(GetGroupCodeDefaults(), e, version, result);
    else if (CSettingsCollection* groups = GetGroupCodeDefaults())
        owners.CreateDefaultGroups(groups);
    if (root) {
        if (tinyxml2::XMLElement* e = FindChild(L"Offsets", root)) loadIf(offsets_.get(), e, version, result);
        if (tinyxml2::XMLElement* e = FindChild(L"MultiSetSetting", root)) owners.LoadMultiSetSettings(e);
    }
    owners.UpdateCurrentProfile();
    return result;
}

// Element routines

tinyxml2::XMLElement* CSettingsXML::FindChild(const XmlName& name, tinyxml2::XMLElement* parent) {
    return parent ? parent->FirstChildElement(name.c_str()) : nullptr;
}

bool CSettingsXML::AddTextElement(tinyxml2::XMLElement* parent, const XmlName& name, const CString& text) {
    return AddTextElement(parent, name.c_str(), text);
}

bool CSettingsXML::AddTextElement(tinyxml2::XMLElement* parent, const char* name, const CString& text) {
    return addElement(parent, name, text.utf8());
}

bool CSettingsXML::AddCharTextElement(tinyxml2::XMLElement* parent, const XmlName& name, const char* text) {
    return addElement(parent, name.c_str(), text ? text : "");
}

bool CSettingsXML::AddIntElement(tinyxml2::XMLElement* parent, const XmlName& name, int value) {
    return AddIntElement(parent, name.c_str(), value);
}

bool CSettingsXML::AddIntElement(tinyxml2::XMLElement* parent, const char* name, int value) {
    return addElement(parent, name, NumberText(value));
}

bool CSettingsXML::AddDoubleElement(tinyxml2::XMLElement* parent, const XmlName& name, double value) {
    return AddDoubleElement(parent, name.c_str(), value);
}

bool CSettingsXML::AddDoubleElement(tinyxml2::XMLElement* parent, const char* name, double value) {
    return addElement(parent, name, NumberText(value, 12));
}

// The texts of "%d" and "%.*f" in the C locale; a save writes thousands of them.
std::string CSettingsXML::NumberText(int value) {
    char text[16];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string CSettingsXML::NumberText(double value, int decimals) {
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return written.ec == std::errc() ? std::string(text, written.ptr)
                                     : FormatTextA(std::string_view("%.*f"), decimals, value);
}

bool CSettingsXML::AddBoolElement(tinyxml2::XMLElement* parent, const XmlName& name, int value) {
    return AddBoolElement(parent, name.c_str(), value);
}

bool CSettingsXML::AddBoolElement(tinyxml2::XMLElement* parent, const char* name, int value) {
    return addElement(parent, name, value == 1 ? "TRUE" : "FALSE");
}

bool CSettingsXML::GetTextElement(tinyxml2::XMLElement* parent, const XmlName& name, CString& text) {
    return ReadText(FindChild(name, parent), text);
}

bool CSettingsXML::ReadText(const tinyxml2::XMLElement* element, CString& text) {
    const char* value = textOf(element);
    if (!value) return false;
    text = CFileXML::FromXmlText(value);
    return true;
}

bool CSettingsXML::GetCharTextElement(tinyxml2::XMLElement* parent, const XmlName& name, char* buffer,
                                      size_t size) {
    const char* value = textOf(FindChild(name, parent));
    if (!value) return false;
    if (!buffer || size == 0) return true;
    const size_t n = std::min(std::strlen(value), size - 1);
    std::memcpy(buffer, value, n);
    buffer[n] = 0;
    return true;
}

bool CSettingsXML::GetIntElement(tinyxml2::XMLElement* parent, const XmlName& name, int& value) {
    return ReadInt(FindChild(name, parent), value);
}

bool CSettingsXML::ReadInt(const tinyxml2::XMLElement* element, int& value) {
    const char* text = textOf(element);
    if (!text) return false;
    value = CFileXML::LeadingInt(text);
    return true;
}

bool CSettingsXML::GetShortElement(tinyxml2::XMLElement* parent, const XmlName& name, short& value) {
    int v = 0;
    if (!GetIntElement(parent, name, v)) return false;
    value = short(v);
    return true;
}

bool CSettingsXML::GetDoubleElement(tinyxml2::XMLElement* parent, const XmlName& name, double& value) {
    return ReadDouble(FindChild(name, parent), value);
}

bool CSettingsXML::ReadDouble(const tinyxml2::XMLElement* element, double& value) {
    const char* text = textOf(element);
    if (!text) return false;
    value = CFileXML::LeadingDouble(text);
    return true;
}

bool CSettingsXML::GetBoolElement(tinyxml2::XMLElement* parent, const XmlName& name, int& value) {
    return ReadBool(FindChild(name, parent), value);
}

bool CSettingsXML::ReadBool(const tinyxml2::XMLElement* element, int& value) {
    const char* text = textOf(element);
    if (!text) return false;
    if (strcasecmp(text, "TRUE") == 0) {
        value = 1;
        return true;
    }
    if (std::strcmp(text, "FALSE") == 0) {
        value = 0;
        return true;
    }
    return false;
}

bool CSettingsXML::SetAttribute(tinyxml2::XMLElement* element, const XmlName& name, const CString& value) {
    if (!element) return false;
    element->SetAttribute(name.c_str(), value.utf8().c_str());
    return true;
}

bool CSettingsXML::GetAttribute(tinyxml2::XMLElement* element, const XmlName& name, CString* value) {
    if (!element || !value) return false;
    const char* text = element->Attribute(name.c_str());
    *value = CFileXML::FromXmlText(text ? text : "");
    return true;
}
