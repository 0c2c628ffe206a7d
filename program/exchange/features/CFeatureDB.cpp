/*
 * Reads attribute table definitions from a text file and keeps the attribute values of points and
 * figures in dBASE files, one file per table, in the project folder. LoadDefinitions fills the
 * table list of one kind; FindRecord then looks a key up in those tables and loads its values into
 * the attributes. EditAttributes runs the dialog, and SaveAttributes afterwards appends, rewrites,
 * moves or deletes the record. Between these calls m_foundTable, m_foundRecord and m_chosenTable
 * carry the state, so a lookup must come before an update or delete. Key indexes in m_keys, held
 * by file name, spare a whole read of a table at each lookup.
 */
#include "program/exchange/features/CFeatureDB.h"

#include "outside/pldatabase/Code4.h"
#include "outside/pldatabase/Field4.h"
#include "platform/framework/CComboBox.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"
#include "program/exchange/features/CFeatureDlg.h"
#include "program/exchange/features/CFeatureServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

template <class... A> CString formatted(const CString& format, const A&... args) {
    return CString(FormatText(std::wstring_view(format.GetString()), args...).c_str());
}

constexpr int kLineChars = 999;
constexpr int kMaxFieldName = 10;
constexpr const char* kPointKey = "NAME";
constexpr const char* kFigureKey = "FIG_NUM";
constexpr int kKeyWidth = 32;
// An xBase field holds at most 254 characters and 15 decimals.
constexpr int kMaxFieldWidth = 254;
constexpr int kMaxDecimals = 15;
// Texts.
constexpr UINT kPointTitle = 21896;
constexpr UINT kFigureTitle = 16227;
constexpr UINT kNoTable = 21897;
constexpr UINT kRefusedName = 21932;
constexpr UINT kNotSaved = 21933;
constexpr UINT kGisTitle = 21898;
constexpr UINT kNotRemoved = 29544;

// OpenTable hands this out when the file exists but does not open.
const wchar_t* kLockedText =
    L"Database file may be locked.\r\n\r\nCheck to make sure the database file is not open in "
    L"another program and try again.";

bool startsWith(const CString& line, const wchar_t* prefix) {
    return std::wcsncmp(line.GetString(), prefix, std::wcslen(prefix)) == 0;
}

// A table's file is a plain base name in the project folder: the last part of a path, of letters,
// digits, "_" and "-" only.
CString plainBaseName(const CString& name) {
    // Each separator throws away what was gathered before it, so "gis\Tree Data" gives "TreeData":
    // the folder goes at the backslash and the space is not a kept character. A name that ends in
    // a separator gives an empty result, which addTableLine refuses.
    std::wstring kept;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name.GetAt(i);
        if (c == L'\\' || c == L'/' || c == L':') {
            kept.clear();
            continue;
        }
        if (std::iswalnum(wint_t(c)) || c == L'_' || c == L'-') kept += c;
    }
    return CString(std::move(kept));
}

const char* keyFieldOf(int kind) {
    return kind == CFeatureDB::kPoints ? kPointKey : kFigureKey;
}

// Lists share the character type with texts, since a list stores the text of its chosen item.
// putValue and ReadValues compare a file's field type with this result, so a changed mapping makes
// existing files unreadable for that kind.
int fieldTypeFor(int attributeKind) {
    switch (attributeKind) {
    case FeatureAttrib::kNumber:
        return 'N';
    case FeatureAttrib::kYesNo:
        return 'L';
    default:
        return 'C';
    }
}

CString formatNumber(double value, int precision) {
    CString text;
    text.Format(L"%.*lf", precision, value);
    return text;
}

// The wider of the two formatted limits plus one. With limits -5 and 100 and precision 2, "-5.00"
// has 5 characters and "100.00" has 6, so the field is 7 wide.
int numberWidth(const AttribNumber& number) {
    const int low = formatNumber(number.m_min, number.m_precision).GetLength();
    const int high = formatNumber(number.m_max, number.m_precision).GetLength();
    return 1 + std::max(low, high);
}

// An empty list gives 0, which CreateTable raises to 1.
int listWidth(const std::vector<AttribListItem>& items) {
    int widest = 0;
    for (const AttribListItem& item : items)
        widest = std::max(widest, item.m_text.GetLength());
    return widest;
}

} // namespace

std::string CFeatureDB::ToAnsi(const CString& text) {
    return text.narrow();
}

// Character fields are padded with blanks to their full width, so trailing blanks are cut off.
// Blanks that ended the stored value itself go with them.
CString CFeatureDB::FieldText(const Field4& field) {
    std::string_view bytes(field.ptr(), field.len());
    while (!bytes.empty() && bytes.back() == ' ')
        bytes.remove_suffix(1);
    CString text;
    pl::sys::FromLatin1(bytes, text.str());
    return text;
}

