/*
 * Checks how the chain editor adds, deletes and picks point names, how it makes a profile from the
 * points, and how its OK or Cancel affects the element behind the chain. The editor is reached
 * through the alignment editor, either on a new chain (openOn) or on one that the alignment
 * already holds (editExisting). Both helpers set the shared chain pointer, which names() reads, so
 * one of them has to run first. The alignment editor stays open behind the chain editor and is
 * closed after it where a test repeats its steps.
 */
#include "RoadEditFixture.h"
#include "program/projectmodel/ChainQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/SegmentPnt.h"

#include <gtest/gtest.h>

namespace {

class ChainEditorTest : public RoadEditTest {
public:
    void SetUp() override {
        RoadEditTest::SetUp();
        // The distances are chosen for easy stations: A and B are 30 and 40 apart along the axes,
        // so 50 in all, and B to C is 60 along one axis.
        addPoint(L"A", 100, 200, 10);
        addPoint(L"B", 130, 240, 12);
        addPoint(L"C", 130, 300, 15);
        addPoint(L"D", 190, 300, 11);
    }
    // The alignment editor adds a chain and opens the chain editor on it, which adds the names.
    CChainEditor& openOn(std::vector<const wchar_t*> names) {
        CAlignEditor& editor = openEditor();
        editor.OnAddChain();
        TestHarness::PumpUntilIdle();
        chain = dynamic_cast<ChainQV*>(editor.GetSelected());
        // Not an ASSERT, because the fatal macros need a function that returns void.
        EXPECT_NE(chain, nullptr);
        CChainEditor& chains = *editor.GetChainEditor();
        for (const wchar_t* name : names)
            chains.AddPoint(name, 1);
        return chains;
    }
    // The alignment editor opens the chain editor on a chain of the names that it already holds.
    CChainEditor& editExisting(std::vector<const wchar_t*> names) {
        // The chain goes into the list before the editor opens, so it counts as an existing
        // element. Its names are set directly on the chain and do not pass through the editor's
        // add rule.
        CoordGeom* live = alignment->GetCoordGeoms().GetFirst();
        chain = new ChainQV(live);
        for (const wchar_t* name : names)
            chain->AddPointName(name);
        live->GeomList().AddTail(chain);
        CAlignEditor& editor = openEditor();
        editor.Select(chain);
        editor.OnEdit();
        TestHarness::PumpUntilIdle();
        return *editor.GetChainEditor();
    }
    std::vector<CString> names() const { return chain->getList(); }

    // Points at the element in the alignment's list; null until a helper has set it.
    ChainQV* chain = nullptr;
};

std::vector<CString> list(std::initializer_list<const wchar_t*> names) {
    std::vector<CString> out;
    for (const wchar_t* name : names)
        out.emplace_back(name);
    return out;
}

} // namespace

TEST_F(ChainEditorTest, AddRuleSkipsEmptyAndRepeatedNamesAndAPickedLineAddsOnlyItsNewPoints) {
    CChainEditor& editor = openOn({L"A", L"", L"B", L"A"});
    // The empty name and the second A are dropped without disturbing the order of the others.
    EXPECT_EQ(names(), list({L"A", L"B"}));
    SegmentPnt nodes[3];
    nodes[0].pnt.idTxt = L"C";
    nodes[1].pnt.idTxt = L"A";
    nodes[2].pnt.idTxt = L"D";
    // The picked line runs C, A, D. A is already in the chain, so C and D are the names to add.
    nodes[0].next = &nodes[1];
    nodes[1].next = &nodes[2];
    FigInfo line;
    line.firstNode = &nodes[0];
    editor.OnPickLine();
    // The editor registers itself as the receiver of the pick. The test then plays the map's part
    // and calls OnLinePicked.
    EXPECT_EQ(services.lineRequester, &editor);
    editor.OnLinePicked(&line);
    EXPECT_EQ(names(), list({L"A", L"B", L"C", L"D"}));
    EXPECT_TRUE(editor.IsWindowVisible());
    // Rows show the found points' coordinates; a missing name only its name.
    editor.AddPoint(L"GONE", 1);
    // Names start at row 1 below the header, so row 2 is B and row 5 is GONE behind A, B, C and D.
    EXPECT_EQ(editor.Grid().GetItemText(2, 1), CString(L"240.000m"));
    EXPECT_EQ(editor.Grid().GetItemText(5, 1), CString());
    EXPECT_FALSE(editor.GetFooterButton(IDOK)->IsWindowEnabled());
    editor.OnCancel();
}

