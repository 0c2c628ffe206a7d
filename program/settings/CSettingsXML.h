#pragma once
// "Settings.xml", the settings that outlive a project: it creates the document, has every
// owner write or read its element in a fixed order, and holds the collections with no other
// home. The typed element routines here are how every owner writes its contents.
#include "platform/framework/CString.h"
#include "program/settings/XmlName.h"

#include <memory>
#include <string>
#include <tinyxml2.h>

class CBTDeviceCollection;
class CSettingsCollection;
class CSettingsOwnerServices;

class CSettingsXML {
public:
    static constexpr const char* kVersion = "2.2";

    CSettingsXML();
    virtual ~CSettingsXML();
    CSettingsXML(const CSettingsXML&) = delete;
    CSettingsXML& operator=(const CSettingsXML&) = delete;

    CSettingsCollection* GetTargetCollection();
    CBTDeviceCollection* GetBTDeviceCollection();
    CSettingsCollection* GetGroupCodeDefaults();
    CSettingsCollection* GetAsciiOutFormats() const { return asciiFormats_.get(); }
    CSettingsCollection* GetAsciiOutSpec() const { return asciiSpec_.get(); }
    CSettingsCollection* GetOffsets() const { return offsets_.get(); }
    const CString& GetCameraName() const { return camera_; }
    void SetCameraName(const CString& name) { camera_ = name; }

    int Load(const CString& path);
    // Writes the whole file; 1 when written. The old file stays whole until the new one is.
    [[nodiscard]] int Save(const CString& path);
    [[nodiscard]] int SaveDefault();
    CString GetDefaultPath() const;

    static tinyxml2::XMLElement* FindChild(const XmlName& name, tinyxml2::XMLElement* parent);
    static bool AddTextElement(tinyxml2::XMLElement* parent, const XmlName& name, const CString& text);
    static bool AddCharTextElement(tinyxml2::XMLElement* parent, const XmlName& name, const char* text);
    static bool AddIntElement(tinyxml2::XMLElement* parent, const XmlName& name, int value);
    static bool AddDoubleElement(tinyxml2::XMLElement* parent, const XmlName& name, double value);
    static bool AddBoolElement(tinyxml2::XMLElement* parent, const XmlName& name, int value);
    static bool GetTextElement(tinyxml2::XMLElement* parent, const XmlName& name, CString& text);
    // Copies at most size - 1 bytes and a terminating zero.
    static bool GetCharTextElement(tinyxml2::XMLElement* parent, const XmlName& name, char* buffer,
                                   size_t size);
    static bool GetIntElement(tinyxml2::XMLElement* parent, const XmlName& name, int& value);
    static bool GetShortElement(tinyxml2::XMLElement* parent, const XmlName& name, short& value);
    static bool GetDoubleElement(tinyxml2::XMLElement* parent, const XmlName& name, double& value);
    static bool GetBoolElement(tinyxml2::XMLElement* parent, const XmlName& name, int& value);
    // The same with an ASCII name, and reading an element's own text, for owners that write and
    // read many keys: a profile walks its keys in written order without looking each one up.
    static bool AddTextElement(tinyxml2::XMLElement* parent, const char* name, const CString& text);
    static bool AddIntElement(tinyxml2::XMLElement* parent, const char* name, int value);
    static bool AddDoubleElement(tinyxml2::XMLElement* parent, const char* name, double value);
    static bool AddBoolElement(tinyxml2::XMLElement* parent, const char* name, int value);
    static bool ReadText(const tinyxml2::XMLElement* element, CString& text);
    static bool ReadInt(const tinyxml2::XMLElement* element, int& value);
    static bool ReadDouble(const tinyxml2::XMLElement* element, double& value);
    static bool ReadBool(const tinyxml2::XMLElement* element, int& value);
    static bool SetAttribute(tinyxml2::XMLElement* element, const XmlName& name, const CString& value);
    // The text of "%d", and of "%.*f" with the decimals, as the typed elements write numbers.
    static std::string NumberText(int value);
    static std::string NumberText(double value, int decimals);
    static bool GetAttribute(tinyxml2::XMLElement* element, const XmlName& name, CString* value);

private:
    void saveInstrumentType(tinyxml2::XMLElement* root, CSettingsOwnerServices& owners);
    void keepAside(const std::string& hostPath, CSettingsOwnerServices& owners);

    std::unique_ptr<CSettingsCollection> targets_;
    std::unique_ptr<CBTDeviceCollection> devices_;
    std::unique_ptr<CSettingsCollection> asciiFormats_;
    std::unique_ptr<CSettingsCollection> asciiSpec_;
    std::unique_ptr<CSettingsCollection> groupCodes_;
    std::unique_ptr<CSettingsCollection> offsets_;
    CString camera_;
    bool damageReported_ = false;
};