// Puts the defaults back as current values in memory only; no table file is touched.
void FeatureTable::ResetDefaults() {
    if (!m_attribs) return;
    for (FeatureAttrib& a : *m_attribs) {
        if (a.m_number) a.m_number->m_value = a.m_number->m_default;
        if (a.m_text) a.m_text->m_value = a.m_text->m_default;
        if (a.m_list)
            for (AttribListItem& item : *a.m_list)
                item.m_selected = item.m_default == 1 ? 1 : 0;
        if (a.m_flag) a.m_flag->m_value = a.m_flag->m_default;
    }
}

// The application's database session is shared when there is one. Otherwise this object makes and
// owns its own, and m_codebase points to it either way.
CFeatureDB::CFeatureDB() {
    CQVBaseApp* app = CQVBaseApp::Current();
    m_codebase = app ? app->GetCodebase() : nullptr;
    if (!m_codebase) {
        m_ownSession = std::make_unique<Code4>(1);
        m_codebase = m_ownSession.get();
    }
}

// Packing still needs the database session. It runs in the destructor body, before the members, an
// owned session among them, are destroyed.
CFeatureDB::~CFeatureDB() {
    ClearTables(kPoints);
    ClearTables(kFigures);
}

// Pending deletions are packed first, because PackDeleted needs the table entries that the clear
// removes. Pointers to tables of this kind are dangling afterwards.
void CFeatureDB::ClearTables(int kind) {
    for (FeatureTable& table : Tables(kind))
        PackDeleted(table);
    Tables(kind).clear();
}

// --- Definitions ------------------------------------------------------------------------------

int CFeatureDB::CountCsvFields(const CString& line) {
    if (line.IsEmpty()) return 0;
    return int(std::count(line.str().begin(), line.str().end(), L',')) + 1;
}

CString CFeatureDB::GetCsvField(const CString& line, int index) {
    // A field counts only when a comma follows it: "a,b,c" has fields 0 and 1, and index 2 gives
    // an empty string. The text after the last comma, where the line break stands, is thus never
    // returned, and the closing Find below is sure to meet a comma.
    if (index < 0 || index >= CountCsvFields(line) - 1) return CString();
    int start = 0;
    for (int comma = 0; comma < index; ++comma)
        start = line.Find(L',', start) + 1;
    return line.Mid(start, line.Find(L',', start) - start);
}

// A missing, empty or non-numeric field reads as 0, so callers cannot tell it from a written zero.
int CFeatureDB::GetCsvInt(const CString& line, int index) {
    const CString field = GetCsvField(line, index);
    return int(std::wcstol(field.GetString(), nullptr, 10));
}

double CFeatureDB::GetCsvDouble(const CString& line, int index) {
    const CString field = GetCsvField(line, index);
    double value = 0;
    if (std::swscanf(field.GetString(), L"%lf", &value) != 1) return 0;
    return value;
}

// Turns a display name into a field name in a fixed order: upper case, blanks to underscores, one
// leading digit off, punctuation out, then the cut to length. "2nd Tree ht." becomes
// "2ND_TREE_HT.", then "ND_TREE_HT.", then "ND_TREE_HT", which just fits. The result may be empty,
// as for "5", or equal to another name; makeFieldNamesValid settles both later.
CString CFeatureDB::MakeFieldName(const CString& name) {
    if (name.IsEmpty()) return CString();
    CString field = name;
    field.MakeUpper();
    field.Replace(L" ", L"_");
    if (std::wcschr(L"1234567890", field.GetAt(0))) field = field.Mid(1);
    static const wchar_t kRemoved[] = L"`~., ;:!@#$%^&*()-+={}[]<>\\";
    std::wstring kept;
    for (int i = 0; i < field.GetLength(); ++i)
        if (!std::wcschr(kRemoved, field.GetAt(i))) kept += field.GetAt(i);
    return CString(kept).Left(kMaxFieldName);
}

int CFeatureDB::LoadDefinitions(const CString& path, int kind) {
    // The old tables go before the file is tried, so a file that cannot be opened leaves this kind
    // without tables.
    ClearTables(kind);
    const auto host = DeviceRoot::ToHost(path.GetString());
    std::FILE* file = host ? std::fopen(host->c_str(), "r") : nullptr;
    if (!file) return 0;
    bool expectTable = false, inAttributes = false;
    int sections = 0;
    std::vector<CString> refused;
    char buffer[kLineChars + 1];
    while (std::fgets(buffer, sizeof buffer, file)) {
        const CString line(pl::sys::FromCp1252(buffer).c_str());
        // A line starting with "$" ends the attributes of the current table; what follows is
        // skipped until a section header in sequence turns up.
        if (startsWith(line, L"$")) inAttributes = false;
        if (startsWith(line, L"$F")) {
            const CString number = L"00" + line.Mid(2);
            // Sections must be numbered in order from 1: "$F1" is accepted first, then "$F2".
            // After one section a "$F3" starts no table, and the lines under it are passed over.
            if (std::wcstol(number.GetString(), nullptr, 10) == sections + 1) expectTable = true;
            continue;
        }
        if (expectTable) {
            // Refused tables are counted too; otherwise the number of the next section would no
            // longer match.
            ++sections;
            expectTable = false;
            inAttributes = addTableLine(line, kind);
            if (!inAttributes) refused.push_back(GetCsvField(line, 0));
            continue;
        }
        if (inAttributes) addAttributeLine(line, kind);
    }
    std::fclose(file);
    // Names are settled after the whole file is read, because a later line can still replace the
    // field name of the attribute before it.
    for (FeatureTable& table : Tables(kind))
        makeFieldNamesValid(table, kind);
    // Told once, in the point pass: the figure pass reads the same sections.
    if (kind == kPoints)
        for (const CString& name : refused)
            CFeatureServices::Current().Tell(
                CLoadStr(kGisTitle, L"GIS attributes"),
                formatted(CLoadStr(kRefusedName, L"The attribute table \"%s\" has no "
                                                 L"usable file name and is left out."),
                          name.GetString()));
    return 1;
}

