/*
 * Checks how a surface comes into the surface library and leaves it again, from project points,
 * from a LandXML definition or from a library file. Most tests use one small pyramid whose counts
 * are known, build it under the surface's name and then ask the library by that name, so the flags
 * on the object and the library's contents are compared. The library, the device root and the
 * prompt and surface services are shared by the process; the fixture therefore sets up or clears
 * them around each test. File and XML tests also check which surfaces a save leaves out.
 */
#include "program/projectmodel/SurfaceQV.h"

#include "outside/plsurface/SurfaceLibrary.h"
#include "outside/plsurface/SurfaceRegistry.h"
#include "platform/system/DeviceRoot.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/ChainQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/SourceDataQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/LXF.h"
#include "shared-library/model/LXP.h"
#include "shared-library/model/LXPnts.h"
#include "tests/shared-library/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The project document with its point group; point attributes live in its table.
class SurfaceDoc : public CQVBaseDoc {
public:
    // Hands the base class this document's own group, so that a build from the project finds the
    // points the tests add.
    CgPoints* DBFPointsBase() override { return &points; }
    CgPointsQV points{nullptr};
};

class SurfaceApp : public CQVBaseApp {
public:
    // The address of doc stands in for a document template and the lookup casts it back; nothing
    // may use it as a real template.
    SurfaceApp() {
        SetFirstDocumentLookup(
            [](CSingleDocTemplate* docTemplate) { return reinterpret_cast<CQVBaseDoc*>(docTemplate); });
        SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    }
    // Clears the global pointers before the member doc is destroyed.
    ~SurfaceApp() override {
        SetProjectDocTemplate(nullptr);
        SetFirstDocumentLookup(nullptr);
    }
    SurfaceDoc doc;
};

class Answers : public CProjectPromptServices {
public:
    // Counts the questions, so a test can tell a prompt that was refused from one that was never
    // shown.
    int AskYesNo(const CString&, const CString&) override {
        ++asked;
        return yes;
    }
    int asked = 0;
    int yes = 1;
};

// Face keeping that reports a given number of sides.
class SidesOf : public CSurfaceServices {
public:
    explicit SidesOf(int count) : count_(count) {}
    int PreserveTin() override { return 1; }
    int SurfaceColours() override { return 0; }
    // Shifts both ends a little for each side, so that no two are equal. Even the side with i =
    // 1000 starts at 0.6 and ends at 9.4, well inside the square of 10.
    int KeepFacesSides(const Definition&, const LibraryTriangulation&, std::vector<SurfaceSide>& sides,
                       CProgressWnd&) override {
        for (int i = 0; i < count_; ++i)
            sides.push_back({{0.5 + i * 1e-4, 0.5, 1}, {9.5, 9.5 - i * 1e-4, 1}});
        return count_;
    }

private:
    int count_;
};

struct XYZ {
    double e, n, z;
};
// Four corners at height 0 and an apex of 4 in the middle: 5 points, 4 triangles and 8 edges.
const std::vector<XYZ> kSquare{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 4}};

