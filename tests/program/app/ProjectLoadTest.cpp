/*
 * Opens, closes and reopens a project on disk through CQuovaleDoc and checks what the load did, in
 * which order, and what reached the files. The fixture installs recorders for figures, raw replay,
 * layers and the map; they append to one shared list of calls, so a test can compare the sequence
 * across services. A typical test writes the INI file and a point table first, then opens the
 * document, then reads back the document, the application's settings or the files. A test that
 * needs a document class of its own registers it with the application and puts the fixture's
 * document back at the end.
 */
#include "ProjectTestSupport.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "program/app/AppServiceHandlers.h"
#include "program/app/CCoordSysServices.h"
#include "program/calibration/CTransform.h"
#include "program/drawing/CMapServices.h"
#include "program/points/CEdFcfDoc.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/AutomapLine.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FeatureKeys.h"
#include "shared-library/model/LXDoc.h"
#include "shared-library/model/ProjectCollection.h"

namespace {

using Calls = std::vector<std::string>;

// The figures opened, told after whether the automap file was read into the project's collection
// by then.
class RecordingFeatures : public CFeatureCodeServices {
public:
    // Both arguments are kept as references, so the call list and the document must outlive the
    // recorder.
    RecordingFeatures(Calls& calls, CQuovaleDoc& doc) : calls_(calls), doc_(doc) {}
    void OpenFigures(CSvPnts& store) override {
        // A collection that exists but has no file name counts as not yet read, and "automap" is
        // then left out of the list.
        const AutomapCollectionQV* automap = doc_.GetAutomapCollection();
        if (automap && !automap->GetFileName().IsEmpty()) calls_.push_back("automap");
        // The 2 matches the two points makeProject stores, so the longer text shows that the
        // points were in the store before the figures were opened. A different count gives
        // "figures" and fails the comparison.
        calls_.push_back(store.GetCount() == 2 ? "figures after points" : "figures");
    }

private:
    Calls& calls_;
    CQuovaleDoc& doc_;
};

class RecordingRaw : public CRawReplayServices {
public:
    explicit RecordingRaw(Calls& calls) : calls_(calls) {}
    int AttachAndReplay(const CString& path, int mode) override {
        // Only the file name and the mode are noted, so \QV Projects\Job1\Job1.raw with mode 1
        // becomes "raw Job1.raw 1". The file itself is not opened here.
        calls_.push_back("raw " + CProjectFiles::GetFileNameFromPath(path).utf8() + " " +
                         std::to_string(mode));
        return result;
    }
    // The answer given to each replay. A test sets it to 0 to act out a raw file that cannot be
    // replayed.
    int result = 1;

private:
    Calls& calls_;
};

class RecordingLayers : public CLayerServices {
public:
    explicit RecordingLayers(Calls& calls) : calls_(calls) {}
    void Clear() override {
        // The call is noted first and then passed on, so recording does not replace what the base
        // class does; AddLayer works the same way.
        calls_.push_back("layers cleared");
        CLayerServices::Clear();
    }
    void AddLayer(const CString& path, const CString& conf) override {
        calls_.push_back("layer " + CProjectFiles::GetFileNameFromPath(path).utf8());
        CLayerServices::AddLayer(path, conf);
    }

private:
    Calls& calls_;
};

class CountingMap : public CMapServices {
public:
    explicit CountingMap(Calls& calls) : calls_(calls) {}
    // Noted whatever the hold count is, so a direct redraw during the open shows up as an extra
    // entry and breaks the comparison of the whole list.
    void Redraw() override { calls_.push_back("unheld redraw"); }
    // Holds nest: two begins and two ends take the count through 1, 2, 1, 0 and note a single
    // "redraw", at the last end.
    void BeginRedrawHold() override { ++holds_; }
    // The end of the outermost hold draws the map once.
    void EndRedrawHold() override {
        if (--holds_ == 0) calls_.push_back("redraw");
    }

private:
    Calls& calls_;
    int holds_ = 0;
};

// Puts the recorders in place for one test and takes them out again while they still exist, since
// Install is given the addresses of members of this fixture.
class ProjectLoadTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        CFeatureCodeServices::Install(&features);
        CRawReplayServices::Install(&raw);
        CLayerServices::Install(&layers);
        CMapServices::Install(&map);
    }
    void TearDown() override {
        // Null withdraws each recorder before the fixture's members are destroyed; a service left
        // installed would point at a dead object in the next test.
        CFeatureCodeServices::Install(nullptr);
        CRawReplayServices::Install(nullptr);
        CLayerServices::Install(nullptr);
        CMapServices::Install(nullptr);
        ProjectTest::TearDown();
    }
    // A project with two points in its table and the INI file's text.
    void makeProject(const std::string& ini) {
        writeFile("Job1.ini", ini);
        // The table is written through a point group of its own, so the file is complete on disk
        // before the document first sees it.
        CgPointsQV group(nullptr);
        // A failing ASSERT returns from makeProject only; the test that called it carries on and
        // fails at a later check.
        ASSERT_EQ(group.OpenTable(L"\\QV Projects\\Job1\\Job1.dbf"), 1);
        for (const wchar_t* id : {L"1", L"2"}) {
            auto* p = new CgPoint(&group);
            p->setName(id);
            ASSERT_EQ(group.StorePoint(p, 0, 1), 1);
        }
        // The table is closed here because the document opens the same file afterwards.
        group.GetTable().DBClose();
    }

    // Declared ahead of the recorders because each of them binds a reference to it: members are
    // constructed in this order and destroyed in the reverse one.
    Calls calls;
    RecordingFeatures features{calls, doc};
    RecordingRaw raw{calls};
    RecordingLayers layers{calls};
    CountingMap map{calls};
};

