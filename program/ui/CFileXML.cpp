#include "program/ui/CFileXML.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/FileReplacement.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string name8(const CString& name) {
    return name.narrow();
}
} // namespace

CFileXML::~CFileXML() {
    Close();
}

std::string CFileXML::HostPath(const CString& path) {
    if (path.IsEmpty() || path[0] != L'\\') return path.utf8();
    const auto host = DeviceRoot::ToHost(path.view());
    return host ? host->string() : std::string();
}

TiXmlDocument* CFileXML::New(const CString& path) {
    Close();
    path_ = path;
    document_ = new TiXmlDocument;
    document_->LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    return document_;
}

TiXmlDocument* CFileXML::Open(const CString& path) {
    Close();
    path_ = path;
    const std::string host = HostPath(path);
    if (!host.empty()) pl::sys::RemoveStaleTemporaries(host);
    document_ = new TiXmlDocument(host);
    if (host.empty() || !document_->LoadFile()) Close();
    return document_;
}

int CFileXML::Save() {
    if (path_.IsEmpty() || !document_) return 0;
    const std::string host = HostPath(path_);
    return !host.empty() && WriteDocument(*document_, host, 0644) ? 1 : 0;
}

void CFileXML::Close() {
    delete document_;
    document_ = nullptr;
    path_.Empty();
}

bool CFileXML::WriteDocument(const TiXmlDocument& document, const std::string& hostPath, mode_t mode) {
    pl::sys::FileReplacement replacement(hostPath, mode);
    FILE* file = replacement.Stream();
    if (!file || !document.SaveFile(file)) replacement.Fail(EIO);
    return replacement.Commit();
}

CString CFileXML::FromXmlText(const char* text) {
    CString value = CString::FromUtf8(text ? text : "");
    if (value.GetLength() > kMaxText) value = value.Left(kMaxText);
    return value;
}

int CFileXML::LeadingInt(const char* text) {
    if (!text) return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '+') ++text;
    long long value = 0;
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, value);
    if (ec == std::errc::result_out_of_range) return *text == '-' ? INT32_MIN : INT32_MAX;
    if (ec != std::errc()) return 0;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return int(value);
}

double CFileXML::LeadingDouble(const char* text, bool* found) {
    if (found) *found = false;
    if (!text) return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '+') ++text;
    double value = 0;
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, value);
    if (ec != std::errc()) return 0;
    if (found) *found = true;
    return value;
}

TiXmlElement* CFileXML::AddElement(const CString& name, TiXmlElement* parent) {
    if (!parent) return nullptr;
    auto* element = new TiXmlElement(name8(name));
    if (!parent->LinkEndChild(element)) return nullptr;
    return element;
}

TiXmlElement* CFileXML::NextSiblingElement(const CString& name, TiXmlElement* element) {
    return element ? element->NextSiblingElement(name8(name)) : nullptr;
}

int CFileXML::SetAttributeString(TiXmlElement* element, const CString& name, const CString& value) {
    if (!element) return 0;
    element->SetAttribute(name8(name), value.utf8());
    return 1;
}

bool CFileXML::GetAttributeString(TiXmlElement* element, const CString& name, CString& value) {
    const char* text = element ? element->Attribute(name8(name).c_str()) : nullptr;
    if (!text) return false;
    value = FromXmlText(text);
    return true;
}

int CFileXML::SetAttributeInt(TiXmlElement* element, const CString& name, int value) {
    if (!element) return 0;
    element->SetAttribute(name8(name), FormatTextA(std::string_view("%d"), value));
    return 1;
}

bool CFileXML::GetAttributeInt(TiXmlElement* element, const CString& name, int& value) {
    const char* text = element ? element->Attribute(name8(name).c_str()) : nullptr;
    if (!text) return false;
    value = LeadingInt(text);
    return true;
}

int CFileXML::SetAttributeDouble(TiXmlElement* element, const CString& name, double value, int decimals) {
    if (!element) return 0;
    element->SetAttribute(name8(name), FormatTextA(std::string_view("%.*f"), decimals, value));
    return 1;
}

bool CFileXML::GetAttributeDouble(TiXmlElement* element, const CString& name, double& value) {
    const char* text = element ? element->Attribute(name8(name).c_str()) : nullptr;
    if (!text) return false;
    value = LeadingDouble(text);
    return true;
}

int CFileXML::SetAttributeBool(TiXmlElement* element, const CString& name, int value) {
    if (!element) return 0;
    element->SetAttribute(name8(name), value == 1 ? "TRUE" : "FALSE");
    return 1;
}

bool CFileXML::GetAttributeBool(TiXmlElement* element, const CString& name, int& value) {
    const char* text = element ? element->Attribute(name8(name).c_str()) : nullptr;
    if (!text) return false;
    value = strcasecmp(text, "true") == 0 ? 1 : 0;
    return true;
}