// Column 0 is the table name, column 2 the geometry and column 6 the file name, with the table
// name standing in when column 6 is empty. A false result makes LoadDefinitions skip the attribute
// lines of the section, which would otherwise land in the table before it.
bool CFeatureDB::addTableLine(const CString& line, int kind) {
    FeatureTable table;
    table.m_name = GetCsvField(line, 0);
    const CString file = GetCsvField(line, 6);
    table.m_file = plainBaseName(file.IsEmpty() ? table.m_name : file);
    if (table.m_file.IsEmpty()) return false;
    const int geometry = GetCsvInt(line, 2);
    table.m_shapeType = geometry == 2   ? FeatureTable::kLine
                        : geometry == 3 ? FeatureTable::kPolygon
                                        : FeatureTable::kPoint;
    if (kind == kFigures) {
        // The suffix keeps figure records, keyed by FIG_NUM, out of the point file of the same
        // definition, keyed by NAME: "Trees" gives "Trees_figures". A file name that already
        // contains it is left alone.
        if (table.m_file.Find(L"_figures") < 0) table.m_file += L"_figures";
        if (table.m_shapeType == FeatureTable::kPoint) table.m_shapeType = FeatureTable::kLine;
    }
    table.m_attribs = std::make_unique<std::vector<FeatureAttrib>>();
    // The tables live in a std::list, so adding one does not move the others and pointers to them
    // stay good until ClearTables.
    Tables(kind).push_back(std::move(table));
    return true;
}

// Column 0 tells what the line is. Types 1, 2, 3 and 500 add a text, number, list or yes/no
// attribute to the table loaded last; 100, 200 and 300 amend the attribute before them, so line
// order matters. Other types are ignored.
void CFeatureDB::addAttributeLine(const CString& line, int kind) {
    std::list<FeatureTable>& tables = Tables(kind);
    if (tables.empty()) return;
    std::vector<FeatureAttrib>& attributes = *tables.back().m_attribs;
    const int type = GetCsvInt(line, 0);
    FeatureAttrib a;
    switch (type) {
    case 1:
        a.m_name = GetCsvField(line, 1);
        a.m_fieldName = MakeFieldName(a.m_name);
        a.m_kind = FeatureAttrib::kText;
        // The default text starts out empty; a line of type 100 after this one can supply it.
        a.m_text = AttribText{GetCsvInt(line, 2), CString(), CString()};
        break;
    case 2: {
        a.m_name = GetCsvField(line, 1);
        a.m_fieldName = MakeFieldName(a.m_name);
        a.m_kind = FeatureAttrib::kNumber;
        const double initial = GetCsvDouble(line, 5);
        // The precision is held between 0 and 15 because it later serves as both a printf
        // precision and the field's decimal count. The initial value from column 5 is used as
        // default and as current value.
        a.m_number = AttribNumber{GetCsvDouble(line, 4), GetCsvDouble(line, 3),
                                  std::clamp(GetCsvInt(line, 2), 0, kMaxDecimals), initial, initial};
        break;
    }
    case 3:
        a.m_name = GetCsvField(line, 1);
        a.m_fieldName = MakeFieldName(a.m_name);
        a.m_kind = FeatureAttrib::kList;
        addListItems(line, a);
        break;
    case 100:
    case 200:
    case 300:
        // These change the attribute defined just before them.
        if (attributes.empty()) return;
        // The name given here replaces the derived one unconditionally, without MakeFieldName, so
        // its characters and length are checked only in makeFieldNamesValid.
        attributes.back().m_fieldName = GetCsvField(line, 1);
        attributes.back().m_mode = GetCsvInt(line, 2);
        if (type == 100 && attributes.back().m_text) {
            attributes.back().m_text->m_default = GetCsvField(line, 3);
            attributes.back().m_text->m_value = GetCsvField(line, 3);
        }
        return;
    case 500: {
        a.m_name = GetCsvField(line, 1);
        a.m_fieldName = GetCsvField(line, 2);
        a.m_kind = FeatureAttrib::kYesNo;
        a.m_mode = GetCsvInt(line, 3);
        // Only the exact upper-case word TRUE counts as yes; anything else, an empty column
        // included, is no.
        const int yes = GetCsvField(line, 4) == L"TRUE" ? 1 : 0;
        a.m_flag = AttribFlag{yes, yes};
        break;
    }
    default:
        return;
    }
    attributes.push_back(std::move(a));
}

