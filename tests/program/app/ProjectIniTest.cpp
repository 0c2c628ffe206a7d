/*
 * Writes small project INI files, reads them through the document and compares the resulting
 * project state, then saves and inspects the text that was written. A read takes a pass number:
 * the file names, code groups and units are read here with pass 0, the layers with pass 1. The
 * results are spread over the document's project files and code group engine, the application's
 * survey utility and the shared layer services. The project file has to be set before a read or
 * save, since it determines the folder and the INI name.
 */
#include "ProjectTestSupport.h"
#include "platform/system/FileReplacement.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

namespace {

class ProjectIniTest : public ProjectTest {
protected:
    // The layer services are shared through Current(), so layers from an earlier test are cleared
    // first. The project file then makes Job1 the open project, whose folder completes the bare
    // file names in the tests.
    void SetUp() override {
        ProjectTest::SetUp();
        CLayerServices::Current().Clear();
        doc.GetProjectFiles().SetProjectFile(kProject);
    }
    // The given text replaces the whole INI file, but the document is not reset: what an earlier
    // read set stays unless the new read changes it.
    int read(const std::string& ini, int pass) {
        writeFile("Job1.ini", ini);
        return doc.ReadProjectIni(pass);
    }
    CProjectFiles& files() { return doc.GetProjectFiles(); }
};

TEST_F(ProjectIniTest, FilePassRules) {
    // In the automap column a null means no check and an empty text means that the name from the
    // file must not have been taken. An empty raw name is not checked either.
    struct Case {
        std::string ini;
        const wchar_t* automap;
        const wchar_t* raw;
        UINT encrypt;
    } cases[] = {
        // FCF only with a version.
        {"[FILES]\nFCF=other_automap.csv\n", L"", L"", 1},
        {"[VERSION]\nVersionNumber=5\n[FILES]\nFCF=other_automap.csv\n", L"other_automap.csv", L"", 1},
        // The raw file's folder is dropped; no setting means a plain raw file.
        {"[FILES]\nRAW=\\Elsewhere\\field.raw\nRAWEncrypt=0\n", nullptr, L"\\QV Projects\\Job1\\field.raw",
         3},
        {"[FILES]\nRAW=field.rae\nRAWEncrypt=2\n", nullptr, L"\\QV Projects\\Job1\\field.rae", 2},
    };
    for (const Case& c : cases) {
        // Clearing the project files keeps one case from passing on the names of the case before.
        // It also clears the project file, which therefore has to be set again before the read.
        files().InitProjectFiles();
        files().SetProjectFile(kProject);
        ASSERT_EQ(read(c.ini, 0), 1) << c.ini;
        if (c.automap && *c.automap) {
            EXPECT_EQ(files().GetAutomapFile(0), c.automap) << c.ini;
        }
        if (c.automap && !*c.automap) {
            EXPECT_NE(files().GetAutomapFile(0), L"other_automap.csv") << c.ini;
        }
        if (*c.raw) {
            EXPECT_EQ(files().GetRawFile(1), c.raw) << c.ini;
        }
        // A missing RAWEncrypt gives 1 and a stored 0 gives 3, while a stored 2 is taken as it is.
        EXPECT_EQ(files().GetRawEncrypt(), c.encrypt) << c.ini;
    }
}

TEST_F(ProjectIniTest, CodeGroupRules) {
    struct Case {
        std::string ini;
        std::vector<std::string> names;
        int firstItems;
    } cases[] = {
        // No groups recorded: the built-in ones.
        {"", {"Road-2Lane", "Road-4Lane", "Structures", "Utilities"}, 5},
        {"[CODEGROUPS]\nGroupCount=0\n", {}, 0},
        // A 26-character code and a repeated group name are left out; a figure held by another
        // code of the group is not linked.
        {"[CODEGROUPS]\nGroupCount=2\nActiveGroup=0\n[CODEGROUP01]\nName=A\nItemCount=3\nItem01=tree,1,1\n"
         "Item02=ABCDEFGHIJKLMNOPQRSTUVWXYZ,0,0\nItem03=FENCE,2,1\n[CODEGROUP02]\nName=a\nItemCount="
         "1\nItem01=X,0,0\n",
         {"A"},
         2},
    };
    // The cases share one document, so a read also has to replace the groups left by the case
    // before. A file without a group count brings in the built-in groups, whereas a count of 0 is
    // a recorded choice and leaves none.
    for (const Case& c : cases) {
        ASSERT_EQ(read(c.ini, 0), 1);
        CGroupCodeCollect& groups = doc.GetGroupCodeEngine()->GetGroups();
        std::vector<std::string> names;
        for (int g = 0; g < groups.GetCount(); ++g)
            names.push_back(groups.GetAt(g)->GetName().utf8());
        // Group names are compared without regard to letter case: "a" repeats "A", so only the
        // first of the two is expected.
        EXPECT_EQ(names, c.names) << c.ini;
        // Without any group there is no first one to ask for its items.
        if (!c.names.empty()) {
            EXPECT_EQ(groups.GetAt(0)->GetCount(), c.firstItems);
        }
    }
    // These checks use the groups of the last case in the table, so a case added after it would
    // change what they see.
    CGroupCodeGroup* group = doc.GetGroupCodeEngine()->GetGroups().GetAt(0);
    EXPECT_EQ(group->GetAt(0)->GetCode(), L"tree");
    EXPECT_EQ(group->GetAt(0)->GetFigure(), 1);
    // FENCE was Item03 but stands at index 1, since the too long Item02 was left out. Its figure 1
    // is already held by "tree" and so becomes 0, while its line toggle 2 is kept and reads as an
    // arc.
    EXPECT_EQ(group->GetAt(1)->GetFigure(), 0);
    EXPECT_EQ(group->GetAt(1)->GetLineToggle(), CGroupCodeItem::kArc);
}

TEST_F(ProjectIniTest, LayerGapIsClosedOnWrite) {
    // The empty File00 does not end the search: File05 is still found. It becomes the only layer
    // and is written back as File00.
    ASSERT_EQ(read("[LAYERS]\nFile00=\nFile05=site.dxf\nConf05=on\n", 1), 1);
    const auto layers = CLayerServices::Current().GetLayers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].path, L"\\QV Projects\\Job1\\site.dxf");
    ASSERT_EQ(doc.SaveProjectIni(), 1);
    const std::string written = readFile("Job1.ini");
    EXPECT_NE(written.find("File00=site.dxf"), std::string::npos) << written;
    EXPECT_EQ(written.find("File05"), std::string::npos);
}

