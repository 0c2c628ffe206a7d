#include "program/settings/CFileXML.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/FileReplacement.h"

#include <algorithm>
#include <array>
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

// The characters a file holds as they are.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 32; c < 256; ++c)
        plain[size_t(c)] = c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
    return plain;
}();

// The text of a file as the files have always been written: four blanks of indent, " />" for an
// empty element, text inline, and every character below a blank as a hexadecimal reference. The
// text goes into one string with room for most files from the start: a settings file is
// thousands of short pieces, and the room is not touched beyond what is written.
class FileTextWriter {
public:
    FileTextWriter() { text_.reserve(128 * 1024); }

    std::string_view Text() const { return text_; }
    std::string Take() { return std::move(text_); }

    // The document's nodes, one to a line.
    void Document(const tinyxml2::XMLDocument& document) {
        for (const tinyxml2::XMLNode* n = document.FirstChild(); n; n = n->NextSibling()) {
            writeNode(*n, 0);
            put('\n');
        }
    }

private:
    void writeNode(const tinyxml2::XMLNode& node, int depth) {
        if (const auto* element = node.ToElement()) {
            writeElement(*element, depth);
        } else if (const auto* text = node.ToText()) {
            writeText(*text, depth);
        } else if (const auto* declaration = node.ToDeclaration()) {
            writeDeclaration(declaration->Value());
        } else if (node.ToComment()) {
            indent(depth);
            put("<!--");
            put(node.Value());
            put("-->");
        } else if (node.ToUnknown()) {
            indent(depth);
            put("<!");
            put(node.Value());
            put('>');
        }
    }

    void put(char c) { text_ += c; }
    void put(std::string_view text) { text_ += text; }
    void indent(int depth) { text_.append(size_t(depth) * 4, ' '); }

    void escaped(const char* text) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const char* p = text ? text : "";
        for (;;) {
            const char* run = p;
            while (kPlain[static_cast<unsigned char>(*p)])
                ++p;
            put(std::string_view(run, size_t(p - run)));
            const unsigned char c = static_cast<unsigned char>(*p++);
            switch (c) {
            case 0:
                return;
            case '&':
                put("&amp;");
                break;
            case '<':
                put("&lt;");
                break;
            case '>':
                put("&gt;");
                break;
            case '"':
                put("&quot;");
                break;
            case '\'':
                put("&apos;");
                break;
            default: {
                const char reference[] = {'&', '#', 'x', kHex[c >> 4], kHex[c & 15], ';'};
                put(std::string_view(reference, sizeof reference));
            }
            }
        }
    }

    // version, encoding and standalone, each written only when given.
    void writeDeclaration(const char* value) {
        const std::string_view text(value ? value : "");
        tinyxml2::XMLDocument fields;
        if (!text.starts_with("xml") ||
            fields.Parse(("<x" + std::string(text.substr(3)) + "/>").c_str()) != tinyxml2::XML_SUCCESS) {
            put("<?");
            put(text);
            put("?>");
            return;
        }
        put("<?xml ");
        for (const char* name : {"version", "encoding", "standalone"})
            if (const char* v = fields.RootElement()->Attribute(name); v && *v) {
                put(name);
                put("=\"");
                put(v);
                put("\" ");
            }
        put("?>");
    }

    void writeAttribute(const tinyxml2::XMLAttribute& attribute) {
        const char* value = attribute.Value();
        const char quote = std::strchr(value, '"') ? '\'' : '"';
        put(' ');
        escaped(attribute.Name());
        put('=');
        put(quote);
        escaped(value);
        put(quote);
    }

    void writeText(const tinyxml2::XMLText& text, int depth) {
        if (!text.CData()) {
            escaped(text.Value());
            return;
        }
        put('\n');
        indent(depth);
        put("<![CDATA[");
        put(text.Value());
        put("]]>\n");
    }

    void writeElement(const tinyxml2::XMLElement& element, int depth) {
        const std::string_view name = element.Name();
        indent(depth);
        put('<');
        put(name);
        for (const tinyxml2::XMLAttribute* a = element.FirstAttribute(); a; a = a->Next())
            writeAttribute(*a);
        const tinyxml2::XMLNode* first = element.FirstChild();
        if (!first) {
            put(" />");
            return;
        }
        put('>');
        if (const tinyxml2::XMLText* only = first == element.LastChild() ? first->ToText() : nullptr) {
            writeText(*only, depth + 1);
        } else {
            for (const tinyxml2::XMLNode* child = first; child; child = child->NextSibling()) {
                if (const tinyxml2::XMLText* inner = child->ToText()) {
                    writeText(*inner, depth + 1);
                    continue;
                }
                put('\n');
                writeNode(*child, depth + 1);
            }
            put('\n');
            indent(depth);
        }
        put("</");
        put(name);
        put('>');
    }

    // Most files fit; the memory is not touched beyond what is written.
    std::string text_;
};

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