// Entries and sub-values beyond the line's own fields are not read: a count the line does not
// hold makes no items.
void CFeatureDB::addListItems(const CString& line, FeatureAttrib& attribute) {
    // Column 2 holds the number of entries and column 3 the default entry, counted from 1. From
    // column 4 each entry takes three columns, of which the text and the sub-value count are read,
    // and the sub-values stand after the last entry. In "3,Size,2,1,Small,0,x,Big,2,y,A,B," the
    // sub-values start at 4 + 3 * 2 = 10, and the items are "Small", the default, then "Big - A"
    // and "Big - B".
    attribute.m_list.emplace();
    const int fields = CountCsvFields(line) - 1;
    const int entries = GetCsvInt(line, 2);
    const int chosen = GetCsvInt(line, 3);
    // The clamp comes before the multiplication, so a huge or negative count in the file cannot
    // overflow the product or put the start before column 4.
    const int subValuesAt = 4 + 3 * std::clamp(entries, 0, fields);
    for (int i = 0; i < entries && 4 + 3 * i < fields; ++i) {
        const int at = 4 + 3 * i;
        const CString text = GetCsvField(line, at);
        const int subValues = GetCsvInt(line, at + 1);
        const int isDefault = chosen == i + 1 ? 1 : 0;
        if (subValues == 0) attribute.m_list->push_back({text, isDefault, isDefault});
        for (int h = 0; h < subValues && subValuesAt + h < fields; ++h) {
            // When the default entry has sub-values, its first one alone becomes the default,
            // which keeps a single item selected.
            const int first = h == 0 ? isDefault : 0;
            attribute.m_list->push_back({text + L" - " + GetCsvField(line, subValuesAt + h), first, first});
        }
    }
}

// Field names become valid dBASE names (letters, digits and "_", at most ten) that no other field
// of the table, the key included, has.
void CFeatureDB::makeFieldNamesValid(FeatureTable& table, int kind) {
    // A field name holds only ASCII letters, digits and '_', so ASCII lowering compares names as
    // CompareNoCase does. Names are only ever added, so the suffixes a kept name has used stay
    // taken: the next field of that name tries on from the last, and a file of many like-named
    // fields costs a lookup a field rather than a comparison with every name for every suffix.
    const auto lowered = [](std::wstring name) {
        for (wchar_t& c : name)
            if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
        return name;
    };
    // The key's name is taken from the start, so a point attribute named "Name" becomes "Name1"
    // rather than a second key field.
    std::unordered_set<std::wstring> taken{lowered(CString(keyFieldOf(kind)).str())};
    std::unordered_map<std::wstring, int> lastSuffix;
    for (FeatureAttrib& a : *table.m_attribs) {
        std::wstring kept;
        for (int i = 0; i < a.m_fieldName.GetLength(); ++i) {
            const wchar_t c = a.m_fieldName.GetAt(i);
            // The range test confines the names to ASCII, since iswalnum may also accept accented
            // letters, depending on the locale.
            if ((c < 0x80 && std::iswalnum(wint_t(c))) || c == L'_') kept += c;
        }
        CString name = CString(kept).Left(kMaxFieldName);
        if (name.IsEmpty()) name = L"FIELD";
        // On a clash the base is shortened to make room for the number. A second "DIAMETER_A" has
        // ten characters already, so it is cut to nine and becomes "DIAMETER_1".
        if (taken.contains(lowered(name.str()))) {
            const CString base = kept.empty() ? CString(L"FIELD") : CString(kept);
            // n is a reference into lastSuffix, so the count it reaches is kept for the next field
            // with the same spelling.
            for (int& n = lastSuffix[kept];;) {
                const CString suffix = FormatText(L"%d", ++n);
                name = base.Left(kMaxFieldName - suffix.GetLength()) + suffix;
                if (!taken.contains(lowered(name.str()))) break;
            }
        }
        a.m_fieldName = name;
        taken.insert(lowered(name.str()));
    }
}

// --- Table files and records ------------------------------------------------------------------

CString CFeatureDB::TablePath(const FeatureTable& table) const {
    return CFeatureServices::Current().GetProjectFolder() + table.m_file + L".dbf";
}