TEST_F(ProjectLoadTest, OpenLoadsInOrderAndRedrawsOnce) {
    // The INI text names a raw file and a layer, so that each recorder has something to note. The
    // DXF file is not written by this test; the layer is expected in the list all the same.
    makeProject(
        "[VERSION]\nVersionNumber=1\n[FILES]\nRAW=Job1.raw\nRAWEncrypt=3\n[LAYERS]\nFile00=site.dxf\n");
    writeFile("Job1.raw", "");
    // Set to something other than kTypeNone first, so that the check after the open proves a reset
    // and not an untouched default.
    app.GetTransform()->Type = CTransform::kTypeSimilarity;
    ASSERT_EQ(doc.OnOpenDocument(kProject), TRUE);
    EXPECT_EQ(app.GetTransform()->Type, CTransform::kTypeNone) << "the calibration is reset at load";
    // The list is compared as a whole, so a missing step, an extra one or two steps swapped all
    // fail. Automap and points come before the figures, and the one redraw comes last.
    EXPECT_EQ(calls, (Calls{"automap", "figures after points", "raw Job1.raw 1", "layers cleared",
                            "layer site.dxf", "redraw"}));
    EXPECT_EQ(doc.GetPoints()->GetCount(), 2);
    // The mask looks at the bits of 0xF008 alone; the remaining bits may have either value.
    EXPECT_EQ(doc.GetPoints()->GetPointGroup()->loadAny() & 0xF008u, 0xF008u) << "drawn with all its parts";
    // makeProject writes no automap file, so finding the bare header on disk shows that the load
    // created it.
    EXPECT_EQ(readFile("Job1_automap.csv"), CString(automap::kDefaultHeader).utf8());
    EXPECT_TRUE(doc.IsProjectOpen());
    ASSERT_EQ(doc.GetLXDocBase()->project().GetCount(), 1);
    // The hooks of the library answer from the open project.
    Pnt p;
    // The lookup goes by the name in idTxt. Points 1 and 2 come from makeProject, and 3 and 9 are
    // names that no point has.
    p.idTxt = L"2";
    EXPECT_EQ(app.crds_readPnt(&p), 1);
    EXPECT_EQ(app.crds_IsPntInUse(L"1", nullptr), 1);
    EXPECT_EQ(app.crds_IsPntInUse(L"3", nullptr), 0);
    // Must be created before the lookups below and stay in scope through them, as they go through
    // CSurveyUtilityServices and not through app.
    AppServiceHandlers handlers(app);
    ASSERT_NE(CSurveyUtilityServices::Current().GetPoint(L"1"), nullptr);
    EXPECT_EQ(CSurveyUtilityServices::Current().GetPoint(L"1")->getName(), L"1");
    EXPECT_EQ(CSurveyUtilityServices::Current().GetPoint(L"9"), nullptr);
}

