/*
 * Converts dictionary text to fixed-layout C records and back, driven by tables that give a
 * field's name in the file, its kind and its byte offset in the struct. For reading, ParseRecords
 * first splits the text into TextRecords of plain strings, then a Fill function looks the names up
 * in its table and writes the converted values into a zeroed record. Writing goes from a From
 * function through collect to FormatRecords. Empty texts and zero numbers are left out on writing,
 * and the zeroed record restores them on reading. The same tables drive the checks and termination
 * of records handed in by callers.
 */
#include "outside/plmap/DictionaryFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <span>
#include <system_error>

namespace plmap {
namespace {

// Selects the conversion in applyField and fieldText. A new kind needs a case in both: without
// one, reading refuses the field and writing treats it as empty and drops it.
enum class FieldKind { Text, Double, Short };

// Describes one struct member to code that sees the record as bytes. The offset holds for one
// struct type, so a table goes with records of that type alone.
struct FieldSpec {
    std::string_view name;
    FieldKind kind;
    std::size_t offset;
    std::size_t size; // bytes of a text field
};

// The member's own name becomes the name in the file through #f, so renaming a struct member
// changes the file format: files with the old name are then refused for an unknown field.
#define PL_TEXT(R, f)                                                                                        \
    FieldSpec {                                                                                              \
#f, FieldKind::Text, offsetof(R, f), sizeof(R::f)                                                    \
    }
#define PL_DOUBLE(R, f)                                                                                      \
    FieldSpec {                                                                                              \
#f, FieldKind::Double, offsetof(R, f), sizeof(double)                                                \
    }
// Gives one element of a double array a field name of its own. For ll_min with i = 1 the offset is
// that of ll_min plus 8 bytes, and the file calls it lat_min.
#define PL_DOUBLE_AT(R, f, i, n)                                                                             \
    FieldSpec {                                                                                              \
        n, FieldKind::Double, offsetof(R, f) + (i) * sizeof(double), 8                                       \
    }
#define PL_SHORT(R, f)                                                                                       \
    FieldSpec {                                                                                              \
#f, FieldKind::Short, offsetof(R, f), sizeof(short)                                                  \
    }

// key_nm is the record's header, not a field.
const std::array kSystemFields{
    PL_TEXT(cs_Csdef_, dat_knm),
    PL_TEXT(cs_Csdef_, elp_knm),
    PL_TEXT(cs_Csdef_, prj_knm),
    PL_TEXT(cs_Csdef_, group),
    PL_TEXT(cs_Csdef_, unit),
    PL_TEXT(cs_Csdef_, desc_nm),
    PL_TEXT(cs_Csdef_, source),
    PL_DOUBLE(cs_Csdef_, prj_prm1),
    PL_DOUBLE(cs_Csdef_, prj_prm2),
    PL_DOUBLE(cs_Csdef_, prj_prm3),
    PL_DOUBLE(cs_Csdef_, org_lng),
    PL_DOUBLE(cs_Csdef_, org_lat),
    PL_DOUBLE(cs_Csdef_, x_off),
    PL_DOUBLE(cs_Csdef_, y_off),
    PL_DOUBLE(cs_Csdef_, scl_red),
    PL_DOUBLE_AT(cs_Csdef_, ll_min, 0, "lng_min"),
    PL_DOUBLE_AT(cs_Csdef_, ll_min, 1, "lat_min"),
    PL_DOUBLE_AT(cs_Csdef_, ll_max, 0, "lng_max"),
    PL_DOUBLE_AT(cs_Csdef_, ll_max, 1, "lat_max"),
    PL_DOUBLE_AT(cs_Csdef_, xy_min, 0, "x_min"),
    PL_DOUBLE_AT(cs_Csdef_, xy_min, 1, "y_min"),
    PL_DOUBLE_AT(cs_Csdef_, xy_max, 0, "x_max"),
    PL_DOUBLE_AT(cs_Csdef_, xy_max, 1, "y_max"),
    PL_TEXT(cs_Csdef_, proj),
};

// The order here is the order in which collect writes the fields. A file may list them in another
// order; fill still finds them, with a longer search.
const std::array kDatumFields{
    PL_TEXT(cs_Dtdef_, ell_knm),   PL_TEXT(cs_Dtdef_, group),     PL_TEXT(cs_Dtdef_, name),
    PL_TEXT(cs_Dtdef_, source),    PL_DOUBLE(cs_Dtdef_, delta_X), PL_DOUBLE(cs_Dtdef_, delta_Y),
    PL_DOUBLE(cs_Dtdef_, delta_Z), PL_DOUBLE(cs_Dtdef_, rot_X),   PL_DOUBLE(cs_Dtdef_, rot_Y),
    PL_DOUBLE(cs_Dtdef_, rot_Z),   PL_DOUBLE(cs_Dtdef_, bwscale), PL_DOUBLE(cs_Dtdef_, rotpt_X),
    PL_DOUBLE(cs_Dtdef_, rotpt_Y), PL_DOUBLE(cs_Dtdef_, rotpt_Z), PL_SHORT(cs_Dtdef_, to84_via),
};

const std::array kEllipsoidFields{
    PL_TEXT(cs_Eldef_, group),   PL_TEXT(cs_Eldef_, name),    PL_TEXT(cs_Eldef_, source),
    PL_DOUBLE(cs_Eldef_, e_rad), PL_DOUBLE(cs_Eldef_, p_rad), PL_DOUBLE(cs_Eldef_, flat),
    PL_DOUBLE(cs_Eldef_, ecent), PL_TEXT(cs_Eldef_, proj),
};

#undef PL_TEXT
#undef PL_DOUBLE
#undef PL_DOUBLE_AT
#undef PL_SHORT

// The loop variable is unsigned so that bytes from 0x80 up pass as 8-bit text; as negative chars
// they would compare below 0x20 and be refused. A tab (0x09) is refused.
bool isPrintable(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// from_chars ignores the locale, so the decimal sign is a point whatever the user's settings. The
// whole text has to be consumed: "1.5" passes, "1.5x" and an empty text fail. The isfinite test is
// needed because from_chars also accepts "inf" and "nan".
bool parseDouble(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool applyField(const FieldSpec& spec, std::string_view value, unsigned char* record) {
    switch (spec.kind) {
    case FieldKind::Text:
        if (!isPrintable(value)) return false;
        CopyText(reinterpret_cast<char*>(record + spec.offset), spec.size, value);
        return true;
    case FieldKind::Double: {
        double number = 0;
        if (!parseDouble(value, number)) return false;
        // The record is addressed as bytes, so the number is copied in with memcpy rather than
        // stored through a cast pointer.
        std::memcpy(record + spec.offset, &number, sizeof number);
        return true;
    }
    case FieldKind::Short: {
        // Parsed as int first so that the range test can see the real number: 40000 is refused
        // here instead of wrapping to a negative short.
        int number = 0;
        const char* end = value.data() + value.size();
        auto [ptr, ec] = std::from_chars(value.data(), end, number);
        if (ec != std::errc() || ptr != end || number < -32768 || number > 32767) return false;
        const short s = short(number);
        std::memcpy(record + spec.offset, &s, sizeof s);
        return true;
    }
    }
    return false;
}

std::string fieldText(const FieldSpec& spec, const unsigned char* record) {
    switch (spec.kind) {
    case FieldKind::Text: {
        const char* text = reinterpret_cast<const char*>(record + spec.offset);
        // strnlen stops at the field's end, so a text that fills its field without a terminator
        // does not run on into the next member.
        return std::string(text, strnlen(text, spec.size));
    }
    case FieldKind::Double: {
        double number = 0;
        std::memcpy(&number, record + spec.offset, sizeof number);
        // An empty result tells collect to leave the field out. Negative zero also compares equal
        // to 0 and is read back as plain 0.
        if (number == 0) return std::string();
        // to_chars writes the shortest digits that read back to the same double, at most 24
        // characters, so the buffer cannot run out and ec needs no test.
        std::array<char, 32> buffer{};
        auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
        return std::string(buffer.data(), ptr);
    }
    case FieldKind::Short: {
        short number = 0;
        std::memcpy(&number, record + spec.offset, sizeof number);
        return number == 0 ? std::string() : std::to_string(number);
    }
    }
    return std::string();
}

// Builds a record from its parsed text. It stops at the first field it cannot take, with the
// earlier fields already written, so the record is usable only after true. A field given twice
// takes its last value.
template <class R>
bool fill(const TextRecord& text, std::span<const FieldSpec> specs, R& record, std::string& error) {
    record = R{};
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    CopyText(record.key_nm, sizeof record.key_nm, text.key);
    // Files list the fields in the specs' order: each search starts after the last field found.
    std::size_t next = 0;
    for (const auto& [name, value] : text.fields) {
        const FieldSpec* spec = nullptr;
        for (std::size_t i = 0; i < specs.size() && !spec; ++i) {
            // The modulo lets the search wrap to the table's start. In kSystemFields "unit" has
            // index 4, so next becomes 5 and a following "desc_nm" matches at the first try; a
            // "group" there would be found after wrapping round.
            const FieldSpec& candidate = specs[(next + i) % specs.size()];
            if (name == candidate.name) {
                spec = &candidate;
                next = std::size_t(spec - specs.data()) + 1;
            }
        }
        if (!spec) {
            error = "unknown field \"" + name + "\" in " + text.key;
            return false;
        }
        if (!applyField(*spec, value, bytes)) {
            error = "bad value of " + name + " in " + text.key;
            return false;
        }
    }
    return true;
}

// Leaves the key out of the fields, as it goes into the record's header line. Fields come out in
// table order, which is the order fill finds quickest.
template <class R> TextRecord collect(const char* kind, std::span<const FieldSpec> specs, const R& record) {
    TextRecord text;
    text.kind = kind;
    text.key = std::string(record.key_nm, strnlen(record.key_nm, sizeof record.key_nm));
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    for (const FieldSpec& spec : specs) {
        std::string value = fieldText(spec, bytes);
        if (!value.empty()) text.fields.emplace_back(spec.name, std::move(value));
    }
    return text;
}

// Checks key_nm separately because the tables do not list it. Texts are examined up to their first
// zero byte, the same part that collect would write.
template <class R> bool printable(std::span<const FieldSpec> specs, const R& record, std::string& field) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    if (!isPrintable(std::string_view(record.key_nm, strnlen(record.key_nm, sizeof record.key_nm)))) {
        field = "key_nm";
        return false;
    }
    for (const FieldSpec& spec : specs) {
        if (spec.kind != FieldKind::Text || isPrintable(fieldText(spec, bytes))) continue;
        field = spec.name;
        return false;
    }
    return true;
}

// Sets the last byte of each text field to zero. A text that already ends inside its field is
// unchanged; one that fills it loses its last character.
template <class R> R terminated(std::span<const FieldSpec> specs, const R& record) {
    R copy = record;
    auto* bytes = reinterpret_cast<unsigned char*>(&copy);
    copy.key_nm[sizeof copy.key_nm - 1] = '\0';
    for (const FieldSpec& spec : specs)
        if (spec.kind == FieldKind::Text) bytes[spec.offset + spec.size - 1] = 0;
    return copy;
}

std::string_view trimmed(std::string_view line) {
    // Dropping '\r' at the end lets files with CRLF line ends parse like those with plain '\n'.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

// Splits at the first space: "[SYSTEM MYSYS:]" gives kind "SYSTEM" and key "MYSYS:". The kind is
// not compared with known names here; the caller of ParseRecords does that.
bool parseHeader(std::string_view line, TextRecord& record) {
    if (line.size() < 3 || line.front() != '[' || line.back() != ']') return false;
    line = line.substr(1, line.size() - 2);
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return false;
    record.kind = std::string(line.substr(0, space));
    record.key = std::string(trimmed(line.substr(space + 1)));
    // A key that CS_nampp answers with -1 makes the header bad, and with it the whole file.
    return !record.kind.empty() && CS_nampp(record.key.c_str()) != -1;
}

} // namespace

// Returns the first field of that name, or null. The pointer is into this record's fields and
// lasts until they change.
const std::string* TextRecord::Field(std::string_view name) const {
    for (const auto& field : fields)
        if (field.first == name) return &field.second;
    return nullptr;
}

// Checks the form of the text, not its meaning: field names, values and repeated keys are left to
// the caller. On failure out may still hold the records read before the bad line, so it counts
// only after true.
bool ParseRecords(std::string_view text, std::string_view kind, int version, std::vector<TextRecord>& out,
                  std::string& error) {
    out.clear();
    if (text.size() > kMaxFileSize) {
        error = "file too large";
        return false;
    }
    bool headerSeen = false;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its '\n'; then the rest of the text is taken and the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // Made only for an error: a catalogue has thousands of lines.
        const auto where = [lineNumber] { return "line " + std::to_string(lineNumber); };
        // Measured before trimming and before comments are skipped, so surrounding blanks, a '\r'
        // and comment lines count towards the limit.
        if (line.size() > kMaxLineLength) {
            error = where() + ": too long";
            return false;
        }
        line = trimmed(line);
        // '#' counts only at the start of a line; inside a value it is kept. Comments and blank
        // lines may also come before the kind line.
        if (line.empty() || line.front() == '#') continue;
        if (!isPrintable(line)) {
            error = where() + ": control character";
            return false;
        }
        if (!headerSeen) {
            // The match is exact, so "Rad3_Systems 2" is refused when version 1 is asked for.
            const std::string expected = std::string(kind) + " " + std::to_string(version);
            if (line != expected) {
                error = where() + ": not a file of kind \"" + expected + "\"";
                return false;
            }
            headerSeen = true;
            continue;
        }
        if (line.front() == '[') {
            TextRecord record;
            // Records of a file have about as many fields as the one before.
            if (!out.empty()) record.fields.reserve(out.back().fields.size());
            if (!parseHeader(line, record)) {
                error = where() + ": bad record header";
                return false;
            }
            out.push_back(std::move(record));
            continue;
        }
        const auto equals = line.find('=');
        // The first '=' divides the line, so "a=b=c" is field "a" with value "b=c". An empty value
        // is accepted here, an empty name or a field before any record is not.
        if (out.empty() || equals == std::string_view::npos || equals == 0) {
            error = where() + ": expected field=value";
            return false;
        }
        out.back().fields.emplace_back(std::string(trimmed(line.substr(0, equals))),
                                       std::string(trimmed(line.substr(equals + 1))));
    }
    // Also reached by a text holding nothing but comments and blank lines.
    if (!headerSeen) {
        error = "empty file";
        return false;
    }
    return true;
}

// Writes names and values as they are, without escaping. A line break inside a value would start a
// new line in the file, so control characters have to be refused before this call.
std::string FormatRecords(std::string_view kind, int version, const std::vector<TextRecord>& records) {
    std::string text = std::string(kind) + " " + std::to_string(version) + "\n";
    for (const TextRecord& record : records) {
        text += "\n[" + record.kind + " " + record.key + "]\n";
        for (const auto& [name, value] : record.fields)
            text += name + "=" + value + "\n";
    }
    return text;
}

bool FillSystem(const TextRecord& text, cs_Csdef_& record, std::string& error) {
    return fill(text, kSystemFields, record, error);
}
bool FillDatum(const TextRecord& text, cs_Dtdef_& record, std::string& error) {
    return fill(text, kDatumFields, record, error);
}
bool FillEllipsoid(const TextRecord& text, cs_Eldef_& record, std::string& error) {
    return fill(text, kEllipsoidFields, record, error);
}
TextRecord FromSystem(const cs_Csdef_& record) {
    return collect("SYSTEM", kSystemFields, record);
}
TextRecord FromDatum(const cs_Dtdef_& record) {
    return collect("DATUM", kDatumFields, record);
}
TextRecord FromEllipsoid(const cs_Eldef_& record) {
    return collect("ELLIPSOID", kEllipsoidFields, record);
}
bool TextFieldsArePrintable(const cs_Csdef_& record, std::string& field) {
    return printable(kSystemFields, record, field);
}
bool TextFieldsArePrintable(const cs_Dtdef_& record, std::string& field) {
    return printable(kDatumFields, record, field);
}
bool TextFieldsArePrintable(const cs_Eldef_& record, std::string& field) {
    return printable(kEllipsoidFields, record, field);
}

cs_Csdef_ Terminated(const cs_Csdef_& record) {
    return terminated(kSystemFields, record);
}
cs_Dtdef_ Terminated(const cs_Dtdef_& record) {
    return terminated(kDatumFields, record);
}
cs_Eldef_ Terminated(const cs_Eldef_& record) {
    return terminated(kEllipsoidFields, record);
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string();
        return false;
    }
    // Tested before the text is allocated, so an oversized file costs no memory.
    if (size > kMaxFileSize) {
        error = path.string() + " is too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    text.assign(size, '\0');
    // Also fails when the file could not be opened or has become shorter since its size was taken.
    // An empty file reads as empty text and succeeds.
    if (!in.read(text.data(), std::streamsize(size))) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

// Fills the whole rest of the field with zeros, so nothing of an earlier longer text remains. With
// size 4, "ABCDE" is stored as "ABC" and a terminator.
void CopyText(char* to, std::size_t size, std::string_view from) {
    // Without this, size - 1 would wrap round to a huge length.
    if (size == 0) return;
    const std::size_t n = std::min(from.size(), size - 1);
    std::memcpy(to, from.data(), n);
    std::memset(to + n, 0, size - n);
}

std::string UpperKey(std::string_view key) {
    std::string upper(key);
    // toupper takes an unsigned char value; a negative char from 8-bit text would be undefined
    // behaviour.
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

} // namespace plmap