std::string CFileXML::FileText(const tinyxml2::XMLDocument& document) {
    FileTextWriter writer;
    writer.Document(document);
    return writer.Take();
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
    FileTextWriter writer;
    writer.Document(document);
    return pl::sys::ReplaceFile(hostPath, writer.Text(), mode);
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

tinyxml2::XMLElement* CFileXML::AddElement(const XmlName& name, tinyxml2::XMLElement* parent) {
    if (!parent) return nullptr;
    tinyxml2::XMLElement* element = parent->GetDocument()->NewElement(name.c_str());
    return parent->InsertEndChild(element) ? element : nullptr;
}

tinyxml2::XMLElement* CFileXML::NextSiblingElement(const XmlName& name, tinyxml2::XMLElement* element) {
    return element ? element->NextSiblingElement(name.c_str()) : nullptr;
}

int CFileXML::SetAttributeString(tinyxml2::XMLElement* element, const XmlName& name, const CString& value) {
    if (!element) return 0;
    element->SetAttribute(name.c_str(), value.utf8().c_str());
    return 1;
}

bool CFileXML::GetAttributeString(tinyxml2::XMLElement* element, const XmlName& name, CString& value) {
    const char* text = element ? element->Attribute(name.c_str()) : nullptr;
    if (!text) return false;
    value = FromXmlText(text);
    return true;
}

int CFileXML::SetAttributeInt(tinyxml2::XMLElement* element, const XmlName& name, int value) {
    if (!element) return 0;
    char text[16];
    *std::to_chars(text, text + sizeof text - 1, value).ptr = 0;
    element->SetAttribute(name.c_str(), text);
    return 1;
}

bool CFileXML::GetAttributeInt(tinyxml2::XMLElement* element, const XmlName& name, int& value) {
    const char* text = element ? element->Attribute(name.c_str()) : nullptr;
    if (!text) return false;
    value = LeadingInt(text);
    return true;
}

int CFileXML::SetAttributeDouble(tinyxml2::XMLElement* element, const XmlName& name, double value,
                                 int decimals) {
    if (!element) return 0;
    element->SetAttribute(name.c_str(), FormatTextA(std::string_view("%.*f"), decimals, value).c_str());
    return 1;
}

bool CFileXML::GetAttributeDouble(tinyxml2::XMLElement* element, const XmlName& name, double& value) {
    const char* text = element ? element->Attribute(name.c_str()) : nullptr;
    if (!text) return false;
    value = LeadingDouble(text);
    return true;
}

int CFileXML::SetAttributeBool(tinyxml2::XMLElement* element, const XmlName& name, int value) {
    if (!element) return 0;
    element->SetAttribute(name.c_str(), value == 1 ? "TRUE" : "FALSE");
    return 1;
}

bool CFileXML::GetAttributeBool(tinyxml2::XMLElement* element, const XmlName& name, int& value) {
    const char* text = element ? element->Attribute(name.c_str()) : nullptr;
    if (!text) return false;
    value = strcasecmp(text, "true") == 0 ? 1 : 0;
    return true;
}
