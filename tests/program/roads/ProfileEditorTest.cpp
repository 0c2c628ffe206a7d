/*
 * Checks the profile editor on one profile "FG" that the tests fill with vertices, open in the
 * editor, change through the grid handlers and then accept or cancel. Accepting is judged by the
 * owner's recorded results and the boxes shown, cancelling by comparing the profile's XML text
 * before and after. The grid's rows count from 1 while the element list counts from 0, so row n
 * shows element n - 1 in the ordinary listing.
 */
#include "RoadEditFixture.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "program/roads/CProfileEditor.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/ParaCurve.h"
#include "tests/shared-library/model/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr double kU = -99999999.0;

struct Vertex {
    double station, elevation, length = 0.0; // a length makes a symmetric parabola
};

class ProfileEditorTest : public RoadEditTest {
public:
    void SetUp() override {
        RoadEditTest::SetUp();
        // Without an element the alignment would have no length; chained, the line covers stations
        // 1000 to 1400, which takes in the vertices used below.
        addLine(400, 0);
        alignment->RechainElements(nullptr);
        auto* container = new Profile(&alignment->Profiles());
        container->setName(L"P");
        alignment->Profiles().Adopt(L"P", container);
        profile = new ProfAlignQV(&container->ProfAligns());
        profile->setName(L"FG");
        container->ProfAligns().Adopt(L"FG", profile);
    }
    void fill(const std::vector<Vertex>& vertices) {
        // Each call starts from an empty profile, so a table of cases can reuse the one object.
        profile->PVIElements().DeleteContents();
        for (const Vertex& v : vertices) {
            VerticalElement* element = nullptr;
            if (v.length > 0) {
                auto* curve = new ParaCurve(profile);
                curve->setLength(v.length);
                element = curve;
            } else {
                element = new PVI(profile);
            }
            element->setStation(v.station);
            element->setElevation(v.elevation);
            profile->PVIElements().AddTail(element);
        }
    }
    CProfileEditor& open() {
        EXPECT_EQ(roadedit::EditProfile(alignment, profile, &owner), 1);
        TestHarness::PumpUntilIdle();
        return roadedit::ProfileEditor();
    }
    Object* at(int index) const { return profile->PVIElements().GetAt(index); }
    std::string xml() const {
        return written([&](FStream& s) { profile->toXml(s); });
    }

    ProfAlignQV* profile = nullptr;
};

} // namespace

TEST_F(ProfileEditorTest, OkRefusesABrokenProfileAndSelectsTheMiddleOfTheFirstFailingThree) {
    struct Case {
        const char* name;
        std::vector<Vertex> vertices;
        int offending; // -1: accepted
    };
    // The check goes over neighbouring threes. In the second case 1000, 1100, 1200 holds and 1100,
    // 1200, 1150 fails, so its middle, index 2, is selected. In the third the parabolas of 120
    // reach 60 to either side, 1040 to 1160 and 1090 to 1210, and overlap in the first three.
    const Case cases[] = {
        {"equal first and second stations", {{1000, 10}, {1000, 11}, {1100, 12}}, 1},
        {"a station going back", {{1000, 10}, {1100, 11}, {1200, 12}, {1150, 13}, {1300, 12}}, 2},
        {"overlapping curves", {{1000, 10}, {1100, 12, 120}, {1150, 11, 120}, {1300, 12}}, 1},
        {"two elements always hold", {{1000, 10}, {1000, 11}}, -1},
        {"an empty profile", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.vertices);
        shown.clear();
        // The Cancel that ends a refused case also reports to the owner, so its result must go
        // before the next case counts.
        owner.results.clear();
        CProfileEditor& editor = open();
        editor.OnOK();
        if (c.offending < 0) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(owner.results, std::vector<int>{1});
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], CString(CLoadStr(23911)));
        EXPECT_EQ(editor.GetSelected(), at(c.offending));
        EXPECT_TRUE(editor.IsWindowVisible());
        EXPECT_TRUE(owner.results.empty());
        editor.OnCancel();
    }
}

