// The exchange menu's shapefile import and KML export, and the COGO history file.
#include "ProjectTestSupport.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CMenuServices.h"

namespace {

using ExchangeMenuTest = ProjectTest;

TEST_F(ExchangeMenuTest, CogoHistoryIsAppendedInOrder) {
    app.AppendCogoHistory(L"no project yet");
    openPoints();
    app.AppendCogoHistory(L"Inverse 1-2\r\nAz 45\u00b000'00\"");
    app.AppendCogoHistory(L"Area 12.5");
    EXPECT_EQ(readFile("CogoCalcs.txt"), "Inverse 1-2\r\nAz 45\xc2\xb0"
                                         "00'00\"\r\nArea 12.5\r\n");
}

TEST_F(ExchangeMenuTest, CancelledBrowsersChangeNothing) {
    openPoints();
    int browsers = 0;
    for (int i = 0; i < 2; ++i)
        ModalResponders::Add([&](CDialog&) { return ++browsers > 0; },
                             [](CDialog& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(CMenuServices::Current().Run(MenuOp::ImportShapefile), 0);
    EXPECT_EQ(CMenuServices::Current().Run(MenuOp::ExportKml), 0);
    EXPECT_EQ(browsers, 2) << "each menu entry asks for its file";
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace
