// What the running program answers where an interface's default once answered nothing: the view
// bar's previous view walks back the zoom history, the battery text follows the power-supply files
// of the system, and the line command bar's Convert stores a drawing line as project points.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/cogo/CCogoServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/drawing/NDCViewServices.h"
#include "program/dxf/NDCDxf.h"
#include "program/map/CViewControlDlg.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/DXFCollectionQV.h"
#include "program/projectmodel/DXFObjectQV.h"
#include "program/ui/CDialogServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoints.h"
#include "shared-library/model/FigInfo.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace {

class RunningAppDefaultsTest : public RunningAppTest {
protected:
    void TearDown() override {
        ModalResponders::Clear();
        // The variable belongs to the whole process, so it would otherwise reach the tests that
        // run after this one.
        unsetenv("PL_POWER_SUPPLY_ROOT");
        RunningAppTest::TearDown();
    }
    float cameraWidth() {
        plg::Point position, target;
        float width = 0, height = 0;
        app.GetNDCView()->GetCamera(position, target, width, height);
        return width;
    }
    void setCameraWidth(float width) {
        // Looks straight down on the origin from a height of 1000, with the field as high as it is
        // wide. Only the width differs between two calls, so the width alone tells which camera is
        // in place.
        app.GetNDCView()->SetCamera(plg::Point{0, 0, 1000}, plg::Point{0, 0, 0}, width, width);
    }
};

TEST_F(RunningAppDefaultsTest, ThePreviousViewButtonGoesBackToTheCameraBeforeTheZoom) {
    ASSERT_NE(app.GetNDCView(), nullptr);
    CViewControlDlg* bar = CViewControlDlg::OfFrame();
    ASSERT_NE(bar, nullptr);
    setCameraWidth(300);
    // The history takes the camera as it is now, so this has to come between the two widths: 300
    // is saved, 900 replaces it, and the button brings back 300.
    NDCViewServices::Current().SaveZoomHistory(); // as a zoom operator does before it moves the camera
    setCameraWidth(900);
    bar->SendMessage(WM_COMMAND, CViewControlDlg::kPreviousView);
    TestHarness::PumpUntilIdle();
    EXPECT_FLOAT_EQ(cameraWidth(), 300.0f);
}

// The texts are the English ones of 16536 ("Main battery"), 16538 and 22051 to 22056.
TEST_F(RunningAppDefaultsTest, TheBatteryTextFollowsThePowerSupplyFiles) {
    struct Case {
        const char* name;
        // Supply folder, then file name, then the file's content. An empty map leaves even the
        // root folder out, which is the unknown status; a root that holds only a mains supply is a
        // different case, no battery found.
        std::map<std::string, std::map<std::string, std::string>> supplies;
        const wchar_t* text;
        int flag;
    };
    // Text and flag are checked apart, as they do not carry the same facts: charging at 55% gives
    // two lines of text but the single flag 8, and the low battery has no capacity file, so its
    // text names no percentage.
    const Case cases[] = {
        {"no power-supply folder", {}, L"Main battery status unknown.", 255},
        {"mains only", {{"AC", {{"type", "Mains"}}}}, L"No Main battery found.", 128},
        {"discharging at 80%",
         {{"BAT0", {{"type", "Battery"}, {"status", "Discharging"}, {"capacity", "80"}}}},
         L"Main battery: 80% charged.",
         1},
        {"charging at 55%",
         {{"BAT0", {{"type", "Battery"}, {"status", "Charging"}, {"capacity", "55"}}}},
         L"Main battery is charging.\r\nMain battery: 55% charged.",
         8},
        {"low without a percentage",
         {{"BAT0", {{"type", "Battery"}, {"status", "Discharging"}, {"capacity_level", "Low"}}}},
         L"Main battery charge is low.",
         2},
    };
    const std::filesystem::path root = folder / "power";
    ASSERT_EQ(setenv("PL_POWER_SUPPLY_ROOT", root.c_str(), 1), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the supplies of the case before, so that BAT0 does not keep a file the next case
        // lacks: the low case would otherwise still find the capacity of 55. On the first round
        // there is nothing to remove, which is no error.
        std::filesystem::remove_all(root);
        for (const auto& [supply, files] : c.supplies) {
            std::filesystem::create_directories(root / supply);
            for (const auto& [file, value] : files)
                std::ofstream(root / supply / file) << value << "\n";
        }
        EXPECT_EQ(CDialogServices::Current().GetPowerStatusText(), CString(c.text));
        EXPECT_EQ(CDialogServices::Current().GetPowerStatus(), c.flag);
    }
}

// A polyline of three vertices in a drawing of the project: Convert asks whether to store the
// lines too and, answered "points only", stores the three vertices as project points noted
// "From drawing".
TEST_F(RunningAppDefaultsTest, ConvertStoresTheDrawingLineAsProjectPoints) {
    const std::filesystem::path file = demoProject() / "kerb.dxf";
    // The code 10 and 20 pairs are the x and y of the vertices (5100, 5200), (5110, 5200) and
    // (5110, 5210), and code 8 puts the line on layer KERB. The stream is a temporary, so the file
    // is complete before it is read.
    std::ofstream(file) << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nKERB\n10\n5100\n20\n5200\n"
                           "10\n5110\n20\n5200\n10\n5110\n20\n5210\n0\nENDSEC\n0\nEOF\n";
    DXFCollectionQV& drawings = DXFCollectionQV::ForProject();
    CString error;
    // The same file as above, by its device path. The lookup of the layer needs this path as well
    // as the layer's name.
    const CString path = L"\\QV Projects\\Demo\\kerb.dxf";
    ASSERT_EQ(drawings.GetDxf().Read(app.GetNDCModel(), path, &error), 1) << error.narrow();
    DXFObjectQV* layer = drawings.Lookup(L"KERB", path);
    ASSERT_NE(layer, nullptr);
    // The keys are collected while the layer's segment is open, and the segment is closed again
    // before a figure is made from them.
    plg::OpenSegmentByKey(layer->getNDCkey());
    const std::vector<plg::Key> items = plg::FindContents(".", "everything");
    plg::CloseSegment();
    FigInfo* line = nullptr;
    for (plg::Key item : items)
        if (!line && plg::ShowKeyType(item) == "polyline") line = layer->MakeFigureFromItem(item);
    ASSERT_NE(line, nullptr);

    CQuovaleDoc* doc = CQuovaleDoc::Current();
    ASSERT_NE(doc, nullptr);
    // The demo project has points of its own, so the check is on the three added and not on the
    // total.
    const int before = doc->GetPoints()->GetCount();
    int asked = 0;
    // Has to be in place before the conversion starts, since the question comes up during that
    // call.
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++asked;
        d.EndDialog(1); // points only
    });
    CCogoServices::Current().ConvertDrawingFigure(line);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc->GetPoints()->GetCount(), before + 3);
    Pnt corner;
    auto* group = dynamic_cast<CgPointsQV*>(doc->DBFPointsBase());
    ASSERT_NE(group, nullptr);
    // The last vertex of the polyline. The drawing gives no elevation, and the point is looked up
    // at height 0.
    ASSERT_EQ(group->FindPointAtPosition(5110, 5210, 0, &corner), 1);
    EXPECT_EQ(corner.GetNote(), CString(L"From drawing"));
}

} // namespace
