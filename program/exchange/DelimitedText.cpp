/*
 * Opens a text file in the encoding its byte-order mark shows and cuts lines into fields; both
 * SplitTokens forms rely on AppendTokens, whose views point into the caller's line and hold only
 * as long as that text does.
 */
#include "program/exchange/DelimitedText.h"

#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/CTextFile.h"

std::unique_ptr<CTextFile> OpenTextByMark(const CString& path) {
    switch (CProjectFiles::CheckBOM(path)) {
    case 2:
        return CTextFile::Open(path.GetString(), L"r,ccs=UTF-8");
    case 3:
        return CTextFile::Open(path.GetString(), L"r,ccs=UTF-16LE");
    default:
        return CTextFile::Open(path.GetString(), L"r");
    }
}

// One walk over the characters: fields are short, and a search call for each costs more than it
// finds.
void SplitTokens(std::wstring_view line, wchar_t delimiter, std::vector<std::wstring_view>& fields) {
    // Clearing keeps the vector's capacity, so reusing it line after line seldom allocates.
    fields.clear();
    AppendTokens(line, delimiter, fields);
}

void AppendTokens(std::wstring_view line, wchar_t delimiter, std::vector<std::wstring_view>& fields) {
    const wchar_t* at = line.data();
    const wchar_t* const end = at + line.size();
    while (at != end) {
        while (at != end && *at == delimiter)
            ++at;
        // For ",a,,b," the fields are a and b: the last comma is skipped up to the end, and
        // without this break an empty third field would follow.
        if (at == end) break;
        const wchar_t* start = at;
        while (at != end && *at != delimiter)
            ++at;
        fields.emplace_back(start, size_t(at - start));
    }
}

std::vector<CString> SplitTokens(std::wstring_view line, wchar_t delimiter) {
    std::vector<std::wstring_view> views;
    SplitTokens(line, delimiter, views);
    return {views.begin(), views.end()};
}