TEST_F(ProfileEditorTest, GradeColumnFollowsTheLastRowWithAStation) {
    fill({{1000, 100}, {kU, 50}, {1100, 102}, {1200, kU}, {1300, 101}});
    CProfileEditor& editor = open();
    CGridCtrl& grid = editor.Grid();
    // Row 3 is 2 up on 100 from row 1, as row 2 has no station. Row 5 stays empty because row 4
    // has a station but no elevation, and the editor does not look past it.
    const wchar_t* grades[] = {L"", L"", L"2.0000", L"", L""};
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(grid.GetItemText(row, CProfileEditor::kGradeColumn), CString(grades[row - 1])) << row;
    // An edited elevation changes its own grade, not the next row's until the list is rebuilt.
    editor.OnGridEndEdit(4, CProfileEditor::kElevationColumn, L"104");
    EXPECT_EQ(grid.GetItemText(4, CProfileEditor::kGradeColumn), CString(L"2.0000"));
    EXPECT_EQ(grid.GetItemText(5, CProfileEditor::kGradeColumn), CString(L""));
    // Rebuilding takes row 5 against the new row 4: (101 - 104) / 100 = -3 %.
    editor.RefreshList();
    EXPECT_EQ(grid.GetItemText(5, CProfileEditor::kGradeColumn), CString(L"-3.0000"));
    editor.OnCancel();
}

TEST_F(ProfileEditorTest, TheParabolasHighPointLiesAtLengthTimesG1OverG1MinusG2) {
    // Grades +4 % and -2 %, a parabola of 60 at 1100: from its start at 1070 the high point is
    // 60 * 0.04 / 0.06 = 40 on, at 1110, elevation 102.8 + 1.6 - 0.06 / 120 * 40^2 = 103.6.
    fill({{1000, 100}, {1100, 104, 60}, {1200, 102}});
    CProfileEditor& editor = open();
    editor.HighLowToggle().SetCheck(1);
    editor.OnHighLowToggled();
    CGridCtrl& grid = editor.Grid();
    // Guards the loop: if no row matched, its elevation check would never run and the test would
    // pass.
    bool found = false;
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        if (grid.GetItemText(row, 0) != CString(CLoadStr(23909))) continue;
        if (grid.GetItemText(row, 1) != CString(L"1+110.000")) continue;
        found = true;
        EXPECT_EQ(grid.GetItemText(row, 3), CString(L"103.600m"));
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(editor.GetDlgItem(CProfileEditor::kAddButton)->IsWindowEnabled());
    // A tap on the row answers the elevation there.
    editor.OnGridClick(1, 2);
    EXPECT_NE(editor.GetCurrentStation(), kU);
    editor.OnCancel();
}

TEST_F(ProfileEditorTest, AFlatProfileIsFramedWithAnElevationRangeOfTwo) {
    fill({{1000, 50}, {1100, 50}, {1200, 50}});
    CProfileEditor& editor = open();
    const double* frame = editor.GetFrame();
    EXPECT_NEAR(frame[0], 1000.0, 1e-9);
    EXPECT_NEAR(frame[1], 1200.0, 1e-9);
    EXPECT_NEAR(frame[2], 50.0, 1e-9);
    // Equal elevations would leave the frame without height, so the top is raised to 50 + 2. The
    // order is lowest and highest station, then lowest and highest elevation.
    EXPECT_NEAR(frame[3], 52.0, 1e-9);
    editor.OnCancel();
}

TEST_F(ProfileEditorTest, AddAppendsInsertGoesBeforeTheSelectionAndCancelRestoresExactly) {
    fill({{1000, 100}, {1100, 102}});
    const std::string before = xml();
    CProfileEditor& editor = open();
    editor.OnGridClick(1, 0);
    ASSERT_EQ(editor.GetSelected(), at(0));
    editor.SetAddMode(1);
    // Add mode 1 appends even though the first row is selected; the new parabola has no station
    // yet, hence the empty cell.
    editor.AddElement(CProfileEditor::kAddParabola);
    ASSERT_EQ(profile->PVIElements().GetCount(), 3);
    EXPECT_NE(dynamic_cast<ParaCurve*>(at(2)), nullptr);
    EXPECT_EQ(editor.Grid().GetItemText(3, CProfileEditor::kStationColumn), CString());
    editor.OnGridClick(2, 0);
    // Kept by address: after the insertion with mode 0 the same object has to sit one place
    // further on, at index 2.
    Object* second = at(1);
    editor.SetAddMode(0);
    editor.AddElement(CProfileEditor::kAddPVI);
    EXPECT_EQ(at(2), second);
    editor.OnGridClick(2, 0);
    editor.OnDelete();
    editor.OnGridEndEdit(1, CProfileEditor::kElevationColumn, L"90");
    EXPECT_NE(xml(), before);
    editor.OnCancel();
    EXPECT_EQ(xml(), before);
    EXPECT_EQ(owner.results, std::vector<int>{0});
}
