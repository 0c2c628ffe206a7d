/*
 * Gives the surface tests a small project whose volumes can be worked out by hand. SetUp points
 * the device root at a temporary folder, resets the surface library, installs the services, fills
 * the document with a pyramid and a plane, and then shows the surface manager. The library, the
 * screens and the installed services are global, so TearDown must undo each of these before the
 * fixture's own members are destroyed. Surfaces start unbuilt; a test calls buildBoth or taps an
 * icon when it needs them built.
 */
#pragma once
// The surface screens on the map test's application: a project document with one set of LandXML
// surfaces, a fake of the background services that hands out the document, the boxes the screens
// show answered and recorded, and the singleton screens put back after each test.
#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/framework/ModalResponders.h"
#include "platform/system/DeviceRoot.h"
#include "program/map/CBackGndServices.h"
#include "program/map/CBackgroundManager.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/roads/CSurfaceMgrDlg.h"
#include "program/roads/CSurfaceMgrServices.h"
#include "program/roads/CSurfaceVolumeDlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/LXF.h"
#include "shared-library/model/LXP.h"
#include "shared-library/model/LXPnts.h"
#include "tests/program/map/MapFixture.h"

#include <array>
#include <filesystem>
#include <unistd.h>
#include <vector>

// The id is the number by which faces refer to the corner; e, n and z are easting, northing and
// elevation.
struct Corner {
    int id;
    double e, n, z;
};

// A LandXML definition of the corners and faces, owned by parent.
inline Definition* DefinitionOf(Object* parent, const std::vector<Corner>& corners,
                                const std::vector<std::array<int, 3>>& faces) {
    // The points and faces made below are handed to the definition, so nothing is deleted here.
    auto* definition = new Definition(parent);
    auto* points = new LXPnts();
    for (const Corner& c : corners) {
        auto* p = new LXP();
        p->setId(c.id);
        p->setEasting(c.e);
        p->setNorthing(c.n);
        p->setElevation(c.z);
        points->AddP(p);
    }
    definition->setPnts(points);
    auto* list = new Faces(definition);
    // A face lists three corner ids and not positions in the vector, so {1, 2, 5} joins the
    // corners whose id is 1, 2 and 5.
    for (const auto& f : faces) {
        auto* face = new LXF(list);
        for (int id : f)
            face->Add(id);
        list->Flist().AddTail(face);
    }
    definition->AddFaces(list);
    return definition;
}

// A pyramid 6 high over a 10 by 10 square, and a plane at 3 over the same square.
inline const std::vector<Corner> kPyramid{
    {1, 0, 0, 0}, {2, 10, 0, 0}, {3, 10, 10, 0}, {4, 0, 10, 0}, {5, 5, 5, 6}};
// Each face joins one side of the square to the apex, corner 5. The square itself has no face.
inline const std::vector<std::array<int, 3>> kPyramidFaces{{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}};
inline const std::vector<Corner> kPlane{{1, 0, 0, 3}, {2, 10, 0, 3}, {3, 10, 10, 3}, {4, 0, 10, 3}};
// The square is split along the diagonal from corner 1 to corner 3.
inline const std::vector<std::array<int, 3>> kPlaneFaces{{1, 2, 3}, {1, 3, 4}};

class SurfaceBackGnd : public CBackGndServices {
public:
    // The two folder names match the directories SetUp creates below the device root.
    CString GetProjectFolder() override { return L"\\Proj\\"; }
    CString GetDataFolder() override { return L"\\Card\\"; }
    // Counts the call, then returns 1 through the comma operator; no file is written.
    int SaveProjectIni() override { return ++iniWrites, 1; }
    LXDocQV* GetProjectDocument() override { return &project; }
    CBackgroundManager* GetBackgroundManager() override { return &layers; }

    LXDocQV project;
    CBackgroundManager layers;
    int iniWrites = 0;
};

