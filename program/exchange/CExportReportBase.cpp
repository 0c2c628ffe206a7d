/*
 * Writes a report's text lines as one HTML page. Export stores the title, lets the virtual
 * BuildLines fill the lines and hands the path to WriteHtml, which needs both in place by then.
 * The lines are held as plain text and escaped only while they are written, so a line escaped by
 * its builder would show its entities as text.
 */
#include "program/exchange/CExportReportBase.h"

#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CTextFile.h"

#include <memory>

namespace {

constexpr const wchar_t* kMaker = L"Pellarin ";

} // namespace

int CExportReportBase::Export(CString path, CString title, int) {
    m_title = std::move(title);
    // The result is not looked at: a report without lines still gets its page, with title and
    // product line.
    BuildLines();
    return WriteHtml(std::move(path));
}

void CExportReportBase::AppendLines(std::vector<CString> lines) {
    for (CString& line : lines)
        m_lines.push_back(std::move(line));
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

namespace {

// Appended to the text: the report writes every line through one buffer.
void appendEscaped(std::wstring& out, const std::wstring& text) {
    // One pass over the source, so the ampersand of an entity just added is not escaped again:
    // "a<b" becomes "a&lt;b".
    for (wchar_t c : text) {
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\'':
            out += L"&#39;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

CString CExportReportBase::EscapeHtml(const CString& text) {
    if (text.FindOneOf(L"&<>\"'") < 0) return text;
    CString out;
    appendEscaped(out.str(), text.str());
    return out;
}

CString CExportReportBase::ProductLine() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return CString(kMaker) + (app ? app->GetBuildProd() : CString()) + L" Version: " +
           (app ? app->GetBuildVer() : CString());
}

int CExportReportBase::WriteHtml(CString path) {
    std::unique_ptr<CTextFile> file = CTextFile::Open(path.GetString(), L"w+c,ccs=UTF-8");
    if (!file) return 0;
    const CString title = EscapeHtml(m_title);
    CString page = L"<html>\n<head>\n<title>" + title +
                   L"</title>\n"
                   L"<style> html {min-width:800px;}\n"
                   L"html {min-width:800px;}\n"
                   L"body {font-size:14px;}\n"
                   L".container {width:800px; margin:0 auto; position:relative; overflow:hidden;}</style>\n"
                   L"</head>\n<body>\n<div class='container'><h1><pre>" +
                   title + L"<br><span style=\"font-size:60%\">" + EscapeHtml(ProductLine()) +
                   L"</span></pre></h1>\n<pre>\n";
    // After the first failed write this stays false and the later writes are skipped, but control
    // still reaches the Close below.
    bool written = file->Write(page);
    CString buffer;
    for (const CString& line : m_lines) {
        buffer.str().clear();
        appendEscaped(buffer.str(), line.str());
        buffer.str() += L'\n';
        written = written && file->Write(buffer);
    }
    written = written && file->Write(L"</pre>\n</div>\n</body>\n</html>\n");
    // Close stands first so that it runs after a failed write too; its own failure also gives 0.
    return file->Close() && written ? 1 : 0;
}
