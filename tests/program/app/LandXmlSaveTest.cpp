// Saving the project's design document as LandXML: which collections each caller writes, the
// project's "_User.xml" and its registration, a file that cannot be written, and the export entry.
#include "ProjectTestSupport.h"
#include "platform/system/FileReplacement.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CHexInstrumentSetup.h"
#include "program/projectmodel/CHexSurvey.h"
#include "program/projectmodel/CgPointsCollectionQV.h"
#include "program/projectmodel/ChainQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/ParcelsCollectionQV.h"
#include "program/projectmodel/PlanFeaturesCollectionQV.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/projectmodel/SourceDataQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/ui/CFileBrowseQV.h"
#include "program/ui/CMenuServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/Roadway.h"
#include "shared-library/model/Roadways.h"
#include "shared-library/model/RoadwaysCollection.h"
#include "shared-library/model/UnitsCollection.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/XmlLint.h"

#include <regex>

namespace {

// Builds a design document in a test project, saves it through LXDocQV::SaveFile or the menu's
// export entry, and checks the XML, the return value and the prompts. The fixture installs a layer
// service that only records the paths it is given, so a test can tell which saves register a file.
// Service replacements and the write fault hook are process-wide, so each must be taken out again
// before the next test. Dialogs opened by the export are answered by responders queued before the
// menu entry runs, because that call returns only once they are closed.
class RegisteringLayers : public CLayerServices {
public:
    void RegisterProjectLandXML(const CString& path) override { registered.push_back(path.utf8()); }
    std::vector<std::string> registered;
};

class LandXmlSaveTest : public ProjectTest {
protected:
    // The base set-up comes first, as openPoints works on the project it prepares. The layer
    // service is in place before the project's points are opened, so a registration during opening
    // would be recorded too and show up in the tests that count them.
    void SetUp() override {
        ProjectTest::SetUp();
        CLayerServices::Install(&layers);
        openPoints();
    }
    void TearDown() override {
        // The installed service is a member of this fixture, so it is taken out before the fixture
        // is destroyed and before the base class closes down.
        CLayerServices::Install(nullptr);
        ProjectTest::TearDown();
    }
    // The cast yields null for a document of another type and the result is dereferenced at once,
    // so call this only while an LXDocQV is open.
    LXDocQV& design() { return *dynamic_cast<LXDocQV*>(doc.GetLXDocBase()); }
    // The name is given twice: the group carries it into the XML, and the collection files the
    // group under it. Nothing here deletes the group after it is handed over.
    template <class Group, class Collection> void addGroup(Collection& collection, const wchar_t* name) {
        auto* group = new Group(&collection);
        group->setName(name);
        collection.Adopt(name, group);
    }
    // One named member in every collection the document writes.
    void fillDesign() {
        LXDocQV& d = design();
        // As the project's opening does: the application record comes with the segments.
        d.CreateSegments(0, 0);
        addGroup<CgPointsQV>(d.GetPointGroups(), L"Design points");
        addGroup<Alignments>(d.GetAlignments(), L"Roads");
        addGroup<ParcelsQV>(d.GetParcels(), L"Lots");
        addGroup<PlanFeaturesQV>(d.GetPlanFeatures(), L"Walls");
        auto* model = new GradeModelQV(&d.GetGradeModels());
        model->setName(L"Pad");
        // Grade models go into a list without a key, so the name set on the model is the only one
        // it has.
        d.GetGradeModels().AddTail(model);
        auto* surfaces = new SurfacesQV(&d.GetSurfaces());
        surfaces->setName(L"Terrain");
        d.GetSurfaces().Adopt(L"Terrain", surfaces);
        // Each object takes its parent in the constructor, so the nesting is built from the
        // outside in: Terrain, EG, source data, chain. The save test looks for the same nesting as
        // one unbroken run of tags.
        auto* surface = new SurfaceQV(surfaces);
        surface->setName(L"EG");
        auto* data = new SourceDataQV(surface);
        auto* chain = new ChainQV(&data->GetChains());
        chain->setName(L"kerb");
        chain->getList() = {L"1", L"2"};
        data->GetChains().Adopt(L"kerb", chain);
        surface->SetSourceData(data);
        surfaces->GetSurfaces().Adopt(L"EG", surface);
        auto* roads = new Roadways(&d.roadways());
        roads->setName(L"Streets");
        d.roadways().SetAt(L"Streets", roads);
    }
    // The list must hold at least six values, since f[0] to f[5] are read without a check. They
    // are passed to SaveFile in the order given. A save that does not return 1 is reported here,
    // so tests that expect a failure call SaveFile directly.
    std::string save(const std::string& name, std::initializer_list<int> flags) {
        const std::vector<int> f(flags);
        EXPECT_EQ(design().SaveFile(CString(kProject) + L"\\" + CString(name.c_str()), f[0], f[1], f[2], f[3],
                                    f[4], f[5]),
                  1);
        return readFile(name);
    }

