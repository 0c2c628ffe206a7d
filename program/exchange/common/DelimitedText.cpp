/*
 * Opens delimited text files by their byte-order mark and turns their lines into records of
 * fields. DelimitedRecords::Next pulls lines from the reader through nextLine, joins them while a
 * quoted field stays open, and hands the joined text to DelimitedRecord::Split. EndsInQuotes and
 * Split follow the same quote rules and must change together, or records would end in the wrong
 * place. The fields are views into the record's text or into Split's own buffer, so the next
 * record makes them invalid.
 */
#include "program/exchange/common/DelimitedText.h"

#include "platform/system/DeviceRoot.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/CTextFile.h"

#include <fstream>

std::unique_ptr<CTextFile> OpenTextByMark(const CString& path, bool keepReturns) {
    const CString letters = keepReturns ? L"rb" : L"r";
    switch (CProjectFiles::CheckBOM(path)) {
    case 2:
        return CTextFile::Open(path.GetString(), (letters + L",ccs=UTF-8").GetString());
    case 3:
        return CTextFile::Open(path.GetString(), (letters + L",ccs=UTF-16LE").GetString());
    default:
        return CTextFile::Open(path.GetString(),
                               (HasUtf16BeMark(path) ? letters + L",ccs=UTF-16BE" : letters).GetString());
    }
}

bool HasUtf16BeMark(const CString& path) {
    const auto host = DeviceRoot::ToHost(path.view());
    if (!host) return false;
    std::ifstream in(*host, std::ios::binary);
    char mark[2] = {0, 0};
    // A file shorter than two bytes fails the read and so has no mark.
    return in.read(mark, 2) && mark[0] == '\xFE' && mark[1] == '\xFF';
}

