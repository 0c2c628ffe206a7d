/*
 * Checks how a raw record is cut into fields, tags and values, for the wide form and the UTF-8
 * form. Tables with fixed answers cover separators, notes, long fields and letter case. Random
 * records are then read twice: first the wide form is held against Reference, a slow splitter
 * simple enough to check by eye, and the UTF-8 form against the wide one. A last random test
 * compares the two forms alone, on characters of one to four bytes and on numbers, which Reference
 * does not read.
 */
#include "program/raw/RawFields.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Every field of the record as read without the tag check, up to the first missing one.
std::vector<std::wstring> fieldsOf(const CString& record) {
    const RawFields fields(record);
    std::vector<std::wstring> out;
    CString text;
    // The zero as last argument keeps the two tag characters in the text, so "PN1" comes back
    // whole. The limit of 40 ends the loop for records that answer 1 at every index.
    for (int i = 0; i < 40 && fields.Text(i, nullptr, text, 0) != 0; ++i) {
        out.push_back(text.str());
        // A note gives its text at each index after 0, so without this stop the same text would be
        // collected up to the limit.
        if (record.view().starts_with(L"--") && i == 1) break;
    }
    return out;
}

TEST(RawFieldsSplit, FieldsAsTheRecordHoldsThem) {
    // Empty fields take no index: in "GS,,PN1,,,N 5.0," the field "N 5.0" is number 2, and the
    // comma at the end adds nothing.
    const struct {
        const wchar_t* record;
        std::vector<std::wstring> fields;
    } cases[] = {
        {L"GS,PN1,N 5.0,E 6.0", {L"GS", L"PN1", L"N 5.0", L"E 6.0"}},
        {L"GS,,PN1,,,N 5.0,", {L"GS", L"PN1", L"N 5.0"}},
        {L",GS,PN1", {L"GS", L"PN1"}},
        {L"SK,OP1,FP2\r", {L"SK", L"OP1", L"FP2"}},
        {L"SK,OP\n1,FP2", {L"SK", L"OP1", L"FP2"}},
        {L"--a note, with a comma", {L"--", L"a note, with a comma"}},
        {L"EP,TM1,LA2,LN3,HT4,RN5,RE6,RV7,DH8,DV9,GM10,CL11,A,B,C,D,E,F,G,H,I,J,K,L,M,N,O",
         {L"EP",  L"TM1",  L"LA2",  L"LN3", L"HT4", L"RN5", L"RE6", L"RV7", L"DH8",
          L"DV9", L"GM10", L"CL11", L"A",   L"B",   L"C",   L"D",   L"E",   L"F",
          L"G",   L"H",    L"I",    L"J",   L"K",   L"L",   L"M",   L"N",   L"O"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldsOf(c.record), c.fields) << CString(c.record);
    // Past the inline block the fields come from the overflow, in their order.
    const CString record(cases[6].record);
    CString text;
    // The record has 27 fields, so 26 is the last. It is the single character "O", shorter than a
    // tag, which leaves an empty value though the field is found.
    EXPECT_TRUE(RawFields(record).Text(26, L"", text));
    EXPECT_EQ(text, L"");
    EXPECT_FALSE(RawFields(record).Text(27, L"", text)) << "no field 27";
}

// Fields longer than the blocks the split looks at, each ending just before, on and after a
// block's end, in both forms; the bytes of "\u00e9" and "\u20ac" lie above any separator.
TEST(RawFieldsSplit, LongFieldsEndWhereTheirSeparatorIs) {
    // The second to fourth fields are 15, 16 and 17 characters long and the last one is 36. The
    // dashes in the fifth do not make a note, as only the start of a record does, and its \r is
    // dropped from the value.
    const std::wstring record = L"GS,PN0123456789ABC,N 0123456789ABCD,E 0123456789ABCDE,"
                                L"--\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u20ac\u20ac\u20ac "
                                L"\"q\"\r,EL0123456789012345678901234567890123";
    const std::vector<std::wstring> fields = {
        L"GS",
        L"PN0123456789ABC",
        L"N 0123456789ABCD",
        L"E 0123456789ABCDE",
        L"--\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u20ac\u20ac\u20ac \"q\"",
        L"EL0123456789012345678901234567890123"};
    EXPECT_EQ(fieldsOf(CString(record)), fields);
    const std::string bytes = CString(record).utf8();
    const RawFieldsUtf8 narrow(bytes);
    for (size_t i = 0; i < fields.size(); ++i) {
        std::string text;
        EXPECT_EQ(narrow.Text(int(i), nullptr, text, 0), 1) << i;
        EXPECT_EQ(text, CString(fields[i]).utf8()) << i;
    }
}

TEST(RawFieldsTags, TagsMatchWithLetterCaseIgnored) {
    const CString record(L"GS,pn12,N 5.5,\u00e9l7.25,xy");
    const RawFields fields(record);
    CString text;
    EXPECT_TRUE(fields.Text(1, L"PN", text));
    EXPECT_EQ(text, L"12");
    EXPECT_TRUE(fields.Text(3, L"\u00c9L", text)) << "letters beyond ASCII are folded too";
    double number = 0.0;
    // The value is handed out even when the tag differs, so a caller has to go by the result and
    // not by whether the number changed.
    EXPECT_FALSE(fields.Double(2, L"E ", number)) << "another tag: read but no match";
    EXPECT_EQ(number, 5.5);
    EXPECT_FALSE(fields.Text(4, L"XZ", text));
    EXPECT_EQ(text, L"") << "a field of its tag alone has no value";
    EXPECT_TRUE(fields.Text(4, L"Xy", text));
    EXPECT_TRUE(fields.Text(1, L"", text)) << "an empty tag matches any";
}

} // namespace

namespace {

// The fields as the record's contract reads them, written plainly: a run of commas is one
// separator, line ends never reach a value, a tag matches letter case ignored up to a zero.
struct Reference {
    // Sorts the record into one of three forms: blank, note or fields. A blank record is empty or
    // starts with a line end. The note test comes before the split because commas belong to a
    // note's text.
    explicit Reference(const std::wstring& record) {
        if (record.empty() || record[0] == L'\r' || record[0] == L'\n') {
            blank = true;
            return;
        }
        if (record.rfind(L"--", 0) == 0) {
            note = record.substr(2);
            isNote = true;
            return;
        }
        std::wstring field;
        // The added comma closes the last field; without it "GS,PN1" would lose "PN1".
        for (const wchar_t c : record + L",") {
            if (c != L',') {
                field += c;
                continue;
            }
            // Skipping empty fields is what turns a run of commas into one separator.
            if (!field.empty()) fields.push_back(field);
            field.clear();
        }
    }
    // Line ends are taken out when a value is read and not at the split, so a field of a lone \r
    // still counts and keeps its index.
    static std::wstring withoutLineEnds(std::wstring text) {
        std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
        return text;
    }
    static std::wstring lowered(std::wstring text) {
        // A zero ends the text as it would in a C string, so a field's "P" and zero equals the tag
        // "P".
        text = text.substr(0, text.find(L'\0'));
        // Folding A to Z is enough here, since the alphabet of the test that uses Reference has no
        // letters beyond ASCII.
        for (wchar_t& c : text)
            if (c >= L'A' && c <= L'Z') c = wchar_t(c + 32);
        return text;
    }
    int Text(int index, const wchar_t* tag, std::wstring& out) const {
        out.clear();
        // Blank records and notes match whatever the tag and index are; only records with fields
        // can answer 0.
        if (blank) return 1;
        if (isNote) {
            out = index == 0 ? L"--" : withoutLineEnds(note);
            return 1;
        }
        if (index < 0 || size_t(index) >= fields.size()) return 0;
        const std::wstring& field = fields[size_t(index)];
        // The tag is cut off before line ends are removed: "\rPN1" has the tag "\rP" and the value
        // "N1". The value is set before the tag is compared, so a mismatch still returns it.
        out = withoutLineEnds(field.size() > 2 ? field.substr(2) : std::wstring());
        const std::wstring wanted = tag ? tag : L"";
        // At most two characters of the field are compared, so a tag of three such as "PNX" cannot
        // match, and "N" does not match "N1". A null or empty tag matches any field.
        return wanted.empty() || lowered(field.substr(0, 2)) == lowered(wanted) ? 1 : 0;
    }
    bool blank = false;
    bool isNote = false;
    std::wstring note;
    std::vector<std::wstring> fields;
};

// Both forms, the UTF-8 one through the view as well; records of up to 43 characters end in
// every place of the blocks the split looks at.
TEST(RawFieldsTags, RandomRecordsReadAsTheirPlainReading) {
    // The fixed seed brings the same records on every run, so a failure can be repeated.
    std::mt19937 random(20261228);
    // The zero is added as a character of its own because building the string from a literal stops
    // at the first zero. The repeated comma makes runs of separators frequent.
    const std::wstring alphabet = std::wstring(L"PNpnELelE NX-,,,  \t\r\n12.") + L'\0';
    const wchar_t* const tags[] = {nullptr, L"", L"P", L"PN", L"pN", L"EL", L"E ", L"--", L"PNX", L"N"};
    // The same tags as above in the same order: one picked index serves both arrays.
    const char* const narrowTags[] = {nullptr, "", "P", "PN", "pN", "EL", "E ", "--", "PNX", "N"};
    for (int round = 0; round < 20000; ++round) {
        std::wstring record = round % 7 == 0 ? L"--" : L"GS,";
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i)
            record += alphabet[random() % alphabet.size()];
        const CString text(record);
        const RawFields fields(text);
        const std::string bytes = text.utf8();
        const RawFieldsUtf8 narrow(bytes);
        const Reference reference(record);
        for (int index = 0; index < 8; ++index) {
            const size_t pick = random() % std::size(tags);
            CString got;
            std::wstring expected;
            const int matches = fields.Text(index, tags[pick], got);
            ASSERT_EQ(matches, reference.Text(index, tags[pick], expected))
                << CString(record).narrow() << " " << index;
            ASSERT_EQ(got.str(), expected) << CString(record).narrow() << " " << index;
            // The view is compared while both bytes and room are still alive, as its characters
            // may lie in either.
            std::string_view view;
            std::string room;
            ASSERT_EQ(narrow.TextView(index, narrowTags[pick], view, room), matches)
                << CString(record).narrow() << " " << index;
            ASSERT_EQ(std::string(view), CString(expected).utf8())
                << CString(record).narrow() << " " << index;
        }
    }
}

// The UTF-8 form reads every field, tag and number as the wide form reads the same characters: a
// tag is two characters of however many bytes.
TEST(RawFieldsTags, Utf8BytesReadAsTheirWideText) {
    std::mt19937 random(20261229);
    // In UTF-8 the last four characters before the zero take two, two, three and four bytes. The
    // digits, point, e, + and x make numbers that end early or are malformed.
    const std::wstring alphabet = std::wstring(L"PNpnELE N-,,, \r12.e+x\u00e9\u00c9\u20ac\U0001F600") + L'\0';
    const wchar_t* const tags[] = {nullptr,   L"",        L"PN",           L"EL", L"E ",
                                   L"\u00e9", L"\u00e9l", L"\u00c9\u20ac", L"N"};
    const auto utf8 = [](std::wstring_view text) { return CString(text).utf8(); };
    for (int round = 0; round < 20000; ++round) {
        std::wstring record = round % 9 == 0 ? L"--" : L"GS,";
        const int length = int(random() % 30);
        for (int i = 0; i < length; ++i)
            record += alphabet[random() % alphabet.size()];
        const CString text(record);
        const std::string bytes = utf8(record);
        const RawFields wide(text);
        const RawFieldsUtf8 narrow(bytes);
        for (int index = 0; index < 6; ++index) {
            const wchar_t* tag = tags[random() % std::size(tags)];
            const std::string narrowTag = tag ? utf8(tag) : std::string();
            // A null tag stays null for both forms. Otherwise this points into narrowTag, which
            // has to live as long as the calls below.
            const char* const byteTag = tag ? narrowTag.c_str() : nullptr;
            const std::string what = bytes + " field " + std::to_string(index) + " tag " + narrowTag;
            std::wstring wideText;
            std::string narrowText;
            ASSERT_EQ(narrow.Text(index, byteTag, narrowText), wide.Text(index, tag, wideText)) << what;
            ASSERT_EQ(narrowText, utf8(wideText)) << what;
            // Both start from the same -1, so the comparison also shows when one form writes a
            // number and the other leaves it alone.
            double wideNumber = -1.0, narrowNumber = -1.0;
            ASSERT_EQ(narrow.Double(index, byteTag, narrowNumber), wide.Double(index, tag, wideNumber))
                << what;
            ASSERT_EQ(narrowNumber, wideNumber) << what;
            int wideCount = -1, narrowCount = -1;
            ASSERT_EQ(narrow.Int(index, byteTag, narrowCount), wide.Int(index, tag, wideCount)) << what;
            ASSERT_EQ(narrowCount, wideCount) << what;
        }
    }
}

} // namespace
