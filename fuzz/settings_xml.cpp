// Settings.xml and the typed XML routines over any file: the settings (the code groups, the running
// offsets, the GNSS profiles, the total-station driver's profiles and multiple-set options and the targets
// among them) load, are saved, and the saved file loads and saves to the same bytes; every element and
// attribute of the file is read through each typed routine, and the file is written again.
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzReuse.h"
#include "fuzz/FuzzSeen.h"
#include "program/gnss/CGPSConfig.h"
#include "program/link/structPortSettings.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/COffsets.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/settings/CSettingsXML.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/driver/T2ModelRecord.h"

#include <cstdlib>
#include <utility>

namespace {

// Reads an element's children through every element routine.
void readElements(tinyxml2::XMLElement* parent) {
    for (tinyxml2::XMLElement* e = parent ? parent->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement()) {
        const CString name = CString::FromUtf8(e->Name());
        CString text;
        char bytes[32];
        int i = 0;
        short s = 0;
        double d = 0;
        CSettingsXML::GetTextElement(parent, name, text);
        CSettingsXML::GetCharTextElement(parent, name, bytes, sizeof bytes);
        CSettingsXML::GetIntElement(parent, name, i);
        CSettingsXML::GetShortElement(parent, name, s);
        CSettingsXML::GetDoubleElement(parent, name, d);
        CSettingsXML::GetBoolElement(parent, name, i);
        if (name == L"Port") structPortSettings().LoadXml(e);
    }
}

void readAttributes(tinyxml2::XMLElement* element) {
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        const CString name = CString::FromUtf8(a->Name());
        CString text;
        int i = 0;
        double d = 0;
        CFileXML::GetAttributeString(element, name, text);
        CFileXML::GetAttributeInt(element, name, i);
        CFileXML::GetAttributeDouble(element, name, d);
        CFileXML::GetAttributeBool(element, name, i);
        CSettingsXML::GetAttribute(element, name, &text);
    }
}

// Every element of the tree; the parser keeps its depth small.
void readTree(tinyxml2::XMLElement* element) {
    for (; element; element = element->NextSiblingElement()) {
        readAttributes(element);
        readElements(element);
        readTree(element->FirstChildElement());
    }
}

// The driver the total-station elements belong to, made afresh for every file read.
class DriverServices : public CT2Services {
public:
    DriverServices() { Install(this); }
    int GetInstType() override { return T2::kInstTotalStation; }
    T2* GetDriver() override { return driver.get(); }
    std::unique_ptr<T2> driver;
    std::unique_ptr<CGPSConfig> profiles;
};

// The owners of the other subsystems' elements read them with the typed routines; the driver reads and
// writes its own.
class ReadingOwners : public CSettingsOwnerServices {
public:
    explicit ReadingOwners(DriverServices& services) : services_(services) {
        CSettingsOwnerServices::Install(this);
    }
    void SaveGnssProfiles(tinyxml2::XMLElement* root) override { services_.profiles->Save(root); }
    void LoadGnssProfiles(tinyxml2::XMLElement* root, double version, CBTDeviceCollection* devices) override {
        services_.profiles->Load(root, version, devices);
    }
    void LoadCorrectionServers(tinyxml2::XMLElement* root, double) override {
        readElements(CSettingsXML::FindChild(L"GNSS_Correction_Servers", root));
    }
    std::unique_ptr<CSettingsCollection> CreateTargetCollection(CSettingsXML* owner) override {
        return std::make_unique<CTargetCollection>(owner);
    }
    void SaveTotalStation(tinyxml2::XMLElement* root) override {
        services_.driver->SaveSettingsElements(root);
    }
    void LoadDistoProfiles(tinyxml2::XMLElement* element) override {
        services_.driver->LoadDistoProfiles(element);
    }
    void LoadTsProfiles(tinyxml2::XMLElement* element) override { services_.driver->LoadTsProfiles(element); }
    void LoadMultiSetSettings(tinyxml2::XMLElement* element) override {
        services_.driver->LoadMultiSetSettings(element);
    }
    void UpdateCurrentProfile() override { services_.driver->SyncCurrentProfile(1); }
    // The code groups are read by the program's own engine.
    std::unique_ptr<CSettingsCollection> CreateGroupCodeDefaults() override {
        return std::make_unique<CGroupCodeEngine>();
    }
    void CreateDefaultGroups(CSettingsCollection* groups) override {
        static_cast<CGroupCodeEngine*>(groups)->CreateDefaultGroups();
    }
    std::unique_ptr<CSettingsCollection> CreateOffsets() override { return std::make_unique<COffsets>(); }

private:
    DriverServices& services_;
};