// Returns 1 only when this call opened the table. A table that is already open gives 0 as well, so
// a caller that gets 1 knows that the closing is its own task.
int CFeatureDB::OpenTable(FeatureTable& table, CString* error) {
    if (table.m_data.isValid()) return 0;
    const CString path = TablePath(table);
    const auto host = DeviceRoot::ToHost(path.GetString());
    std::error_code ec;
    // No file is no error: a table gets its file with its first stored record, through
    // CreateTable, so error stays untouched.
    if (!host || !std::filesystem::exists(*host, ec)) return 0;
    // With these flags off, a failed open or an unknown field name comes back as a result instead
    // of being raised as a library error. errFieldName stays off while the table is open, and
    // CloseTable turns it on again.
    m_codebase->errOpen = 0;
    m_codebase->errFieldName = 0;
    Data4 data;
    const int rc = data.open(*m_codebase, ToAnsi(path).c_str());
    m_codebase->errOpen = 1;
    if (rc != r4success || !data.isValid()) {
        // The library keeps its last error and refuses further work while it stands, so it is
        // cleared before returning.
        m_codebase->errorSet(0);
        if (error) *error = kLockedText;
        return 0;
    }
    table.m_data = data;
    // Called for its side effect: an index that no longer matches the file is dropped here, so
    // heldKeys does not hand out an outdated one while the table is open.
    currentKeys(table);
    return 1;
}

// A key index stays with the file only when every record written through the table went through
// it: one appended behind its back changes the count.
void CFeatureDB::CloseTable(FeatureTable& table) {
    if (!table.m_data.isValid()) return;
    FeatureKeyIndex* keys = heldKeys(table);
    // The record count must be read before the close, after which m_data is no longer usable.
    const bool followed = keys && keys->Records() == table.m_data.recCount();
    const bool flushed = table.m_data.flush() == r4success;
    const bool closed = table.m_data.close() == r4success;
    table.m_data = Data4();
    m_codebase->errFieldName = 1;
    // The stamp comes last, when flush and close have finished with the file. If any of the three
    // conditions fails, the index is dropped and a later FindRecord builds it again.
    if (followed && flushed && closed)
        keys->Stamp(TablePath(table));
    else if (keys)
        forgetKeys(table);
}

// Builds the field list from the definition, with the key as first field, and leaves the new table
// open. An already open table is refused with 0.
int CFeatureDB::CreateTable(FeatureTable& table, int kind) {
    if (table.m_data.isValid() || !table.m_attribs) return 0;
    std::vector<std::string> names;
    names.reserve(table.m_attribs->size() + 1);
    // The field array holds bare pointers into these strings. They are all in place before the
    // first c_str() is taken and must stay unchanged until create returns.
    names.push_back(keyFieldOf(kind));
    for (const FeatureAttrib& a : *table.m_attribs)
        names.push_back(ToAnsi(a.m_fieldName));
    std::vector<FIELD4INFO> fields;
    fields.push_back({names[0].c_str(), 'C', kKeyWidth, 0, 0});
    for (size_t i = 0; i < table.m_attribs->size(); ++i) {
        const FeatureAttrib& a = (*table.m_attribs)[i];
        FIELD4INFO f{names[i + 1].c_str(), short(fieldTypeFor(a.m_kind)), 0, 0, 0};
        if (a.m_number) {
            f.len = (unsigned short)std::min(numberWidth(*a.m_number), kMaxFieldWidth);
            f.dec = (unsigned short)a.m_number->m_precision;
        } else if (a.m_text) {
            f.len = (unsigned short)std::clamp(a.m_text->m_maxLength, 1, kMaxFieldWidth);
        } else if (a.m_list) {
            f.len = (unsigned short)std::clamp(listWidth(*a.m_list), 1, kMaxFieldWidth);
        } else {
            f.len = 1;
        }
        fields.push_back(f);
    }
    // An entry with a null name marks the end of the array for the library.
    fields.push_back({nullptr, 0, 0, 0, 0});
    const CString base = CFeatureServices::Current().GetProjectFolder() + table.m_file;
    m_codebase->errCreate = 0;
    Data4 data;
    const int rc = data.create(*m_codebase, ToAnsi(base).c_str(), fields.data());
    m_codebase->errCreate = 1;
    // An index held under this file name describes an earlier file and would be wrong for the new,
    // empty table.
    forgetKeys(table);
    if (rc != r4success || !data.isValid()) {
        m_codebase->errorSet(0);
        return 0;
    }
    table.m_data = data;
    return 1;
}

// Writes one attribute into the current record's field. It gives 0 when the file has no such field
// or one of another type, as can happen when the definition was changed after the file was
// created.
int CFeatureDB::putValue(Field4& field, const FeatureAttrib& a) {
    if (!field.isValid() || field.type() != fieldTypeFor(a.m_kind)) return 0;
    switch (a.m_kind) {
    case FeatureAttrib::kNumber:
        return a.m_number ? (field.assignDouble(a.m_number->m_value), 1) : 0;
    case FeatureAttrib::kText:
        if (!a.m_text) return 0;
        field.assign(ToAnsi(a.m_text->m_value).c_str());
        return 1;
    case FeatureAttrib::kList: {
        if (!a.m_list) return 0;
        // The last selected item wins; with none selected the field is written empty.
        CString chosen;
        for (const AttribListItem& item : *a.m_list)
            if (item.m_selected) chosen = item.m_text;
        field.assign(ToAnsi(chosen).c_str());
        return 1;
    }
    default:
        if (!a.m_flag) return 0;
        field.assign(a.m_flag->m_value == 1 ? "T" : "F");
        return 1;
    }
}

