/*
 * Builds a design through the alignment and profile editors, presses OK and checks the LandXML
 * file this writes. The fixture gives the document a file name in a scratch folder and switches
 * saving on in the owner, which also records the results the editors report. Each test ends by
 * loading the file into a second document and comparing the alignment there with the one in
 * memory.
 */
#include "RoadEditFixture.h"
#include "program/projectmodel/LandXML.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "program/roads/CProfileEditor.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/StaEquationCollection.h"
#include "tests/shared-library/model/ModelTestSupport.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/XmlLint.h"

#include <gtest/gtest.h>

namespace {

class SavedLandXmlTest : public RoadEditTest {
public:
    void SetUp() override {
        RoadEditTest::SetUp();
        path = folder.file("design.xml");
        doc.SetLXDocFileName(deviceName(path));
        owner.save = true;
    }
    // The saved file is well formed and reads back to the same alignment.
    void expectReadsBack() {
        // The checks run from cheap to costly: the tool exists, the file exists, the XML is well
        // formed, then it is loaded. A failed ASSERT leaves only this helper and not the calling
        // test, so the tests call it last.
        ASSERT_TRUE(outside::Program("xmllint"));
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_TRUE(xmllint::Accepts(path));
        LXDocQV loaded;
        LandXML reader;
        CString error;
        ASSERT_EQ(reader.LoadDocument(deviceName(path), &loaded, nullptr, &error), 1) << error.GetString();
        AlignmentQV* again = loaded.FindAlignment(L"Main");
        ASSERT_NE(again, nullptr);
        // Compares the XML text of both alignments, so a difference in anything toXml writes shows
        // up, without listing fields here.
        EXPECT_EQ(written([&](FStream& s) { again->toXml(s); }),
                  written([&](FStream& s) { alignment->toXml(s); }));
    }

    ScratchFolder folder;
    std::filesystem::path path;
};

} // namespace

TEST_F(SavedLandXmlTest, TheAlignmentEditorsOkSavesAFileThatReadsBack) {
    CAlignEditor& editor = openEditor();
    CoordGeom* live = alignment->GetCoordGeoms().GetFirst();
    auto* line = new LineQV(live);
    line->SetPoints(Pnt(0, 0, 0), Pnt(0, 120, 0));
    editor.InsertElement(line);
    auto* curve = new CurveQV(live);
    curve->Init();
    curve->setRadius(300.0);
    curve->setLength(80.0);
    editor.InsertElement(curve);
    // Runs once the curve stands behind the line in the chain; radius 300 and length 80 were set
    // before the insertion.
    curve->CalcCurv();
    const RoadEditServices::Equation equation{1150.0, 2000.0};
    // The services hold a pointer to the local equation, so it must stay alive until
    // OnAddStationEquation has taken the answer.
    services.equationAnswer = &equation;
    editor.OnAddStationEquation();
    editor.OnOK();
    EXPECT_EQ(owner.results, std::vector<int>{1});
    expectReadsBack();
}

TEST_F(SavedLandXmlTest, TheProfileEditorsOkSavesItsProfile) {
    // The profile gets a horizontal alignment 300 long, the same span as its stations 1+000 to
    // 1+300.
    addLine(300, 0);
    alignment->RechainElements(nullptr);
    auto* container = new Profile(&alignment->Profiles());
    container->setName(L"P");
    alignment->Profiles().Adopt(L"P", container);
    auto* profile = new ProfAlignQV(&container->ProfAligns());
    profile->setName(L"FG");
    container->ProfAligns().Adopt(L"FG", profile);
    ASSERT_EQ(roadedit::EditProfile(alignment, profile, &owner), 1);
    CProfileEditor& editor = roadedit::ProfileEditor();
    // Adds the three rows first; their cells are filled in afterwards.
    for (int i = 0; i < 3; ++i) {
        editor.SetAddMode(1);
        editor.AddElement(CProfileEditor::kAddPVI);
    }
    const wchar_t* cells[][2] = {{L"1+000", L"10"}, {L"1+150", L"14"}, {L"1+300", L"12"}};
    // Grid rows count from 1 and the cells array from 0, hence row - 1.
    for (int row = 1; row <= 3; ++row) {
        editor.OnGridEndEdit(row, CProfileEditor::kStationColumn, cells[row - 1][0]);
        editor.OnGridEndEdit(row, CProfileEditor::kElevationColumn, cells[row - 1][1]);
    }
    editor.OnOK();
    EXPECT_EQ(owner.results, std::vector<int>{1});
    // GetAt counts from 0, so index 1 is the second row, whose text 1+150 must have been read as
    // 1150.
    EXPECT_NEAR(ProfAlign::GetStation(profile->PVIElements().GetAt(1)), 1150.0, 1e-9);
    expectReadsBack();
}
