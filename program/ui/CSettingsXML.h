#pragma once
// "Settings.xml", the settings that outlive a project: it creates the document, has every
// owner write or read its element in a fixed order, and holds the collections with no other
// home. The typed element routines here are how every owner writes its contents.
#include "platform/framework/CString.h"

#include <memory>
#include <tinyxml.h>

class CBTDeviceCollection;
class CSettingsCollection;
class CSettingsOwners;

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
    int Save(const CString& path);
    int SaveDefault();
    CString GetDefaultPath() const;

    static TiXmlElement* FindChild(const CString& name, TiXmlElement* parent);
    static bool AddTextElement(TiXmlElement* parent, const CString& name, const CString& text);
    static bool AddCharTextElement(TiXmlElement* parent, const CString& name, const char* text);
    static bool AddIntElement(TiXmlElement* parent, const CString& name, int value);
    static bool AddDoubleElement(TiXmlElement* parent, const CString& name, double value);
    static bool AddBoolElement(TiXmlElement* parent, const CString& name, int value);
    static bool GetTextElement(TiXmlElement* parent, const CString& name, CString& text);
    // Copies at most size - 1 bytes and a terminating zero.
    static bool GetCharTextElement(TiXmlElement* parent, const CString& name, char* buffer, size_t size);
    static bool GetIntElement(TiXmlElement* parent, const CString& name, int& value);
    static bool GetShortElement(TiXmlElement* parent, const CString& name, short& value);
    static bool GetDoubleElement(TiXmlElement* parent, const CString& name, double& value);
    static bool GetBoolElement(TiXmlElement* parent, const CString& name, int& value);
    static bool SetAttribute(TiXmlElement* element, const CString& name, const CString& value);
    static bool GetAttribute(TiXmlElement* element, const CString& name, CString* value);

private:
    void saveInstrumentType(TiXmlElement* root, CSettingsOwners& owners);
    void keepAside(const std::string& hostPath, CSettingsOwners& owners);

    std::unique_ptr<CSettingsCollection> targets_;
    std::unique_ptr<CBTDeviceCollection> devices_;
    std::unique_ptr<CSettingsCollection> asciiFormats_;
    std::unique_ptr<CSettingsCollection> asciiSpec_;
    std::unique_ptr<CSettingsCollection> groupCodes_;
    std::unique_ptr<CSettingsCollection> offsets_;
    CString camera_;
    bool damageReported_ = false;
};