TEST_F(ChainEditorTest, DeletingKeepsTheRowSoASecondDeleteAsksAboutTheNextName) {
    CChainEditor& editor = openOn({L"A", L"B", L"C"});
    editor.OnGridClick(2, 0);
    // With no scripted answer the question counts as yes, so B goes and C moves up into row 2.
    editor.OnDeletePoint();
    EXPECT_EQ(names(), list({L"A", L"C"}));
    EXPECT_EQ(editor.GetSelectedRow(), 2);
    answers = {0};
    editor.OnDeletePoint();
    // Both deletions asked, and the second question names C, the point that now stands in the kept
    // row.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].Find(L"C"), -1);
    EXPECT_EQ(names(), list({L"A", L"C"}));
    editor.OnClearAll();
    EXPECT_TRUE(names().empty());
    editor.OnCancel();
}

TEST_F(ChainEditorTest, AProfileFromThePointsSkipsAMissingNameAndMeasuresFromTheLastFoundPoint) {
    CChainEditor& editor = openOn({L"A", L"GONE", L"B", L"C"});
    chain->setStaStart(1000.0);
    answers = {1, 1};
    typed = {L"Chain FG"};
    // Called directly and not through the button, which the first test shows disabled with GONE in
    // the list.
    editor.OnOK();
    Profile* container = alignment->GetProfiles().Find(L"Chain FG");
    ASSERT_NE(container, nullptr);
    ProfAlignQV* profile = container->ProfAligns().Find(L"Chain FG");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(alignment->GetVerticalProfile(), profile);
    // GONE gives neither a vertex nor a distance. B lies 50 from A at 1000 + 50 = 1050, and C lies
    // 60 from B at 1050 + 60 = 1110.
    const struct { double station, elevation; } expected[] = {{1000.0, 10.0}, {1050.0, 12.0}, {1110.0, 15.0}};
    ASSERT_EQ(profile->PVIElements().GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ProfAlign::GetStation(profile->PVIElements().GetAt(i)), expected[i].station, 1e-9) << i;
        EXPECT_NEAR(ProfAlign::GetElev(profile->PVIElements().GetAt(i)), expected[i].elevation, 1e-9) << i;
    }
}

TEST_F(ChainEditorTest, ANameInUseIsReplacedOnlyAfterYes) {
    for (int replace : {0, 1}) {
        SCOPED_TRACE(replace);
        alignment->GetProfiles().DeleteContents();
        auto* old = new Profile(&alignment->GetProfiles());
        // The description marks the old profile. If it is still there afterwards the profile was
        // kept; if it is gone, a new one took the name.
        old->setDesc(L"old");
        alignment->GetProfiles().Adopt(L"Profile 2", old);
        CChainEditor& editor = openOn({L"A", L"B"});
        // The default name skips the names in use.
        answers = {1, replace};
        typed = {L"Profile 2"};
        shown.clear();
        // Returns 1 when the profile was made and 0 when the replacement was refused.
        EXPECT_EQ(editor.CreateProfileFromPoints(), replace);
        Profile* kept = alignment->GetProfiles().Find(L"Profile 2");
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->hasValue_Desc(), replace == 0);
        editor.OnCancel();
        roadedit::AlignEditor().OnCancel();
    }
}

TEST_F(ChainEditorTest, OkTurnsTheNextElementByTheFirstLegChangeAndCancelByNothing) {
    for (int accept : {0, 1}) {
        SCOPED_TRACE(accept);
        alignment->GetCoordGeoms().GetFirst()->GeomList().DeleteContents();
        CChainEditor& editor = editExisting({L"A", L"B", L"C"});
        auto* after = new LineQV(alignment->GetCoordGeoms().GetFirst());
        after->SetPoints(Pnt(0, 0, 0), Pnt(0, 10, 0));
        alignment->GetCoordGeoms().GetFirst()->GeomList().AddTail(after);
        // The line was added behind the open editor, so it is chained to the chain's end by hand.
        alignment->ChainElement(after, chain);
        const double before = after->getDir();
        const double firstLeg = chain->GetFirstLegAzimuth();
        editor.OnGridClick(1, 0);
        editor.OnDeletePoint();
        // The chain itself is edited, so the change has to be read before Cancel takes it back.
        // Deleting A makes B to C the first leg, which turns it by about 36.87 degrees.
        const double change = chain->GetFirstLegAzimuth() - firstLeg;
        // Without a real turn the two passes could not be told apart.
        ASSERT_GT(std::fabs(change), 1.0);
        if (accept) {
            answers = {0};
            editor.OnOK();
        } else {
            editor.OnCancel();
        }
        EXPECT_NEAR(after->getDir(), before + (accept ? change : 0.0), 1e-9);
        // OK keeps B and C, while Cancel also brings A back.
        EXPECT_EQ(names().size(), accept ? 2u : 3u);
        roadedit::AlignEditor().OnOK();
    }
}