// The project owns its automap collection: the open reads every line of the automap file into it
// through the feature-code library, whose definitions the entries own, and an entry's setter
// writes the project's file.
TEST_F(ProjectLoadTest, TheAutomapFileIsReadIntoTheProjectsOneCollection) {
    makeProject("[VERSION]\nVersionNumber=1\n");
    // Written before the open, so the load finds a file with two entries and has to read it, not
    // create one.
    writeFile("Job1_automap.csv", CString(automap::kDefaultHeader).utf8() + "TREE,Oak\nCURB,Kerb\n");
    ASSERT_EQ(doc.OnOpenDocument(kProject), TRUE);
    auto* codes = dynamic_cast<CEdFcfDoc*>(doc.GetFeatDocBase());
    ASSERT_NE(codes, nullptr);
    AutomapCollectionQV* automap = doc.GetAutomapCollection();
    // The addresses are compared: the feature library must work on the project's own collection,
    // not on a copy that could drift away from it.
    ASSERT_EQ(&codes->GetAutomap(), automap);
    ASSERT_EQ(automap->Entries().size(), 2u);
    for (const AutomapObjectQV* entry : automap->Entries())
        EXPECT_EQ(codes->FindFeatNotDefault(entry->getFeature()->code), entry->getFeature());
    ASSERT_EQ(automap->Find(L"CURB")->SetLineColour(40), 1);
    const std::string written = readFile("Job1_automap.csv");
    // The newline at the front ties the match to the start of a line, and the run of empty fields
    // places the 40 in the colour's own column.
    EXPECT_NE(written.find("\nCURB,Kerb,,,,,,,,,,,,,40,"), std::string::npos) << written;
}

// Deleted records stay in the table's file until it is packed: the open counts the live points
// only, and a name a delete freed counts once when it is stored again.
TEST_F(ProjectLoadTest, TheOpenCountsTheLivePointsOnly) {
    makeProject("[VERSION]\nVersionNumber=1\n");
    ASSERT_EQ(doc.OnOpenDocument(kProject), TRUE);
    const auto store = [this](const wchar_t* id) {
        Pnt p = pnt(id);
        return doc.GetPoints()->StorePoint(&p, {});
    };
    for (const wchar_t* id : {L"3", L"4", L"5"})
        ASSERT_EQ(store(id), 1);
    for (const wchar_t* id : {L"2", L"4"})
        ASSERT_EQ(doc.GetPoints()->DeletePoint(doc.GetPoints()->GetPoint(id), 0), 1);
    // Points 1 to 5 fill five records, and deleting 2 and 4 leaves 1, 3 and 5 live. Storing 2
    // again appends a sixth record instead of reusing the old one, so the table holds six records
    // and four live points.
    ASSERT_EQ(store(L"2"), 1);
    // The project is closed before its table is read directly from disk.
    doc.DeleteContents();
    // The header's record count, a 32-bit little-endian number at byte 4: five points stored
    // and one stored again.
    const std::string table = readFile("Job1.dbf");
    // Guards the iterators below, which reach eight bytes into the text and would be invalid on a
    // shorter file.
    ASSERT_GT(table.size(), 8u);
    ASSERT_EQ(std::vector<char>(table.begin() + 4, table.begin() + 8), (std::vector<char>{6, 0, 0, 0}));

    ASSERT_EQ(doc.OnOpenDocument(kProject), TRUE);
    EXPECT_EQ(doc.GetPoints()->GetCount(), 4);
    CCgPointDB& points = doc.GetPoints()->GetPointGroup()->GetTable();
    EXPECT_EQ(points.RecCount(), 4);
    // Checked before the walk, because RecFirst moves the cursor: after the load there is no next
    // record until the walk starts again from the front.
    EXPECT_EQ(points.RecNext(), 0) << "left past its last record";
    long walked = 0;
    // Counts the records one at a time, so the result does not rest on RecCount alone.
    for (int on = points.RecFirst(); on; on = points.RecNext())
        ++walked;
    EXPECT_EQ(walked, 4);
}

