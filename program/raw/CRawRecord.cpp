/*
 * Reads lines of the raw data file into records, completes them from project points and writes
 * them as lines of an ASCII export. ParseLine and ParsePlainGnssPoint fill a record, SetFromPoint
 * lays the project's values over it, and FormatLine or AppendLine writes the fields an export
 * format lists. Name, description and coordinates are members; rarer values, some doubles among
 * them, are entries of the text block texts_. Records also affect their neighbours: a PA line can
 * rename the record before it, and CarryOverFields takes job date, antenna and logging settings on
 * to a later one.
 */
#include "program/raw/CRawRecord.h"

#include "platform/system/DecimalText.h"
#include "platform/system/SystemTime.h"
#include "platform/system/WideText.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawFields.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/DelimitedField.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <limits>

// An export holds a record for each point, a million in a large project, each written, completed
// and read again: its fields that few records have stand in its text block.
static_assert(sizeof(CRawRecord) <= 104);

namespace {

// String resource with the name of one export format. AppendLine compares the format's name with
// it and, on a match, writes description and note together as "description:note".
constexpr UINT kCombinedDescriptionFormat = 21328;
// Largest difference at which a recorded coordinate still counts as the project point's;
// SetFromPoint uses it for ellipsoidal heights too.
constexpr double kForeignTolerance = 0.001;
// In decimal degrees, about a tenth of a metre on the ground in latitude.
constexpr double kAngleTolerance = 0.000001;
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerWeek = 604800;

// The number the text starts with as wcstod reads it, 0 for none; the plain decimals of nearly
// every record without the full parser.
double number(std::wstring_view text) {
    if (double value = 0.0; DecimalText::ParsePlainDecimal(text, value)) return value;
    // wcstod needs a terminating zero, which a view into the middle of a line does not have, so
    // the text is copied first.
    return std::wcstod(CString(text).GetString(), nullptr);
}

double number(const CString& text) {
    return number(text.view());
}

// The same of ASCII bytes, which widen one for one.
double number(std::string_view ascii) {
    if (double value = 0.0; DecimalText::ParsePlainDecimal(ascii, value)) return value;
    const std::wstring wide(ascii.begin(), ascii.end());
    return number(std::wstring_view(wide));
}

// The whole part of a number read as a count, day or week; 0 for one no int holds.
int whole(double value) {
    // Converting a double outside the range of int is undefined, so the range is tested first; NaN
    // fails both comparisons and gives 0 too. The fraction is cut off towards zero: 2.9 gives 2
    // and -2.9 gives -2.
    return value > -2147483649.0 && value < 2147483648.0 ? int(value) : 0;
}

// The whole seconds of a time field; false for a number no 64-bit count holds.
bool wholeSeconds(double value, long long& seconds) {
    // Written as a negated range test so that NaN is refused as well. The bound lies just inside
    // the 64-bit limit of about 9.22e18.
    if (!(value > -9.2e18 && value < 9.2e18)) return false;
    seconds = (long long)value;
    return true;
}

bool equalNoCase(const CString& a, const wchar_t* b) {
    return a.CompareNoCase(b) == 0;
}

// Record codes compared outside a switch, keyed at compile time: a key made at run time measures
// its text first.
constexpr unsigned kNoteCode = CTDSRaw::codeKey(L"--");
constexpr unsigned kGnssPointCode = CTDSRaw::codeKey(L"GS");
constexpr unsigned kGnssKeyedPointCode = CTDSRaw::codeKey(L"GK");
constexpr unsigned kStoredPointCode = CTDSRaw::codeKey(L"SP");
constexpr unsigned kSetupCode = CTDSRaw::codeKey(L"SS");

// The kind text of a GNSS point record, "GS" or "GK".
constexpr UINT gnssPointKind(unsigned code) {
    // These are string resource ids; Get loads the text when the kind is asked for.
    return code == kGnssPointCode ? 16044 : 16045;
}

// Day on which GPS week 0 starts, the origin for both directions of the week conversion.
const long long kGpsEpochDay = pl::sys::DaysFromCivil(1980, 1, 6);

// GPS - UTC from the day each leap second took effect.
int leapSeconds(long long day) {
    // Each step takes effect on the first of its month. Counting the steps reached gives the
    // offset: 15 for a day in 2010, 18 from January 2017 on. A further leap second needs a row of
    // its own here.
    static const struct {
        int year, month;
    } steps[] = {{1981, 7}, {1982, 7}, {1983, 7}, {1985, 7}, {1988, 1}, {1990, 1},
                 {1991, 1}, {1992, 7}, {1993, 7}, {1994, 7}, {1996, 1}, {1997, 7},
                 {1999, 1}, {2006, 1}, {2009, 1}, {2012, 7}, {2015, 7}, {2017, 1}};
    int count = 0;
    for (const auto& step : steps)
        if (day >= pl::sys::DaysFromCivil(step.year, step.month, 1)) ++count;
    return count;
}

// Three integers of a text cut at the separator; false unless there are exactly three parts.
bool threeParts(const CString& text, const wchar_t* separator, int parts[3]) {
    // Separators in a row count as one, so "12::30" has two parts and is refused. A part that is
    // not a number reads as 0.
    std::vector<CString> tokens;
    if (CRawRecord::SplitText(text, separator, tokens) != 3) return false;
    for (int i = 0; i < 3; ++i)
        parts[i] = whole(number(tokens[i]));
    return true;
}

CString fixed(double value, int decimals) {
    return CSurveyUtility::FormatDouble(value, decimals);
}

CString fixedWhenSet(double value, int decimals) {
    return defined(value) ? fixed(value, decimals) : CString();
}

// The spec's own format, else the services' one of its name copied into found; null for none.
const RawExportFormat* formatOf(const RawExportSpec* spec, RawExportFormat& found) {
    // The result may point into found, so the caller must keep found alive as long as it uses the
    // format.
    if (!spec) return nullptr;
    if (spec->format) return spec->format;
    return CRawConsumerServices::Current().FindExportFormat(spec->outputFormat, &found) ? &found : nullptr;
}

// The fields the record writes as numbers of its own (coordinates, latitude and longitude,
// heights, the averaged count and coordinates): they never hold a delimiter or a quote, and most
// of a line is theirs.
bool writtenAsNumber(int field) {
    return (field >= 2 && field <= 4) || (field >= 7 && field <= 9) || (field >= 55 && field <= 58);
}

// Ends the field written from from to the end of line: a text field quoted where it needs it, an
// empty one kept in its place.
void endField(std::wstring& line, size_t from, bool number, wchar_t delimiter) {
    // Numbers skip the search for delimiters and quotes but not the test for emptiness, because an
    // undefined coordinate writes nothing and must still hold its column.
    if (!number) QuoteDelimitedField(line, from, delimiter);
    QuoteEmptyField(line, from, delimiter);
}

// Gives -1 without a spec or a known format. That matches neither time mode, so the week and
// seconds texts then come out as recorded.
int timeModeOf(const RawExportSpec* spec) {
    RawExportFormat found;
    const RawExportFormat* format = formatOf(spec, found);
    return format ? format->gnssTimeDefine : -1;
}

// Walked in place: a search call for each value costs more than the blanks it finds.
template <class Char> std::basic_string_view<Char> withoutBlanksAfter(std::basic_string_view<Char> value) {
    // The range from tab to carriage return covers the control characters that count as white
    // space. Blanks before the value are kept.
    const auto blank = [](Char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t kept = value.size();
    while (kept > 0 && blank(value[kept - 1]))
        --kept;
    return value.substr(0, kept);
}

// The two overloads let readPlainGnssPoint be written once for wide lines and for ASCII bytes.
void assignText(RawText& to, std::wstring_view text) {
    to.assign(text);
}

// ASCII bytes widen one for one; a short text is widened without a string of its own.
void assignText(RawText& to, std::string_view ascii) {
    wchar_t room[32];
    if (ascii.size() > std::size(room)) {
        to.assign(std::wstring(ascii.begin(), ascii.end()));
        return;
    }
    std::copy(ascii.begin(), ascii.end(), room);
    to.assign(std::wstring_view(room, ascii.size()));
}

// The field without its tag where the tag stands at its place, blanks after the value dropped;
// false otherwise. The view is into the record or one reused room, valid until the next read: a
// record's numbers and tags are read without a string made for each. Inlined, so that each literal
// tag is checked where the program is built rather than at every read.
[[gnu::always_inline]] inline bool taggedText(const RawFields& fields, int index, const wchar_t* tag,
                                              std::wstring_view& value) {
    thread_local std::wstring room;
    if (!fields.TextView(index, tag, value, room)) return false;
    value = withoutBlanksAfter(value);
    return true;
}

// A double as the two characters of its bits, for an entry of a record's text block.
void putBits(double value, wchar_t* bits) {
    // The low half goes first, and fromBits relies on that order. 1.0 is 0x3FF0000000000000 and
    // becomes the characters 0 and 0x3FF00000. Since a character may be zero, such an entry has to
    // be handled by its length and never as zero-terminated text. It needs a wchar_t of 32 bits.
    std::uint64_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    bits[0] = wchar_t(std::uint32_t(word));
    bits[1] = wchar_t(std::uint32_t(word >> 32));
}

double fromBits(const wchar_t* bits) {
    // Each half passes through an unsigned 32-bit type first; a signed wchar_t with its top bit
    // set would otherwise spread ones over the upper half.
    const std::uint64_t word = std::uint32_t(bits[0]) | std::uint64_t(std::uint32_t(bits[1])) << 32;
    double value = 0.0;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// Copies the value out, for callers that need it after the next tagged read; out stays as it was
// when the tag is not there.
bool taggedField(const RawFields& fields, int index, const wchar_t* tag, RawText& out) {
    std::wstring_view value;
    if (!taggedText(fields, index, tag, value)) return false;
    out.assign(value);
    return true;
}

} // namespace

// Token 0 is the two-character code. A note is cut at its first ": " so that the label becomes
// token 1 with its colon: "--GNSS Sat: GPS=7,GLONASS=5" gives "--", "GNSS Sat:", "GPS=7" and
// "GLONASS=5". The key indices in readNote count on this layout.
void CRawRecord::SplitRecord(const CString& line, std::vector<CString>& tokens) {
    tokens.clear();
    tokens.push_back(line.Left(2));
    CString rest = line.Mid(2);
    if (rest.Left(1) == L",") rest = rest.Mid(1);
    if (tokens[0] != L"--") {
        SplitText(rest, L",", tokens);
        return;
    }
    const int colon = rest.Find(L": ");
    // A note without a label stays one token. ParseLine asks for at least three tokens and so
    // reads nothing from it.
    if (colon < 0) {
        tokens.push_back(rest);
        return;
    }
    tokens.push_back(rest.Left(colon + 1));
    SplitText(rest.Mid(colon + 2), L",", tokens);
}

// Appends to tokens and returns how many it added, not the total. Empty parts are skipped.
// Tokenize sets the position to -1 once nothing is left, which ends the loop.
int CRawRecord::SplitText(const CString& text, const wchar_t* delimiters, std::vector<CString>& tokens) {
    const size_t before = tokens.size();
    int at = 0;
    for (CString part = text.Tokenize(delimiters, at); at >= 0; part = text.Tokenize(delimiters, at))
        tokens.push_back(part);
    return int(tokens.size() - before);
}

// The tag is the token's first two characters, compared without regard to case; an empty tag asks
// for the whole token. For an index within the tokens, out is written even when the tag differs,
// so use it only after true.
bool CRawRecord::GetTaggedField(const std::vector<CString>& tokens, int index, const CString& tag,
                                CString* out) {
    if (index < 0 || size_t(index) >= tokens.size()) return false;
    CString token = tokens[size_t(index)];
    token.Trim();
    if (tag.IsEmpty()) {
        *out = token;
        return true;
    }
    *out = token.Mid(2);
    return token.Left(2).CompareNoCase(tag.GetString()) == 0;
}

// A token that does not split into exactly two parts, such as "Desc=" or "a=b=c", gives true with
// an empty value whatever its key. With two parts the key decides the result, but out is written
// either way; an index past the end leaves it alone.
bool CRawRecord::GetKeyValueField(const std::vector<CString>& tokens, int index, const CString& key,
                                  CString* out) {
    if (index < 0 || size_t(index) >= tokens.size()) return false;
    CString token = tokens[size_t(index)];
    token.Trim();
    std::vector<CString> parts;
    if (SplitText(token, L"=", parts) != 2) {
        out->Empty();
        return true;
    }
    *out = parts[1];
    return equalNoCase(parts[0], key.GetString());
}

// False means only that the line is too short to hold a code; a record of an unknown code is
// accepted and changes nothing. A field whose tag is not at its place keeps the value the record
// had. previous is the record before this one and may be null; a PA line can change it.
bool CRawRecord::ParseLine(const CString& line, CRawRecord* previous) {
    if (line.GetLength() < 2) return false;
    const unsigned code = CTDSRaw::codeKey(line.view().substr(0, 2));
    // GNSS points in the usual layout are read in one walk. When that refuses the line it has
    // changed nothing, and the GS and GK cases below read the line field by field.
    if ((code == kGnssPointCode || code == kGnssKeyedPointCode) && readPlainGnssPoint(line.view(), code))
        return true;
    // Notes hold a label and key=value pairs instead of tagged fields, so they take the slower
    // split into tokens.
    if (code == kNoteCode) {
        std::vector<CString> t;
        SplitRecord(line, t);
        if (t.size() >= 3) readNote(t);
        return true;
    }
    // Other records are split once, without copying their fields.
    const RawFields f(line);
    const auto text = [this, &f](int index, const wchar_t* tag, Text into) {
        if (std::wstring_view value; taggedText(f, index, tag, value)) Set(into, value);
    };
    const auto own = [&f](int index, const wchar_t* tag, RawText& into) { taggedField(f, index, tag, into); };
    const auto real = [&f](int index, const wchar_t* tag, double& into) {
        if (std::wstring_view value; taggedText(f, index, tag, value)) into = number(value);
    };
    switch (code) {
    case CTDSRaw::codeKey(L"EP"):
        readEpoch(f);
        return true;
    case CTDSRaw::codeKey(L"GS"):
    case CTDSRaw::codeKey(L"GK"):
        own(1, L"PN", PointName);
        real(2, L"N ", North);
        real(3, L"E ", East);
        real(4, L"EL", Elev);
        own(5, L"--", Description);
        complete(gnssPointKind(code));
        return true;
    case CTDSRaw::codeKey(L"SP"):
    case CTDSRaw::codeKey(L"AP"):
        own(1, L"PN", PointName);
        complete(code == kStoredPointCode ? 16046 : 16047);
        return true;
    case CTDSRaw::codeKey(L"SS"):
    case CTDSRaw::codeKey(L"TR"):
        // Set-up and traverse records take their point name from the FP field instead of PN.
        own(2, L"FP", PointName);
        complete(code == kSetupCode ? 16048 : 16049);
        return true;
    case CTDSRaw::codeKey(L"JB"):
        text(2, L"DT", kDate);
        return true;
    case CTDSRaw::codeKey(L"BL"):
        text(3, L"DX", kBaselineDX);
        text(4, L"DY", kBaselineDY);
        text(5, L"DZ", kBaselineDZ);
        text(9, L"HP", kBaselineHP);
        text(10, L"VP", kBaselineVP);
        return true;
    case CTDSRaw::codeKey(L"CV"): {
        text(3, L"SC", kCovScale);
        // In the order of the Text enumerators from kCovXX on: the tag at position 3, YY, is
        // looked for in field 7 and stored under kCovXX + 3. Reordering either side would mix up
        // the covariances.
        const wchar_t* tags[] = {L"XX", L"XY", L"XZ", L"YY", L"YZ", L"ZZ"};
        for (int i = 0; i < 6; ++i)
            text(4 + i, tags[i], Text(kCovXX + i));
        return true;
    }
    case CTDSRaw::codeKey(L"PA"):
        readAveragedPoint(f, previous);
        return true;
    default:
        return true;
    }
}

// Marks a record that stands for a point and gives it its kind. Clearing the kind text also zeroes
// kind_, so the new id must be stored after that call.
void CRawRecord::complete(UINT kind) {
    Set(kKindText, {});
    kind_ = std::uint16_t(kind);
    complete_ = true;
}

// Reads a GS or GK line straight from its bytes. False leaves the record untouched, so the caller
// can still widen the line and hand it to ParseLine. ASCII is required because the bytes are
// widened one for one.
bool CRawRecord::ParsePlainGnssPoint(std::string_view line) {
    if (line.size() < 2 || !pl::sys::IsAscii(line)) return false;
    const unsigned code = CTDSRaw::codeKey(line.substr(0, 2));
    return (code == kGnssPointCode || code == kGnssKeyedPointCode) && readPlainGnssPoint(line, code);
}

// First collects views of up to six fields, then checks the tags, and assigns last. "GS,PN5,N
// 100.25,E 200.5,EL10,--IP" gives the name 5, the coordinates 100.25, 200.5 and 10 and the
// description IP. A shorter line is accepted and leaves the members it does not reach as they are.
template <class Char> bool CRawRecord::readPlainGnssPoint(std::basic_string_view<Char> line, unsigned code) {
    // Indexed by the field's position in the line; position 0 is the code, which the callers have
    // checked. The tags must match in exact case.
    static constexpr const char* kTags[] = {"", "PN", "N ", "E ", "EL", "--"};
    std::basic_string_view<Char> fields[std::size(kTags)];
    size_t count = 0;
    const Char* start = line.data();
    // A run of commas is one separator; the fields past those read are left.
    const auto field = [&](const Char* end) {
        // Empty stretches between commas are not counted, and neither is anything past the
        // description.
        if (end > start && count < std::size(fields))
            fields[count++] = std::basic_string_view<Char>(start, size_t(end - start));
    };
    const bool lineEnds = BasicRawFields<Char>::ForEachComma(line, [&](const Char* at) {
        field(at);
        start = at + 1;
    });
    if (lineEnds) return false;
    // No comma follows the last field, so the walk has not reported it.
    field(line.data() + line.size());
    // The last check that can refuse the line. It has to stay ahead of the assignments, because
    // the callers rely on false meaning an unchanged record.
    for (size_t i = 1; i < count; ++i)
        if (fields[i].size() < 2 || fields[i][0] != kTags[i][0] || fields[i][1] != kTags[i][1]) return false;
    const auto value = [&](size_t i) { return withoutBlanksAfter(fields[i].substr(2)); };
    if (count > 1) assignText(PointName, value(1));
    double* coords[] = {&North, &East, &Elev};
    for (size_t i = 2; i < std::min<size_t>(count, 5); ++i)
        *coords[i - 2] = number(value(i));
    if (count > 5) assignText(Description, value(5));
    complete(gnssPointKind(code));
    return true;
}

// Field 5 decides the layout. With RH there is one horizontal deviation, stored for both latitude
// and longitude, and RV follows in field 6; otherwise RN, RE and RV stand in fields 5 to 7.
void CRawRecord::readEpoch(const RawFields& f) {
    std::wstring_view value;
    if (taggedText(f, 1, L"TM", value)) Set(kTime, value);
    if (taggedText(f, 2, L"LA", value)) Set(kLatitude, number(value));
    if (taggedText(f, 3, L"LN", value)) Set(kLongitude, number(value));
    if (taggedText(f, 4, L"HT", value)) Set(kEllHeight, number(value));
    if (taggedText(f, 5, L"RH", value)) {
        Set(kLatStdDev, value), Set(kLonStdDev, value);
        if (taggedText(f, 6, L"RV", value)) Set(kHgtStdDev, value);
        return;
    }
    if (taggedText(f, 5, L"RN", value)) Set(kLatStdDev, value);
    if (taggedText(f, 6, L"RE", value)) Set(kLonStdDev, value);
    if (taggedText(f, 7, L"RV", value)) Set(kHgtStdDev, value);
}

// With an index other than 0, or without a previous record, this record keeps the averaged point's
// name and the index as its count. Index 0 concerns the record before, and only if it has the same
// name. Both fields are copied because the views of tagged reads can share one buffer, so reading
// the second could overwrite the first.
void CRawRecord::readAveragedPoint(const RawFields& f, CRawRecord* previous) {
    RawText name, index;
    if (!taggedField(f, 1, L"PN", name) || !taggedField(f, 2, L"TI", index)) return;
    if (index != L"0" || !previous) {
        Set(kAveragedName, name.view());
        AveragedCount = whole(number(index.view()));
        return;
    }
    // The point before was itself the averaged result.
    if (previous->PointName == name) {
        // The name moves from PointName to the averaged name, where hasAveraging and GetPointName
        // still find it when PointName is empty.
        previous->PointName.Empty();
        previous->Set(kAveragedName, name.view());
    }
}

// The label, colon included, selects one row of the table, and the pairs are looked up at fixed
// positions, 2 being the first after the label. A pair with another key at that position leaves
// its field alone; one without a value empties it.
void CRawRecord::readNote(const std::vector<CString>& t) {
    struct Key {
        int index;
        const wchar_t* key;
        Text field;
    };
    static const struct {
        const wchar_t* label;
        std::vector<Key> keys;
    } notes[] = {
        {L"GNSS Statistics RT:",
         {{2, L"Obs", kObs},
          {3, L"Solution", kSolution},
          {4, L"PDOPMax", kPDOPMax},
          {5, L"SVMin", kSVMin},
          {6, L"StdDevH", kStdDevH},
          {7, L"StdDevV", kStdDevV},
          {8, L"RefID", kRefID},
          {9, L"RefLat", kRefLat},
          {10, L"RefLon", kRefLon},
          {11, L"RefHgt", kRefHgt},
          {12, L"RefFormat", kRefFormat},
          {13, L"MountPoint", kMountPoint}}},
        {L"Antenna:",
         {{2, L"Desc", kAntDesc},
          {3, L"True", kAntTrue},
          {4, L"Meas", kAntMeas},
          {5, L"ARP_V", kArpV},
          {6, L"ARP_H", kArpH},
          {7, L"NGS_ID", kNgsId},
          {8, L"NGS_L1", kNgsL1},
          {9, L"NGS_L2", kNgsL2}}},
        {L"PP Time:",
         {{2, L"StartWeek", kStartWeek},
          {3, L"StartSec", kStartSec},
          {4, L"StopWeek", kStopWeek},
          {5, L"StopSec", kStopSec}}},
        {L"GNSS Sat:", {{2, L"GPS", kSatsGps}, {3, L"GLONASS", kSatsGlonass}}},
        {L"GNSS Raw Data Logging Started:", {{3, L"Rate", kLoggingRate}}},
        {L"Instrument Selected:", {{4, L"Model", kInstrumentModel}}},
    };
    for (const auto& note : notes) {
        if (!equalNoCase(t[1], note.label)) continue;
        for (const Key& key : note.keys) {
            CString value;
            if (GetKeyValueField(t, key.index, key.key, &value)) Set(key.field, value.view());
        }
        return;
    }
}

// Returns 0 without a point, else 1. The name given wins over the point's own. The recorded values
// are compared with the project's before they are overwritten, so the order of the steps matters.
int CRawRecord::SetFromPoint(const CgPoint* point, const CString* name) {
    if (!point) return 0;
    projectPoint_ = true;
    if (!name)
        PointName = point->getName();
    else if (PointName != *name)
        PointName = *name;
    Description = point->getCode();
    Set(kNote, point->getNote().view());
    const double projectCoords[] = {point->getNorthing(), point->getEasting(), point->getElevation()};
    double* coords[] = {&North, &East, &Elev};
    bool foreign = false;
    // A recorded northing of 100.000 against 100.005 in the project makes the record foreign,
    // 100.0004 does not. Undefined coordinates are not compared.
    for (int i = 0; i < 3; ++i)
        if (defined(*coords[i]) && std::fabs(*coords[i] - projectCoords[i]) >= kForeignTolerance)
            foreign = true;
    if (foreign) {
        // The recorded latitude, longitude and height belong to another position. Once they are
        // cleared, the comparison further down finds nothing that differs, and the point's own
        // deviations are written.
        for (Geodetic axis : {kLatitude, kLongitude, kEllHeight})
            Set(axis, UNDEFINED_VALUE);
        Set(kLatStdDev, {}), Set(kLonStdDev, {}), Set(kHgtStdDev, {});
    }
    for (int i = 0; i < 3; ++i)
        *coords[i] = projectCoords[i];
    // The record then keeps the geodetic values it has, which are none if they were just cleared.
    if (CRawConsumerServices::Current().UsesAveragedObservation(*point) || !point->HasGeodetic()) return 1;
    // Heights of epochs and of the project point are both metres.
    const double latitude = Get(kLatitude), longitude = Get(kLongitude), height = Get(kEllHeight);
    // Must be worked out before the point's values replace the recorded ones. A latitude of
    // 47.000002 against 47.0 differs, and the deviations are then left empty.
    bool differs = defined(latitude) && std::fabs(latitude - point->GetLat()) > kAngleTolerance;
    differs |= defined(longitude) && std::fabs(longitude - point->GetLon()) > kAngleTolerance;
    differs |= defined(height) && std::fabs(height - point->GetHgt()) > kForeignTolerance;
    Set(kLatitude, point->GetLat());
    Set(kLongitude, point->GetLon());
    Set(kEllHeight, point->GetHgt());
    const double deviations[] = {point->GetLatStdDev(), point->GetLonStdDev(), point->GetHgtStdDev()};
    // Relies on the latitude, longitude and height deviations being consecutive Text values.
    for (int i = 0; i < 3; ++i)
        Set(Text(kLatStdDev + i), differs ? std::wstring() : FormatText(L"%.4f", deviations[i]));
    return 1;
}

// Takes east first but stores north first, the order in which averagedCoord finds an axis: two
// characters each, starting at twice the axis number.
void CRawRecord::SetAveragedCoords(double east, double north, double elevation) {
    const double coords[] = {north, east, elevation};
    wchar_t bits[6];
    for (int axis = 0; axis < 3; ++axis)
        putBits(coords[axis], bits + 2 * axis);
    texts_.Set(kAveragedCoords, std::wstring_view(bits, std::size(bits)));
}

double CRawRecord::averagedCoord(Axis axis) const {
    const std::wstring_view bits = texts_.View(kAveragedCoords);
    // Until averaged coordinates are set the entry is empty, and each axis reads as undefined.
    if (bits.size() != 6) return UNDEFINED_VALUE;
    return fromBits(bits.data() + 2 * axis);
}

double CRawRecord::Get(Geodetic axis) const {
    const std::wstring_view bits = texts_.View(kFirstGeodetic + axis);
    return bits.size() == 2 ? fromBits(bits.data()) : UNDEFINED_VALUE;
}

// The mark of no value takes no room.
void CRawRecord::Set(Geodetic axis, double value) {
    wchar_t bits[2];
    putBits(value, bits);
    // Comparing with the mark works because the bits are kept exactly; Get turns an empty entry
    // back into the mark.
    texts_.Set(kFirstGeodetic + axis,
               value == UNDEFINED_VALUE ? std::wstring_view() : std::wstring_view(bits, 2));
}

// Carries the antenna fields, date, mount point and logging rate. The two ways below must name the
// same fields, so a change to one belongs in the other. A record that already has texts gets these
// fields overwritten, also with empty ones.
void CRawRecord::CarryOverFields(const CRawRecord* from) {
    if (!from || from == this) return;
    // A record without texts of its own, as each new one is, takes the carried entries as they
    // stand in one walk.
    if (texts_.Empty()) {
        texts_.AppendEntries(from->texts_, [](unsigned field) {
            return (field >= kAntDesc && field <= kNgsL2) || field == kDate || field == kMountPoint ||
                   field == kLoggingRate;
        });
        return;
    }
    for (int field = kAntDesc; field <= kNgsL2; ++field)
        Set(Text(field), from->View(Text(field)));
    for (Text field : {kDate, kMountPoint, kLoggingRate})
        Set(field, from->View(field));
}

bool CRawRecord::hasAveraging() const {
    CRawConsumerServices& s = CRawConsumerServices::Current();
    return (!PointName.IsEmpty() && s.HasAveraging(PointName)) ||
           (!IsEmpty(kAveragedName) && s.HasAveraging(Get(kAveragedName)));
}

// With averaged measurements asked for and a set found, the count is added to the name, as in "101
// AVGMEAS:3". The averaged name stands in where readAveragedPoint emptied PointName.
CString CRawRecord::GetPointName(const RawExportSpec* spec) const {
    if (!spec || !spec->includeAvgMeas || !hasAveraging()) return CString(PointName);
    return (PointName.IsEmpty() ? Get(kAveragedName) : CString(PointName)) +
           FormatText(L" AVGMEAS:%d", AveragedCount);
}

std::wstring_view CRawRecord::View(Text field) const {
    return texts_.View(field);
}

CString CRawRecord::Get(Text field) const {
    // A kind set by complete exists only as a resource id, so View does not show it; the kind text
    // has to be read through Get.
    if (field == kKindText && kind_) return CLoadStr(kind_);
    return CString(View(field));
}

void CRawRecord::Set(Text field, std::wstring_view value) {
    // A text given for the kind replaces the id, which would otherwise win in Get.
    if (field == kKindText) kind_ = 0;
    texts_.Set(field, value);
}

// Export fields 10 to 54 follow the order of the Text enumerators, 10 being the first. Inserting
// an enumerator among them would shift the export's field numbers.
bool CRawRecord::textOf(int number, Text* field) {
    if (number >= 10 && number <= 54)
        *field = Text(number - 10);
    else if (number == 59)
        *field = kMountPoint;
    else if (number == 60)
        *field = kLoggingRate;
    else
        return false;
    return true;
}

// Coordinates come out empty until FormatLine or AppendLine has run once on the record, since
// those set formatted_.
CString CRawRecord::GetFieldText(int number, const RawExportSpec* spec) const {
    double display[3];
    if (formatted_) displayCoords(display);
    CString text;
    appendFieldText(number, spec, formatted_ ? display : nullptr, text.str());
    return text;
}

// The utility holds the coordinate between the calls, so setting and reading back belong together.
// Columns 0 to 2 are export fields 2 to 4.
void CRawRecord::displayCoords(double display[3]) const {
    CSurveyUtility& u = CTDSRaw::utility();
    u.SetCoordValue(North, East, Elev);
    for (int column = 0; column < 3; ++column)
        u.GetCoordValue(column, display[column]);
}

// Appends the field's plain text, without quotes or delimiter. Undefined values, unknown numbers
// and a null spec append nothing; display may be null, which leaves fields 2 to 4 empty.
void CRawRecord::appendFieldText(int number, const RawExportSpec* spec, const double* display,
                                 std::wstring& out) const {
    if (!spec) return;
    const int n = spec->precision;
    const auto fixedWhenSet = [&](double value) {
        if (defined(value)) CSurveyUtility::AppendDouble(out, value, n);
    };
    switch (number) {
    case 1:
        out += PointName.view();
        return;
    case 2:
    case 3:
    case 4:
        if (display) fixedWhenSet(display[number - 2]);
        return;
    case 5:
        out += Description.view();
        return;
    case 6:
        out += View(kNote);
        return;
    case 7:
        out += FormatLatLon(Get(kLatitude), spec->angularFormat).view();
        return;
    case 8:
        out += FormatLatLon(Get(kLongitude), spec->angularFormat).view();
        return;
    case 9:
        if (const double height = Get(kEllHeight); defined(height))
            CSurveyUtility::AppendDouble(out, CTDSRaw::utility().ConvertLength(height, 1, 0), n);
        return;
    case 33:
        // AppendLine deals with field 33 itself, so this case serves GetFieldText; a record
        // without a time shows no date.
        if (!IsEmpty(kTime)) out += View(kDate);
        return;
    case 34:
    case 36:
        out += gnssWeekText(number, timeModeOf(spec)).view();
        return;
    case 35:
    case 37:
        out += gnssSecondsText(number, timeModeOf(spec)).view();
        return;
    case 55:
        out += FormatText(L"%d", AveragedCount);
        return;
    case 56:
        return fixedWhenSet(averagedCoord(kNorth));
    case 57:
        return fixedWhenSet(averagedCoord(kEast));
    case 58:
        return fixedWhenSet(averagedCoord(kElevation));
    default: {
        Text field;
        if (!textOf(number, &field)) return;
        // The kind goes through Get because it may be a resource id; the temporary string lives
        // until the append is done.
        out += field == kKindText ? Get(field).view() : View(field);
        return;
    }
    }
}

CString CRawRecord::gnssSecondsText(int field, int timeMode) const {
    const CString seconds = Get(field == 35 ? kStartSec : kStopSec);
    long long total = 0;
    // Seconds that are no time of day stay as recorded.
    if (timeMode != RawExportFormat::kCalendar || !wholeSeconds(number(seconds), total)) return seconds;
    // In calendar mode the seconds of the week become a time of day: 100000 leaves 13600 after
    // whole days and is written as 3:46:40, without leading zeros.
    const long long ofDay = total % kSecondsPerDay;
    return FormatText(L"%d:%d:%d", int(ofDay / 3600), int(ofDay / 60 % 60), int(ofDay % 60));
}

CString CRawRecord::gnssWeekText(int field, int timeMode) const {
    const CString weekText = Get(field == 34 ? kStartWeek : kStopWeek);
    const CString secondsText = Get(field == 34 ? kStartSec : kStopSec);
    if (weekText.IsEmpty() || secondsText.IsEmpty()) return weekText;
    const int week = whole(number(weekText));
    if (week < 0 || timeMode == RawExportFormat::kGpsWeekSeconds) return FormatText(L"%d", week);
    long long seconds = 0;
    if (timeMode != RawExportFormat::kCalendar || !wholeSeconds(number(secondsText), seconds))
        return weekText;
    // Week 2200 with 100000 seconds is 15400 days and one more after the epoch, written as
    // 3-7-2022. No leap seconds are taken off, so the date is in GPS time.
    const long long days = kGpsEpochDay + 7LL * week + seconds / kSecondsPerDay;
    std::int64_t year = -1;
    int month = -1, day = -1;
    pl::sys::CivilFromDays(days, year, month, day);
    return FormatText(L"%d-%d-%d", month, day, int(year));
}

// Field 33 gives the GPS week, otherwise the seconds of the week. The recorded date is
// month-day-year, hence the order of its parts in the call. A time or date that does not have
// three parts gives an empty text.
CString CRawRecord::gpsTimeText(int field) const {
    int time[3], date[3];
    if (!threeParts(Get(kTime), L":", time) || !threeParts(Get(kDate), L"-", date)) return CString();
    int week = 0, seconds = 0;
    if (!ToGpsWeekSeconds(date[2], date[0], date[1], time[0], time[1], time[2], &week, &seconds))
        return CString();
    return FormatText(L"%d", field == 33 ? week : seconds);
}

CString CRawRecord::loggingRateText(int precision) const {
    if (IsEmpty(kObs) || IsEmpty(kStartSec) || IsEmpty(kStopSec)) return CString();
    const double span = number(Get(kStopSec)) - number(Get(kStartSec));
    // Start and stop in the same second give no rate.
    if (span == 0.0) return CString();
    // Observations per second: 30 over 60 seconds is written as 0.5 with the export's decimals,
    // while rates from 1 up are rounded to a whole number.
    const double rate = whole(number(Get(kObs))) / span;
    return rate < 1.0 ? fixed(rate, precision) : FormatText(L"%d", int(std::lround(rate)));
}

bool CRawRecord::FormatLine(const RawExportSpec* spec, CString* out) {
    if (spec && out) out->Empty();
    return AppendLine(spec, out ? &out->str() : nullptr);
}

// Appends to out without clearing it, so lines can be gathered in one string. False means that
// nothing was appended: no spec or out, a delimiter type other than 0 or 1, or an unknown format.
// Even then the record is marked formatted, and GetFieldText shows its coordinates from then on.
bool CRawRecord::AppendLine(const RawExportSpec* spec, std::wstring* out) {
    double display[3];
    displayCoords(display);
    formatted_ = true;
    if (!spec || !out) return false;
    const wchar_t* delimiter = spec->delimType == 0 ? L"," : spec->delimType == 1 ? L" " : nullptr;
    if (!delimiter) return false;
    RawExportFormat found;
    const RawExportFormat* known = formatOf(spec, found);
    if (!known) return false;
    const RawExportFormat& format = *known;
    // Asked once for the whole line, since it searches the averaging sets by name.
    const bool averaged = spec->includeAvgMeas && hasAveraging();
    // The fields are written into the line itself, without a text of their own.
    std::wstring& line = *out;
    const size_t start = line.size();
    for (size_t i = 0; i < format.fields.size(); ++i) {
        const int number = format.fields[i];
        const size_t field = line.size();
        if (number == 5 && !IsEmpty(kNote) && format.name == CLoadStr(kCombinedDescriptionFormat))
            line.append(Description.view()).append(L":").append(View(kNote));
        else if (number == 1)
            line += averaged ? GetPointName(spec).view() : PointName.view();
        else if ((number == 32 || number == 33) && format.gnssTimeDefine == RawExportFormat::kGpsWeekSeconds)
            line += gpsTimeText(number).view();
        else if (number == 33)
            line += View(kDate);
        else if (number == 60 && IsEmpty(kLoggingRate))
            line += loggingRateText(spec->precision).view();
        else
            appendFieldText(number, spec, display, line);
        // Done before the delimiter is added, because the field is taken to reach to the end of
        // the line.
        endField(line, field, writtenAsNumber(number), *delimiter);
        if (i + 1 < format.fields.size()) line += *delimiter;
    }
    if (averaged) {
        for (const Axis axis : {kNorth, kEast, kElevation}) {
            // Compared with start because the string may already hold earlier lines; a format that
            // wrote nothing gets no delimiter in front of the first coordinate.
            if (axis != kNorth || line.size() > start) line += delimiter;
            const size_t field = line.size();
            line += fixedWhenSet(averagedCoord(axis), spec->precision).view();
            endField(line, field, true, *delimiter);
        }
    }
    return true;
}

// Format 1 packs degrees, minutes and seconds into one number: 47 degrees, 30 minutes, 45 seconds
// becomes 47.304500000. The seconds are padded to two whole digits before their point is removed,
// so the digits keep their places. The minus sign comes from the value itself, as zero degrees
// could not show it.
CString CRawRecord::FormatLatLon(double value, int angularFormat) {
    if (!defined(value)) return CString();
    if (angularFormat != 1) return FormatText(L"%.11f", value);
    double sign = 1.0, degrees = 0.0, minutes = 0.0, seconds = 0.0;
    CSurveyUtility::SplitDms(value, 5, &sign, &degrees, &minutes, &seconds);
    CString secondsText = FormatText(L"%08.5f", seconds);
    secondsText.Replace(L".", L"");
    return FormatText(L"%s%.0f.%02.0f%s", value < 0.0 ? L"-" : L"", degrees, minutes, secondsText);
}

bool CRawRecord::IsLeapYear(int year) {
    return pl::sys::IsLeap(year);
}

// Treats the time as UTC and adds the leap seconds of that day: 2022-03-07 03:46:22 plus 18
// seconds gives week 2200, second 100000. False for a month outside 1 to 12 or a time before the
// GPS epoch; week and seconds are then left unset.
bool CRawRecord::ToGpsWeekSeconds(int year, int month, int day, int hour, int minute, int second, int* week,
                                  int* seconds) {
    if (month < 1 || month > 12) return false;
    const long long date = pl::sys::DaysFromCivil(year, month, day);
    const long long gps =
        (date - kGpsEpochDay) * kSecondsPerDay + (hour * 60LL + minute) * 60 + second + leapSeconds(date);
    if (gps < 0) return false;
    *week = int(gps / kSecondsPerWeek);
    *seconds = int(gps % kSecondsPerWeek);
    return true;
}
