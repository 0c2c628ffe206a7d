/*
 * Checks which sequences of word kinds form a complete entry, and which unfinished ones may still
 * become one. Most chains are built from a string of letters, since only the kinds matter there;
 * the second test uses real text to follow one entry as it is split step by step.
 */
#include "program/survey/CParseChain.h"

#include <gtest/gtest.h>

namespace {

// Kinds by letter: N number, O operator, P point, R range mark, U unread, X unreadable.
CParseChain chainOf(const char* letters) {
    CParseChain chain;
    for (const char* c = letters; *c; ++c) {
        int kind = CParseWord::kUnreadable;
        switch (*c) {
        case 'N':
            kind = CParseWord::kDistance;
            break;
        case 'O':
            kind = CParseWord::kMinus;
            break;
        case 'P':
            kind = CParseWord::kPoint;
            break;
        case 'R':
            kind = CParseWord::kRange;
            break;
        case 'U':
            kind = CParseWord::kUnread;
            break;
        default:
            break;
        }
        chain.Append(CParseWord(L"w", kind));
    }
    return chain;
}

// The cases allow one operator at most, with a number or a range of points on each side. A range
// joins two or three points, and two ranges may meet only if both have two points: PRPOPRP passes,
// PRPOPRPRP does not. A single point stands alone but not beside an operator.
TEST(CParseChain, AcceptedPatterns) {
    struct Case {
        const char* letters;
        bool complete;
    };
    const Case cases[] = {
        {"N", true},      {"P", true},     {"NON", true},      {"PRP", true},        {"NOPRP", true},
        {"PRPON", true},  {"PRPRP", true}, {"PRPRPON", true},  {"NOPRPRP", true},    {"PRPOPRP", true},
        {"NONON", false}, {"NN", false},   {"PRPRPRP", false}, {"PRPOPRPRP", false}, {"NOP", false},
        {"X", false},     {"U", false},    {"NOU", false},     {"RPR", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chainOf(c.letters).IsComplete(), c.complete) << c.letters;
}

TEST(CParseChain, ReplaceCloneAndRange) {
    CParseChain chain;
    chain.Append(CParseWord(L"1..2+3", CParseWord::kUnread));
    // The range is seen in the raw text, before any split.
    EXPECT_TRUE(chain.HasRange());
    EXPECT_EQ(chain.FirstUnread(), 0);
    const std::unique_ptr<CParseChain> copy = chain.Clone();
    chain.Replace(0, {CParseWord(L"1..2", CParseWord::kUnread), CParseWord(L"+", CParseWord::kPlus),
                      CParseWord(L"3", CParseWord::kUnread)});
    ASSERT_EQ(chain.Words().size(), 3u);
    EXPECT_EQ(chain.Words()[1].text, L"+");
    EXPECT_EQ(copy->Words().size(), 1u);
    // The last word is replaced first: putting three words at index 0 beforehand would move "3"
    // from index 2 to 4.
    chain.Replace(2, {CParseWord(L"3", CParseWord::kDistance)});
    chain.Replace(0, {CParseWord(L"1", CParseWord::kPoint), CParseWord(L"..", CParseWord::kRange),
                      CParseWord(L"2", CParseWord::kPoint)});
    EXPECT_EQ(chain.FirstUnread(), -1);
    EXPECT_TRUE(chain.IsComplete());
    EXPECT_FALSE(chainOf("NON").HasRange());
    EXPECT_FALSE(chainOf("PRPRPRPR").CanComplete());
    EXPECT_FALSE(chainOf("NX").CanComplete());
    EXPECT_TRUE(chainOf("UUUUUUU").CanComplete());
    EXPECT_TRUE(chainOf("PRU").CanComplete());
    EXPECT_TRUE(chainOf("UOU").CanComplete());
    EXPECT_TRUE(chainOf("N").CanComplete());
    // PRU can still turn into PRP, but no accepted pattern has a number before a range mark, so
    // NRU is hopeless already.
    EXPECT_FALSE(chainOf("NRU").CanComplete());
    EXPECT_FALSE(chainOf("UOUOU").CanComplete());
    EXPECT_FALSE(chainOf("PRPRPRU").CanComplete());
}

} // namespace