class SurfaceTest : public MapTest {
public:
    explicit SurfaceTest(int width = 240, int height = 320, int dpi = 96) : MapTest(width, height, 1, dpi) {}
    void SetUp() override {
        MapTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = std::filesystem::temp_directory_path() / ("surfaces-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Proj");
        std::filesystem::create_directories(root / "Card");
        DeviceRoot::SetRoot(root);
        vfClearManager();
        // The library keeps its settings between tests, so each one starts from the same values; a
        // longest side of 0 stands for no limit in use.
        vfSetContourInterval(1), vfSetMinElev(0), vfSetMaxElev(1000), vfSetFilterElev(0);
        vfSetGridSize(0), vfSetMaxside(0), vfSetTinOrTgrid(0);
        CBackGndServices::Install(&services);
        CSurfaceMgrServices::Install(&surfaceServices);
        set = new SurfacesQV(&services.project.GetSurfaces());
        set->setName(L"Design");
        // The set must be in place before addSurface, which uses it as parent and as the
        // collection to adopt into.
        services.project.GetSurfaces().Adopt(L"Design", set);
        pyramid = addSurface(L"Pyramid", kPyramid, kPyramidFaces);
        plane = addSurface(L"Plane", kPlane, kPlaneFaces);
        // Shown after the surfaces exist, so that the refresh can list them in the tree.
        manager().ShowModeless(1);
        manager().Refresh();
        TestHarness::PumpUntilIdle();
    }
    void TearDown() override {
        // The volume dialog is a singleton: without these four calls its area, elevation and area
        // switch would carry over into the next test.
        CSurfaceVolumeDlg::Get().DestroyModeless();
        CSurfaceVolumeDlg::Get().ResetArea();
        CSurfaceVolumeDlg::Get().SetElevation(0);
        CSurfaceVolumeDlg::Get().SetUseArea(0);
        // The manager outlives the fixture, while the surfaces it lists go away with the project
        // document.
        manager().Clear();
        ModalResponders::Clear();
        // Both services are members of this fixture, so the global pointers to them are withdrawn
        // before they are destroyed.
        CSurfaceMgrServices::Install(nullptr);
        CBackGndServices::Install(nullptr);
        vfClearManager();
        std::filesystem::remove_all(root);
        MapTest::TearDown();
    }

    static CSurfaceMgrDlg& manager() { return CSurfaceMgrDlg::Get(); }
    CTreeCtrl& tree() { return manager().GetTree(); }

    SurfaceQV* addSurface(const wchar_t* name, const std::vector<Corner>& corners,
                          const std::vector<std::array<int, 3>>& faces) {
        auto* surface = new SurfaceQV(set);
        surface->setName(name);
        surface->setSourceType(SurfaceQV::kLandXml);
        surface->setDefinition(DefinitionOf(surface, corners, faces));
        set->GetSurfaces().Adopt(name, surface);
        return surface;
    }
    // The surface's display item: 0 contours, 1 TIN, 2 faces.
    HTREEITEM displayItem(const SurfaceQV* surface, int which) {
        // Starts at the surface's first child and steps along its siblings, so which = 2 takes two
        // steps. The result is null when there are fewer items.
        HTREEITEM item = tree().GetChildItem(manager().FindSurfaceItem(surface));
        for (int i = 0; i < which && item; ++i)
            item = tree().GetNextSiblingItem(item);
        return item;
    }
    // Both surfaces switched on, the plane last so that the pyramid stays built.
    void buildBoth() {
        manager().TapIcon(manager().FindSurfaceItem(pyramid));
        manager().TapIcon(manager().FindSurfaceItem(plane));
        // Marks the pyramid as loaded again, so that both surfaces count as built in the lists.
        pyramid->setSurfaceLoaded(true);
        // The second tap cleared the library of the first surface: build it again.
        ASSERT_TRUE(pyramid->BuildFromDefinition(nullptr, 0));
    }

    // Every box is answered with OK and its text kept.
    void recordPrompts() {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            prompts.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(IDOK);
            // A responder answers one dialog, so it registers itself again for the next box.
            recordPrompts();
        });
    }
    bool prompted(UINT text) const {
        // Compares the start of the message only, so a prompt with a name added after the resource
        // text still counts.
        for (const CString& shown : prompts)
            if (shown.Find(CLoadStr(text)) == 0) return true;
        return false;
    }

    std::filesystem::path root;
    SurfaceBackGnd services;
    CSurfaceMgrServices surfaceServices;
    // Set in SetUp; the objects belong to the project document, so tests must not delete them.
    SurfacesQV* set = nullptr;
    SurfaceQV* pyramid = nullptr;
    SurfaceQV* plane = nullptr;
    std::vector<CString> prompts;
};