class SurfaceQVTest : public ::testing::Test {
protected:
    // The library is emptied first because surfaces of an earlier test would still be in it. The
    // process id in the folder name keeps test runs at the same time apart.
    void SetUp() override {
        vfClearManager();
        vfSetContourInterval(1);
        root_ = std::filesystem::temp_directory_path() / ("surfaceqv-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        DeviceRoot::SetRoot(root_);
        CProjectPromptServices::Install(&answers);
    }
    // The services are uninstalled here, while the fixture's answers object still exists.
    void TearDown() override {
        CProjectPromptServices::Install(nullptr);
        CSurfaceServices::Install(nullptr);
        vfClearManager();
        std::filesystem::remove_all(root_);
    }
    // Returns the point after entering it, so a caller can still set its attribute or feature.
    CgPoint* addPoint(const wchar_t* id, XYZ at) {
        auto* point = new CgPoint();
        point->setName(id);
        point->setEasting(at.e);
        point->setNorthing(at.n);
        point->setElevation(at.z);
        app.doc.points.GetPointMap().SetAt(id, point);
        return point;
    }
    // Index 0 gives the points, 1 the triangles and 2 the breaklines. An unknown surface gives -1,
    // which cannot be mistaken for a count of zero.
    static long statCount(const char* name, int which) {
        double extents[6];
        long counts[3] = {};
        float values[6];
        char text[256];
        long last = 0;
        if (!qsGetStats(name, extents, counts, values, text, &last)) return -1;
        return counts[which];
    }
    // A LandXML surface of the square with its four triangles (ids 1..5, 5 the apex).
    static Definition* squareDefinition(Object* parent, bool withBadFace = false) {
        auto* definition = new Definition(parent);
        auto* points = new LXPnts();
        int id = 1;
        for (const XYZ& p : kSquare) {
            auto* lxp = new LXP();
            lxp->setId(id++);
            lxp->setNorthing(p.n);
            lxp->setEasting(p.e);
            lxp->setElevation(p.z);
            points->AddP(lxp);
        }
        definition->setPnts(points);
        auto* faces = new Faces(definition);
        // Each triangle joins two neighbouring corners to point 5 and runs counterclockwise.
        for (std::vector<int> f : {std::vector<int>{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}}) {
            auto* face = new LXF(faces);
            for (int v : f)
                face->Add(v);
            faces->Flist().AddTail(face);
        }
        // Point 99 does not exist, as the ids end at 5, so this face cannot be resolved.
        if (withBadFace) {
            auto* face = new LXF(faces);
            for (int v : {1, 2, 99})
                face->Add(v);
            faces->Flist().AddTail(face);
        }
        definition->AddFaces(faces);
        return definition;
    }

    SurfaceApp app;
    Answers answers;
    std::filesystem::path root_;
};

TEST_F(SurfaceQVTest, ProjectPointsFollowTheirDtmAttributeOrTheirCode) {
    FeatureControl leftOut;
    // This value makes the feature keep its points out of the surface.
    leftOut.values[3] = 1;
    // Easting times 100 plus northing gives a different id for each point: 0, 1000, 1010, 10 and
    // 505.
    for (const XYZ& p : kSquare)
        addPoint(CString(std::to_wstring(int(p.e * 100 + p.n)).c_str()), p);
    struct Case {
        const wchar_t* id;
        int dtm; // -1: no attribute
        bool leftOutCode;
        bool used;
    };
    // An explicit attribute beats the code both ways: a spot is used despite its code, an excluded
    // point is left out without one. With no attribute, or one that defers to the feature, the
    // code decides.
    const Case cases[] = {
        {L"spot", EnumDTMAttributeType::kSpot, true, true},
        {L"none", -1, true, false},
        {L"byFeature", EnumDTMAttributeType::kDeterminebyfeature, true, false},
        {L"excluded", EnumDTMAttributeType::kDonotinclude, false, false},
        {L"ground", -1, false, true},
    };
    // Eastings 1, 3, 5, 7 and 9 at northing 3 keep the points apart and inside the square.
    double e = 1;
    for (const Case& c : cases) {
        CgPoint* point = addPoint(c.id, {e, 3, 1});
        e += 2;
        if (c.dtm >= 0) point->setDTMAttribute(c.dtm);
        if (c.leftOutCode) point->SetFeature(&leftOut);
    }
    // Without an elevation the point cannot take part, so it is missing from the expected count.
    addPoint(L"flat", {5, 8, UNDEFINED_VALUE});
    SurfaceQV surface;
    surface.setName(L"Project Points");
    surface.setSourceType(SurfaceQV::kProjectPoints);
    ASSERT_TRUE(surface.BuildFromProject(nullptr));
    int used = 0;
    for (const Case& c : cases)
        used += c.used ? 1 : 0;
    // Five points of the square plus the two cases in use, spot and ground, make 7.
    EXPECT_EQ(statCount(surface.getNameChar(), 0), long(kSquare.size()) + used);
}

TEST_F(SurfaceQVTest, UpdateDisplayBuildsDropsAndKeepsFileSurfaces) {
    SurfaceQV surface;
    surface.setName(L"Ground");
    surface.setDefinition(squareDefinition(&surface));
    EXPECT_EQ(surface.UpdateDisplay(0, nullptr), 1); // all flags off: nothing built
    EXPECT_FALSE(SurfaceRegistry::Instance().Find("Ground"));
    surface.setFacesVisible();
    // No sides to keep, so the build runs without breaklines.
    CSurfaceServices::Install(new SidesOf(0));
    ASSERT_EQ(surface.UpdateDisplay(0, nullptr), 1);
    EXPECT_TRUE(surface.getSurfaceLoaded());
    EXPECT_EQ(statCount("Ground", 1), 4);
    // With the last flag off, the update must drop both the loaded mark and the library's surface.
    surface.resetFacesVisible();
    surface.UpdateDisplay(0, nullptr);
    EXPECT_FALSE(surface.getSurfaceLoaded());
    EXPECT_FALSE(SurfaceRegistry::Instance().Find("Ground"));

    // A library-file surface switched off stays in the library.
    ASSERT_TRUE(qsAddListStart("Kept"));
    for (const XYZ& p : kSquare)
        qsAddListPnt(p.e, p.n, p.z);
    ASSERT_TRUE(qsAddListEnd());
    SurfaceQV file;
    file.setName(L"Kept");
    // A surface of this kind has no definition to build from; the update takes up what the library
    // already holds under its name. Switching it off must leave that entry, as it could not be
    // rebuilt from here.
    file.setSourceType(SurfaceQV::kLibraryFile);
    file.setLinesVisible();
    ASSERT_EQ(file.UpdateDisplay(0, nullptr), 1);
    EXPECT_TRUE(file.getSurfaceLoaded());
    file.resetLinesVisible();
    file.UpdateDisplay(0, nullptr);
    EXPECT_FALSE(file.getSurfaceLoaded());
    EXPECT_TRUE(SurfaceRegistry::Instance().Find("Kept"));

    SurfaceQV empty;
    empty.setName(L"Nothing");
    empty.setEdgesVisible();
    // A visible flag with no data behind it is a failure, unlike the first update above, where
    // nothing was asked for and the result was 1.
    EXPECT_EQ(empty.UpdateDisplay(0, nullptr), 0);
    // The service was made with new, so the test frees it; TearDown then uninstalls the pointer.
    delete &CSurfaceServices::Current();
}

TEST_F(SurfaceQVTest, FaceKeepingBreaklinesNeedConsentPastAThousand) {
    // The two sides of the limit: 1000 breaklines go in without a question, 1001 bring one up,
    // which is answered no.
    for (int count : {1000, 1001}) {
        SidesOf sides(count);
        CSurfaceServices::Install(&sides);
        answers.asked = 0;
        answers.yes = 0;
        SurfaceQV surface;
        surface.setName(L"Kept Faces");
        surface.setDefinition(squareDefinition(&surface));
        // A refusal does not fail the build: the surface is made without any of the breaklines.
        ASSERT_TRUE(surface.BuildFromDefinition(nullptr, 1)) << count;
        EXPECT_EQ(answers.asked, count > 1000 ? 1 : 0) << count;
        // The library knows the surface by its name without the space.
        EXPECT_EQ(statCount("KeptFaces", 2), count > 1000 ? 0 : count) << count;
        CSurfaceServices::Install(nullptr);
    }
}

TEST_F(SurfaceQVTest, FacesNamingMissingPointsAreDroppedAndReported) {
    LXDocQV doc;
    CSurfaceServices::Install(new SidesOf(0));
    // The document is the parent, which is how the build's error reaches it.
    auto* surface = new SurfaceQV(&doc);
    surface->setName(L"Bad");
    surface->setDefinition(squareDefinition(surface, true));
    ASSERT_TRUE(surface->BuildFromDefinition(nullptr, 1));
    int faces = 0;
    // The bad face is taken out of the definition itself, not merely skipped: of five faces four
    // remain.
    surface->getDefinition()->Faces().ForEach(
        [&](const CString&, Faces* f) { faces += f->Flist().GetCount(); });
    EXPECT_EQ(faces, 4);
    CString error;
    doc.GetLoadErrorStr(&error);
    EXPECT_NE(error.Find(L"1 faces"), -1) << error.GetString();
    delete surface;
    delete &CSurfaceServices::Current();
}

TEST_F(SurfaceQVTest, ASmallSurfaceGivesItsStatisticsText) {
    SurfaceQV surface;
    surface.setName(L"Hill");
    CString text;
    // An unloaded surface leaves the text empty.
    surface.GetStatisticsText(text);
    EXPECT_TRUE(text.IsEmpty()); // not loaded
    CSurfaceServices::Install(new SidesOf(0));
    surface.setDefinition(squareDefinition(&surface));
    surface.setFacesVisible();
    ASSERT_EQ(surface.UpdateDisplay(0, nullptr), 1);
    surface.GetStatisticsText(text);
    EXPECT_NE(text.Find(L"Surface: Hill"), -1) << text.GetString();
    EXPECT_NE(text.Find(L"Points: 5"), -1) << text.GetString();
    EXPECT_NE(text.Find(L"Triangles: 4"), -1) << text.GetString();
    // Four outer sides and four edges up to the apex; an edge shared by two triangles counts once.
    EXPECT_NE(text.Find(L"Triangle edges: 8"), -1) << text.GetString();
    delete &CSurfaceServices::Current();
}

TEST_F(SurfaceQVTest, SurfaceFilesEnterTheirSurfacesAndLeaveAgain) {
    for (const char* name : {"DOT", "North", "South"}) {
        ASSERT_TRUE(qsAddListStart(name));
        for (const XYZ& p : kSquare)
            qsAddListPnt(p.e, p.n, p.z);
        ASSERT_TRUE(qsAddListEnd());
    }
    // One file of three surfaces, written one after the other.
    ASSERT_EQ(vfWriteVFBfile("DOT", L"\\a.zuv", "DOT"), 1);
    std::vector<std::string> names;
    LXDocQV doc;
    SurfacesCollectionQV& groups = doc.GetSurfaces();
    // A file that is not there must leave no empty group behind.
    EXPECT_EQ(groups.AddSurfaceFile(L"\\missing.zuv", L"key", 1, 1, 0), nullptr);
    EXPECT_EQ(groups.GetCount(), 0);
    EXPECT_EQ(groups.HasFileSurfaces(), 0);

    SurfacesQV* group = groups.AddSurfaceFile(L"\\a.zuv", L"a.zuv", 1, 0, 1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetSurfaces().GetCount(), 0); // only "DOT"
    // The answer does not depend on the number of surfaces: it is 1 here for an empty group, and 0
    // at the end although that group is still there.
    EXPECT_EQ(groups.HasFileSurfaces(), 1);

    ASSERT_EQ(vfWriteVFBfile("North", L"\\b.zuv", "North"), 1);
    // The last three arguments, 1, 0 and 1, come back below as edges shown, faces hidden and lines
    // shown.
    SurfacesQV* second = groups.AddSurfaceFile(L"\\b.zuv", L"b.zuv", 1, 0, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->GetSurfaces().GetCount(), 1);
    auto* north = static_cast<SurfaceQV*>(second->GetSurfaces().Find(L"North"));
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->getSourceType(), SurfaceQV::kLibraryFile);
    EXPECT_TRUE(north->edgesVisible());
    EXPECT_FALSE(north->facesVisible());
    EXPECT_TRUE(north->linesVisible());
    // The file's group stays in its file: a save of the project file leaves it out.
    EXPECT_EQ(written([&](FStream& stream) { groups.toXml(stream); }), "");
    EXPECT_EQ(north->IsFileReadable(), 1);
    // The second answer differs because the file is looked up again on each call, under the device
    // root.
    std::filesystem::remove(root_ / "b.zuv");
    EXPECT_EQ(north->IsFileReadable(), 0);

