#pragma once
// The base of the program's HTML text reports: plain text lines aligned with blanks,
// written as one UTF-8 page under the report title and a product line, the lines inside one
// preformatted block. The title and every line are HTML-escaped ("&", "<", ">" and quotes), so
// ids, notes and mount points from outside files show as text. A long report may stream its page:
// once the page is begun, its lines go to the file in blocks as they are made.
#include "platform/framework/CString.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTextFile;

class CExportReportBase {
public:
    CExportReportBase();
    virtual ~CExportReportBase();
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
    // A label of the program's own, plain ASCII without characters HTML gives a meaning, put as
    // it stands and padded as PutPadded pads.
    void PutLabel(std::string_view label, unsigned width) {
        m_body.append(label);
        if (label.size() < width) m_body.append(width - label.size(), ' ');
    }
    void EndLine() {
        m_body += '\n';
        if (m_page && m_body.size() >= kStreamBytes) streamBody();
    }
    // The text with the one-character pad appended up to the width; a longer text is kept whole.
    static CString PadRight(CString text, CString pad, unsigned width);
    void ClearLines() { m_body.clear(); }
    // 1 when the page was written.
    int WriteHtml(CString path);
    // Opens the page at the device path and writes its head; the lines from then on go to the
    // file as they are made. 0 when the file cannot be written.
    int BeginPage(CString path);
    // The lines not yet written and the page's end, the file closed; 1 when the whole page was
    // written, 0 without a begun page or after a failed write.
    int EndPage();
    // "&", "<", ">", '"' and "'" as entities.
    static CString EscapeHtml(const CString& text);
    // The maker, product and version line under the title.
    static CString ProductLine();

    // The lines as the page holds them (escaped) and not yet streamed, a text each.
    std::vector<CString> GetLines() const;

protected:
    CString m_title;

private:
    // The lines of a streamed page go out in blocks of about this many bytes.
    static constexpr size_t kStreamBytes = 64 * 1024;
    // The text in UTF-8 with "&", "<", ">", '"' and "'" as entities, after out.
    static void appendEscaped(std::string& out, std::wstring_view text);
    void streamBody();
    int closePage();
    CString pageHead() const;

    // The lines as the page holds them, escaped, in UTF-8, each with its line end: a long report
    // is built in one narrow buffer, without a string for each line.
    std::string m_body;
    // The page being streamed, and whether every write to it went through.
    std::unique_ptr<CTextFile> m_page;
    bool m_pageWritten = false;
};