TEST_F(ProjectLoadTest, ATableThatCannotOpenFailsTheOpenAndStillRedrawsOnce) {
    writeFile("Job1.ini", "[VERSION]\nVersionNumber=1\n");
    // A directory with the table's name cannot be opened as a file, which makes the open fail
    // without touching access rights.
    std::filesystem::create_directory(hostFile("Job1.dbf"));
    EXPECT_EQ(doc.OnOpenDocument(kProject), FALSE);
    // The map notes "redraw" only when the hold count returns to 0, so the failing path has to
    // release its hold too: a hold left open would give a count of 0 here.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "redraw"), 1);
}

// The load makes the project's automap template the default one and writes the settings only
// when that changes them: the start has just written them.
TEST_F(ProjectLoadTest, TheSettingsAreWrittenAtLoadOnlyForANewAutomapTemplate) {
    makeProject("[VERSION]\nVersionNumber=1\n");
    ASSERT_EQ(doc.OnOpenDocument(kProject), TRUE);
    EXPECT_FALSE(std::filesystem::exists(ini())) << "the default template is already the settings'";

    doc.DeleteContents();
    const CString roads = app.GetDefaultAutomapPath() + L"roads.csv";
    // Set between the close and the reopen, so the second open meets a template that differs from
    // the one in the settings and has to write them.
    doc.GetProjectFiles().SetAutomapTemplateFile(roads);
    ASSERT_EQ(doc.OnOpenDocument(kProject), TRUE);
    EXPECT_EQ(app.Settings().defaultAutomap, roads);
    std::ifstream written(ini(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("DefaultAutomap=" + roads.utf8()), std::string::npos) << text;
}

TEST_F(ProjectLoadTest, AChangedRawFileReplaysTheOldOneFirst) {
    makeProject("[VERSION]\nVersionNumber=1\n[FILES]\nRAW=old.raw\nRAWEncrypt=3\n");
    writeFile("old.raw", "");
    // Plays the user's part in the review: it names another raw file during the open and returns 1
    // to let the open go on.
    struct Review : CQuovaleDoc {
        int ReviewProjectFiles() override {
            GetProjectFiles().SetRawFile(L"new.raw");
            GetProjectFiles().SetRawCalculate(1);
            return 1;
        }
    };
    Review review;
    // The address passed is that of a document, in the type of a template pointer. The fixture's
    // document goes back in at the end because review lives only as long as this test.
    app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&review));
    app.SetReviewProjectFiles(1);
    ASSERT_EQ(review.OnOpenDocument(kProject), TRUE);
    // The old file has to arrive with mode 1 and the new one with mode 2. The recorder does not
    // open what it is given, so new.raw need not exist on disk.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "raw old.raw 1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "raw new.raw 2"), calls.end());
    app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
}

