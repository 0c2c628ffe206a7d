#pragma once
// The text form of the dictionaries and of the catalogue. A file starts with one line naming its
// kind and version ("Rad3_Systems 1"); then records, each a line "[KIND KEY]" followed by lines
// "field=value"; "#" starts a comment line, blank lines are skipped:
//
//     Rad3_Systems 1
//     [SYSTEM MYSYS:]
//     group=UDS
//     prj_knm=TM
//     org_lng=-117
//
// Texts are 8-bit and cut to their field's size; numbers are written and read in the C locale.
// The parser is the only reader of these files and trusts nothing in them: a line longer than
// kMaxLineLength, a file larger than kMaxFileSize, an unknown field, a number that does not parse,
// a control character or a key the library cannot hold rejects the whole file, so that it is kept
// as it is rather than rewritten without what could not be read.
#include "outside/plmap/CsMap.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plmap {

inline constexpr std::size_t kMaxFileSize = 32u << 20;
inline constexpr std::size_t kMaxLineLength = 1024;
inline constexpr int kDictionaryVersion = 1;

struct TextRecord {
    std::string kind; // "SYSTEM", "DATUM", "ELLIPSOID", "GROUP"
    std::string key;
    std::vector<std::pair<std::string, std::string>> fields;

    const std::string* Field(std::string_view name) const;
};

// False with a reason (and the line number) when the text is not a file of that kind and version.
bool ParseRecords(std::string_view text, std::string_view kind, int version, std::vector<TextRecord>& out,
                  std::string& error);
std::string FormatRecords(std::string_view kind, int version, const std::vector<TextRecord>& records);

// Record fields by name, both ways. Fill* start from a zero record and refuse unknown fields.
bool FillSystem(const TextRecord& text, cs_Csdef_& record, std::string& error);
bool FillDatum(const TextRecord& text, cs_Dtdef_& record, std::string& error);
bool FillEllipsoid(const TextRecord& text, cs_Eldef_& record, std::string& error);
TextRecord FromSystem(const cs_Csdef_& record);
TextRecord FromDatum(const cs_Dtdef_& record);
TextRecord FromEllipsoid(const cs_Eldef_& record);

// The text fields of a record given by a caller must not hold control characters (they would
// break the line form); false names the field.
bool TextFieldsArePrintable(const cs_Csdef_& record, std::string& field);
bool TextFieldsArePrintable(const cs_Dtdef_& record, std::string& field);
bool TextFieldsArePrintable(const cs_Eldef_& record, std::string& field);

// A copy whose text fields all end inside their field, for records that come from callers.
cs_Csdef_ Terminated(const cs_Csdef_& record);
cs_Dtdef_ Terminated(const cs_Dtdef_& record);
cs_Eldef_ Terminated(const cs_Eldef_& record);

// Whole-file read with the size limit; false when missing or too large.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& error);

// Copies up to size - 1 bytes and a terminator.
void CopyText(char* to, std::size_t size, std::string_view from);
std::string UpperKey(std::string_view key);

} // namespace plmap
