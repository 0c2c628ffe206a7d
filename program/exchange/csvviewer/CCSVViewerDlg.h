#pragma once
// A delimited text file such as a cut sheet in a read-only grid: a row per line, a column per
// field, the first lines optionally as fixed header rows that sort the grid when tapped, numeric
// fields optionally shown with a fixed number of decimals. Nothing is kept after it closes.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"

#include "shared-library/computation/CTextFile.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CCSVViewerDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2627;
    static constexpr UINT kGrid = 1150;

    explicit CCSVViewerDlg(CWnd* parent = nullptr);

    // precision -1 shows the fields as they are.
    void SetFile(const CString& path, wchar_t delimiter, int headerRows, int precision);
    BOOL OnInitDialog() override;

    // The fields of the line, an empty field as one blank; a line that is empty after its line
    // end has none. A blank delimiter lets runs of blanks separate one field from the next. A
    // quoted field is read as RFC 4180 writes it.
    static std::vector<CString> SplitFields(const CString& line, wchar_t delimiter);
    // The number with the decimals when the text starts as a number; other texts unchanged.
    static CString FormatNumber(const CString& text, int precision);
    CGridCtrl& GetGrid() { return grid_; }

protected:
    void OnLayout(const CRect& body) override;

private:
    static void appendNumber(std::wstring& out, std::wstring_view text, int precision);
    static double leadingNumber(std::wstring_view text);
    // The file's lines with their empty fields made visible and their line ends dropped, and
    // their fields: each line is split once.
    struct Sheet {
        // The open file: its decoded text holds the lines.
        std::unique_ptr<CTextFile> file;
        // The lines that had empty fields, padded.
        std::deque<std::wstring> padded;
        // The fields, line after line, as they are shown.
        std::vector<std::wstring_view> fields;
        // The numbers shown in another form than they were read in, one after another.
        std::wstring numbers;
        // Where each line's fields start in fields, and one place past the last line's.
        std::vector<size_t> lineFields;
        int columns = 0;
    };
    bool readFile(Sheet& sheet) const;
    // The fields' numbers put in their shown form.
    void formatNumbers(Sheet& sheet) const;
    // The grid shows the sheet's texts where they lie, and keeps the sheet for that.
    void fillGrid(const std::shared_ptr<const Sheet>& sheet);

    CGridCtrl grid_;
    CString m_path;
    CString m_fileName;
    wchar_t m_delimiter = L',';
    int m_headerRows = 0;
    int m_precision = -1;
};
