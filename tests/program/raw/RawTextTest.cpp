// A record's own text against a library string through random assignments, some of them from the
// text's own characters, across the length where it moves between its place and the heap.
#include "program/raw/RawText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

namespace {

std::wstring randomText(std::mt19937& random, size_t longest) {
    std::wstring text(std::uniform_int_distribution<size_t>(0, longest)(random), L'a');
    for (wchar_t& c : text)
        c = wchar_t(std::uniform_int_distribution<int>(1, 0x10FFFF)(random));
    return text;
}

TEST(RawTextTest, KeepsWhatALibraryStringKeepsThroughRandomAssignments) {
    std::mt19937 random(109);
    RawText text;
    std::wstring expected;
    for (int step = 0; step < 20000; ++step) {
        switch (random() % 5) {
        case 0: {
            expected = randomText(random, 20);
            text = expected;
            break;
        }
        case 1: {
            // A part of its own characters, which may lie on the heap block being replaced.
            const size_t from = expected.empty() ? 0 : random() % (expected.size() + 1);
            const size_t length = expected.size() - from == 0 ? 0 : random() % (expected.size() - from + 1);
            text.assign(text.view().substr(from, length));
            expected = expected.substr(from, length);
            break;
        }
        case 2: {
            RawText copy(text);
            text = std::move(copy);
            EXPECT_TRUE(copy.IsEmpty()) << "a moved-from text is empty";
            break;
        }
        case 3: {
            RawText moved(std::move(text));
            text = moved;
            break;
        }
        default: {
            const RawText& itself = text;
            text = itself;
            break;
        }
        }
        ASSERT_EQ(text.str(), expected) << "step " << step;
        ASSERT_EQ(text.GetLength(), int(expected.size()));
        ASSERT_EQ(std::wstring(text.GetString()), expected) << "the characters end with a zero";
    }
}

TEST(RawTextTest, ComparesAndConvertsAsACString) {
    RawText text;
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(text == L"");
    EXPECT_TRUE(text == static_cast<const wchar_t*>(nullptr));
    text = L"PN123456789";
    EXPECT_TRUE(text == CString(L"PN123456789"));
    EXPECT_FALSE(text == L"PN12345678");
    const CString wide = text;
    EXPECT_EQ(wide, L"PN123456789");
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_STREQ(text.GetString(), L"");
}

} // namespace