TEST_F(ProjectIniTest, LayersAreNumberedZeroToNinetyNineAndSavedByNameOnlyInTheFolder) {
    // Two digits are the limit of the numbering, so File100 is not read. The empty File00 moves
    // the others down: File01 is saved as File00 and File99 as File01.
    ASSERT_EQ(read("[LAYERS]\nFile00=\nFile01=a.dxf\nFile99=\\QV Projects\\Job1\\sub\\b.dxf\n"
                   "File100=never.dxf\n",
                   1),
              1);
    const auto layers = CLayerServices::Current().GetLayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].path, L"\\QV Projects\\Job1\\a.dxf");
    // This path names the project's folder in lower case, which tests how the save decides whether
    // a file lies in that folder.
    CLayerServices::Current().AddLayer(L"\\qv projects\\job1\\c.dxf", CString());
    ASSERT_EQ(doc.SaveProjectIni(), 1);
    const std::string written = readFile("Job1.ini");
    EXPECT_NE(written.find("File00=a.dxf"), std::string::npos) << written;
    // A subfolder's file and one of a folder differing in letter case keep their whole paths.
    EXPECT_NE(written.find("File01=\\QV Projects\\Job1\\sub\\b.dxf"), std::string::npos) << written;
    EXPECT_NE(written.find("File02=\\qv projects\\job1\\c.dxf"), std::string::npos) << written;
    EXPECT_EQ(written.find("never"), std::string::npos);
}

TEST_F(ProjectIniTest, WriteOrderAndGridOnlyWhenDefined) {
    files().SetRawFile(L"field.raw");
    files().SetRawEncrypt(3);
    // If the save fails, the first message shown to the user is added to the test output as a
    // likely reason.
    ASSERT_EQ(doc.SaveProjectIni(), 1) << (prompts.shown.empty() ? "" : prompts.shown[0]);
    std::string written = readFile("Job1.ini");
    EXPECT_EQ(written.find("GridHorz"), std::string::npos);
    std::size_t at = 0;
    for (const char* group : {"[VERSION]", "[FILES]", "[JOB]", "[SETTINGS]", "[CODEGROUPS]"}) {
        const std::size_t found = written.find(group);
        ASSERT_NE(found, std::string::npos) << group;
        // Each search starts at the beginning of the text, so a group that stands before its
        // predecessor is found at a smaller position and fails here.
        EXPECT_GE(found, at) << group;
        at = found;
    }
    EXPECT_NE(written.find("ProjectType=QV2004"), std::string::npos);
    EXPECT_NE(written.find("RAW=field.raw"), std::string::npos);
    // One grid value that is not zero is enough to define the grid. The keys are then written as a
    // set, including the interval that was not touched.
    doc.GetProjectSettings().grid[0] = 1000.0;
    ASSERT_EQ(doc.SaveProjectIni(), 1);
    written = readFile("Job1.ini");
    EXPECT_NE(written.find("GridHorzOriginX=1000.0000000000"), std::string::npos) << written;
    EXPECT_NE(written.find("GridHorzIntervalY"), std::string::npos);
}

