#pragma once
// An XML file holder and the typed attribute routines the program's XML writers share. Names
// are plain ASCII; values are stored as UTF-8; numbers are written and read in the C locale.
#include "platform/framework/CString.h"
#include "program/settings/XmlName.h"

#include <string>
#include <sys/types.h>
#include <tinyxml2.h>

class CFileXML {
public:
    static constexpr int kMaxText = 259;
    // Text is read with its runs of white space condensed, as the files have always been read.
    static constexpr tinyxml2::Whitespace kWhitespace = tinyxml2::COLLAPSE_WHITESPACE;
    static constexpr const char* kDeclaration = "xml version=\"1.0\" encoding=\"UTF-8\"";

    CFileXML() = default;
    virtual ~CFileXML();
    CFileXML(const CFileXML&) = delete;
    CFileXML& operator=(const CFileXML&) = delete;

    tinyxml2::XMLDocument* New(const CString& path);
    tinyxml2::XMLDocument* Open(const CString& path);
    [[nodiscard]] int Save();
    void Close();
    tinyxml2::XMLDocument* GetDocument() const { return document_; }
    const CString& GetPath() const { return path_; }

    static tinyxml2::XMLElement* AddElement(const XmlName& name, tinyxml2::XMLElement* parent);
    static tinyxml2::XMLElement* NextSiblingElement(const XmlName& name, tinyxml2::XMLElement* element);
    static int SetAttributeString(tinyxml2::XMLElement* element, const XmlName& name, const CString& value);
    static bool GetAttributeString(tinyxml2::XMLElement* element, const XmlName& name, CString& value);
    static int SetAttributeInt(tinyxml2::XMLElement* element, const XmlName& name, int value);
    static bool GetAttributeInt(tinyxml2::XMLElement* element, const XmlName& name, int& value);
    static int SetAttributeDouble(tinyxml2::XMLElement* element, const XmlName& name, double value,
                                  int decimals);
    static bool GetAttributeDouble(tinyxml2::XMLElement* element, const XmlName& name, double& value);
    static int SetAttributeBool(tinyxml2::XMLElement* element, const XmlName& name, int value);
    static bool GetAttributeBool(tinyxml2::XMLElement* element, const XmlName& name, int& value);

    // Shared with the settings file.
    static std::string HostPath(const CString& path);
    // UTF-8 text as wide text of at most kMaxText characters.
    static CString FromXmlText(const char* text);
    // The leading decimal number of a text, read in the C locale (0 when there is none).
    static int LeadingInt(const char* text);
    static double LeadingDouble(const char* text, bool* found = nullptr);
    // Reads a file into the document; false when it cannot be read or is not well-formed XML.
    static bool LoadDocument(tinyxml2::XMLDocument& document, const std::string& hostPath);
    // The document as its file holds it.
    static std::string FileText(const tinyxml2::XMLDocument& document);
    // Writes the document to a temporary file beside the path and renames it over the old one,
    // so a failure leaves the old file whole. mode is the new file's permission bits.
    static bool WriteDocument(const tinyxml2::XMLDocument& document, const std::string& hostPath,
                              mode_t mode);

private:
    tinyxml2::XMLDocument* document_ = nullptr;
    CString path_;
};