// One pass that needs at least one digit: "-12.5", ".5" and "5." pass, while an empty field, "+"
// and "." run through without a digit and fail.
bool IsWholeNumber(std::wstring_view field) {
    size_t i = !field.empty() && (field[0] == L'+' || field[0] == L'-') ? 1 : 0;
    bool digit = false, point = false;
    for (; i < field.size(); ++i) {
        if (field[i] >= L'0' && field[i] <= L'9')
            digit = true;
        else if (field[i] == L'.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

CString ShownRecord(std::wstring_view text) {
    constexpr size_t kShownChars = 80;
    std::wstring shown(text.substr(0, kShownChars));
    for (wchar_t& c : shown)
        if (c < L' ') c = L' ';
    if (text.size() > kShownChars) shown += L"...";
    return CString(std::move(shown));
}

// One walk over the characters: fields are short, and a search call for each costs more than it
// finds.
void AppendTokens(std::wstring_view line, wchar_t delimiter, std::vector<std::wstring_view>& fields) {
    const wchar_t* at = line.data();
    const wchar_t* const end = at + line.size();
    // Both inner loops test for the end first, so an empty line adds nothing; ",,a,,b," split at
    // commas gives "a" and "b".
    while (at != end) {
        while (at != end && *at == delimiter)
            ++at;
        if (at == end) break;
        const wchar_t* start = at;
        while (at != end && *at != delimiter)
            ++at;
        fields.emplace_back(start, size_t(at - start));
    }
}

namespace {

// Every delimiter ends a field, so an empty field keeps its place; one walk, as above.
void appendFields(std::wstring_view line, wchar_t delimiter, std::vector<std::wstring_view>& fields) {
    const wchar_t* start = line.data();
    const wchar_t* const end = start + line.size();
    // The end of the line closes a field just as a delimiter does, hence no condition in the loop:
    // "a,,b" gives three fields, "a," two and an empty line one empty field.
    for (const wchar_t* at = start;; ++at) {
        if (at != end && *at != delimiter) continue;
        fields.emplace_back(start, size_t(at - start));
        if (at == end) return;
        start = at + 1;
    }
}

} // namespace

bool DelimitedRecord::EndsInQuotes(std::wstring_view text, bool inQuotes) const {
    bool atStart = !inQuotes;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (inQuotes) {
            if (c != L'"') continue;
            // A doubled quote is passed over as a pair; taken singly, its first half would close
            // the field.
            if (i + 1 < text.size() && text[i + 1] == L'"') {
                ++i;
                continue;
            }
            inQuotes = false;
            atStart = false;
        } else if (c == delimiter_) {
            atStart = true;
        } else {
            // A quote opens a field only as its first character, so the one in 5"x is plain text.
            inQuotes = atStart && c == L'"';
            atStart = false;
        }
    }
    return inQuotes;
}

bool DelimitedRecord::Split(std::wstring_view record) {
    fields_.clear();
    const bool blank = delimiter_ == L' ';
    // Most records hold no quote: their fields are views into the record itself.
    if (record.find(L'"') == std::wstring_view::npos) {
        if (blank)
            AppendTokens(record, delimiter_, fields_);
        else
            appendFields(record, delimiter_, fields_);
        return true;
    }
    unquoted_.clear();
    spans_.clear();
    const size_t n = record.size();
    size_t i = 0;
    const auto skipBlanks = [&] {
        while (blank && i < n && record[i] == L' ')
            ++i;
    };
    skipBlanks();
    bool open = false;
    // With a delimiter other than a blank the loop is entered once more at the end of the text,
    // which gives the empty field after a trailing delimiter; the break below then ends it.
    while (i < n || !blank) {
        const size_t start = unquoted_.size();
        if (i < n && record[i] == L'"') {
            open = true;
            for (++i; i < n; ++i) {
                if (record[i] != L'"') {
                    unquoted_ += record[i];
                } else if (i + 1 < n && record[i + 1] == L'"') {
                    // For "x""y"z the field becomes x"yz: the pair adds one quote, the single one
                    // closes, and z is added after it.
                    unquoted_ += L'"';
                    ++i;
                } else {
                    open = false;
                    ++i;
                    break;
                }
            }
        }
        // What follows a closing quote up to the delimiter stays part of the field.
        for (; i < n && record[i] != delimiter_; ++i)
            unquoted_ += record[i];
        // Offsets are kept rather than views, because unquoted_ may move as it grows; the views
        // are made once it is complete.
        spans_.emplace_back(start, unquoted_.size() - start);
        if (i == n) break;
        ++i;
        skipBlanks();
    }
    for (const auto& [start, length] : spans_)
        fields_.emplace_back(unquoted_.data() + start, length);
    return !open;
}

bool DelimitedRecords::nextLine(std::wstring& line, size_t used, bool& tooLong) {
    line.clear();
    lineReturned_ = false;
    std::wstring_view piece;
    bool any = false, cut = false;
    while (read_(piece)) {
        any = true;
        const bool ends = !piece.empty() && piece.back() == L'\n';
        if (ends) piece.remove_suffix(1);
        // The comparison keeps the unsigned subtraction from wrapping: with 65530 characters used
        // and 4 in the line, 2 more fit; at or past the limit none do.
        const size_t room = kMaxChars > used + line.size() ? kMaxChars - used - line.size() : 0;
        if (piece.size() > room) cut = tooLong = true;
        line.append(piece.substr(0, room));
        // Reading goes on after a cut too, so that the rest of a long line is consumed and not
        // taken for the next record.
        if (!ends) continue;
        // The carriage return may have come at the end of the piece before.
        lineReturned_ = !cut && !line.empty() && line.back() == L'\r';
        if (lineReturned_) line.pop_back();
        break;
    }
    // A last line without a line feed still counts as a line; false means that the reader gave no
    // piece at all.
    return any;
}

DelimitedRecords::Result DelimitedRecords::Next() {
    bool tooLong = false;
    do {
        if (!nextLine(text_, 0, tooLong)) return kEnd;
    } while (text_.empty());
    lineNumber_ = ++lines_;
    // A record without a quote, as nearly all are, cannot go on in the next line.
    bool open = text_.find(L'"') != std::wstring::npos && record_.EndsInQuotes(text_, false);
    while (open && !tooLong) {
        // Chosen before nextLine runs, which resets lineReturned_ for the line it reads.
        const std::wstring_view lineBreak = lineReturned_ ? L"\r\n" : L"\n";
        if (!nextLine(line_, text_.size() + lineBreak.size(), tooLong)) break;
        if (!line_.empty()) ++lines_;
        text_ += lineBreak;
        text_ += line_;
        // Only the added line is scanned, starting inside quotes, so a field over many lines is
        // not read again from its start.
        open = record_.EndsInQuotes(line_, true);
    }
    record_.Split(text_);
    // Tested before the open quote, since the closing quote may lie in the part that was cut off.
    if (tooLong) return kTooLong;
    return open ? kOpenQuote : kRecord;
}
