// The application's storing of a measured point through the store dialog: refused without an open
// project's points, otherwise the dialog's answer; averaging itself is the averaging manager's.
#include "ProjectTestSupport.h"
#include "program/points/CDlgEditPnts.h"
#include "tests/support/RecordingRawHelper.h"

namespace {

using StorePointWithAverageTest = ProjectTest;

TEST_F(StorePointWithAverageTest, RefusedWithoutAnOpenProjectThenTheDialogAnswers) {
    Pnt p = pnt(L"5");
    int dialogs = 0;
    ModalResponders::Add([&](CDialog& d) { return dynamic_cast<CDlgEditPnts*>(&d) && ++dialogs; },
                         [](CDialog& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(app.StorePointWithAverage(std::make_unique<RecordingRawHelper>(), &p, 0, nullptr, nullptr, L""),
              -1);
    EXPECT_EQ(dialogs, 0) << "no dialog without a project";

    openPoints();
    EXPECT_EQ(app.StorePointWithAverage(nullptr, &p, 0, nullptr, nullptr, L""), -1)
        << "no project opened yet";
    app.OnProjectOpened(0);
    EXPECT_EQ(app.StorePointWithAverage(nullptr, &p, 0, nullptr, nullptr, L""), IDCANCEL)
        << "the dialog's own answer";
    EXPECT_EQ(dialogs, 1);
}

} // namespace