// The old raw file that cannot be replayed is named in a sentence; the new one is then left alone.
TEST_F(ProjectLoadTest, AnOldRawFileThatCannotBeReplayedIsToldByName) {
    makeProject("[VERSION]\nVersionNumber=1\n[FILES]\nRAW=old.raw\nRAWEncrypt=3\n");
    writeFile("old.raw", "");
    // The open runs while the recorder still answers 1, so the project loads normally; only the
    // call to SetupRawFile further down meets the refusal.
    ASSERT_EQ(doc.OnOpenDocument(kProject), TRUE);
    doc.GetProjectFiles().SetRawFile(L"new.raw");
    raw.result = 0;
    // Drops what the open recorded, so the list below holds the calls of SetupRawFile alone.
    calls.clear();
    doc.SetupRawFile();
    // A single entry: new.raw is not tried once the old file has been refused.
    EXPECT_EQ(calls, Calls{"raw old.raw 1"});
    EXPECT_EQ(prompts.shown,
              std::vector<std::string>{"Cannot use the raw file \\QV Projects\\Job1\\old.raw."});
    EXPECT_EQ(prompts.titles, std::vector<std::string>{"Raw File"});
}

TEST_F(ProjectLoadTest, AReplacementRawFileNeverSilentlyTakesAnExistingOne) {
    makeProject("[VERSION]\nVersionNumber=1\n");
    // Device paths are mapped below this folder, so \Card\field.raw in the project's settings is
    // device/Card/field.raw on the host.
    std::filesystem::create_directories(folder / "device" / "Card");
    std::ofstream(folder / "device" / "Card" / "field.raw") << "new";
    writeFile("field.raw", "old");
    // The project is not opened: naming it and reading its INI file is enough for SetupRawFile,
    // and no other loading step can touch field.raw. The name comes first because ReadProjectIni
    // takes no path.
    doc.GetProjectFiles().SetProjectFile(kProject);
    ASSERT_EQ(doc.ReadProjectIni(0), 1);
    doc.GetProjectFiles().SetCopyRawFile(L"\\Card\\field.raw");
    // With the answer 0 the user declines, and the existing file must keep its text.
    prompts.answer = 0;
    doc.SetupRawFile();
    EXPECT_EQ(readFile("field.raw"), "old");
    ASSERT_EQ(prompts.asked.size(), 1u);
    // SetCopyRawFile is not called again: the request has to survive the refusal, so that a second
    // run with the answer 1 can still carry out the copy.
    prompts.answer = 1;
    doc.SetupRawFile();
    EXPECT_EQ(readFile("field.raw"), "new");
    // After the copy the project refers to the file by its bare name, without the card's folder.
    EXPECT_EQ(doc.GetProjectFiles().GetRawFile(0), L"field.raw");
}

TEST_F(ProjectLoadTest, AReplacementRawFileThatCannotBeReadIsReportedAndTheOldOneKept) {
    makeProject("[VERSION]\nVersionNumber=1\n");
    // The source is a directory with the file's name: it exists, but cannot be read as a file.
    std::filesystem::create_directories(folder / "device" / "Card" / "field.raw");
    writeFile("field.raw", "old");
    doc.GetProjectFiles().SetProjectFile(kProject);
    ASSERT_EQ(doc.ReadProjectIni(0), 1);
    doc.GetProjectFiles().SetCopyRawFile(L"\\Card\\field.raw");
    // The user agrees to the replacement, so only the failed read can be what keeps the old text.
    prompts.answer = 1;
    doc.SetupRawFile();
    EXPECT_EQ(readFile("field.raw"), "old");
    // The message gives the path inside the project, not the one on the card.
    EXPECT_EQ(prompts.shown,
              std::vector<std::string>{"Cannot use the raw file \\QV Projects\\Job1\\field.raw."});
}

TEST_F(ProjectLoadTest, AnUnknownCoordinateSystemIsOfferedTheRestore) {
    // Knows each key except one, so that a single system can be made to look missing.
    struct Dictionaries : CCoordSysServices {
        int IsKnown(const CString& key) override { return key != L"NOT-A-SYSTEM"; }
    } dictionaries;
    CCoordSysServices::Install(&dictionaries);
    makeProject("[VERSION]\nVersionNumber=1\n");
    app.SetProjectCoordSys(L"NOT-A-SYSTEM");
    // The offer is declined, so the open must go on with the unknown system left as it was.
    prompts.answer = 0;
    // The result is kept and checked only after the service is withdrawn: a failing ASSERT leaves
    // the test at once, and dictionaries is a local object.
    const BOOL opened = doc.OnOpenDocument(kProject);
    CCoordSysServices::Install(nullptr);
    ASSERT_EQ(opened, TRUE);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_NE(prompts.asked[0].find("NOT-A-SYSTEM"), std::string::npos);
    EXPECT_EQ(app.GetProjectCoordSys(nullptr), L"NOT-A-SYSTEM");
}

