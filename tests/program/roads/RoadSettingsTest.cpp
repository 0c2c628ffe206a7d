// The road stakeout settings and the alignments dialog on the road editors' application: the
// alignment "Main" in the group "Roads" of the project's design document.
#include "program/projectmodel/CrossSectsQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/LandXML.h"
#include "program/projectmodel/ProfAlignCollectionQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "program/projectmodel/ZonesQV.h"
#include "program/roads/CAlignSettings.h"
#include "program/roads/CAlignmentDlg.h"
#include "program/roads/CRoadStakeManager.h"
#include "program/stakeout/CAlignStakeRefLogic.h"
#include "program/stakeout/CStationMultiPrompt.h"
#include "program/stakeout/CStationPromptChoice.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/PntList2D.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"
#include "tests/program/roads/RoadEditFixture.h"
#include "tests/shared-library/model/ModelTestSupport.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/XmlLint.h"

#include <gtest/gtest.h>

namespace {

// Adds the stake manager and the program settings to the recorded services. The callback for
// closing the settings is kept and not run, so a test decides when they close.
class SettingsServices : public RoadEditServices {
public:
    StkManager* GetStakeManager() override { return &stake; }
    CString GetProjectFileName() override { return L"job.qvp"; }
    void ShowProgramSettings(int page, std::function<void()> closed) override {
        settingsPages.push_back(page);
        settingsClosed = std::move(closed);
    }
    void RestoreLayout() override { ++layoutsRestored; }
    CRoadStakeManager stake;
    int layoutsRestored = 0;
    std::vector<int> settingsPages;
    std::function<void()> settingsClosed;
};

class RoadSettingsTest : public RoadEditTest {
protected:
    void SetUp() override {
        RoadEditTest::SetUp();
        // Takes over from the base fixture's services, so what the dialogs ask for is found in
        // `settingsServices` and not in `services`.
        CRoadEditorServices::Install(&settingsServices);
        // An alignment without length cannot be staked, so "Main" gets 100 of line and runs from
        // station 1000 to 1100.
        addLine(100.0, 0.0);
        alignment->RechainElements(nullptr);
    }
    void TearDown() override {
        // The project is closed and both dialogs are destroyed while the services are still
        // installed; the base TearDown withdraws them.
        settingsServices.stake.OnProjectClosed();
        if (settingsServices.stake.HasAlignSettings())
            settingsServices.stake.GetAlignSettings()->DestroyModeless();
        settingsServices.stake.GetAlignmentsDlg()->DestroyModeless();
        RoadEditTest::TearDown();
    }
    // One model is shared by the templates: the name counts when the model is first made, and
    // later calls return the existing one.
    GradeModelQV* model(const wchar_t* name = L"Model") {
        GradeModelCollectionQV& models = doc.GetGradeModels();
        if (models.GetCount()) return dynamic_cast<GradeModelQV*>(models.GetAt(0));
        auto* created = new GradeModelQV(&models);
        created->setName(name);
        models.AddTail(created);
        return created;
    }
    GradeSurfaceQV* addTemplate(const wchar_t* name, const wchar_t* road) {
        GradeModelQV* m = model();
        auto* surface = new GradeSurfaceQV(m);
        if (*name) surface->setName(name);
        surface->setAlignmentRef(road);
        CString key;
        // The key comes from the count and not from the name, so unnamed templates and templates
        // of the same name can be added side by side.
        key.Format(L"T%d", m->GetGradeSurfaces().GetCount() + 1);
        m->GetGradeSurfaces().Adopt(key, surface);
        return surface;
    }
    ProfAlignQV* addProfile(AlignmentQV& road, const wchar_t* name) {
        auto* container = new Profile(&road.GetProfiles());
        container->setName(name);
        road.GetProfiles().Adopt(name, container);
        auto* profile = new ProfAlignQV(&container->ProfAligns());
        profile->setName(name);
        container->ProfAligns().Adopt(name, profile);
        return profile;
    }
    void addXsSurface(const wchar_t* name) {
        CrossSectsQV& sections = alignment->CrossSections();
        auto* section = new CrossSectQV(&sections);
        section->setSta(1010.0);
        sections.GetSections().AddTail(section);
        auto* surface = new CrossSectSurfQV(section);
        surface->setName(name);
        auto* list = new PntList2D(surface);
        // Taken in pairs, these are the points (-5, 10) and (5, 10), a level surface ten wide
        // across the alignment.
        for (double v : {-5.0, 10.0, 5.0, 10.0})
            list->getCollection().Add(v);
        surface->getPntList2D().AddTail(list);
        section->GetSurfaces().AddTail(surface);
    }
    // A null road means "Main". The stake manager's one settings dialog is shown again on a
    // further call, so a reference from an earlier open() stays good.
    CAlignSettings& open(AlignmentQV* road = nullptr) {
        settingsServices.stake.ShowAlignSettings(road ? road : alignment, 0);
        TestHarness::PumpUntilIdle();
        return *settingsServices.stake.GetAlignSettings();
    }
    AlignmentQV* secondAlignment() {
        auto* group = doc.GetAlignments().Find(L"Roads");
        auto* other = new AlignmentQV();
        other->AddToGroup(*group, L"Side");
        return other;
    }