// Fills the buffer of the current record, key first, and stops at the first attribute that does
// not fit. Positioning the record beforehand, and appending or flushing it afterwards, is up to
// the caller.
int CFeatureDB::WriteValues(FeatureTable& table, const CString& key, int kind) {
    if (!table.m_data.isValid()) return 0;
    Field4 keyField;
    if (keyField.init(table.m_data, keyFieldOf(kind)) != 0 || !keyField.isValid()) return 0;
    keyField.assign(ToAnsi(key).c_str());
    if (!table.m_attribs) return 1;
    for (const FeatureAttrib& a : *table.m_attribs) {
        Field4 field;
        field.init(table.m_data, ToAnsi(a.m_fieldName).c_str());
        if (!putValue(field, a)) return 0;
    }
    return 1;
}

int CFeatureDB::AppendRecord(FeatureTable& table, const CString& key, int kind) {
    if (!table.m_data.isValid() || table.m_data.appendStart(0) != r4success) return 0;
    // The buffer is cleared so that fields the definition does not cover do not carry values from
    // another record.
    table.m_data.blank();
    // Leaving before append means a record that does not fit the file is not added.
    if (!WriteValues(table, key, kind)) return 0;
    if (table.m_data.append() != r4success) return 0;
    // The index takes the record after the append, when it has its record number.
    if (FeatureKeyIndex* keys = heldKeys(table)) keys->Take(table.m_data);
    return table.m_data.flush() == r4success ? 1 : 0;
}

// Record numbers start at 1, so the 0 that stands for an absent key is turned away before go is
// called.
int CFeatureDB::reach(FeatureTable& table, long record) {
    return table.m_data.isValid() && record >= 1 && table.m_data.go(record) == r4success ? 1 : 0;
}

// The record keeps what WriteValues put before it failed, so its key is taken again either way.
int CFeatureDB::UpdateRecord(FeatureTable& table, const CString& key, int kind) {
    // m_foundRecord must come from a FindRecord that found this very table; the number alone does
    // not tell which table it belongs to.
    if (!reach(table, m_foundRecord)) return 0;
    FeatureKeyIndex* keys = heldKeys(table);
    // Drop gets nothing but the table, so it must run while the record still holds its old key.
    if (keys) keys->Drop(table.m_data);
    const int written = WriteValues(table, key, kind);
    if (keys) keys->Take(table.m_data);
    if (!written) return 0;
    return table.m_data.flush() == r4success ? 1 : 0;
}

// The record is marked deleted at once; the table is packed when the tables are let go or
// exported, so deleting many points rewrites each table once rather than once a point.
int CFeatureDB::DeleteFoundRecord(FeatureTable& table) {
    if (!reach(table, m_foundRecord)) return 0;
    FeatureKeyIndex* keys = heldKeys(table);
    if (keys) keys->Drop(table.m_data);
    if (table.m_data.deleteRec() != r4success) {
        // The record is still there when the deletion fails, so its key goes back into the index.
        if (keys) keys->Take(table.m_data);
        return 0;
    }
    if (table.m_data.flush() != r4success) return 0;
    // Noted by file name, so the pending pack is remembered after the table is closed.
    m_unpacked.insert(std::wstring(table.m_file.GetString()));
    return 1;
}

// Does nothing for a table without marked deletions. A closed table is opened for the packing and
// closed again, while one that was open stays open.
void CFeatureDB::PackDeleted(FeatureTable& table) {
    if (!m_unpacked.count(std::wstring(table.m_file.GetString()))) return;
    const bool opened = !table.m_data.isValid() && OpenTable(table, nullptr);
    // Packing numbers the records anew.
    forgetKeys(table);
    // The note is removed only after a successful pack, so a failed one is tried again at the next
    // call.
    if (table.m_data.isValid() && table.m_data.pack() == r4success)
        m_unpacked.erase(std::wstring(table.m_file.GetString()));
    if (opened) CloseTable(table);
}

// Loads the current record into the attributes. It stops with 0 at the first field that is missing
// or of another type, and attributes before that one then already hold the record's values.
int CFeatureDB::ReadValues(FeatureTable& table) {
    if (!table.m_data.isValid()) return 0;
    if (!table.m_attribs) return 1;
    for (FeatureAttrib& a : *table.m_attribs) {
        Field4 field;
        field.init(table.m_data, ToAnsi(a.m_fieldName).c_str());
        if (!field.isValid() || field.type() != fieldTypeFor(a.m_kind)) return 0;
        if (a.m_number) a.m_number->m_value = field.getDouble();
        if (a.m_text) a.m_text->m_value = FieldText(field);
        if (a.m_list) {
            const CString text = FieldText(field);
            // A stored text that matches no item of the list leaves the list without a selection.
            for (AttribListItem& item : *a.m_list)
                item.m_selected = item.m_text == text ? 1 : 0;
        }
        if (a.m_flag) a.m_flag->m_value = field.isTrue() ? 1 : 0;
    }
    return 1;
}

