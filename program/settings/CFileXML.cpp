#include "program/settings/CFileXML.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/FileReplacement.h"

#include <algorithm>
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

// The characters a file holds as they are.
bool plain(unsigned char c) {
    return c >= 32 && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
}

// The text of a file as the files have always been written: four blanks of indent, " />" for an
// empty element, text inline, and every character below a blank as a hexadecimal reference.
void appendEscaped(std::string& out, const char* text) {
    const char* p = text ? text : "";
    for (;;) {
        const char* run = p;
        while (plain(static_cast<unsigned char>(*p)))
            ++p;
        out.append(run, size_t(p - run));
        const unsigned char c = static_cast<unsigned char>(*p++);
        switch (c) {
        case 0:
            return;
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += FormatTextA(std::string_view("&#x%02X;"), c);
        }
    }
}

void appendIndent(std::string& out, int depth) {
    out.append(size_t(depth) * 4, ' ');
}

// version, encoding and standalone, each written only when given.
void appendDeclaration(std::string& out, const char* value) {
    const std::string_view text(value ? value : "");
    tinyxml2::XMLDocument fields;
    if (!text.starts_with("xml") ||
        fields.Parse(("<x" + std::string(text.substr(3)) + "/>").c_str()) != tinyxml2::XML_SUCCESS) {
        out += "<?" + std::string(text) + "?>";
        return;
    }
    out += "<?xml ";
    for (const char* name : {"version", "encoding", "standalone"})
        if (const char* v = fields.RootElement()->Attribute(name); v && *v)
            out += std::string(name) + "=\"" + v + "\" ";
    out += "?>";
}

void appendAttribute(std::string& out, const tinyxml2::XMLAttribute& attribute) {
    const char quote = std::strchr(attribute.Value(), '"') ? '\'' : '"';
    out += ' ';
    appendEscaped(out, attribute.Name());
    out += '=';
    out += quote;
    appendEscaped(out, attribute.Value());
    out += quote;
}

void appendNode(std::string& out, const tinyxml2::XMLNode& node, int depth);

void appendText(std::string& out, const tinyxml2::XMLText& text, int depth) {
    if (!text.CData()) {
        appendEscaped(out, text.Value());
        return;
    }
    out += '\n';
    appendIndent(out, depth);
    out += std::string("<![CDATA[") + text.Value() + "]]>\n";
}

void appendElement(std::string& out, const tinyxml2::XMLElement& element, int depth) {
    appendIndent(out, depth);
    out += '<';
    out += element.Name();
    for (const tinyxml2::XMLAttribute* a = element.FirstAttribute(); a; a = a->Next())
        appendAttribute(out, *a);
    const tinyxml2::XMLNode* first = element.FirstChild();
    if (!first) {
        out += " />";
        return;
    }
    out += '>';
    if (first == element.LastChild() && first->ToText()) {
        appendText(out, *first->ToText(), depth + 1);
    } else {
        for (const tinyxml2::XMLNode* child = first; child; child = child->NextSibling()) {
            if (!child->ToText()) out += '\n';
            appendNode(out, *child, depth + 1);
        }
        out += '\n';
        appendIndent(out, depth);
    }
    out += "</";
    out += element.Name();
    out += '>';
}

void appendNode(std::string& out, const tinyxml2::XMLNode& node, int depth) {
    if (const auto* element = node.ToElement()) {
        appendElement(out, *element, depth);
    } else if (const auto* text = node.ToText()) {
        appendText(out, *text, depth);
    } else if (const auto* declaration = node.ToDeclaration()) {
        appendDeclaration(out, declaration->Value());
    } else if (node.ToComment()) {
        appendIndent(out, depth);
        out += std::string("<!--") + node.Value() + "-->";
    } else if (node.ToUnknown()) {
        appendIndent(out, depth);
        out += std::string("<!") + node.Value() + ">";
    }
}