    SettingsServices settingsServices;
};

TEST_F(RoadSettingsTest, OpeningPicksTheFirstProfileAndTemplateAndTheTemplateMode) {
    ProfAlignQV* first = addProfile(*alignment, L"Design");
    addProfile(*alignment, L"Existing");
    GradeSurfaceQV* mine = addTemplate(L"", L"Main");
    addTemplate(L"Other road", L"Side");
    CAlignSettings& settings = open();
    EXPECT_EQ(alignment->RoadProfile, first);
    EXPECT_EQ(alignment->RoadProfileName, L"Design");
    EXPECT_EQ(alignment->RoadTemplate, mine);
    EXPECT_EQ(mine->getName(), L"Model") << "a template without a name takes its model's";
    ASSERT_EQ(settings.TemplateList().GetCount(), 1) << "templates of other alignments are never listed";
    EXPECT_EQ(settings.GetMode(CAlignSettings::kModeTemplate), 1) << "one template and no cross sections";
    EXPECT_EQ(alignment->RoadUseTemplate, 1);
    EXPECT_EQ(settings.GetMode(CAlignSettings::kModeSurface), 0);
    EXPECT_EQ(settings.CanStake(), 1);
    // A choice made already is kept on the next opening.
    ProfAlignQV* second = addProfile(*alignment, L"Zzz");
    // Pointer and name are set together, as opening does. "Design" is still first in the list, so
    // falling back to the first profile would show here.
    alignment->RoadProfile = second;
    alignment->RoadProfileName = L"Zzz";
    open();
    EXPECT_EQ(alignment->RoadProfile, second);
}

TEST_F(RoadSettingsTest, TemplatesAndCrossSectionsChooseTheModeOnlyWhenOneOfThemExists) {
    // With a cross-section surface and no template the settings switch to cross-section mode. The
    // template added afterwards does not switch them back, since opening picks a mode when one
    // kind is there and the other is not.
    addXsSurface(L"Existing");
    CAlignSettings& settings = open();
    EXPECT_EQ(alignment->RoadXsSurfName, L"Existing");
    EXPECT_EQ(settings.GetMode(CAlignSettings::kModeXs), 1);
    EXPECT_EQ(settings.CanStake(), 1);
    addTemplate(L"Crown", L"Main");
    open();
    EXPECT_EQ(settings.GetMode(CAlignSettings::kModeXs), 1) << "with both the modes stay";
    EXPECT_EQ(settings.GetMode(CAlignSettings::kModeTemplate), 0);
}

TEST_F(RoadSettingsTest, StakeNeedsALengthAndACrossSectionSurfaceInCrossSectionMode) {
    // "Side" has a group but no geometry, so its length is zero and the footer's third button is
    // disabled.
    AlignmentQV* empty = secondAlignment();
    CAlignSettings& settings = open(empty);
    EXPECT_EQ(settings.CanStake(), 0) << "zero length";
    CWnd* stake = settings.GetFooterButton(CXGDialog::kThirdButton);
    ASSERT_NE(stake, nullptr);
    EXPECT_FALSE(stake->IsWindowEnabled());
    open();
    EXPECT_EQ(settings.CanStake(), 1);
    // Cross-section mode without a surface name.
    settings.CheckDlgButton(CAlignSettings::kXsMode, 1);
    settings.OnModeClicked(CAlignSettings::kModeXs);
    EXPECT_EQ(settings.GetMode(CAlignSettings::kModeXs), 1);
    EXPECT_EQ(settings.CanStake(), 0);
}

TEST_F(RoadSettingsTest, NewProfileAndTemplateSuggestFreeNamesAndAskBeforeReplacing) {
    addProfile(*alignment, L"Design");
    addTemplate(L"Template 1", L"Main");
    CAlignSettings& settings = open();
    // The name prompts' suggestions, each prompt cancelled: nothing is made.
    std::vector<CString> presets;
    // Clear removes the fixture's own prompt answer so that this one takes the box. It serves a
    // single box, hence the call before both prompts.
    auto cancelRecording = [&] {
        ModalResponders::Clear();
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
            presets.push_back(static_cast<CPrompt&>(d).GetInputText());
            d.EndDialog(IDCANCEL);
        });
    };
    cancelRecording();
    settings.OnNewProfile();
    cancelRecording();
    settings.OnNewTemplate();
    ModalResponders::Clear();
    answerBoxes();
    // There is one profile, so 1 + 1 gives "Profile 2"; "Template 1" is taken, so the first free
    // number is 2.
    EXPECT_EQ(presets, (std::vector<CString>{L"Profile 2", L"Template 2"}))
        << "the list's count plus one; the first template number not in use";
    EXPECT_EQ(alignment->GetProfiles().GetCount(), 1);

    answers = {1};
    typed = {L"Final"};
    settings.OnNewProfile();
    EXPECT_EQ(alignment->RoadProfileName, L"Final");
    ProfAlignQV* kept = alignment->RoadProfile;
    ASSERT_NE(kept, nullptr);
    roadedit::DestroyEditors();
    // The same name again: no keeps the old profile.
    answers = {1, 0};
    typed = {L"Final"};
    settings.OnNewProfile();
    EXPECT_EQ(alignment->GetProfiles().Find(L"Final")->ProfAligns().Find(L"Final"), kept);
    roadedit::DestroyEditors();

    answers = {1};
    typed = {L"Crown"};
    settings.OnNewTemplate();
    EXPECT_EQ(alignment->RoadTemplateName, L"Crown");
    ASSERT_NE(alignment->RoadTemplate, nullptr);
    EXPECT_EQ(alignment->RoadTemplate->getAlignmentRef(), L"Main");
    EXPECT_EQ(alignment->RoadTemplate->GetTemplates().GetCount(), 2) << "left and right sides";
    roadedit::DestroyEditors();
    // Yes replaces the old template.
    answers = {1, 1};
    typed = {L"Template 1"};
    settings.OnNewTemplate();
    int named = 0;
    // The fixture keys its templates T1, T2 and so on, so names are counted by walking the
    // surfaces. Adding without removing the old one would give 2.
    model()->GetGradeSurfaces().ForEach(
        [&](const CString&, GradeSurface* s) { named += s->getName() == L"Template 1"; });
    EXPECT_EQ(named, 1) << "the replaced template is gone";
    EXPECT_EQ(alignment->RoadTemplateName, L"Template 1");
    EXPECT_EQ(alignment->RoadTemplate->GetTemplates().GetCount(), 2);
}

