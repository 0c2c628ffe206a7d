#pragma once
// What the readers of delimited text files share: opening by the byte-order mark (UTF-8, UTF-16LE,
// UTF-16BE, else 8-bit text), splitting a line as the C library's tokenizer does, and records read
// as RFC 4180 writes them.
#include "platform/framework/CString.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CTextFile;

// Lines read with keepReturns keep the carriage returns before their line feeds, as "rb" reads.
std::unique_ptr<CTextFile> OpenTextByMark(const CString& path, bool keepReturns = false);
// Whether the file starts with the UTF-16BE mark FE FF.
bool HasUtf16BeMark(const CString& path);
// Whether the field is one number as a surveyor writes it: a sign, then digits with at most one
// point among or around them. "1.2.3", "12-34", "1 000", "-", "." or "+-5" are not, though every
// character of theirs could belong to one.
bool IsWholeNumber(std::wstring_view field);
// A record as a question about it shows it: short enough for the handheld's screen, a control
// character (a zero byte, a line break inside quotes) as a blank.
CString ShownRecord(std::wstring_view text);
// The fields appended to fields as the C library's tokenizer gives them: a run of delimiters is one
// separator, with no field before a leading or after a trailing one.
void AppendTokens(std::wstring_view line, wchar_t delimiter, std::vector<std::wstring_view>& fields);

// One record split into its fields. A field that starts with a double quote runs to the quote that
// closes it, delimiters and line breaks included, with a doubled quote read as one; a quote inside
// a field that does not start with one is a character like any other. With a blank delimiter a run
// of blanks is one separator and blanks before the first or after the last field make none, as
// files aligned in columns rely on; any other delimiter separates every pair of fields, so an
// empty field keeps its place.
class DelimitedRecord {
public:
    explicit DelimitedRecord(wchar_t delimiter) : delimiter_(delimiter) {}
    // False when a quoted field is still open at the end: the record goes on in the next line.
    // The fields are then those up to the end, the open one included.
    bool Split(std::wstring_view record);
    // Views into the record or into a copy held here; valid until the next split.
    const std::vector<std::wstring_view>& Fields() const { return fields_; }
    // Whether a quoted field is open at the end of text, read from inside one (inQuotes) or from
    // the start of a record: what a record that goes on over lines needs of each added line.
    bool EndsInQuotes(std::wstring_view text, bool inQuotes) const;

private:
    wchar_t delimiter_;
    std::wstring unquoted_; // the fields of a record with quotes, one after the other
    std::vector<std::pair<std::size_t, std::size_t>> spans_;
    std::vector<std::wstring_view> fields_;
};

// The records of a delimited file from its lines as a reader gives them, in pieces that end with
// the line feed at the end of a line: a line that came in pieces is joined again, a carriage
// return before a line feed ends the line with it, a quoted field that holds a line break goes on
// in the next line and keeps the break as the file holds it (CR LF or LF), and an empty line is
// skipped. A record is at most kMaxChars characters: the rest of a longer one is passed over.
class DelimitedRecords {
public:
    static constexpr std::size_t kMaxChars = std::size_t(1) << 16;
    enum Result { kRecord, kTooLong, kOpenQuote, kEnd };
    // The next piece of the file; false at its end.
    using ReadPiece = std::function<bool(std::wstring_view& piece)>;

    DelimitedRecords(wchar_t delimiter, ReadPiece read) : record_(delimiter), read_(std::move(read)) {}
    // kOpenQuote: the file ended inside a quoted field.
    Result Next();
    // The record's text without its last line feed (for kTooLong its first kMaxChars characters).
    std::wstring_view Text() const { return text_; }
    const std::vector<std::wstring_view>& Fields() const { return record_.Fields(); }
    // The number of the record's first line among the non-empty lines read so far.
    int LineNumber() const { return lineNumber_; }
    // The non-empty lines read so far.
    int LinesRead() const { return lines_; }

private:
    // The next line without its line feed and a carriage return before it (lineReturned_ tells
    // which), cut where it would take the record (of used characters so far) past kMaxChars, which
    // sets tooLong; false at the end of the file.
    bool nextLine(std::wstring& line, std::size_t used, bool& tooLong);

    DelimitedRecord record_;
    ReadPiece read_;
    std::wstring text_;
    std::wstring line_;
    int lines_ = 0;
    int lineNumber_ = 0;
    bool lineReturned_ = false;
};
