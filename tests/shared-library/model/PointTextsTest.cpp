// A point's name and time stamp read back exactly, whichever is set first and whatever they hold,
// and two hold the same when their texts and flags are the same.
#include "shared-library/model/PointTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<CString> names = {L"", L"1000000", L"A\x00E9", L"\u014112", L"A-NAME-LONGER-THAN-FIFTEEN"};
// The program's own form packs; the others, a near miss of each kind among them, are held as text.
const std::vector<CString> stamps = {L"2026-12-29T23:45:00",
                                     L"0000-01-01T00:00:00",
                                     L"9999-99-99T99:99:99",
                                     L"2026-12-29 23:45:00",
                                     L"2026-12-29T23:45:0",
                                     L"2026-12-29T23:45:000",
                                     L"2026-12-29T23:45:0x",
                                     L"\x20AC",
                                     L""};

TEST(PointTextsTest, NameAndStampReadBackInEitherOrder) {
    for (const CString& name : names)
        for (const CString& stamp : stamps) {
            SCOPED_TRACE(name.utf8() + " / " + stamp.utf8());
            PointTexts nameFirst, stampFirst;
            nameFirst.SetName(name);
            nameFirst.SetTimeStamp(stamp);
            stampFirst.SetTimeStamp(stamp);
            stampFirst.SetName(name);
            // A name read into a text that held another leaves nothing of it.
            CString into = L"\x5C71 held before, longer than any name";
            for (const PointTexts* texts : {&nameFirst, &stampFirst}) {
                EXPECT_EQ(texts->Name(), name);
                texts->ReadName(into);
                EXPECT_EQ(into, name);
                EXPECT_EQ(texts->TimeStamp(), stamp);
            }
            EXPECT_TRUE(nameFirst == stampFirst);
            // A name set again leaves the stamp; a stamp set again leaves the name.
            nameFirst.SetName(L"\x5C71");
            EXPECT_EQ(nameFirst.TimeStamp(), stamp);
            stampFirst.SetTimeStamp(L"2027-01-01T00:00:00");
            EXPECT_EQ(stampFirst.Name(), name);
        }
}

TEST(PointTextsTest, FlagsAreTheirOwnAndCountInEquality) {
    PointTexts a, b;
    a.SetName(L"7");
    b.SetName(L"7");
    a.SetHasName(true);
    EXPECT_TRUE(a.HasName());
    EXPECT_FALSE(a.HasTimeStamp());
    EXPECT_FALSE(a == b);
    b.SetHasName(true);
    EXPECT_TRUE(a == b);
    a.SetTimeStamp(L"2026-12-29T23:45:00");
    b.SetTimeStamp(L"2026-12-29T23:45:01");
    EXPECT_FALSE(a == b);
    a.SetHasTimeStamp(true);
    a.SetHasName(false);
    EXPECT_TRUE(a.HasTimeStamp());
    EXPECT_FALSE(a.HasName());
    EXPECT_EQ(a.Name(), L"7") << "the name is kept when it stops counting";
}

} // namespace