TEST_F(RoadSettingsTest, TheCrossSectionMenusSettingsOpenTheProgramSettingsOnTheirRoadPage) {
    CAlignSettings& settings = open();
    // The same message a menu choice sends; page 2 is what the services are asked for, and the
    // dialog stays hidden until the callback is run.
    settings.SendMessage(WM_COMMAND, MAKEWPARAM(CAlignSettings::kProgramSettings, 0), 0);
    EXPECT_EQ(settingsServices.settingsPages, std::vector<int>{2});
    EXPECT_FALSE(settings.IsWindowVisible()) << "aside while the program settings show";
    ASSERT_TRUE(settingsServices.settingsClosed);
    settingsServices.settingsClosed();
    EXPECT_TRUE(settings.IsWindowVisible()) << "back when they close";
}

TEST_F(RoadSettingsTest, APickedLineBindsTheLogicUntilAnotherAlignmentOpens) {
    // Two linked nodes make the picked line. They live on the stack and the settings keep the
    // line's address, so the reference must be let go before the test returns; closing the project
    // at the end does that.
    SegmentPnt a, b;
    a.pnt = Pnt(110, 200, 10);
    b.pnt = Pnt(110, 300, 10);
    a.next = &b;
    FigInfo line;
    line.figType = CAlignStakeRefLogic::kDxfLine;
    line.desc = L"curb";
    line.firstNode = &a;
    CAlignSettings& settings = open();
    settings.OnPickReferenceLine();
    EXPECT_EQ(settings.IsPickingReferenceLine(), 1);
    ASSERT_EQ(services.lineRequester, nullptr) << "the settings' own services start the pick";
    settings.OnLinePicked(&line);
    EXPECT_EQ(settings.IsPickingReferenceLine(), 0);
    EXPECT_EQ(settings.GetMode(CAlignSettings::kModeRefLine), 1);
    EXPECT_EQ(settings.GetReferenceText(), L"DXF: curb");
    EXPECT_EQ(settingsServices.stake.GetRefLogic().HasReference(), 1);
    // Opening "Main" again must not unbind the line; opening "Side" in the next step must, and
    // brings back the default text.
    open();
    EXPECT_EQ(settings.GetReferenceLine(), &line) << "the same alignment keeps the line";
    open(secondAlignment());
    EXPECT_EQ(settings.GetReferenceLine(), nullptr);
    EXPECT_EQ(settings.GetReferenceText(), CLoadStr(16380, L"Pick a reference line"));
    settingsServices.stake.OnProjectClosed();
    EXPECT_EQ(settings.GetAlignment(), nullptr);
    EXPECT_EQ(settingsServices.stake.GetRefLogic().HasReference(), 0);
}

