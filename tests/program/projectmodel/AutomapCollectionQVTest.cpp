#include "program/projectmodel/AutomapCollectionQV.h"

#include "program/projectmodel/AutomapLine.h"
#include "program/projectmodel/FeatureSettings.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/FeatureControl.h"

#include <gtest/gtest.h>

namespace {

// A record's fields, numbered from 1: the index where each begins is just after the comma before
// it, and a field is replaced without moving the others.
TEST(AutomapRecordTest, FieldsAreNumberedFromOneAndReplacedInPlace) {
    AutomapObjectQV entry;
    entry.SetRecord(L"TREE,Oak,,x\r\n");
    EXPECT_EQ(entry.FieldCount(), 32) << "padded to 32 fields";
    EXPECT_EQ(entry.GetRecord(), CString(L"TREE,Oak,,x") + CString(std::wstring(28, L',').c_str()));
    EXPECT_EQ(entry.FieldStart(1), 0);
    EXPECT_EQ(entry.FieldStart(2), 5);  // after "TREE,"
    EXPECT_EQ(entry.FieldStart(4), 10); // after "TREE,Oak,,"
    entry.SetField(2, L"Pine");
    entry.SetFieldInt(15, 40);
    entry.SetFieldFloat(22, 1.25f);
    entry.SetField(4, L"a,b"); // a comma would move the later fields
    EXPECT_EQ(entry.FieldCount(), 32);
    EXPECT_EQ(automap::Field(entry.GetRecord(), 1), L"Pine");
    EXPECT_EQ(automap::Field(entry.GetRecord(), 3), L"a b");
    EXPECT_EQ(automap::Field(entry.GetRecord(), automap::kLineColor), L"40");
    EXPECT_EQ(automap::Field(entry.GetRecord(), automap::kSymbolSize), L"1.250000");
}

// New codes come with a library definition and a style number of their own, given once; taking
// an entry out leaves the others in their order.
TEST(AutomapRecordTest, NewCodesTheirStyleNumbersAndTakingOneOut) {
    CEdFcfDocBase library;
    AutomapCollectionQV automap;
    int created = 0;
    AutomapObjectQV* tree = automap.GetOrAdd(L"TREE", library, &created);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(tree->GetRecord(), CString(L"TREE") + CString(std::wstring(31, L',').c_str()));
    EXPECT_EQ(library.FindFeatNotDefault(L"TREE"), tree->getFeature());
    AutomapObjectQV* pole = automap.GetOrAdd(L"POLE", library);
    EXPECT_EQ(tree->GetStyleNumber(), 1);
    EXPECT_EQ(pole->GetStyleNumber(), 2);
    tree->CreateStyleSegment();
    EXPECT_EQ(tree->GetStyleNumber(), 1) << "made again in place";
    created = 0;
    EXPECT_EQ(automap.GetOrAdd(L"TREE", library, &created), tree);
    EXPECT_EQ(created, 0);
    for (const wchar_t* refused : {L"", L"A,B", L"A\"B"})
        EXPECT_EQ(automap.GetOrAdd(refused, library), nullptr) << refused;

    std::unique_ptr<AutomapObjectQV> taken = automap.Take(tree);
    ASSERT_EQ(taken.get(), tree);
    library.RemoveFeature(tree->getFeature());
    EXPECT_EQ(automap.Find(L"TREE"), nullptr);
    EXPECT_EQ(automap.Entries(), std::vector<AutomapObjectQV*>{pole});
    EXPECT_EQ(taken->SetDescription(L"gone"), 0) << "an entry out of the library saves nowhere";
    library.ResetContents();
}

} // namespace
