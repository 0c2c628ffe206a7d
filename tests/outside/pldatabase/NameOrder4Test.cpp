/*
 * Holds two orderings against each other: mycharcmp, which compares UTF-8 strings in memory, and a
 * table tag built over keys from nameKey4. The names go into a table as Windows-1252 keys, the tag
 * is walked, and the result must equal the same list sorted by mycharcmp.
 */
#include "outside/pldatabase/NameOrder4.h"

#include "XbaseFixture.h"

#include "platform/system/WideText.h"

#include <algorithm>
#include <vector>

// The program orders names by mycharcmp and the table by its NAME tag; the two must agree, also
// for names whose Windows-1252 bytes order unlike their UTF-8 bytes.
TEST_F(XbaseTest, NameOrderAgreesWithTheNameTag) {
    static const FIELD4INFO fields[] = {{"NAME", 'C', 32, 0, 0}, {}};
    static const TAG4INFO tags[] = {{"NAME_TAG", "NAME", ".NOT. DELETED()", r4unique, 0}, {}};
    Data4 d;
    ASSERT_EQ(d.create(cb, "\\names", fields, tags), r4success);
    const std::vector<std::string> names = {"10", "9",   "A",   "100", "\xe2\x82\xac", "\xc5\xa0", "\xc3\xa9",
                                            "z",  "P 1", "P10", ""};
    for (const std::string& n : names) {
        d.appendStart();
        Field4(d, "NAME").assign(nameKey4(pl::sys::ToCp1252(pl::sys::FromUtf8(n))).c_str());
        ASSERT_EQ(d.append(), r4success);
    }
    d.select("NAME_TAG");
    std::vector<std::string> tagOrder;
    // Records were appended in the order of names, so record n stands for names[n - 1], and the
    // walk yields the UTF-8 text again.
    for (int rc = d.top(); rc == r4success; rc = d.skip())
        tagOrder.push_back(names[size_t(d.recNo() - 1)]);

    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return mycharcmp(a.c_str(), b.c_str()) < 0; });
    EXPECT_EQ(sorted, tagOrder);
    EXPECT_EQ(mycharcmp("12", "12"), 0);
    EXPECT_EQ(mycharcmp("5", "10"), -1);
    // é is byte 0xE9, above 0x80, while in UTF-8 0xE2 would sort after 0xC3.
    EXPECT_EQ(mycharcmp("\xe2\x82\xac", "\xc3\xa9"), -1) << "the euro sign is byte 0x80";
}

TEST(NameKey, RightAlignedOrCut) {
    EXPECT_EQ(nameKey4("12", 4), "  12");
    EXPECT_EQ(nameKey4("12345", 4), "1234");
}