    RegisteringLayers layers;
};

TEST_F(LandXmlSaveTest, TheEditorSaveWritesDesignDataAndTheExportThePoints) {
    fillDesign();
    // One row for each piece of XML, with whether it must appear in the editor's save and in the
    // export. False is checked as strictly as true: the point group "Design points" must be
    // missing from the export, and "Job1" from the editor's file.
    struct Element {
        const char* marker;
        bool editor;
        bool exported;
    };
    const Element elements[] = {
        {"<Units><Metric", true, true},
        {"<Application name=\"Quovale\"", true, true},
        {"<CgPoints name=\"Design points\"", true, false},
        {"<CgPoints name=\"Job1\"", false, true},
        {"<Alignments name=\"Roads\"", true, false},
        {"<GradeModel name=\"Pad\"", true, false},
        {"<Parcels name=\"Lots\"", true, false},
        {"<PlanFeatures name=\"Walls\"", true, false},
        {"<Roadways name=\"Streets\"", true, false},
        {"<Surfaces name=\"Terrain\"><Surface name=\"EG\"><SourceData><Chain", true, false},
        // The figures' surface, named after the project's point group.
        {"<Surfaces><Surface name=\"Job1\"", false, true},
    };
    // The two calls use opposite flags, so a collection written whatever its flag says would fail
    // in one of the files. Both saves work on the same document, with the editor's first.
    const std::string editor = save("design.xml", {1, 0, 0, 1, 1, 1});
    const std::string exported = save("export.xml", {0, 1, 1, 0, 0, 0});
    for (const Element& e : elements) {
        EXPECT_EQ(editor.find(e.marker) != std::string::npos, e.editor) << e.marker << "\n" << editor;
        EXPECT_EQ(exported.find(e.marker) != std::string::npos, e.exported) << e.marker << "\n" << exported;
    }
    // Collections in the file's order.
    const char* order[] = {"<Units>",       "<Application", "<CgPoints",
                           "<Alignments",   "<GradeModel",  "<Parcels",
                           "<PlanFeatures", "<Roadways",    "<Surfaces name=\"Terrain\"",
                           "</LandXML>"};
    size_t at = 0;
    for (const char* marker : order) {
        const size_t found = editor.find(marker, at);
        ASSERT_NE(found, std::string::npos) << marker << " after " << at << "\n" << editor;
        // The next search starts where this marker was found, so a collection written too early is
        // not found and the test stops. With "<CgPoints" at 900, say, an "<Alignments" at 700
        // would not count.
        at = found;
    }
    EXPECT_TRUE(layers.registered.empty()) << "only the project's own file is registered";
    // Without xmllint the test fails here instead of passing with the files unchecked.
    ASSERT_TRUE(outside::Program("xmllint"));
    for (const char* name : {"design.xml", "export.xml"})
        EXPECT_TRUE(xmllint::Accepts(hostFile(name))) << name;
}

TEST_F(LandXmlSaveTest, TheRootCarriesTheDocumentsAttributes) {
    LXDocQV& d = design();
    d.setLanguage(L"English");
    d.setReadOnly(false);
    // The id and the checksum are arbitrary; the negative one shows that the sign reaches the
    // file.
    d.setLandXMLId(7);
    d.setCrc(-3);
    const std::string xml = save("root.xml", {1, 0, 0, 1, 1, 1});
    // Date and time change with every run, so only their digit pattern is matched. The other
    // attributes are matched by value and in this order, and "<Units>" must follow the root tag
    // directly.
    EXPECT_TRUE(std::regex_search(
        xml, std::regex("^<\\?xml version=\"1.0\" encoding=\"UTF-8\"\\?>\n"
                        "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xsi:schemaLocation=\"http://www.landxml.org/schema/LandXML-1.2 "
                        "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd\" "
                        "date=\"\\d{4}-\\d\\d-\\d\\d\" time=\"\\d\\d:\\d\\d:\\d\\d\" version=\"1.2\" "
                        "language=\"English\" readOnly=\"false\" LandXMLId=\"7\" crc=\"-3\"><Units>")))
        << xml.substr(0, 400);
    // The text date=" is 6 characters long and a date such as 2024-01-31 is 10, hence the offsets.
    // The document must report the same date after the save as the file carries.
    EXPECT_EQ(CString(xml.substr(xml.find("date=\"") + 6, 10).c_str()), d.getDate());
    EXPECT_EQ(design().units()->GetUnitsCount(), 1u) << "units are made before the write";
}

TEST_F(LandXmlSaveTest, AnEmptyNameWritesTheUserFileAndRegistersItOnce) {
    ASSERT_EQ(design().SaveFile(CString(), 1, 0, 0, 1, 1, 1), 1);
    const std::string first = readFile("Job1_User.xml");
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(first.rfind("<?xml", 0), 0u) << first;
    // Comparing the whole list checks both the path and that it was registered exactly once.
    EXPECT_EQ(layers.registered, std::vector<std::string>{CString(doc.GetUserXmlPath(1)).utf8()});
    ASSERT_EQ(design().SaveFile(CString(), 1, 0, 0, 1, 1, 1), 1);
    EXPECT_EQ(layers.registered.size(), 1u) << "a later save does not register it again";
}

TEST_F(LandXmlSaveTest, AFileThatCannotBeWrittenKeepsItsOldContentAndIsReported) {
    writeFile("old.xml", "old design");
    // Only the write step fails, as on a full disk; 0 lets the other steps go ahead. The old
    // content must therefore survive a replacement that had already begun.
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const std::filesystem::path&) {
        return step == pl::sys::DurableStep::Write ? ENOSPC : 0;
    });
    const int result = design().SaveFile(CString(kProject) + L"\\old.xml", 1, 0, 0, 1, 1, 1);
    // The hook is removed before anything else is written. Otherwise the missing folder case below
    // could fail because of the hook and prove nothing about the folder.
    pl::sys::SetDurableFaultHook({});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile("old.xml"), "old design");
    // The size is asserted because the next line reads the first element.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_NE(prompts.shown[0].find("old.xml"), std::string::npos) << prompts.shown[0];
    // A missing folder fails the same way, leaving nothing behind.
    EXPECT_EQ(design().SaveFile(CString(kProject) + L"\\missing\\new.xml", 1, 0, 0, 1, 1, 1), 0);
    // The count runs on from the first failure, so 2 means one message for each failed save.
    EXPECT_EQ(prompts.shown.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(projectHost() / "missing"));
}