TEST_F(RoadSettingsTest, ATypedStationThatOccursTwiceIsChosenInThePrompt) {
    // Stations 1020 to 1050 come twice: before and after the equation at internal 1050.
    auto* equation = new StaEquation(alignment->staequation());
    // Internal 1050 is shown as 1020 from here on, so "1030" can mean internal 1030, or 1050 +
    // (1030 - 1020) = 1060.
    equation->setStaInternal(1050.0);
    equation->setStaAhead(1020.0);
    alignment->staequation()->AddStaEquation(equation);
    CStationPromptChoice choice;
    CStationChoiceServices::Install(&choice);
    ModalResponders::AnswerDialog(CStationMultiPrompt::kTemplate, [](CDialog& d) {
        // The dialog has to finish its start-up before a candidate can be picked. Index 1 is the
        // second entry, counted from zero.
        TestHarness::PumpUntilIdle();
        ::SendMessage(d.GetDlgItem(CStationMultiPrompt::kCandidates)->GetSafeHwnd(), CB_SETCURSEL, 1, 0);
        TestHarness::Tap(&d, IDOK);
    });
    double internal = 0.0;
    CString message;
    EXPECT_EQ(alignment->GetInternalStation(L"1030", &internal, &message), 1) << message.utf8();
    EXPECT_NEAR(internal, 1060.0, 1e-9) << "the second candidate, after the equation";
    // Cancelling the prompt makes the lookup fail with a message instead of falling back to one of
    // the candidates.
    ModalResponders::AnswerDialog(CStationMultiPrompt::kTemplate, [](CDialog& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(alignment->GetInternalStation(L"1030", &internal, &message), 0);
    EXPECT_EQ(message, L"Unclear location for station \"1030\"");
    CStationChoiceServices::Install(nullptr);
}

TEST_F(RoadSettingsTest, AnEmptyProjectDocumentGetsAGroupNamedAfterTheProject) {
    LXDocQV empty;
    RoadEditBackGnd emptyBackGnd{empty};
    CBackGndServices::Install(&emptyBackGnd);
    // The document has no alignment group, so showing the dialog creates one under the project's
    // file name. The grid then has that single row, with no alignment to delete.
    settingsServices.stake.ShowAlignmentsDlg();
    TestHarness::PumpUntilIdle();
    CAlignmentDlg& dialog = *settingsServices.stake.GetAlignmentsDlg();
    ASSERT_EQ(dialog.Grid().GetRowCount(), 1);
    EXPECT_EQ(dialog.Grid().GetItemText(0, 0), L"job.qvp");
    EXPECT_NE(empty.GetAlignments().Find(L"job.qvp"), nullptr);
    EXPECT_FALSE(dialog.GetDlgItem(CAlignmentDlg::kDelete)->IsWindowEnabled()) << "nothing current";
    dialog.CloseModeless();
    // The fixture's document service goes back in before the local one is destroyed; the dialog is
    // closed first, so it is not left showing the empty document.
    CBackGndServices::Install(&backGnd);
}

class AlignmentsDialogTest : public RoadSettingsTest {
protected:
    void SetUp() override {
        RoadSettingsTest::SetUp();
        path = folder.file("design.xml");
        // The document gets the device form of the file name, while the tests look for the file by
        // `path`. No file is there until something writes the document.
        doc.SetLXDocFileName(deviceName(path));
        // Set before the dialog is shown, so that it opens with "Main" current and its group open.
        settingsServices.SetCurrentRoad(alignment);
        settingsServices.stake.ShowAlignmentsDlg();
        TestHarness::PumpUntilIdle();
    }
    CAlignmentDlg& dialog() { return *settingsServices.stake.GetAlignmentsDlg(); }
    Alignments& group() { return *doc.GetAlignments().Find(L"Roads"); }

    ScratchFolder folder;
    std::filesystem::path path;
};

TEST_F(AlignmentsDialogTest, TheCurrentAlignmentsGroupStaysOpen) {
    CGridCtrl& grid = dialog().Grid();
    ASSERT_EQ(grid.GetRowCount(), 2);
    // The group's name is "Roads", but its row shows the project's file name.
    EXPECT_EQ(grid.GetItemText(0, 0), L"job.qvp");
    EXPECT_EQ(grid.GetItemText(1, 0), L"Main");
    EXPECT_EQ(dialog().RowObject(1), static_cast<Object*>(alignment));
    EXPECT_TRUE(dialog().GetDlgItem(CAlignmentDlg::kSettings)->IsWindowEnabled());
    dialog().OnGridClick(0, 0);
    EXPECT_EQ(group().IsOpen(), 1) << "the group of the current alignment";
    EXPECT_EQ(grid.GetRowCount(), 2);
    // With no current alignment the group row folds and unfolds freely: one click leaves a single
    // row, the next brings "Main" back to row 1 for selecting.
    settingsServices.SetCurrentRoad(nullptr);
    dialog().ShowCurrent();
    dialog().OnGridClick(0, 0);
    EXPECT_EQ(group().IsOpen(), 0);
    EXPECT_EQ(grid.GetRowCount(), 1);
    dialog().OnGridClick(0, 0);
    dialog().OnGridClick(1, 0);
    EXPECT_EQ(dialog().GetCurrent(), alignment);
    EXPECT_EQ(settingsServices.GetCurrentRoad(), alignment);
}

TEST_F(AlignmentsDialogTest, TheCloseButtonStandsInTheColumnAndThePreviewTakesTheFooterBand) {
    // GetWindowRect answers in screen coordinates; converted to the dialog's client area, the
    // controls can be compared with each other and with the client rectangle.
    auto rectOf = [&](CWnd* control) {
        CRect r;
        control->GetWindowRect(&r);
        dialog().ScreenToClient(&r);
        return r;
    };
    CRect client;
    dialog().GetClientRect(&client);
    const CRect map = rectOf(dialog().GetDlgItem(CAlignmentDlg::kMap));
    const CRect close = rectOf(dialog().GetFooterButton(IDCANCEL));
    EXPECT_EQ(close.left, map.left);
    // The bottom of a CRect lies just outside it, so + 1 leaves one pixel between the kMap control
    // and the close button.
    EXPECT_EQ(close.top, map.bottom + 1);
    EXPECT_EQ(rectOf(dialog().GetDlgItem(CAlignmentDlg::kPreview)).bottom, client.bottom - 1);
}

TEST_F(AlignmentsDialogTest, NewAsksAgainForANameInUseAndOpensTheSettings) {
    // The three answers go to the prompt with "Main", the refusal and the prompt with "Ramp". The
    // refusal takes no typed text, so "Ramp" is still queued for the second prompt, and shown[1]
    // is the refusal.
    typed = {L"Main", L"Ramp"};
    answers = {1, 1, 1};
    dialog().OnNew();
    ASSERT_NE(group().alignments().Lookup(L"Ramp"), nullptr);
    EXPECT_EQ(dialog().GetCurrent(), group().alignments().Lookup(L"Ramp"));
    ASSERT_GE(shown.size(), 2u);
    EXPECT_NE(shown[1].Find(L"Main."), -1) << "the refusal names the alignment";
    ASSERT_TRUE(settingsServices.stake.HasAlignSettings());
    EXPECT_EQ(settingsServices.stake.GetAlignSettings()->GetAlignment(), dialog().GetCurrent());
    // Cancel on the prompt creates nothing.
    answers = {0};
    settingsServices.stake.ShowAlignmentsDlg();
    dialog().OnNew();
    EXPECT_EQ(group().alignments().GetCount(), 2);
}

TEST_F(AlignmentsDialogTest, DeleteWritesTheDocumentAndHonoursReadOnly) {
    AlignmentQV* ramp = secondAlignment();
    settingsServices.SetCurrentRoad(ramp);
    dialog().ShowCurrent();
    doc.setReadOnly(true);
    // Read-only, the deletion must leave both the alignment and the disk alone even though the
    // boxes are answered with OK.
    answers = {1, 1};
    dialog().OnDelete();
    EXPECT_EQ(group().alignments().Lookup(L"Side"), ramp) << "a read-only document keeps it";
    EXPECT_FALSE(std::filesystem::exists(path));
    doc.setReadOnly(false);
    answers = {1};
    dialog().OnDelete();
    EXPECT_EQ(group().alignments().Lookup(L"Side"), nullptr);
    // The deleted alignment was current, so the dialog and the services must both drop their
    // pointer to it.
    EXPECT_EQ(dialog().GetCurrent(), nullptr);
    EXPECT_EQ(settingsServices.GetCurrentRoad(), nullptr);
    ASSERT_TRUE(outside::Program("xmllint"));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(xmllint::Accepts(path));
    // Read into a fresh document, so the result comes from the written file and not from the
    // objects in memory.
    LXDocQV loaded;
    LandXML reader;
    CString error;
    ASSERT_EQ(reader.LoadDocument(deviceName(path), &loaded, nullptr, &error), 1) << error.GetString();
    EXPECT_NE(loaded.FindAlignment(L"Main"), nullptr);
    EXPECT_EQ(loaded.FindAlignment(L"Side"), nullptr);
}

TEST_F(AlignmentsDialogTest, TheSettingsOkWritesTheDocument) {
    addProfile(*alignment, L"Design");
    CAlignSettings& settings = open();
    settings.OnOK();
    ASSERT_TRUE(outside::Program("xmllint"));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(xmllint::Accepts(path));
    LXDocQV loaded;
    LandXML reader;
    CString error;
    ASSERT_EQ(reader.LoadDocument(deviceName(path), &loaded, nullptr, &error), 1) << error.GetString();
    AlignmentQV* again = loaded.FindAlignment(L"Main");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetProfiles().Find(L"Design"), nullptr);
    EXPECT_EQ(settingsServices.layoutsRestored, 1) << "not opened from the alignments dialog";
}

} // namespace
