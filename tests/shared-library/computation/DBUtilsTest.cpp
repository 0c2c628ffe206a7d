/*
 * Checks the conversion of text between strings, buffers and database fields, where the argument
 * types choose the overload. The fixture builds a table with one blank record in a folder of its
 * own, with a ten-byte character field and a wide field. Writes to a field return flags that tell
 * what was lost. Character fields use Windows-1252, but the plain buffer forms keep just the low
 * byte of each character.
 */
#include "shared-library/computation/DBUtils.h"

#include "outside/pldatabase/Codebase.h"
#include "platform/system/DeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

class DBUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the new name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/dbutils-test-XXXXXX";
        root_ = mkdtemp(tmpl);
        // The table path below is a device path, so the root must be set before create.
        DeviceRoot::SetRoot(root_);
        // The empty last entry ends the field list.
        static const FIELD4INFO fields[] = {{"TEXT", 'C', 10, 0, 0}, {"WIDE", 'W', 64, 0, 0}, {}};
        ASSERT_EQ(table.create(cb, "\\t.dbf", fields), r4success);
        table.appendStart();
        table.blank();
        text.init(table, "TEXT");
        wide.init(table, "WIDE");
    }
    void TearDown() override {
        // Closed first, so that no table file is still open when the folder is deleted.
        cb.closeAll();
        std::filesystem::remove_all(root_);
    }
    Code4 cb;
    Data4 table;
    Field4 text, wide;
    std::filesystem::path root_;
};

TEST_F(DBUtilsTest, ReadsFieldsWithoutTrailingBlanks) {
    text.assign("ABC");
    CString out(L"old");
    DBUtils::ConvertString(&text, &out);
    EXPECT_EQ(out, L"ABC");
    // A shorter text replaces a longer one whole; tabs trim as spaces do, and a blank field is empty.
    for (const auto& [bytes, expected] : {std::pair{"AB\t", L"AB"}, {"", L""}, {"A  \r     ", L"A"}}) {
        text.assign(bytes);
        DBUtils::ConvertString(&text, &out);
        EXPECT_EQ(out, expected) << '"' << bytes << '"';
    }
    wide.assignUnicode(L"\u4e2d\u6587");
    DBUtils::ConvertString(&wide, &out);
    EXPECT_EQ(out, L"\u4e2d\u6587");
    // The blank inside the text stays, and only those at the end go. Byte 0x80 is the euro sign in
    // this code page.
    text.assign("caf\xe9 \x80");
    DBUtils::ConvertString(&text, &out);
    EXPECT_EQ(out, L"caf\u00e9 \u20ac") << "character fields are Windows-1252";
    // A null field leaves the output as it was.
    DBUtils::ConvertString(static_cast<Field4*>(nullptr), &out);
    EXPECT_EQ(out, L"caf\u00e9 \u20ac");
}

TEST_F(DBUtilsTest, WritesPadCutAndReportWhatWasLost) {
    CString abc(L"ABC");
    EXPECT_EQ(DBUtils::ConvertString(&abc, &text), 0u);
    EXPECT_EQ(std::string(text.ptr(), 10), "ABC       ");
    EXPECT_EQ(DBUtils::ConvertString(CString(L"\u20ac\u00e9"), &text), 0u);
    EXPECT_EQ(std::string(text.ptr(), 2), "\x80\xe9");
    // The first character doesn't exist in Windows-1252 and becomes a question mark. The flag is
    // what tells it from the real one beside it.
    EXPECT_EQ(DBUtils::ConvertString(CString(L"\u4e2d?"), &text), DBUtils::kReplaced);
    EXPECT_EQ(std::string(text.ptr(), 2), "??");
    EXPECT_EQ(DBUtils::ConvertString("0123456789AB", &text), DBUtils::kCut);
    // Twelve characters are cut to ten here too, but only blanks are lost, so no flag is set.
    EXPECT_EQ(DBUtils::ConvertString("0123456789  ", &text), 0u);
    EXPECT_EQ(DBUtils::ConvertString(CString(std::wstring(300, L'x')), &text), DBUtils::kCut);
    EXPECT_EQ(DBUtils::ConvertString("\xe9t\xe9", &wide), 0u);
    EXPECT_EQ(wide.getUnicode(), L"\u00e9t\u00e9");
}

TEST_F(DBUtilsTest, BufferFormsWidenAndNarrowByteByByte) {
    CString out;
    DBUtils::ConvertString("\xe9", &out);
    EXPECT_EQ(out, L"\u00e9");
    char buf[8];
    CString in(L"\u00e9\u20ac");
    DBUtils::ConvertString(&in, buf, sizeof buf);
    // The euro sign is U+20AC, and its low byte AC remains. The field form above stores 0x80 for
    // the same character.
    EXPECT_EQ(std::string(buf), "\xe9\xac");
    text.assign("          ");
    DBUtils::ConvertString(&text, buf, sizeof buf);
    EXPECT_STREQ(buf, "");
    // Room for the ten bytes of the field and the terminating zero.
    char whole[11];
    text.assign(" X Y");
    DBUtils::ConvertString(&text, whole, sizeof whole);
    EXPECT_STREQ(whole, " X Y");
    char small[3];
    // Three bytes hold two characters and the zero. The leading blank is part of the text and
    // takes one of them.
    DBUtils::ConvertString(&text, small, sizeof small);
    EXPECT_STREQ(small, " X") << "cut to the buffer";
    DBUtils::ConvertString(&in, small, sizeof small);
    EXPECT_STREQ(small, "\xe9\xac");
}

TEST(DBUtils, ConvertIntegerTakesTheLeadingNumber) {
    // Leading blanks and a sign are accepted, and reading stops at the first character that isn't
    // a digit. No number gives 0, and one that is too large gives the greatest int.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"42abc", 42}, {L"abc", 0}, {L"", 0}, {L" -7", -7}, {L"+3x", 3}, {L"99999999999", 2147483647}};
    for (auto& [text, value] : cases)
        EXPECT_EQ(DBUtils::ConvertInteger(text), value) << text;
}