TEST_F(LandXmlSaveTest, ACancelledExportWritesNothing) {
    int browsers = 0;
    // The counter is raised before it is compared, so the test is true for each dialog and all of
    // them are cancelled. A second dialog, such as an error box, would make the count 2 and fail
    // the check below.
    ModalResponders::Add([&](CDialog&) { return ++browsers > 0; }, [](CDialog& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(CMenuServices::Current().Run(MenuOp::ExportLandXml), 0);
    EXPECT_EQ(browsers, 1) << "the menu entry asks for its file";
    // This is the file an empty name writes, so a cancelled browser must not be passed on as an
    // empty name.
    EXPECT_FALSE(std::filesystem::exists(hostFile("Job1_User.xml")));
}

// Stands in for the raw file's survey pass: one set-up with one scan.
class SurveyReplay : public CRawReplayServices {
public:
    // Only a reference is kept, so the document must outlive this object.
    explicit SurveyReplay(LXDocQV& design) : design_(design) {}
    int ReplayHeXML() override {
        auto setup = std::make_unique<CHexInstrumentSetup>();
        // Numbers follow the count: with an empty list this is 1, which agrees with the id
        // TPSSetupID_1 the export test expects. With the stale set-up still in the list it would
        // be 2.
        setup->SetNumber(design_.GetHexSurvey().GetSetups().GetCount() + 1);
        setup->SetStationName(L"fresh");
        auto scan = std::make_unique<CHexScan>();
        scan->SetName(L"1_1");
        scan->SetAreaType(1);
        // The scan is moved into the set-up before the set-up itself is moved into the survey;
        // after that the local pointer is empty.
        setup->GetScans().Add(std::move(scan));
        design_.GetHexSurvey().GetSetups().Add(std::move(setup));
        return 1;
    }

private:
    LXDocQV& design_;
};

// Queues an answer for a dialog of class T and lets pending messages run before the script acts on
// it. The cast relies on the responder being called for that class only.
template <class T> void script(std::function<void(T&)> run) {
    ModalResponders::AnswerDialogOfClass<T>([run](CDialog& d) {
        TestHarness::PumpUntilIdle();
        run(static_cast<T&>(d));
    });
}

TEST_F(LandXmlSaveTest, TheExportWritesTheReplayedSurveyAndTellsTheFile) {
    // A survey left from an earlier export does not come back.
    auto stale = std::make_unique<CHexInstrumentSetup>();
    stale->SetStationName(L"stale");
    stale->GetScans().Add(std::make_unique<CHexScan>());
    design().GetHexSurvey().GetSetups().Add(std::move(stale));
    SurveyReplay replay(design());
    // The replay is a local object, so it is uninstalled right after the menu call, before the
    // checks.
    CRawReplayServices::Install(&replay);
    CString told;
    script<CFileBrowseQV>([](CFileBrowseQV& browser) {
        // The name is typed without an extension; the checks below expect the file and the message
        // to say job.xml.
        TestHarness::TypeText(L"job");
        TestHarness::Tap(&browser, IDOK);
    });
    script<CPrompt>([&](CPrompt& box) {
        told = TestHarness::Text(&box, CPrompt::kMessageId);
        // Closing the message with Cancel does not undo the export, whose result must still be 1.
        TestHarness::Tap(&box, IDCANCEL);
    });
    const int result = CMenuServices::Current().Run(MenuOp::ExportLandXml);
    CRawReplayServices::Install(nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
    EXPECT_NE(told.Find(L"job.xml"), -1) << told.utf8();
    const std::string xml = readFile("job.xml");
    EXPECT_NE(xml.find("<CgPoints name=\"Job1\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<InstrumentSetup id=\"TPSSetupID_1\" stationName=\"fresh\""), std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<Scan name=\"1_1\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find("stale"), std::string::npos) << xml;
}

} // namespace