TEST_F(ProjectLoadTest, ATrailingBackslashOpensTheSameProject) {
    makeProject("[VERSION]\nVersionNumber=1\n");
    ASSERT_EQ(doc.OnOpenDocument(L"\\QV Projects\\Job1\\"), TRUE);
    EXPECT_EQ(doc.GetProjectFile(), L"Job1");
    EXPECT_EQ(doc.GetPoints()->GetCount(), 2);
}

TEST_F(ProjectLoadTest, ACancelledReviewOpensNothingAndWritesNothing) {
    const std::string ini = "[VERSION]\nVersionNumber=1\n";
    makeProject(ini);
    struct Cancel : CQuovaleDoc {
        // Returning 0 is the cancel; it ends the open with FALSE.
        int ReviewProjectFiles() override { return 0; }
    };
    Cancel cancel;
    app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&cancel));
    app.SetReviewProjectFiles(1);
    EXPECT_EQ(cancel.OnOpenDocument(kProject), FALSE);
    EXPECT_FALSE(cancel.IsProjectOpen());
    // The text must match to the byte, so even rewriting the INI file with the same settings in
    // another layout would fail.
    EXPECT_EQ(readFile("Job1.ini"), ini);
    // The review comes before the loading steps: not even a redraw is noted.
    EXPECT_TRUE(calls.empty());
    app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
}

TEST_F(ProjectLoadTest, ClosingUnbindsThePointGroup) {
    makeProject("[VERSION]\nVersionNumber=1\n");
    ASSERT_EQ(doc.OnOpenDocument(kProject), TRUE);
    AutomapCollectionQV* before = doc.GetAutomapCollection();
    ASSERT_NE(before, nullptr);
    // An entry is added first, since a collection that was empty all along would prove nothing
    // about the close.
    ASSERT_NE(before->GetOrAdd(L"TREE", *doc.GetFeatDocBase()), nullptr);
    doc.DeleteContents();
    EXPECT_EQ(doc.DBFPointsBase(), nullptr);
    EXPECT_EQ(doc.GetPoints()->GetCount(), 0);
    EXPECT_FALSE(doc.IsProjectOpen());
    // The design document exists after the close too, and the points object still answers, with a
    // count of 0; only the binding to the table is gone.
    EXPECT_NE(doc.GetLXDocBase(), nullptr);
    EXPECT_TRUE(doc.GetAutomapCollection()->Entries().empty());
    // Saving with no project open counts as done, not as a failure.
    EXPECT_EQ(doc.OnSaveDocument(nullptr), TRUE);
}

// Each new code's definition is listed once in the project's feature library, and starts without
// the point segment of the no-code definition it was made from.
class AutomapInProjectTest : public ProjectTest {};

TEST_F(AutomapInProjectTest, NewCodesAreListedOnceWithoutASegment) {
    CEdFcfDocBase* features = doc.GetFeatDocBase();
    ASSERT_NE(features, nullptr);
    // Given a key other than zero, so that a key copied along with the definition would turn up as
    // 77 in the new code.
    auto* noCode = new FeatureControl;
    feature::drawKey(*noCode) = 77; // as after its points were drawn
    features->SetFeatNoCode(noCode);
    // Taken after the no-code definition is set, so the difference of one below comes from
    // GetOrAdd alone.
    const int before = features->GetFeatureCount();

    AutomapObjectQV* entry = doc.GetAutomapCollection()->GetOrAdd(L"MH", *features);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(features->GetFeatureCount(), before + 1);
    // The library and the entry must share one definition object; a copy with the same code would
    // fail here.
    EXPECT_EQ(features->FindFeatNotDefault(L"MH"), entry->getFeature());
    EXPECT_EQ(feature::drawKey(*entry->getFeature()), 0);
    EXPECT_EQ(feature::figureDrawKey(*entry->getFeature()), 0);
}

} // namespace

