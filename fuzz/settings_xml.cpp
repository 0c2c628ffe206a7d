// Settings.xml and the typed XML routines over any file: the settings (the code groups among them) load, are
// saved, and the saved file loads and saves to the same bytes; every element and attribute of the file is
// read through each typed routine, and the file is written again.
#include "fuzz/FuzzFolder.h"
#include "program/link/structPortSettings.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsOwners.h"
#include "program/settings/CSettingsXML.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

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

// The owners of the other subsystems' elements read them with the typed routines.
class ReadingOwners : public CSettingsOwners {
public:
    ReadingOwners() { CSettingsOwners::Set(this); }
    void LoadGnssProfiles(tinyxml2::XMLElement* root, double, CBTDeviceCollection*) override {
        readElements(CSettingsXML::FindChild(L"GNSS_Profiles", root));
    }
    void LoadCorrectionServers(tinyxml2::XMLElement* root, double) override {
        readElements(CSettingsXML::FindChild(L"GNSS_Correction_Servers", root));
    }
    void LoadDistoProfiles(tinyxml2::XMLElement* element) override { readElements(element); }
    void LoadTsProfiles(tinyxml2::XMLElement* element) override { readElements(element); }
    void LoadMultiSetSettings(tinyxml2::XMLElement* element) override { readElements(element); }
    // The code groups are read by the program's own engine.
    std::unique_ptr<CSettingsCollection> CreateGroupCodeDefaults() override {
        return std::make_unique<CGroupCodeEngine>();
    }
    void CreateDefaultGroups(CSettingsCollection* groups) override {
        static_cast<CGroupCodeEngine*>(groups)->CreateDefaultGroups();
    }
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string loadAndSave(const std::filesystem::path& from, const std::filesystem::path& to) {
    CSettingsXML settings;
    settings.Load(CString::FromUtf8(from.string()));
    settings.Save(CString::FromUtf8(to.string()));
    return readFile(to);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ReadingOwners owners;
    const FuzzFolder& folder = FuzzFolder::Get();
    std::error_code ec;
    std::filesystem::remove_all(folder.Root() / "settings", ec); // the damaged files kept aside
    const auto in = folder.Write("settings/Settings.xml", data, size);

    const std::string once = loadAndSave(in, folder.Root() / "settings/once.xml");
    const std::string twice =
        loadAndSave(folder.Root() / "settings/once.xml", folder.Root() / "settings/twice.xml");
    if (once != twice) std::abort(); // the saved settings did not read back the same

    CFileXML file;
    if (tinyxml2::XMLDocument* document = file.Open(CString::FromUtf8(in.string()))) {
        readTree(document->RootElement());
        file.Save();
    }
    return 0;
}
