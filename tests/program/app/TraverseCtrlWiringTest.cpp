// The application's measurement controller: made on first use, its status record the
// application's, and its next point id the one that the point store, the measuring bars, the
// raw consumers and the store dialog's services share; its options are the settings dialog's.
#include "ProjectTestSupport.h"
#include "program/app/AppServiceHandlers.h"
#include "program/app/CSettingsTargets.h"
#include "program/points/CStorePointServices.h"
#include "program/points/CTopoToolbarServices.h"
#include "program/raw/CRawConsumerServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"

namespace {

// Changes the next point id or a measuring option through one route and reads it back through
// another, so a separate copy held anywhere would show as a mismatch. The fixture opens the points
// and then creates the service handlers over the application, and the tests reach the controller
// directly and through the services' Current(). The options make the round trip from ini file to
// controller and back to the file.
class TraverseCtrlWiringTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        openPoints();
        handlers = std::make_unique<AppServiceHandlers>(app);
    }
    void TearDown() override {
        // The handlers were built on the application, so they go before the base fixture takes its
        // state down.
        handlers.reset();
        ProjectTest::TearDown();
    }
    std::unique_ptr<AppServiceHandlers> handlers;
};

TEST_F(TraverseCtrlWiringTest, EveryScreenSharesTheControllersNextId) {
    TraverseCtrl* controller = app.GetTraverseCtrl();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(app.GetTraverseCtrlBase(), controller);
    EXPECT_EQ(app.GetState(), &controller->GetState());
    app.Settings().pointIdMin = L"100";
    // The new minimum is taken up by this reset, so the setting has to be written first.
    controller->ResetNextPointId();
    EXPECT_EQ(CTopoToolbarServices::Current().GetNextPointId(), L"100");
    EXPECT_EQ(CStorePointServices::Current().GetNextPointId(), L"100");
    EXPECT_EQ(CRawConsumerServices::Current().GetNextPointId(), L"100");

    // The point has no id of its own; the store gives it 100 and the controller advances to 101.
    Pnt p = pnt(L"", 10, 20, 30);
    ASSERT_EQ(doc.GetPoints()->StoreAtNextId(&p, nullptr), 1);
    EXPECT_NE(doc.GetPoints()->GetPoint(L"100"), nullptr);
    EXPECT_EQ(controller->GetNextPointId(), L"101") << "the store moved the controller's id on";

    // 100 now belongs to the stored point, so the request ends at 101, while 300 below is free and
    // is taken as given.
    CTopoToolbarServices::Current().SetNextPointId(L"100");
    EXPECT_EQ(controller->GetNextPointId(), L"101") << "a used id moves on to the next free one";
    CTopoToolbarServices::Current().SetNextPointId(L"300");
    EXPECT_EQ(CStorePointServices::Current().GetNextPointId(), L"300");
}

TEST_F(TraverseCtrlWiringTest, TheSettingsDialogAndTheIniFileKeepTheControllersOptions) {
    TraverseCtrl* controller = app.GetTraverseCtrl();
    ASSERT_NE(controller, nullptr);
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // LoadSettings reads it.
    std::ofstream(ini()) << "[SETTINGS]\nDefaultMeasureMode=3\nQuickMeasureMode=1\nTraverseReciprocate=1\n";
    app.LoadSettings(nullptr);
    EXPECT_EQ(controller->GetDefaultMeasureMode(), 2) << "3 is no measure mode";
    EXPECT_EQ(controller->GetQuickMeasureMode(), 1);
    EXPECT_EQ(controller->GetTraverseReciprocate(), 1);
    std::ofstream(ini()) << "[SETTINGS]\nDefaultMeasureMode=1\n";
    app.LoadSettings(nullptr);
    EXPECT_EQ(controller->GetDefaultMeasureMode(), 1);
    controller->SetDefaultMeasureMode(2);
    ASSERT_EQ(app.SaveSettings(nullptr), 1);
    std::ifstream in(ini());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("DefaultMeasureMode=2"), std::string::npos) << text;
    // The ini file loaded last had no QuickMeasureMode line, so the save must write it from the
    // program's own state.
    EXPECT_NE(text.find("QuickMeasureMode=1"), std::string::npos) << text;
}

} // namespace