// A table whose key index is still that of its file is opened only when it holds the key; any
// other is read whole once, and its index kept for the lookups after.
int CFeatureDB::FindRecord(const CString& key, int kind, FeatureTable** found) {
    // Tables are searched in definition order and the first that holds the key wins. An open error
    // is only noted on the way and told at the end, so a locked table causes no message when
    // another one has the record.
    CString error;
    int index = 0;
    for (FeatureTable& table : Tables(kind)) {
        const int i = index++;
        if (const FeatureKeyIndex* keys = currentKeys(table); keys && !keys->Find(key)) continue;
        if (!OpenTable(table, &error)) continue;
        const FeatureKeyIndex* keys = heldKeys(table);
        // Without an index the table is read through once; if that fails, the whole search ends as
        // not found.
        if (!keys && !(keys = buildKeys(table, kind))) {
            CloseTable(table);
            return 0;
        }
        const long record = keys->Find(key);
        if (!reach(table, record)) {
            CloseTable(table);
            continue;
        }
        if (found) *found = &table;
        m_foundTable = i;
        // A field that does not fit the definition ends the loading of values, but the record
        // still counts as found.
        ReadValues(table);
        // The table is closed again below, so the record is remembered by number. UpdateRecord and
        // DeleteFoundRecord go back to it after reopening; packing the table would make the number
        // invalid.
        m_foundRecord = record;
        CloseTable(table);
        return 1;
    }
    if (!error.IsEmpty()) CFeatureServices::Current().Tell(L"Database Access Error", error);
    return 0;
}

// Returns the index only if it still matches the file, and discards it otherwise. heldKeys makes
// no such check and is meant for a table that OpenTable has already checked.
FeatureKeyIndex* CFeatureDB::currentKeys(const FeatureTable& table) {
    const auto it = m_keys.find(table.m_file.str());
    if (it == m_keys.end()) return nullptr;
    if (it->second.Matches(TablePath(table))) return &it->second;
    m_keys.erase(it);
    return nullptr;
}

FeatureKeyIndex* CFeatureDB::heldKeys(const FeatureTable& table) {
    const auto it = m_keys.find(table.m_file.str());
    return it == m_keys.end() ? nullptr : &it->second;
}

FeatureKeyIndex* CFeatureDB::buildKeys(FeatureTable& table, int kind) {
    // The subscript creates the entry, so a failed build must remove it or a half-filled index
    // would be taken for a full one.
    FeatureKeyIndex& keys = m_keys[table.m_file.str()];
    if (keys.Build(table.m_data, keyFieldOf(kind))) return &keys;
    forgetKeys(table);
    return nullptr;
}

void CFeatureDB::forgetKeys(const FeatureTable& table) {
    m_keys.erase(table.m_file.str());
}

// --- The attribute dialog's workflow ---------------------------------------------------------

void CFeatureDB::ResetPending() {
    // The two -1 values mean different things: in m_foundTable that there is no stored record, in
    // m_chosenTable that no table is wanted.
    m_foundTable = -1;
    m_chosenTable = -1;
    m_pendingKey.Empty();
    m_pendingCode.Empty();
}

// table works both ways: a table passed in skips the lookup, and on return it is the dialog's
// table, or null when the dialog was not confirmed. Nothing is stored here; that is left to
// SaveAttributes.
int CFeatureDB::EditAttributes(int existing, int kind, const CString& key, const CString& code,
                               FeatureTable** table) {
    if (!CFeatureServices::Current().TablesLoaded() || key.IsEmpty()) {
        if (table) *table = nullptr;
        return 0;
    }
    int found = 0;
    if (table && *table) {
        m_chosenTable = -1;
        m_pendingKey.Empty();
        m_pendingCode.Empty();
    } else {
        found = FindRecord(key, kind, table);
        if (existing == 1 && found == 1) {
            m_chosenTable = -1;
            m_pendingKey.Empty();
            m_pendingCode.Empty();
        } else {
            // A new key starts without a table. For the same key again, the choice made earlier
            // and not yet saved is kept.
            if (key != m_pendingKey) {
                m_foundTable = -1;
                m_chosenTable = -1;
                m_pendingKey = key;
            }
            // FillTableCombo uses the code to preselect the table of that name.
            m_pendingCode = code;
        }
    }
    const CString title =
        CLoadStr(kind == kPoints ? kPointTitle : kFigureTitle, kind == kPoints ? L"Point " : L"Figure ") +
        key;
    CFeatureDlg dialog(this, kind, title, table ? *table : nullptr, found);
    const bool confirmed = dialog.DoModal() == IDOK;
    if (table) *table = confirmed ? dialog.GetTable() : nullptr;
    return confirmed ? 1 : 0;
}

