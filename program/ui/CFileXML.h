#pragma once
// An XML file holder and the typed attribute routines the program's XML writers share. Names
// are plain ASCII; values are stored as UTF-8; numbers are written and read in the C locale.
#include "platform/framework/CString.h"

#include <string>
#include <sys/types.h>
#include <tinyxml.h>

class CFileXML {
public:
    static constexpr int kMaxText = 259;

    CFileXML() = default;
    virtual ~CFileXML();
    CFileXML(const CFileXML&) = delete;
    CFileXML& operator=(const CFileXML&) = delete;

    TiXmlDocument* New(const CString& path);
    TiXmlDocument* Open(const CString& path);
    int Save();
    void Close();
    TiXmlDocument* GetDocument() const { return document_; }
    const CString& GetPath() const { return path_; }

    static TiXmlElement* AddElement(const CString& name, TiXmlElement* parent);
    static TiXmlElement* NextSiblingElement(const CString& name, TiXmlElement* element);
    static int SetAttributeString(TiXmlElement* element, const CString& name, const CString& value);
    static bool GetAttributeString(TiXmlElement* element, const CString& name, CString& value);
    static int SetAttributeInt(TiXmlElement* element, const CString& name, int value);
    static bool GetAttributeInt(TiXmlElement* element, const CString& name, int& value);
    static int SetAttributeDouble(TiXmlElement* element, const CString& name, double value, int decimals);
    static bool GetAttributeDouble(TiXmlElement* element, const CString& name, double& value);
    static int SetAttributeBool(TiXmlElement* element, const CString& name, int value);
    static bool GetAttributeBool(TiXmlElement* element, const CString& name, int& value);

    // Shared with the settings file.
    static std::string HostPath(const CString& path);
    // UTF-8 text as wide text of at most kMaxText characters.
    static CString FromXmlText(const char* text);
    // The leading decimal number of a text, read in the C locale (0 when there is none).
    static int LeadingInt(const char* text);
    static double LeadingDouble(const char* text, bool* found = nullptr);
    // Writes the document to a temporary file beside the path and renames it over the old one,
    // so a failure leaves the old file whole. mode is the new file's permission bits.
    static bool WriteDocument(const TiXmlDocument& document, const std::string& hostPath, mode_t mode);

private:
    TiXmlDocument* document_ = nullptr;
    CString path_;
};