// The project keeps its units and precisions: a project in US survey feet shown with two decimals
// opens again so; an older file's "Units" key still gives the length unit, and the zeros that
// earlier versions wrote leave the units as they are.
TEST_F(ProjectIniTest, TheProjectsUnitsAndPrecisionsAreKept) {
    // Index 0 of the survey utility holds the open project's units. They live in the application
    // and not in the document, yet the project's INI file has to carry them.
    CSurveyUtilityBase& units = *app.UtilBase();
    units.SetUnitLen(4, 0);
    units.SetPrecLen(2, 0);
    units.SetUnitAng(7, 0);
    units.SetPrecAng(1, 0);
    ASSERT_EQ(doc.SaveProjectIni(), 1);
    const std::string written = readFile("Job1.ini");
    for (const char* line : {"LengthUnit=4", "LengthPrec=2", "AngleUnit=7", "AnglePrec=1"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " in " << written;

    // Other values are set before the read, so the expected ones can only come from the file.
    units.SetUnitLen(1, 0);
    units.SetPrecLen(3, 0);
    units.SetUnitAng(1, 0);
    units.SetPrecAng(4, 0);
    ASSERT_EQ(doc.ReadProjectIni(0), 1);
    EXPECT_EQ(units.GetUnitLen(0), 4);
    EXPECT_EQ(units.GetPrecLen(0), 2);
    EXPECT_EQ(units.GetUnitAng(0), 7);
    EXPECT_EQ(units.GetPrecAng(0), 1);

    units.SetUnitLen(1, 0);
    // This file has no LengthUnit key, so the 4 has to come from the name USFEET.
    ASSERT_EQ(read("[FILES]\nUnits=USFEET\n", 0), 1);
    EXPECT_EQ(units.GetUnitLen(0), 4);
    EXPECT_EQ(units.GetPrecLen(0), 2) << "a file without precisions leaves them";

    // Earlier versions wrote 0 for each, which is no unit: such a file changes nothing.
    ASSERT_EQ(read("[SETTINGS]\nLengthUnit=0\nLengthPrec=0\nAngleUnit=0\nAnglePrec=0\n", 0), 1);
    EXPECT_EQ(units.GetUnitLen(0), 4);
    EXPECT_EQ(units.GetPrecLen(0), 2);
    EXPECT_EQ(units.GetUnitAng(0), 7);
}

TEST_F(ProjectIniTest, MissingFilesAreReported) {
    files().SetProjectFile(L"\\QV Projects\\Nowhere");
    EXPECT_EQ(doc.ReadProjectIni(0), 0);
    // The user is told exactly once that the read failed.
    EXPECT_EQ(prompts.shown.size(), 1u);
    // Writing makes the folder and the file.
    EXPECT_EQ(doc.SaveProjectIni(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "device" / "QV Projects" / "Nowhere" / "Nowhere.ini"));
    // With the project files cleared there is no name to write to, so the save fails instead of
    // making a file somewhere.
    files().InitProjectFiles();
    EXPECT_EQ(doc.SaveProjectIni(), 0);
}

TEST_F(ProjectIniTest, AFailedWriteLeavesTheOldFile) {
    writeFile("Job1.ini", "[VERSION]\nVersionNumber=old\n");
    // The hook makes the write step fail as if the disk were full; returning 0 lets the other
    // steps go on.
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const std::filesystem::path&) {
        return step == pl::sys::DurableStep::Write ? ENOSPC : 0;
    });
    // The result is kept and checked only after the hook is removed, because the hook applies to
    // the whole process and would make later writes fail too.
    const int result = doc.SaveProjectIni();
    pl::sys::SetDurableFaultHook(nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile("Job1.ini"), "[VERSION]\nVersionNumber=old\n");
    EXPECT_EQ(prompts.shown.size(), 1u);
}

} // namespace

namespace {

// Installs itself as the settings owner services for as long as it lives. The destructor takes the
// pointer out again, so no later test can reach an object that is gone. The engine it creates is
// handed over to the caller.
class GroupCodeOwners : public CSettingsOwnerServices {
public:
    GroupCodeOwners() { Install(this); }
    ~GroupCodeOwners() override { Install(nullptr); }
    std::unique_ptr<CSettingsCollection> CreateGroupCodeDefaults() override {
        return std::make_unique<CGroupCodeEngine>();
    }
};

TEST_F(ProjectIniTest, ANewProjectStartsWithTheDefaultGroups) {
    // The owners are installed before the defaults are requested, so the engine can be created
    // through them.
    GroupCodeOwners owners;
    CGroupCodeEngine* defaults = app.GetGroupCodeDefaults();
    ASSERT_NE(defaults, nullptr);
    // A group with a name outside the built-in set is added, so finding it in the project proves
    // that the groups came from these defaults.
    defaults->GetGroups().AddGroup(L"Kerbs");
    // A copy is taken first, because the next line clears the document's own files and the
    // creation still needs the names.
    CProjectFiles files = doc.GetProjectFiles();
    doc.GetProjectFiles().InitProjectFiles();
    EXPECT_EQ(app.GetGroupCodeEngine(), defaults) << "without a project the defaults are in use";
    ASSERT_EQ(doc.CreateProject(files), 1) << (prompts.shown.empty() ? "" : prompts.shown[0]);
    EXPECT_EQ(app.GetGroupCodeEngine(), doc.GetGroupCodeEngine()) << "the project's groups are in use";
    // The group is looked for in the written file and, below, in the document's engine: creating
    // the project has to fill both.
    EXPECT_NE(readFile("Job1.ini").find("Name=Kerbs"), std::string::npos);
    EXPECT_NE(doc.GetGroupCodeEngine()->GetGroups().FindGroup(L"Kerbs"), nullptr);
}

} // namespace
