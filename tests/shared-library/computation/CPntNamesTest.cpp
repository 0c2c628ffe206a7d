/*
 * Checks how point names are counted up, ordered and matched against range text. One order
 * underlies the matching: shorter names come first, and names of equal length compare character by
 * character. FilterRange_IdentifyPoints shows how a range text breaks into from-to pairs. Whether
 * case matters comes from the host setting in force, not from an argument.
 */
#include "shared-library/computation/CPntNames.h"

#include "tests/shared-library/computation/TestProject.h"

#include <gtest/gtest.h>

namespace {

// The alphanumeric point-id setting, handed down for one test.
class AlphaNumericPointIds : public TestHost {
public:
    // Only the value 1 switches the setting on.
    explicit AlphaNumericPointIds(int on) : on_(on == 1) {}
    bool AlphaNumericIds() const override { return on_; }

private:
    bool on_;
};

// Exposes the protected steps of the range text.
class Names : public CPntNames {
public:
    using CPntNames::FilterRange_IdentifyPoints;
    using CPntNames::FilterRange_TokenRange;
    using CPntNames::GetNumericFromRightSide;
};

TEST(PointNames, Increment) {
    // The step is added to the number at the end of the name, and leading zeros go: P007 gives P8.
    // A hyphen can act as a sign, so A-12 gives -12 + 1 = -11. The tail of X1-2 is "1-2", read as
    // far as the 1, hence X2. 1234567800001 keeps 12345678 and counts 00001 up to 2. In the last
    // case 9 becomes 10, which makes 33 characters, and the cut to 32 leaves only the 1.
    const struct {
        const wchar_t* name;
        long step;
        const wchar_t* expected;
    } cases[] = {
        {L"P9", 1, L"P10"},
        {L"P007", 1, L"P8"},
        {L"ABC", 1, L"ABC1"},
        {L"", 5, L"5"},
        {L"100", -1, L"99"},
        {L"A-12", 1, L"A-11"},
        {L"X1-2", 1, L"X2"},
        {L"1234567800001", 1, L"123456782"},
        {L"1234567890", 1, L"1234567891"},
        {L"123456789", 1, L"123456790"},
        {L"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE9", 1, L"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE1"},
    };
    const CPntNames names;
    for (const auto& c : cases) {
        CString name = c.name;
        names.IncrementName(name, c.step);
        EXPECT_EQ(name, CString(c.expected)) << CString(c.name).utf8();
    }
}

TEST(PointNames, NumericTail) {
    const Names names;
    // Hyphens belong to the tail as digits do. A name that ends in a letter has no tail.
    EXPECT_EQ(names.GetNumericFromRightSide(L"AB-12"), CString(L"-12"));
    EXPECT_EQ(names.GetNumericFromRightSide(L"12-34"), CString(L"12-34"));
    EXPECT_EQ(names.GetNumericFromRightSide(L"12A"), CString());
}

TEST(PointNames, OrderAsThePointTableSortsItsKeys) {
    // Length decides before content, so A comes before 10. At equal length the character codes
    // decide, which puts a after B.
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    } cases[] = {
        {L"5", L"10", -1},   {L"9", L"A", -1}, {L"A", L"10", -1}, {L"10", L"100", -1},  {L"B", L"A", 1},
        {L"P10", L"P10", 0}, {L"", L"1", -1},  {L"a", L"B", 1},   {L"\u00e9", L"z", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPntNames::CompareNames(c.a, c.b), c.sign)
            << CString(c.a).utf8() << " " << CString(c.b).utf8();
        EXPECT_EQ(CPntNames::CompareNames(c.b, c.a), -c.sign);
        // The keys must sort under a plain string comparison just as CompareNames does. compare
        // promises only a sign, so the result is reduced to -1, 0 or 1 first.
        const int keys = CPntNames::NameKey(c.a).compare(CPntNames::NameKey(c.b));
        EXPECT_EQ((keys > 0) - (keys < 0), c.sign) << CString(c.a).utf8() << " " << CString(c.b).utf8();
    }
}

TEST(PointNames, BoundsAndRanges) {
    // An empty bound is open, and a given bound belongs to the range. 9 falls below 10 because it
    // is shorter.
    EXPECT_EQ(CPntNames::IsInList(L"anything", L"", L""), 1);
    EXPECT_EQ(CPntNames::IsInList(L"10", L"10", L"20"), 1);
    EXPECT_EQ(CPntNames::IsInList(L"20", L"10", L"20"), 1);
    EXPECT_EQ(CPntNames::IsInList(L"9", L"10", L""), 0);
    EXPECT_EQ(CPntNames::IsInList(L"21", L"", L"20"), 0);

    const CPntNames names;
    // One-character names lie between "1" and "10" in the table's order, letters too.
    const CString range = L"1..10, 15, 20-25";
    const struct {
        const wchar_t* name;
        int in;
    } cases[] = {{L"1", 1},  {L"5", 1},  {L"10", 1}, {L"11", 0},  {L"15", 1}, {L"16", 0},
                 {L"22", 1}, {L"25", 1}, {L"26", 0}, {L"100", 0}, {L"A", 1},  {L"AB", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(names.IsInRange(c.name, range), c.in) << CString(c.name).utf8();
    EXPECT_EQ(names.IsInRange(L"1", L""), 0);
    // Separators alone yield no pair, so nothing can match.
    EXPECT_EQ(names.IsInRange(L"1", L" , ,- "), 0);
    EXPECT_EQ(names.IsInRange(L"A-1", L"A-1"), 0) << "a hyphen splits the name into a range";
}

TEST(PointNames, RangeTextPairs) {
    const Names names;
    std::vector<CPntNames::Pair> pairs;
    // A run of hyphens counts as one, and a leading run is ignored. Only the first two names of a
    // part form the pair, so the 9 is dropped. A single name such as 15 becomes a pair with
    // itself.
    ASSERT_EQ(names.FilterRange_IdentifyPoints(L"1..10, 15,, 20 - 25 ,--7--8--9", &pairs), 1);
    const std::vector<CPntNames::Pair> expected = {
        {L"1", L"10"}, {L"15", L"15"}, {L"20", L"25"}, {L"7", L"8"}};
    EXPECT_EQ(pairs, expected);
    EXPECT_EQ(names.FilterRange_IdentifyPoints(L"", &pairs), 0);
    EXPECT_EQ(names.FilterRange_IdentifyPoints(L"1", nullptr), 0);

    CString from, to;
    EXPECT_EQ(names.FilterRange_TokenRange(L"", &from, &to), 0);
    EXPECT_EQ(names.FilterRange_TokenRange(L"3", &from, nullptr), 0);
}

TEST(PointNames, AlphanumericIdsIgnoreCase) {
    AlphaNumericPointIds on(1);
    const CPntNames names;
    // Without folding, the code of p is greater than that of P, so p5 would sort after P9 and miss
    // the range.
    EXPECT_EQ(names.IsInRange(L"p5", L"P1-P9"), 1);
    EXPECT_EQ(CPntNames::IsInList(L"B", L"a", L"c"), 1);

    // The newer host takes over while the first still exists, and the existing names object
    // follows the change.
    AlphaNumericPointIds off(0);
    EXPECT_EQ(names.IsInRange(L"p5", L"P1-P9"), 0);
}

} // namespace
