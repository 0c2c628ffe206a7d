#include "shared-library/appbase/CQVBaseDoc.h"

#include "TestApp.h"
#include "shared-library/appbase/CSvPnts_QVBase.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/model/CEPDManager.h"

#include <gtest/gtest.h>

namespace {

class CountingDoc : public CQVBaseDoc {
public:
    int pointStoreCalls = 0;

protected:
    void InstantiateSvPnts() override { ++pointStoreCalls; }
};

TEST(CQVBaseDoc, AttributeTableIsMadeOnFirstUseAfterEachClearing) {
    CountingDoc doc;
    CEPDManager* table = doc.GetEPDManager();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(doc.GetEPDManager(), table);
    int index = -1;
    table->EPDM_SetDesc(&index, L"fence");
    doc.DeleteContents();
    EXPECT_EQ(doc.GetEPDManager()->GetRecordCount(), 1u) << "a new, empty table";
}

TEST(CQVBaseDoc, PartsComeFromTheHooksWhileMissing) {
    CountingDoc doc;
    EXPECT_EQ(doc.GetPntsBase(), nullptr);
    EXPECT_EQ(doc.GetPntsBase(), nullptr);
    EXPECT_EQ(doc.pointStoreCalls, 2);
    EXPECT_EQ(doc.GetFeatDocBase(), nullptr);
    EXPECT_EQ(doc.GetLXDocBase(), nullptr);
    EXPECT_EQ(doc.DBFPointsBase(), nullptr);
}

TEST(CQVBaseDoc, ApplicationReachesTheDocumentsParts) {
    TestApp app;
    EXPECT_EQ(app.GetPointsBase(), nullptr) << "no project document";
    EXPECT_EQ(app.GetLXDocBase(), nullptr);
}

TEST(WorkflowBases, Defaults) {
    StkManagerBase stake;
    EXPECT_EQ(int(stake.GetStakeIDMethod()), 0);
    EXPECT_EQ(stake.GetStakeIDAdditiveNum(), 0);
    EXPECT_EQ(stake.GetStakeIDPrefix(), L"");
    EXPECT_EQ(stake.GetStakeIDSuffix(), L"");
    EXPECT_EQ(stake.GetStakeID(), L"");

    CSvPnts_QVBase store;
    long zero = 0, negative = -3;
    EXPECT_EQ(store.IdLookup(zero), nullptr);
    EXPECT_EQ(store.IdLookup(negative), nullptr);
}

} // namespace