namespace {
// Notes the calls without passing them to the base class, and reads no file, so an empty one will
// do for a test.
class RecordingAttributes : public CAttributeTableServices {
public:
    int LoadFeatureFile(const CString& path, int forPoints) override {
        calls.push_back(std::string(forPoints ? "points " : "figures ") +
                        CProjectFiles::GetFileNameFromPath(path).utf8());
        return readable;
    }
    void DeletePointAttributes(const CString& id) override { calls.push_back("delete " + id.utf8()); }
    void Clear() override { calls.push_back("clear"); }
    Calls calls;
    // What LoadFeatureFile answers: 1 for a table that was read, 0 for one that cannot be.
    int readable = 1;
};
} // namespace

// The points' tables are read first, the figures' only after them; a deleted point takes its
// attributes along.
TEST_F(ProjectLoadTest, AttributeTablesLoadFromTheNamedFile) {
    RecordingAttributes attributes;
    CAttributeTableServices::Install(&attributes);
    makeProject("[VERSION]\nVersionNumber=1\n[FILES]\nFEATURELIST=gis.fcl\n");
    writeFile("gis.fcl", "");
    ASSERT_EQ(doc.OnOpenDocument(kProject), TRUE);
    EXPECT_EQ(attributes.calls, (Calls{"clear", "points gis.fcl", "figures gis.fcl"}));
    EXPECT_EQ(doc.HasAttributeTables(), 1);
    attributes.calls.clear();
    ASSERT_EQ(doc.GetPoints()->DeletePoint(doc.GetPoints()->GetPoint(L"1"), 0), 1);
    EXPECT_EQ(attributes.calls, (Calls{"delete 1"}));

    attributes.calls.clear();
    // Changed before the close, which must not depend on it: closing clears the tables that were
    // loaded.
    attributes.readable = 0;
    doc.DeleteContents();
    EXPECT_EQ(attributes.calls, (Calls{"clear"}));
    attributes.calls.clear();
    ASSERT_EQ(doc.OnOpenDocument(kProject), TRUE);
    // When the points' table fails, the figures' one is not tried, and a second clear removes what
    // the failed read may have left.
    EXPECT_EQ(attributes.calls, (Calls{"clear", "points gis.fcl", "clear"})) << "unreadable: no tables";
    EXPECT_EQ(doc.HasAttributeTables(), 0);

    std::filesystem::remove(hostFile("gis.fcl"));
    // Emptied before the close this time, so the empty list further down covers the close as well
    // as the reopen: with no tables loaded and no file to read, neither calls the service.
    attributes.calls.clear();
    doc.DeleteContents();
    ASSERT_EQ(doc.OnOpenDocument(kProject), TRUE);
    EXPECT_TRUE(attributes.calls.empty());
    EXPECT_TRUE(doc.GetProjectFiles().GetFeatureFile(0).IsEmpty()) << "a missing file is forgotten";
    // The recorder is a local object and is withdrawn before it goes out of scope.
    CAttributeTableServices::Install(nullptr);
}

