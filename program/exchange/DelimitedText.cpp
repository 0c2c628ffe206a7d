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

void SplitTokens(std::wstring_view line, wchar_t delimiter, std::vector<std::wstring_view>& fields) {
    fields.clear();
    for (size_t start = 0; start < line.size();) {
        start = line.find_first_not_of(delimiter, start);
        if (start == std::wstring_view::npos) break;
        size_t end = line.find(delimiter, start);
        if (end == std::wstring_view::npos) end = line.size();
        fields.push_back(line.substr(start, end - start));
        start = end;
    }
}

std::vector<CString> SplitTokens(std::wstring_view line, wchar_t delimiter) {
    std::vector<std::wstring_view> views;
    SplitTokens(line, delimiter, views);
    return {views.begin(), views.end()};
}
