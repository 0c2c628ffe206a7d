#pragma once
// The base of the program's HTML text reports: a list of plain text lines aligned with blanks,
// written as one UTF-8 page under the report title and a product line, the lines inside one
// preformatted block. The title and every line are HTML-escaped ("&", "<", ">" and quotes), so
// ids, notes and mount points from outside files show as text.
#include "platform/framework/CString.h"

#include <string>
#include <string_view>
#include <vector>

class CExportReportBase {
public:
    CExportReportBase() = default;
    virtual ~CExportReportBase() = default;
    CExportReportBase(const CExportReportBase&) = delete;
    CExportReportBase& operator=(const CExportReportBase&) = delete;

    // Sets the title, builds the lines once and writes the page at the device path; 1 when the
    // page was written, 0 when the file could not be. The base ignores the flag.
    virtual int Export(CString path, CString title, int flag);
    // Fills the lines; the base adds nothing and gives 0.
    virtual int BuildLines() { return 0; }

    void AddLine(CString line) { m_lines.push_back(std::move(line)); }
    void AppendLines(std::vector<CString> lines);
    // The text with the one-character pad appended up to the width; a longer text is kept whole.
    static CString PadRight(CString text, CString pad, unsigned width);
    void ClearLines() { m_lines.clear(); }
    // 1 when the page was written.
    int WriteHtml(CString path);
    // "&", "<", ">", '"' and "'" as entities.
    static CString EscapeHtml(const CString& text);
    // The maker, product and version line under the title.
    static CString ProductLine();

    const std::vector<CString>& GetLines() const { return m_lines; }

protected:
    std::vector<CString> m_lines;
    CString m_title;

private:
    // The text with "&", "<", ">", '"' and "'" as entities, after out.
    static void appendEscaped(std::wstring& out, std::wstring_view text);
};
