// The map, the point tools and the project's objects reach the application object and its open
// project through the application's document services: the point store they find is the
// document's, the ready flag they hold is the application's, and once the application object is
// gone they get the defaults again.
#include "ProjectTestSupport.h"
#include "program/drawing/CMapAppServices.h"
#include "program/drawing/CNDCUpdateLock.h"
#include "program/map/FigureSegmentBuilder.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CProjectPointStore.h"

#include <gtest/gtest.h>

namespace {

class AppDocumentServicesTest : public ProjectTest {};

TEST_F(AppDocumentServicesTest, TheProjectsObjectsFindTheOpenDocumentsPointStore) {
    CProjectAppServices& project = CProjectAppServices::Current();
    FigPointStore figureStore;
    EXPECT_EQ(project.IsProjectOpen(), 0);
    EXPECT_EQ(project.GetProjectFolder(), CString()) << "no folder before a project is open";
    EXPECT_EQ(figureStore.GetPoint(L"7"), nullptr);

    CSvPnts& store = openPoints();
    Pnt p = pnt(L"7", 100, 200, 10);
    ASSERT_EQ(store.StorePoint(&p, {.updateSurface = 0, .remember = 0}), 1);
    EXPECT_EQ(project.GetPoints(), static_cast<CProjectPointStore*>(&store));
    EXPECT_EQ(project.IsProjectOpen(), 1);
    EXPECT_EQ(project.GetProjectFolder(), doc.GetProjectFolder());
    EXPECT_EQ(project.GetUserXmlPath(), doc.GetUserXmlPath(1));
    EXPECT_EQ(project.GetRawFile(), app.GetRawFile());
    // The figure builder's store reaches the same point through the interface.
    EXPECT_EQ(figureStore.GetPoint(L"7"), store.GetPoint(L"7"));
}

TEST_F(AppDocumentServicesTest, TheMapHoldsTheApplicationsReadyFlagAndReadsItsSettings) {
    app.SetStarted(1);
    {
        CNDCUpdateLock hold;
        EXPECT_EQ(app.IsReady(), 0) << "the lock holds the application's map updates back";
        {
            CNDCUpdateLock inner;
            inner.SetNoFinalUpdate(1);
        }
        EXPECT_EQ(app.IsReady(), 0) << "an inner lock gives back what it found";
    }
    EXPECT_EQ(app.IsReady(), 1);

    app.Settings().mapColour = 2;
    app.Settings().mapToolbar = 1;
    app.Settings().mapDxfSelect = 0;
    const MapSettings settings = CMapAppServices::Current().GetMapSettings();
    EXPECT_EQ(settings.colour, 2);
    EXPECT_EQ(settings.toolbar, 1);
    EXPECT_EQ(settings.dxfSelect, 0);
    EXPECT_EQ(CMapAppServices::Current().GetInstrumentType(), app.GetInstType());
    app.SetStarted(0);
}

TEST(AppDocumentServicesLife, TheDefaultsComeBackWithTheApplicationObject) {
    {
        CQuovaleApp app;
        app.SetStarted(1);
        EXPECT_EQ(CMapAppServices::Current().IsReady(), 1);
        app.SetStarted(0);
    }
    EXPECT_EQ(CMapAppServices::Current().IsReady(), 0);
    EXPECT_EQ(CProjectAppServices::Current().GetPoints(), nullptr);
    EXPECT_EQ(CProjectAppServices::Current().GetRawFile(), nullptr);
}

} // namespace