DriverServices& driverServices() {
    static DriverServices services;
    return services;
}

std::string loadAndSave(const std::filesystem::path& from, const std::filesystem::path& to) {
    driverServices().driver = std::make_unique<T2>();
    driverServices().profiles = std::make_unique<CGPSConfig>();
    CSettingsXML settings;
    settings.Load(CString::FromUtf8(from.string()));
    // The harness's own folder takes every save; one that fails is a fault of the harness.
    if (settings.Save(CString::FromUtf8(to.string())) != 1) std::abort();
    // Gone within the input, as a leak check wants (kept to the next, they would make libFuzzer run
    // every input twice).
    driverServices().driver.reset();
    driverServices().profiles.reset();
    return FuzzFolder::Read(to);
}

// The total-station list's selection rule: a "Selected_TS" that names a demo profile reloads with
// "Selected_Demo" on that profile as well. The saved text with that move made, as a reload saves it.
std::string withDemoSelected(const std::string& saved) {
    tinyxml2::XMLDocument document(true, CFileXML::kWhitespace);
    if (document.Parse(saved.c_str(), saved.size()) != tinyxml2::XML_SUCCESS) return saved;
    tinyxml2::XMLElement* root = document.FirstChildElement("KSettings");
    tinyxml2::XMLElement* list = root ? root->FirstChildElement("TS_Profiles") : nullptr;
    int selected = -1;
    if (!list || !CSettingsXML::GetIntElement(list, L"Selected_TS", selected) || selected < 0) return saved;
    tinyxml2::XMLElement* profile = list->FirstChildElement("Profile");
    for (int i = 0; profile && i < selected; ++i)
        profile = profile->NextSiblingElement("Profile");
    int model = 0;
    if (!profile || !CSettingsXML::GetIntElement(profile, L"Model", model) ||
        std::uint32_t(model) != kT2DemoModel)
        return saved;
    const std::string open = "<Selected_Demo>", close = "</Selected_Demo>";
    const size_t from = saved.find(open, saved.find("<TS_Profiles>"));
    const size_t to = from == std::string::npos ? from : saved.find(close, from);
    if (to == std::string::npos) return saved;
    std::string moved = saved;
    moved.replace(from + open.size(), to - from - open.size(), std::to_string(selected));
    return moved;
}

// The settings load from the file and save; the saved file loads and saves to the same bytes.
void roundTrip(const std::filesystem::path& in) {
    const std::filesystem::path folder = in.parent_path();
    const std::string once = loadAndSave(in, folder / "once.xml");
    // Many inputs save to the same settings (the defaults, mostly): each saved file is read back
    // once. The replay reads every one back.
    static FuzzSeen readBack;
    if (!readBack.Seen(once) || FuzzReuse::Checking()) {
        const std::string twice = loadAndSave(folder / "once.xml", folder / "twice.xml");
        if (once != twice && withDemoSelected(once) != twice) std::abort(); // did not read back the same
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().string().find(".damaged-") != std::string::npos)
            std::filesystem::remove(entry.path(), ec);
}

// A file that holds no settings loads the defaults, the same for every such file.
bool holdsSettings(const tinyxml2::XMLDocument* document) {
    return document &&
           (document->FirstChildElement("KSettings") || document->FirstChildElement("TargetCollection"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ReadingOwners owners(driverServices());
    const auto in = FuzzFolder::Get().Write("settings/Settings.xml", data, size);

    CFileXML file;
    tinyxml2::XMLDocument* document = file.Open(CString::FromUtf8(in.string()));
    static bool defaultsLoaded = false;
    if (holdsSettings(document) || !std::exchange(defaultsLoaded, true) || FuzzReuse::Checking())
        roundTrip(in);
    if (document) {
        readTree(document->RootElement());
        if (file.Save() != 1) std::abort();
    }
    return 0;
}
