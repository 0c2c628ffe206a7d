#pragma once
// The base of the program's HTML text reports: plain text lines aligned with blanks,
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

    void AddLine(const CString& line) {
        Put(line.view());
        EndLine();
    }
    void AppendLines(const std::vector<CString>& lines);
    // The line being built: text put as it stands, or padded with blanks to the width (in
    // characters; a longer text is kept whole), then ended.
    void Put(std::wstring_view text) { appendEscaped(m_body, text); }
    void PutPadded(std::wstring_view text, unsigned width);
    void EndLine() { m_body += '\n'; }
    // The text with the one-character pad appended up to the width; a longer text is kept whole.
    static CString PadRight(CString text, CString pad, unsigned width);
    void ClearLines() { m_body.clear(); }
    // 1 when the page was written.
    int WriteHtml(CString path);
    // "&", "<", ">", '"' and "'" as entities.
    static CString EscapeHtml(const CString& text);
    // The maker, product and version line under the title.
    static CString ProductLine();

    // The lines as the page holds them (escaped), a text each.
    std::vector<CString> GetLines() const;

protected:
    CString m_title;

private:
    // The text in UTF-8 with "&", "<", ">", '"' and "'" as entities, after out.
    static void appendEscaped(std::string& out, std::wstring_view text);

    // The lines as the page holds them, escaped, in UTF-8, each with its line end: a long report
    // is built in one narrow buffer, without a string for each line.
    std::string m_body;
};
