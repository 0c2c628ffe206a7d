#include "shared-library/model/NumberList.h"
#include "platform/framework/CString.h"
#include "shared-library/model/LandXMLElemType.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace {

// The numbers a "%lf %lf %lf" or "%d %d %d %d" scan reads, by the wide and the UTF-8 forms.
void expectReadAsScanned(const wchar_t* text) {
    double d[3] = {}, e[3] = {};
    const int scanned = std::swscanf(text, L"%lf %lf %lf", &e[0], &e[1], &e[2]);
    const int read = NumberList::ReadDoubles(text, d, 3);
    ASSERT_EQ(read, scanned < 0 ? 0 : scanned) << "doubles of '" << CString(text).utf8() << "'";
    for (int i = 0; i < read; ++i)
        EXPECT_EQ(d[i], e[i]) << CString(text).utf8();
    int n[4] = {}, m[4] = {};
    const int ints = std::swscanf(text, L"%d %d %d %d", &m[0], &m[1], &m[2], &m[3]);
    const int got = NumberList::ReadIntegers(text, n, 4);
    ASSERT_EQ(got, ints < 0 ? 0 : ints) << "integers of '" << CString(text).utf8() << "'";
    for (int i = 0; i < got; ++i)
        EXPECT_EQ(n[i], m[i]) << CString(text).utf8();
    const std::string narrow = CString(text).utf8();
    double dn[3] = {};
    int nn[4] = {};
    ASSERT_EQ(NumberList::ReadDoubles(narrow.c_str(), dn, 3), read) << narrow;
    ASSERT_EQ(NumberList::ReadIntegers(narrow.c_str(), nn, 4), got) << narrow;
    for (int i = 0; i < read; ++i)
        EXPECT_EQ(dn[i], d[i]) << narrow;
    for (int i = 0; i < got; ++i)
        EXPECT_EQ(nn[i], n[i]) << narrow;
}

// The element texts read the numbers a "%lf %lf %lf" or "%d %d %d %d" scan reads.
TEST(NumberList, ReadsWhatTheScanRead) {
    const wchar_t* texts[] = {L"5000000.25 2000000.5 100.125", L"  1 2", L"\t-1.5e3\n+2.25   -0.0 ",
                              L"12.5,3", L"1.5-2 7", L"1 x 3", L"abc", L"", L"100000 100001 100002",
                              L"1 2 3 4 5", L"7 8 9.5", L"-12 +13 --14", L".5 1. 3",
                              L"2147483647 -2147483647 7", L"999999999 1000000000 -0000000000012 -999999999",
                              // Fifteen digits and more, where a quick decimal read would round apart.
                              L"4000123.45678912 0.123456789012345 0.1234567890123456",
                              L"-.000000000000001 999999999999999 9007199254740993",
                              // Characters beyond ASCII, and a number longer than any buffer a
                              // number might be copied into.
                              L"1\u00a02\u20033", L"4\u00e95 6",
                              L"1.0000000000000000000000000000000000000000000000000000000000000000000001 2"};
    for (const wchar_t* text : texts)
        expectReadAsScanned(text);
    EXPECT_EQ(NumberList::ReadDoubles(static_cast<const wchar_t*>(nullptr), nullptr, 3), 0);
    EXPECT_EQ(NumberList::ReadIntegers(static_cast<const char*>(nullptr), nullptr, 4), 0);
}

// Where the locale takes wide characters for blanks, UTF-8 text is read the same.
TEST(NumberList, UnicodeBlanksOfTheLocaleSeparateNumbers) {
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    for (const wchar_t* text : {L"1\u20032\u30003", L"\u2003\u20037 8", L"9\u2003\u00e9 10"})
        expectReadAsScanned(text);
    double d[3] = {};
    EXPECT_EQ(NumberList::ReadDoubles("1\u2003"
                                      "2\u3000"
                                      "3",
                                      d, 3),
              3);
    std::setlocale(LC_CTYPE, before.c_str());
}

TEST(LandXMLElemType, NamesMatchWithoutRegardToCaseThroughOneTable) {
    EXPECT_EQ(LandXMLElemTypeOf(std::string_view("Definition")), kDefinition);
    EXPECT_EQ(LandXMLElemTypeOf(std::string_view("pnts")), kPnts);
    EXPECT_EQ(LandXMLElemTypeOf(std::string_view("F")), kF);
    EXPECT_EQ(LandXMLElemTypeOf(std::string_view("p")), kP);
    EXPECT_EQ(LandXMLElemTypeOf(std::wstring_view(L"ZONECROSSSECTSTRUCTURE")), kZoneCrossSectStructure);
    EXPECT_EQ(LandXMLElemTypeOf(std::wstring_view(L"FiguresCollection")), kFiguresCollection);
    EXPECT_EQ(LandXMLElemTypeOf(std::string_view("Alignments")), kAlignments);
    EXPECT_EQ(LandXMLElemTypeOf(std::string_view("Pnt")), kNoElemType);
    EXPECT_EQ(LandXMLElemTypeOf(std::string_view("")), kNoElemType);
    EXPECT_EQ(LandXMLElemTypeOf(std::wstring_view(L"P\u00e9")), kNoElemType);
    EXPECT_EQ(LandXMLElemTypeOf(std::string_view(std::string(100, 'a'))), kNoElemType);
}

} // namespace