// A rewrite mostly holds what the file it replaces held, and its text is given that room at once:
// grown by doubling, it would be copied through ever larger blocks, each first touching fresh pages,
// while a block of the file's length is often free where the file was read. 0 for a new file.
std::size_t rewriteLength(const std::string& hostPath) {
    constexpr off_t kLargest = 4 << 20; // bytes; settings documents take some tens of kB
    struct stat status {};
    if (::stat(hostPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return 0;
    return std::size_t(std::min(status.st_size, kLargest));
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

tinyxml2::XMLDocument* CFileXML::New(const CString& path) {
    Close();
    path_ = path;
    document_ = new tinyxml2::XMLDocument(true, kWhitespace);
    document_->InsertEndChild(document_->NewDeclaration(kDeclaration));
    return document_;
}

tinyxml2::XMLDocument* CFileXML::Open(const CString& path) {
    Close();
    path_ = path;
    const std::string host = HostPath(path);
    if (!host.empty()) pl::sys::RemoveStaleTemporaries(host);
    document_ = new tinyxml2::XMLDocument(true, kWhitespace);
    if (!LoadDocument(*document_, host)) Close();
    return document_;
}

bool CFileXML::LoadDocument(tinyxml2::XMLDocument& document, const std::string& hostPath) {
    // The parser refuses nesting deeper than its limit with a load error.
    return !hostPath.empty() && document.LoadFile(hostPath.c_str()) == tinyxml2::XML_SUCCESS;
}

std::string CFileXML::FileText(const tinyxml2::XMLDocument& document, std::size_t reserveBytes) {
    std::string out;
    out.reserve(reserveBytes);
    for (const tinyxml2::XMLNode* node = document.FirstChild(); node; node = node->NextSibling()) {
        appendNode(out, *node, 0);
        out += '\n';
    }
    return out;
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

bool CFileXML::WriteDocument(const tinyxml2::XMLDocument& document, const std::string& hostPath,
                             mode_t mode) {
    return pl::sys::ReplaceFile(hostPath, FileText(document, rewriteLength(hostPath)), mode);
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

tinyxml2::XMLElement* CFileXML::AddElement(const CString& name, tinyxml2::XMLElement* parent) {
    if (!parent) return nullptr;
    tinyxml2::XMLElement* element = parent->GetDocument()->NewElement(name8(name).c_str());
    return parent->InsertEndChild(element) ? element : nullptr;
}

tinyxml2::XMLElement* CFileXML::NextSiblingElement(const CString& name, tinyxml2::XMLElement* element) {
    return element ? element->NextSiblingElement(name8(name).c_str()) : nullptr;
}

int CFileXML::SetAttributeString(tinyxml2::XMLElement* element, const CString& name, const CString& value) {
    if (!element) return 0;
    element->SetAttribute(name8(name).c_str(), value.utf8().c_str());
    return 1;
}

bool CFileXML::GetAttributeString(tinyxml2::XMLElement* element, const CString& name, CString& value) {
    const char* text = element ? element->Attribute(name8(name).c_str()) : nullptr;
    if (!text) return false;
    value = FromXmlText(text);
    return true;
}

int CFileXML::SetAttributeInt(tinyxml2::XMLElement* element, const CString& name, int value) {
    if (!element) return 0;
    char text[16];
    *std::to_chars(text, text + sizeof text - 1, value).ptr = 0;
    element->SetAttribute(name8(name).c_str(), text);
    return 1;
}

bool CFileXML::GetAttributeInt(tinyxml2::XMLElement* element, const CString& name, int& value) {
    const char* text = element ? element->Attribute(name8(name).c_str()) : nullptr;
    if (!text) return false;
    value = LeadingInt(text);
    return true;
}

int CFileXML::SetAttributeDouble(tinyxml2::XMLElement* element, const CString& name, double value,
                                 int decimals) {
    if (!element) return 0;
    element->SetAttribute(name8(name).c_str(),
                          FormatTextA(std::string_view("%.*f"), decimals, value).c_str());
    return 1;
}

bool CFileXML::GetAttributeDouble(tinyxml2::XMLElement* element, const CString& name, double& value) {
    const char* text = element ? element->Attribute(name8(name).c_str()) : nullptr;
    if (!text) return false;
    value = LeadingDouble(text);
    return true;
}

int CFileXML::SetAttributeBool(tinyxml2::XMLElement* element, const CString& name, int value) {
    if (!element) return 0;
    element->SetAttribute(name8(name).c_str(), value == 1 ? "TRUE" : "FALSE");
    return 1;
}

bool CFileXML::GetAttributeBool(tinyxml2::XMLElement* element, const CString& name, int& value) {
    const char* text = element ? element->Attribute(name8(name).c_str()) : nullptr;
    if (!text) return false;
    value = strcasecmp(text, "true") == 0 ? 1 : 0;
    return true;
}
