// The four editors and the profile graph written to PNG on the base screen (the script run drives
// the alignment, curve and chain editors through the menus; the profile editor and the curve
// calculator have no menu entry until the road settings come).
#include "RoadEditFixture.h"
#include "program/projectmodel/ChainQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "program/roads/CCurveEditor.h"
#include "program/roads/CProfileEditor.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/ParaCurve.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs on a screen of 240 by 320 at 96 dpi times the parameter, and fills the alignment with a
// line, a curve and a line before each run.
class EditorScreens : public RoadEditTest, public ::testing::WithParamInterface<int> {
public:
    EditorScreens() : RoadEditTest(240 * GetParam(), 320 * GetParam(), 96 * GetParam()) {}
    void SetUp() override {
        RoadEditTest::SetUp();
        // The width is part of the folder name, so runs at different scales do not overwrite each
        // other's pictures.
        folder = std::filesystem::path(PL_TEST_OUTPUT) / ("road-editors-" + std::to_string(240 * GetParam()));
        std::filesystem::create_directories(folder);
        addPoint(L"1", 100, 200, 10);
        addPoint(L"2", 130, 260, 12);
        addPoint(L"3", 180, 300, 11);
        addLine(60, 30);
        CoordGeom* live = alignment->GetCoordGeoms().GetFirst();
        auto* curve = new CurveQV(live);
        curve->Init();
        curve->setRadius(80.0);
        curve->setLength(60.0);
        live->GeomList().AddTail(curve);
        addLine(40, 0);
        alignment->RechainElements(nullptr);
    }
    void shoot(const char* name) {
        // Pending messages, repaints among them, are handled before the picture is taken.
        TestHarness::PumpUntilIdle();
        const auto file = folder / (std::string(name) + ".png");
        EXPECT_TRUE(harness.SavePng(file)) << file;
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    std::filesystem::path folder;
};

} // namespace

TEST_P(EditorScreens, EachEditorAndTheGraph) {
    CAlignEditor& editor = openEditor();
    // Row 2 is the curve, since row 0 is the header; OnEdit below therefore opens the curve
    // editor.
    editor.OnGridClick(2, 0);
    shoot("alignment-editor");
    editor.OnToggleMap();
    shoot("alignment-editor-map");
    editor.OnEdit();
    CCurveEditor& curves = *editor.GetCurveEditor();
    curves.SelectMode(3337);
    // A degree of 20 by the arc gives R = 18000 / (20 pi) = 286.48.
    curves.OnEndCellEdit(CCurveEditor::kDegreeArc, 1, L"20");
    curves.OnEndCellEdit(CCurveEditor::kDelta, 1, L"40");
    shoot("curve-editor");
    // Closes the curve editor, so that the alignment editor can go on to add the chain.
    curves.OnOK();
    editor.OnAddChain();
    CChainEditor& chains = *editor.GetChainEditor();
    for (const wchar_t* name : {L"1", L"2", L"3"})
        chains.AddPoint(name, 1);
    shoot("chain-editor");
    chains.OnCancel();
    editor.OnOK();

    auto* container = new Profile(&alignment->Profiles());
    alignment->Profiles().Adopt(L"P", container);
    auto* profile = new ProfAlignQV(&container->ProfAligns());
    profile->setName(L"FG");
    container->ProfAligns().Adopt(L"FG", profile);
    const struct {
        double station, elevation, length;
    } vertices[] = {{1000, 10, 0}, {1060, 14, 40}, {1140, 11, 0}};
    // The vertices are appended in station order. The grades are (14 - 10) / 60 = 6.7 % up and (11
    // - 14) / 80 = 3.75 % down, so the graph shows a crest with a curve of length 40.
    for (const auto& v : vertices) {
        VerticalElement* element =
            v.length > 0 ? static_cast<VerticalElement*>(new ParaCurve(profile)) : new PVI(profile);
        // A plain PVI has no curve length to set, so the cast lets the length through for the
        // ParaCurve alone.
        if (auto* curve = dynamic_cast<ParaCurve*>(element)) curve->setLength(v.length);
        element->setStation(v.station);
        element->setElevation(v.elevation);
        profile->PVIElements().AddTail(element);
    }
    ASSERT_EQ(roadedit::EditProfile(alignment, profile, &owner), 1);
    CProfileEditor& profiles = roadedit::ProfileEditor();
    // Selects the middle vertex, the one with the curve.
    profiles.OnGridClick(2, 0);
    shoot("profile-editor-graph");
    profiles.OnCancel();

    // The same curve editor object as above, now opened as the calculator and without an element.
    ASSERT_EQ(roadedit::ShowCurveEditor(), 1);
    shoot("curve-calculator");
    roadedit::AlignEditor().GetCurveEditor()->OnCancel();
}

// The value is the screen scale. Adding 2 would repeat the run at 480 by 640 and 192 dpi in a
// folder of its own.
INSTANTIATE_TEST_SUITE_P(RoadEditors, EditorScreens, ::testing::Values(1));