    // Takes away the group as well as its surface in the library.
    groups.RemoveFileSurfaces(SurfaceQV::kLibraryFile);
    EXPECT_EQ(groups.Find(L"b.zuv"), nullptr);
    EXPECT_NE(groups.Find(L"a.zuv"), nullptr); // it had no surface of that kind
    EXPECT_EQ(groups.HasFileSurfaces(), 0);
    EXPECT_FALSE(SurfaceRegistry::Instance().Find("North"));
}

TEST_F(SurfaceQVTest, OnlyLandXmlSurfacesAreWrittenWithTheirChains) {
    // Defined before the local string named written, which from there on hides the helper function
    // of that name.
    auto xml = [](const Object& element) { return written([&](FStream& stream) { element.toXml(stream); }); };
    SurfaceQV surface;
    surface.setName(L"EG");
    auto* data = new SourceDataQV(&surface);
    auto* chain = new ChainQV(&data->GetChains());
    chain->setName(L"kerb");
    chain->getList() = {L"1", L"2"};
    data->GetChains().Adopt(L"kerb", chain);
    surface.SetSourceData(data);
    const std::string written = xml(surface);
    // A surface whose source type was never set counts as LandXML and is written.
    EXPECT_NE(written.find("<Surface name=\"EG\"><SourceData><Chain"), std::string::npos) << written;
    EXPECT_NE(written.find("1 2"), std::string::npos) << written;
    // The chains are still in place, so the source type alone stops the output.
    surface.setSourceType(SurfaceQV::kProjectPoints);
    EXPECT_EQ(xml(surface), "");
    surface.setSourceType(SurfaceQV::kLibraryFile);
    EXPECT_EQ(xml(surface), "");
}

} // namespace
