#include "program/points/AutomapLine.h"

#include <cmath>
#include <cwchar>

namespace automap {

const wchar_t* const kDefaultHeader =
    L"KEY,DESC TEXT,DESC LAYER,SYMBOL,SYM SCALE,SYM LAYER,SYM TRIM,MOVE DESC,MOVE NUM,MOVE ELEV,MOVE NODE,"
    L"CONNECT,LINE LAYER,LINE TYPE,COLOR,2D,LINES,PLINE WIDTH,LEGAL DESC\n";

namespace {

// Where field n starts, or -1 beyond the last comma.
int fieldStart(const CString& line, int n) {
    if (n == 0) return 0;
    for (int i = 0, commas = 0; i < line.GetLength(); ++i)
        if (line[i] == L',' && ++commas == n) return i + 1;
    return -1;
}

int fieldEnd(const CString& line, int start, bool controlEnds) {
    int end = start;
    while (end < line.GetLength() && line[end] != L',' && (!controlEnds || line[end] > 10))
        ++end;
    return end;
}

} // namespace

int CommaCount(const CString& line) {
    int count = 0;
    for (int i = 0; i < line.GetLength(); ++i)
        if (line[i] == L',') ++count;
    return count;
}

CString Field(const CString& line, int n, int width) {
    const int start = fieldStart(line, n);
    if (start < 0) return CString();
    int length = fieldEnd(line, start, true) - start;
    if (width > 0 && length > width) length = width;
    CString field = line.Mid(start, length);
    field.Trim(L' ');
    if (!field.IsEmpty() && field[0] == L'"') {
        field = field.Mid(1, field.GetLength() - 2);
        field.Trim(L' ');
    }
    if (field == L"(null)") field.Empty();
    return field;
}

int IntField(const CString& line, int n) {
    const CString field = Field(line, n);
    const long value = std::wcstol(field.GetString(), nullptr, 10);
    return value > 2147483647L || value < -2147483647L ? 0 : int(value);
}

double NumberField(const CString& line, int n) {
    const CString field = Field(line, n);
    const double value = std::wcstod(field.GetString(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

CString Padded(const CString& line) {
    CString padded = line;
    padded.TrimRight(L"\r\n");
    for (int fields = CommaCount(padded) + 1; fields < kFieldCount; ++fields)
        padded += L',';
    return padded;
}

CString WithField(const CString& line, int n, const CString& value) {
    CString padded = line;
    while (fieldStart(padded, n) < 0)
        padded += L',';
    const int start = fieldStart(padded, n);
    const int end = fieldEnd(padded, start, false);
    CString safe = value;
    safe.Replace(L',', L' ');
    safe.Remove(L'\n');
    safe.Remove(L'\r');
    return padded.Left(start) + safe + padded.Mid(end);
}

} // namespace automap