namespace {

// The volume of the named surface above a horizontal plane at the elevation (m³), or -1.
double volumeAbove(SurfaceQV& surface, double elevation) {
    // Filled by vfVolSurface: element 0 is used as the volume above the plane, element 1 as the
    // one below it.
    double results[5] = {};
    if (!vfVolSurface(surface.getNameChar(), "", elevation, results)) return -1;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns a double.
    EXPECT_NEAR(results[1], 0.0, 1e-6) << "no part of the surface lies below the plane";
    return results[0];
}

// The project's points make the current surface; switched on it is built from them, and a point
// stored later joins it. The surface is the program's own and is not written to the LandXML file.
TEST_F(ProjectLoadTest, TheProjectsPointsMakeTheCurrentSurface) {
    writeFile("Job1.ini", "[VERSION]\nVersionNumber=1\n");
    {
        // A square 100 m a side rising from 10 m in the south to 20 m in the north.
        CgPointsQV group(nullptr);
        ASSERT_EQ(group.OpenTable(L"\\QV Projects\\Job1\\Job1.dbf"), 1);
        // Each row holds easting, northing and elevation. The elevation depends on the northing
        // alone, so the four corners lie in one plane and either diagonal gives the same volume.
        const double corners[4][3] = {{0, 0, 10}, {100, 0, 10}, {100, 100, 20}, {0, 100, 20}};
        for (int i = 0; i < 4; ++i) {
            auto* p = new CgPoint(&group);
            p->setName(std::to_wstring(i + 1).c_str());
            p->setEasting(corners[i][0]);
            p->setNorthing(corners[i][1]);
            p->setElevation(corners[i][2]);
            ASSERT_EQ(group.StorePoint(p, 0, 1), 1);
        }
        group.GetTable().DBClose();
    }
    ASSERT_EQ(doc.OnOpenDocument(kProject), TRUE);
    AppServiceHandlers handlers(app);
    auto* design = dynamic_cast<LXDocQV*>(doc.GetLXDocBase());
    ASSERT_NE(design, nullptr);
    // The group is looked up by its text from the string resources, so the test holds in whatever
    // language those are.
    auto* set = dynamic_cast<SurfacesQV*>(design->GetSurfaces().Find(CString(CLoadStr(16288))));
    ASSERT_NE(set, nullptr) << "the surfaces group named by its text";
    auto* surface = dynamic_cast<SurfaceQV*>(set->GetSurfaces().Find(L"Point Database"));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getSourceType(), SurfaceQV::kProjectPoints);
    EXPECT_EQ(app.GetCurrentSurface(), CString::FromUtf8(surface->getNameChar()));
    EXPECT_FALSE(surface->getSurfaceLoaded()) << "built only when it is shown";

    surface->setEdgesVisible();
    surface->setFacesVisible();
    surface->setLinesVisible();
    ASSERT_EQ(surface->UpdateDisplay(0, nullptr), 1);
    ASSERT_TRUE(surface->getSurfaceLoaded());
    // A plane: 10 000 m² at a mean height of 10 m above the plane at 5 m.
    EXPECT_NEAR(volumeAbove(*surface, 5.0), 100000.0, 1e-6);

    // A point in the middle, 15 m above the plane, raises a pyramid of a third of 10 000 × 15.
    Pnt middle(50, 50, 30);
    middle.idTxt = L"5";
    ASSERT_EQ(doc.GetPoints()->StorePoint(&middle, {}), 1);
    // The slope stands at 15 m in the middle, so 30 m is 15 m above it: 10 000 × 15 / 3 = 50 000
    // m³ on top of the first 100 000.
    EXPECT_NEAR(volumeAbove(*surface, 5.0), 150000.0, 1e-6);
    // Deleting it rebuilds the surface from the points that remain.
    ASSERT_EQ(doc.GetPoints()->DeletePoint(doc.GetPoints()->GetPoint(L"5"), 0), 1);
    EXPECT_NEAR(volumeAbove(*surface, 5.0), 100000.0, 1e-6);

    ASSERT_EQ(design->SaveFile(L"\\QV Projects\\Job1\\design.xml", 1, 1, 1, 1, 1, 1), 1);
    const std::string written = readFile("design.xml");
    // The surface was found in the document above, so its absence from the file means that the
    // writer left it out.
    EXPECT_EQ(written.find("Point Database"), std::string::npos);
    EXPECT_EQ(written.find(CString(CLoadStr(16288)).utf8()), std::string::npos)
        << "no group without a surface";
}

} // namespace
