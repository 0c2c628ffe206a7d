#include "program/exchange/common/CExportReportBase.h"

#include "platform/system/WideText.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CTextFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr const wchar_t* kMaker = L"Pellarin ";
constexpr const wchar_t* kHtmlSpecial = L"&<>\"'";

// The entity of a character HTML gives a meaning, or an empty view.
std::string_view entityOf(wchar_t c) {
    switch (c) {
    case L'&':
        return "&amp;";
    case L'<':
        return "&lt;";
    case L'>':
        return "&gt;";
    case L'"':
        return "&quot;";
    case L'\'':
        return "&#39;";
    default:
        return {};
    }
}

constexpr bool isSpecial(wchar_t c) {
    return c == L'&' || c == L'<' || c == L'>' || c == L'"' || c == L'\'';
}

// The bytes that go into the page as they stand, one look-up each: ASCII but the characters HTML
// gives a meaning, and the bytes over 0x7F, which in UTF-8 make up the other characters.
constexpr auto kPlainByte = [] {
    std::array<bool, 0x100> plain{};
    for (unsigned c = 0; c < plain.size(); ++c)
        plain[c] = !isSpecial(wchar_t(c));
    return plain;
}();

} // namespace

CExportReportBase::CExportReportBase() = default;

CExportReportBase::~CExportReportBase() = default;

int CExportReportBase::Export(CString path, CString title, int) {
    m_title = std::move(title);
    BuildLines();
    return WriteHtml(std::move(path));
}

void CExportReportBase::AppendLines(const std::vector<CString>& lines) {
    for (const CString& line : lines)
        AddLine(line);
}

std::vector<CString> CExportReportBase::GetLines() const {
    std::vector<CString> lines;
    const std::string_view text = body();
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.push_back(CString::FromUtf8(text.substr(start, end - start)));
    return lines;
}

// Plain ASCII, most of a report, is narrowed straight into the page a run at a time; the rest
// goes a character at a time.
void CExportReportBase::Put(std::wstring_view text) {
    while (!text.empty()) {
        const size_t plain = narrowPlain(text, room(text.size()));
        m_used += plain;
        if (plain == text.size()) return;
        std::string utf8;
        PutHtml(specialBytes(text[plain], utf8));
        text.remove_prefix(plain + 1);
    }
}

// UTF-8 holds no ASCII byte within another character: the bytes HTML gives a meaning are the
// characters themselves. A long text that holds none goes a word at a time; one that does, or
// is shorter than a word, a byte at a time from its start.
char* CExportReportBase::escapeAt(char* at, std::string_view text) {
    if (text.size() >= sizeof(std::uint64_t) && copyPlainWords(text, at)) return at + text.size();
    for (const char c : text) {
        if (kPlainByte[static_cast<unsigned char>(c)])
            *at++ = c;
        else
            at = CopyAt(at, entityOf(c));
    }
    return at;
}

bool CExportReportBase::copyPlainWords(std::string_view text, char* to) {
    std::uint64_t word = 0;
    const size_t size = text.size();
    for (size_t at = 0; at + sizeof word < size; at += sizeof word) {
        std::memcpy(&word, text.data() + at, sizeof word);
        if (holdsSpecial(word)) return false;
        std::memcpy(to + at, &word, sizeof word);
    }
    std::memcpy(&word, text.data() + size - sizeof word, sizeof word);
    if (holdsSpecial(word)) return false;
    std::memcpy(to + size - sizeof word, &word, sizeof word);
    return true;
}

void CExportReportBase::AppendHtml(std::string& out, std::string_view text) {
    const size_t before = out.size();
    out.resize(before + text.size() * kEntityBytes);
    out.resize(size_t(PutUtf8At(out.data() + before, text) - out.data()));
}

