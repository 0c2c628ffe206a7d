/*
 * Covers the state a document root starts with and what survives when it is cleared. Many
 * attributes pair a value with a separate "has" flag, and the tests check both, since a value can
 * be readable while its flag is off. TestDoc runs lowInit in its constructor, so the collections
 * exist from the start.
 */
#include "ModelTestSupport.h"

#include "shared-library/model/Application.h"
#include "shared-library/model/ApplicationCollection.h"
#include "shared-library/model/Project.h"
#include "shared-library/model/ProjectCollection.h"
#include "shared-library/model/RoadwaysCollection.h"
#include "shared-library/model/Units.h"
#include "shared-library/model/UnitsCollection.h"

#include <gtest/gtest.h>

TEST(LXDocTest, NewDocumentDefaults) {
    TestDoc doc;
    EXPECT_EQ(doc.getType(), kLandXML);
    EXPECT_EQ(doc.getParent(), nullptr);
    EXPECT_TRUE(doc.hasValue_Version());
    EXPECT_EQ(doc.getVersion(), L"1.0");
    EXPECT_FALSE(doc.hasValue_Language());
    // The default language can be read although its flag is off, whereas the default version has
    // its flag on.
    EXPECT_EQ(doc.getLanguage(), L"English");
    EXPECT_FALSE(doc.hasValue_Date());
    EXPECT_EQ(doc.ResolvePntRef(L"1"), nullptr);
    int switches[] = {1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(doc.include(i), switches[i]) << i;
    doc.setIncCgPoints(1);
    EXPECT_EQ(doc.include(5), 1);
}

TEST(LXDocTest, ReadOnlyFlagIsSeparateFromItsValue) {
    TestDoc doc;
    // Storing false still turns the flag on, which lets an explicit false be told from an
    // attribute never given.
    doc.setReadOnly(false);
    EXPECT_TRUE(doc.hasValue_ReadOnly());
    EXPECT_FALSE(doc.getReadOnly());
    doc.setCrc(17);
    doc.resetValue_Crc();
    EXPECT_FALSE(doc.hasValue_Crc());
    EXPECT_EQ(doc.getCrc(), 17);
}

TEST(LXDocTest, LowInitReplacesTheCollectionsWithEmptyOnes) {
    TestDoc doc;
    doc.project().SetAt(L"Job", new Project());
    doc.application().AddTail(new Application());
    doc.units()->AddUnits(new Units(doc.units()));
    // This is the second lowInit on this document, so it has to replace filled collections, and
    // the new units collection must again have the document as parent.
    doc.lowInit();
    EXPECT_EQ(doc.units()->GetUnitsCount(), 0u);
    EXPECT_EQ(doc.units()->getParent(), &doc);
    EXPECT_TRUE(doc.project().IsEmpty());
    EXPECT_TRUE(doc.application().IsEmpty());
    EXPECT_TRUE(doc.roadways().IsEmpty());
}

TEST(LXDocTest, DeleteInternalsKeepsTheLoadError) {
    TestDoc doc;
    CString error = L"unchanged";
    EXPECT_EQ(doc.GetLoadErrorStr(&error), 0);
    EXPECT_EQ(error, L"unchanged");
    doc.SetLoadErrorStr(L"Surface refused");
    doc.SetLXDocFileName(L"\\Data\\job.xml");
    doc.project().SetAt(L"Job", new Project());
    doc.DeleteInternals();
    EXPECT_EQ(doc.GetLXDocFileName(), L"");
    // A null target only asks whether an error is stored.
    EXPECT_EQ(doc.GetLoadErrorStr(nullptr), 1);
    EXPECT_EQ(doc.GetLoadErrorStr(&error), 1);
    EXPECT_EQ(error, L"Surface refused");
    // Starts at -1 so that the 0 checked below must have been written by the call.
    int decided = -1;
    EXPECT_EQ(doc.IsMetric(&decided), 1) << "without units the document counts as metric";
    EXPECT_EQ(decided, 0);
    EXPECT_TRUE(doc.project().IsEmpty()) << "a collection asked for again starts empty";
}