// The chosen table takes the record: appended, rewritten or moved there from the table that held
// it. 1 when stored.
int CFeatureDB::saveChosen(int kind, const CString& key) {
    FeatureTable* chosen = GetTable(m_chosenTable, kind);
    if (!chosen) return 0;
    // A missing file is created at this point, with the first record stored in the table.
    if (!OpenTable(*chosen, nullptr) && !CreateTable(*chosen, kind)) return 0;
    int stored = 0;
    // Without an old record one is appended, in the same table it is rewritten in place, and in
    // another table it moves. A move appends before it deletes, so a failure part way does not
    // leave the values in neither table.
    if (m_foundTable == -1) {
        stored = AppendRecord(*chosen, key, kind);
    } else if (m_foundTable == m_chosenTable) {
        stored = UpdateRecord(*chosen, key, kind);
    } else if (FeatureTable* old = GetTable(m_foundTable, kind); old && AppendRecord(*chosen, key, kind)) {
        // The record moves: taken back from the new table when the old one keeps it.
        const long appended = chosen->m_data.recNo();
        stored = OpenTable(*old, nullptr) && DeleteFoundRecord(*old);
        CloseTable(*old);
        if (!stored) {
            // DeleteFoundRecord works on m_foundRecord, which is lent to the new copy for one
            // call. If the old record is 7 and the copy is 12, it is set to 12, the copy is
            // deleted, and 7 is put back.
            const long found = std::exchange(m_foundRecord, appended);
            DeleteFoundRecord(*chosen);
            m_foundRecord = found;
        }
    }
    CloseTable(*chosen);
    return stored;
}

void CFeatureDB::SaveAttributes(const CString& key, int kind) {
    // A cancelled dialog leaves the stored record and the pending state as they are.
    if (m_chosenTable == kCancelled || !CFeatureServices::Current().TablesLoaded() || key.IsEmpty()) return;
    // No chosen table means the attributes are to go: a record found earlier is deleted, and with
    // m_foundTable at -1 GetTable gives null and nothing happens.
    if (m_chosenTable == -1) {
        if (FeatureTable* found = GetTable(m_foundTable, kind)) deleteAttributes(*found, key);
    } else if (!saveChosen(kind, key)) {
        const FeatureTable* chosen = GetTable(m_chosenTable, kind);
        CFeatureServices::Current().Tell(
            CLoadStr(kGisTitle, L"GIS attributes"),
            formatted(CLoadStr(kNotSaved, L"The attributes of %s could not be stored in the table \"%s\"."),
                      key.GetString(), chosen ? chosen->m_name.GetString() : L""));
    }
    // The pending state is dropped after a failed save too, so the next edit begins with a fresh
    // lookup.
    ResetPending();
}

void CFeatureDB::DeletePointAttributes(const CString& name, int) {
    FeatureTable* table = nullptr;
    // The lookup also sets m_foundRecord, which deleteAttributes relies on.
    if (FindRecord(name, kPoints, &table) && table) deleteAttributes(*table, name);
}

// The found record taken out of its table; a record that stays is told.
void CFeatureDB::deleteAttributes(FeatureTable& table, const CString& key) {
    const bool opened = OpenTable(table, nullptr);
    const bool deleted = opened && DeleteFoundRecord(table);
    if (opened) CloseTable(table);
    if (deleted) return;
    CFeatureServices::Current().Tell(
        CLoadStr(kGisTitle), formatted(CLoadStr(kNotRemoved), key.GetString(), table.m_name.GetString()));
}

int CFeatureDB::FillTableCombo(CComboBox& combo, int kind, const FeatureTable* current) {
    combo.ResetContent();
    // The item data is the table's position in the list, as GetTable expects it, with -1 for the
    // entry that stands for no table.
    combo.SetItemData(combo.AddString(CLoadStr(kNoTable, L"(none)")), DWORD_PTR(-1));
    if (!CFeatureServices::Current().TablesLoaded()) return 0;
    int selected = 0, index = 0;
    for (const FeatureTable& table : Tables(kind)) {
        const int entry = combo.AddString(table.m_name);
        combo.SetItemData(entry, DWORD_PTR(index++));
        // Without a current table the one named like the pending code is preselected, ignoring
        // case: code "tree" picks table "TREE". If none matches, the first entry stays selected.
        const bool matches = current ? &table == current : table.m_name.CompareNoCase(m_pendingCode) == 0;
        if (matches) selected = entry;
    }
    combo.SetCurSel(selected);
    return 1;
}

// A negative index or one past the end gives null, so callers can pass -1 for no table.
FeatureTable* CFeatureDB::GetTable(int index, int kind) {
    if (index < 0) return nullptr;
    for (FeatureTable& table : Tables(kind))
        if (index-- == 0) return &table;
    return nullptr;
}

// Compares addresses, not names, so null or a table of the other kind gives -1.
int CFeatureDB::IndexOf(const FeatureTable* table, int kind) {
    int index = 0;
    for (const FeatureTable& t : Tables(kind)) {
        if (&t == table) return index;
        ++index;
    }
    return -1;
}