void CExportReportBase::SetHtmlLine(std::string& out, std::string_view label, unsigned width,
                                    std::string_view text) {
    out.resize(std::max<size_t>(label.size(), width) + text.size() * kEntityBytes + kBlankRun);
    char* const start = out.data();
    out.resize(size_t(PutUtf8At(PutLabelAt(start, label, width), text) - start));
}

size_t CExportReportBase::narrowPlain(std::wstring_view text, char* out) {
    size_t plain = 0;
    for (; plain < text.size(); ++plain) {
        const auto c = unsigned(text[plain]);
        if (c >= 0x80 || !kPlainByte[c]) break;
        out[plain] = char(c);
    }
    return plain;
}

std::string_view CExportReportBase::specialBytes(wchar_t c, std::string& room) {
    if (const std::string_view entity = entityOf(c); !entity.empty()) return entity;
    pl::sys::AppendUtf8(room, char32_t(c));
    return room;
}

// The room doubles, so a long page is copied a few times, not once per line.
void CExportReportBase::grow(size_t bytes) {
    const size_t room = std::max({m_room * 2, m_used + bytes, kStreamBytes + kStreamBytes / 4});
    auto body = std::make_unique_for_overwrite<char[]>(room);
    if (m_used > 0) std::memcpy(body.get(), m_body.get(), m_used);
    m_body = std::move(body);
    m_room = room;
}

CString CExportReportBase::PadRight(CString text, CString pad, unsigned width) {
    if (pad.IsEmpty()) return text;
    const unsigned length = unsigned(text.GetLength());
    if (length >= width) return text;
    if (pad.GetLength() == 1) {
        text.str().append(width - length, pad[0]);
        return text;
    }
    for (unsigned i = length; i < width; ++i)
        text += pad;
    return text;
}

CString CExportReportBase::EscapeHtml(const CString& text) {
    if (text.FindOneOf(kHtmlSpecial) < 0) return text;
    CString out;
    for (const wchar_t c : text.view()) {
        if (const std::string_view entity = entityOf(c); !entity.empty())
            out.str().append(entity.begin(), entity.end());
        else
            out.str() += c;
    }
    return out;
}

CString CExportReportBase::ProductLine() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return CString(kMaker) + (app ? app->GetBuildProd() : CString()) + L" Version: " +
           (app ? app->GetBuildVer() : CString());
}

CString CExportReportBase::pageHead() const {
    const CString title = EscapeHtml(m_title);
    return L"<html>\n<head>\n<title>" + title +
           L"</title>\n"
           L"<style> html {min-width:800px;}\n"
           L"html {min-width:800px;}\n"
           L"body {font-size:14px;}\n"
           L".container {width:800px; margin:0 auto; position:relative; overflow:hidden;}</style>\n"
           L"</head>\n<body>\n<div class='container'><h1><pre>" +
           title + L"<br><span style=\"font-size:60%\">" + EscapeHtml(ProductLine()) +
           L"</span></pre></h1>\n<pre>\n";
}

// The lines stay readable after the page is written.
int CExportReportBase::WriteHtml(CString path) {
    if (!BeginPage(std::move(path))) return 0;
    m_pageWritten = m_pageWritten && m_page->WriteEncoded(body());
    return closePage();
}

int CExportReportBase::BeginPage(CString path) {
    m_page = CTextFile::Open(path.GetString(), L"w+c,ccs=UTF-8");
    if (!m_page) return 0;
    m_pageWritten = m_page->Write(pageHead());
    return 1;
}

// The lines are in the page's encoding already.
void CExportReportBase::streamBody() {
    m_pageWritten = m_pageWritten && m_page->WriteEncoded(body());
    m_used = 0;
}

int CExportReportBase::EndPage() {
    if (!m_page) return 0;
    streamBody();
    return closePage();
}

int CExportReportBase::closePage() {
    bool written = m_pageWritten && m_page->Write(L"</pre>\n</div>\n</body>\n</html>\n");
    written = m_page->Close() && written;
    m_page.reset();
    return written ? 1 : 0;
}
