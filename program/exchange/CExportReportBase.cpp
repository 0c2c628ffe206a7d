#include "program/exchange/CExportReportBase.h"

#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CTextFile.h"

#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr const wchar_t* kMaker = L"Pellarin ";
constexpr const wchar_t* kHtmlSpecial = L"&<>\"'";
constexpr int kBlockChars = 1 << 16;

} // namespace

int CExportReportBase::Export(CString path, CString title, int) {
    m_title = std::move(title);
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

CString CExportReportBase::EscapeHtml(const CString& text) {
    if (text.FindOneOf(kHtmlSpecial) < 0) return text;
    CString out;
    appendEscaped(out.str(), text.view());
    return out;
}

void CExportReportBase::appendEscaped(std::wstring& out, std::wstring_view text) {
    for (size_t plain = text.find_first_of(kHtmlSpecial); !text.empty();
         plain = text.find_first_of(kHtmlSpecial)) {
        out.append(text.substr(0, plain));
        if (plain == std::wstring_view::npos) return;
        switch (text[plain]) {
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
        default:
            out += L"&#39;";
        }
        text.remove_prefix(plain + 1);
    }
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
    // The lines go out in blocks: one conversion and write for many lines.
    bool written = true;
    for (const CString& line : m_lines) {
        appendEscaped(page.str(), line.view());
        page += L"\n";
        if (page.GetLength() < kBlockChars) continue;
        written = written && file->Write(page);
        page.Empty();
    }
    page += L"</pre>\n</div>\n</body>\n</html>\n";
    written = written && file->Write(page);
    return file->Close() && written ? 1 : 0;
}
