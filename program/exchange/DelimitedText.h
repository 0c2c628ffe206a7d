#pragma once
// What the readers of delimited text files share: opening by the byte-order mark (UTF-8, UTF-16LE,
// else 8-bit text) and splitting a line as the C library's tokenizer does, with a run of
// delimiters as one separator and no field before a leading or after a trailing one.
#include "platform/framework/CString.h"

#include <memory>
#include <string_view>
#include <vector>

class CTextFile;

std::unique_ptr<CTextFile> OpenTextByMark(const CString& path);
std::vector<CString> SplitTokens(std::wstring_view line, wchar_t delimiter);
// The same fields as views into the line, in place of what fields held (for a reader that splits
// every line of a large file).
void SplitTokens(std::wstring_view line, wchar_t delimiter, std::vector<std::wstring_view>& fields);
// The same fields appended to fields (a reader that keeps every line's fields in one list).
void AppendTokens(std::wstring_view line, wchar_t delimiter, std::vector<std::wstring_view>& fields);
