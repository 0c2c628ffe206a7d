// The attribute table definitions of a feature-code file: any file loads in both passes into tables
// whose file names stay plain names in the project folder and whose field names are valid and
// unique, and the first table takes a record and finds it again.
#include "fuzz/FuzzFolder.h"
#include "program/exchange/features/CFeatureDB.h"
#include "program/exchange/features/CFeatureServices.h"

#include <cstdlib>
#include <cwctype>
#include <string>
#include <unordered_set>

namespace {

class Project : public CFeatureServices {
public:
    int TablesLoaded() override { return 1; }
    CString GetProjectFolder() override { return L"\\"; }
};

bool plainFileName(const CString& name) {
    if (name.IsEmpty()) return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name.GetAt(i);
        if (!std::iswalnum(wint_t(c)) && c != L'_' && c != L'-') return false;
    }
    return true;
}

// Names are ASCII here, so lowering ASCII letters compares them as CompareNoCase does; a set keeps
// a table of many fields from costing the square of their number.
void checkFieldNames(const FeatureTable& table) {
    std::unordered_set<std::wstring> lowered;
    for (const auto& attrib : *table.m_attribs) {
        const CString& name = attrib.m_fieldName;
        if (name.IsEmpty() || name.GetLength() > 10) std::abort();
        std::wstring low;
        for (int k = 0; k < name.GetLength(); ++k) {
            const wchar_t c = name.GetAt(k);
            if (!(c < 0x80 && (std::iswalnum(wint_t(c)) || c == L'_'))) std::abort();
            low += c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c;
        }
        if (!lowered.insert(low).second) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Project project;
    CFeatureServices::Install(&project);
    FuzzFolder::Get().Empty(); // the tables an earlier input made
    FuzzFolder::Get().Write("codes.fea", data, size);
    CFeatureDB db;
    for (int kind : {CFeatureDB::kPoints, CFeatureDB::kFigures}) {
        if (db.LoadDefinitions(L"\\codes.fea", kind) != 1) std::abort();
        for (const FeatureTable& table : db.Tables(kind)) {
            if (!plainFileName(table.m_file)) std::abort();
            checkFieldNames(table);
        }
    }
    if (FeatureTable* first = db.GetTable(0, CFeatureDB::kPoints)) {
        if (db.CreateTable(*first, CFeatureDB::kPoints) &&
            db.AppendRecord(*first, L"P1", CFeatureDB::kPoints)) {
            db.CloseTable(*first);
            if (db.FindRecord(L"P1", CFeatureDB::kPoints, nullptr) != 1) std::abort();
        }
        db.CloseTable(*first);
    }
    CFeatureServices::Install(nullptr);
    return 0;
}
