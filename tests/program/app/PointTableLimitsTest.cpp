// Point texts the point table cannot hold, in the running program: an id it would store changed
// is refused with its reason and an import asks about its line; a text it cuts is stored and told
// once an action.
#include "RunningAppSupport.h"
#include "platform/framework/TestHarness.h"
#include "program/app/AppExchangeServices.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/projectmodel/CgPointsQV.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"

#include <fstream>
#include <string>

namespace {

class PointTableLimitsTest : public RunningAppTest {
protected:
    CSvPnts& store() { return *CQuovaleDoc::Current()->GetPoints(); }
    int storePoint(const CString& id, const CString& note = CString()) {
        Pnt p(5000, 1000, 10);
        p.idTxt = id;
        p.note = note;
        return store().StorePoint(&p, {});
    }
    void clearPrompts() {
        prompts.shown.clear();
        prompts.titles.clear();
        prompts.asked.clear();
    }
    // The messages shown once the action is back in the message loop.
    const std::vector<std::string>& shownAfterPump() {
        TestHarness::PumpUntilIdle();
        return prompts.shown;
    }
    // Whether the project's point table holds a record of the id.
    bool inTable(const CString& id) {
        CCgPointDB& table = store().GetPointGroup()->GetTable();
        return table.RecFind(id, nullptr) == 1;
    }
};

// Each id the table would give back otherwise is refused before anything is stored, and the
// message names why; an id of exactly 32 characters is stored, and one that shares those 32 is
// refused as too long rather than as in use.
TEST_F(PointTableLimitsTest, AnIdTheTableCannotHoldIsRefusedWithItsReason) {
    const std::wstring held(32, L'A');
    clearPrompts();
    ASSERT_EQ(storePoint(held.c_str()), 1);
    EXPECT_TRUE(shownAfterPump().empty());
    const struct {
        std::wstring id;
        const char* message;
    } cases[] = {
        {held + L"B",
         "A point was not stored: its id is longer than the 32 characters the point table holds."},
        {L"\u70b9", "A point was not stored: its id holds a character the point table cannot store."},
        {L"P\U0001F600", "A point was not stored: its id holds a character the point table cannot store."},
        {std::wstring(L"P") + wchar_t(0xDC00),
         "A point was not stored: its id holds a character the point table cannot store."},
        {L" 7", "A point was not stored: its id begins or ends with a blank, which the point table does not "
                "keep."},
    };
    for (const auto& c : cases) {
        const CString id(c.id.c_str());
        SCOPED_TRACE(c.message);
        clearPrompts();
        EXPECT_EQ(storePoint(id), 0);
        EXPECT_EQ(store().GetPoint(id), nullptr);
        ASSERT_EQ(shownAfterPump().size(), 1u);
        EXPECT_EQ(prompts.titles[0], "Point table");
        EXPECT_EQ(prompts.shown[0], c.message);
    }
    // Nothing of them reached the table; a rename to such an id is refused as well.
    EXPECT_FALSE(inTable(L"?"));
    EXPECT_FALSE(inTable(L"P?"));
    clearPrompts();
    EXPECT_EQ(store().RenamePoint(held.c_str(), (held + L"B").c_str()), 0);
    EXPECT_NE(store().GetPoint(held.c_str()), nullptr);
    EXPECT_EQ(shownAfterPump().size(), 1u);
}

// A note longer than its field is stored cut; an action that stores two such points says so once.
TEST_F(PointTableLimitsTest, ANoteTheTableCutsIsToldOnceAnAction) {
    const CString note(std::wstring(40, L'n').c_str());
    clearPrompts();
    ASSERT_EQ(storePoint(L"T801", note), 1);
    ASSERT_EQ(storePoint(L"T802", note), 1);
    ASSERT_EQ(shownAfterPump().size(), 1u);
    EXPECT_EQ(prompts.shown[0],
              "A point's note was longer than the point table holds: it was stored cut to fit.");
    // A note that fits says nothing.
    clearPrompts();
    ASSERT_EQ(storePoint(L"T803", L"fits"), 1);
    EXPECT_TRUE(shownAfterPump().empty());
}

// The import of a file another program wrote asks about the line of an id the table cannot hold,
// and stores the others.
TEST_F(PointTableLimitsTest, AnImportAsksAboutTheLineOfAnUnheldId) {
    std::ofstream(demoProject() / "in.sim", std::ios::binary)
        << "A01,S901,,1.0,2.0,3.0,\n"
        << "A01," << std::string(33, '9') << ",,1.0,2.0,3.0,\n"
        << "A01,S902,,1.0,2.0,3.0,\n";
    clearPrompts();
    AppExchangeServices exchange(app);
    EXPECT_EQ(exchange.ImportSima(L"\\QV Projects\\Demo\\in.sim"), 2);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0],
              "Line 2 is not imported: its point id \"" + std::string(33, '9') +
                  "\" is longer than the 32 characters the point table holds. Go on with the "
                  "next line?");
    EXPECT_NE(store().GetPoint(L"S901"), nullptr);
    EXPECT_NE(store().GetPoint(L"S902"), nullptr);
    EXPECT_TRUE(shownAfterPump().empty()) << "asked about, not told again";
}

} // namespace
