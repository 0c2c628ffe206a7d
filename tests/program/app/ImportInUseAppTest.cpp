// The coordinate and SIMA imports in the running program on the demo project: a file of twelve
// points whose ids the project holds already asks once what becomes of them, not once a point.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "program/app/AppExchangeServices.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/exchange/coords/CDlgImportXYZ.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/CgPoint.h"
#include "tests/support/ShownTexts.h"

#include <fstream>

namespace {

class ImportInUseAppTest : public RunningAppTest {
protected:
    // Lines "T<n>,<north>,<east>,1" (the demo's order) for n = 1 to 12, in the project's folder.
    void writeFile(double east) {
        std::ofstream out(demoProject() / "twelve.txt", std::ios::binary);
        for (int n = 1; n <= 12; ++n)
            out << "T" << n << "," << 10000 + n << "," << east + n << ",1\r\n";
    }
    // The import dialog on the file; every box's texts are kept and its first button tapped.
    int import() {
        ModalResponders::AnswerDialogOfClass<CDlgImportXYZ>([](CDialog& dialog) {
            auto& d = static_cast<CDlgImportXYZ&>(dialog);
            TestHarness::PumpUntilIdle();
            d.SetPath(L"\\QV Projects\\Demo\\twelve.txt");
            TestHarness::PumpUntilIdle();
            TestHarness::Tap(&d, IDOK);
        });
        for (int box = 0; box < 3; ++box)
            ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
                TestHarness::PumpUntilIdle();
                boxes.push_back(ShownTexts(d.GetSafeHwnd()));
                d.EndDialog(IDOK);
            });
        AppExchangeServices exchange(app);
        const int result = exchange.ImportAscii(L"\\QV Projects\\Demo");
        ModalResponders::Clear();
        return result;
    }
    // The SIMA file of the same twelve points, "A01,T<n>,,<north>,<east>,1," (the demo's order is
    // northing first); every box is answered with the button given and its texts kept.
    int importSima(double east, int button) {
        std::ofstream out(demoProject() / "twelve.sim", std::ios::binary);
        out << "G00,4,twelve,\nZ00,\nA00,\n";
        for (int n = 1; n <= 12; ++n)
            out << "A01,T" << n << ",," << 10000 + n << ".000000," << east + n << ".000000,1.000000,\n";
        out << "A99,\nG99\n";
        out.close();
        for (int box = 0; box < 3; ++box)
            ModalResponders::AnswerDialogOfClass<CPrompt>([this, button](CDialog& d) {
                TestHarness::PumpUntilIdle();
                boxes.push_back(ShownTexts(d.GetSafeHwnd()));
                d.EndDialog(button);
            });
        AppExchangeServices exchange(app);
        const int stored = exchange.ImportSima(L"\\QV Projects\\Demo\\twelve.sim");
        ModalResponders::Clear();
        return stored;
    }
    double eastOf(const wchar_t* id) {
        CgPoint* point = CQuovaleDoc::OpenPoints()->GetPoint(id);
        return point ? point->getEasting() : 0.0;
    }
    std::vector<std::vector<CString>> boxes;
};

TEST_F(ImportInUseAppTest, PointsInUseAreAskedAboutOnceForTheWholeFile) {
    writeFile(5000);
    ASSERT_EQ(import(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(HasText(boxes[0], L"12 points stored"));
    EXPECT_EQ(eastOf(L"T12"), 5012.0);

    boxes.clear();
    writeFile(6000);
    ASSERT_EQ(import(), 1);
    EXPECT_TRUE(prompts.asked.empty()) << "no question a point: " << prompts.asked.size();
    ASSERT_EQ(boxes.size(), 2u) << "the one question, then the count";
    EXPECT_TRUE(HasText(boxes[0], L"The point of line 1 has an id the project holds already"));
    EXPECT_TRUE(HasText(boxes[0], L"Overwrite"));
    EXPECT_TRUE(HasText(boxes[0], L"Skip"));
    EXPECT_TRUE(HasText(boxes[1], L"12 points stored"));
    EXPECT_EQ(eastOf(L"T1"), 6001.0) << "overwritten, as chosen";
    EXPECT_EQ(eastOf(L"T12"), 6012.0);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

// Overwrite (the first button) stores all twelve over the project's points; Skip (the third) keeps
// them as they were and stores none; either is asked once.
TEST_F(ImportInUseAppTest, SimaPointsInUseAreAskedAboutOnceForTheWholeFile) {
    ASSERT_EQ(importSima(5000, IDOK), 12);
    EXPECT_TRUE(boxes.empty()) << "no point was in use";
    EXPECT_EQ(eastOf(L"T12"), 5012.0);

    ASSERT_EQ(importSima(6000, IDOK), 12);
    EXPECT_TRUE(prompts.asked.empty()) << "no question a point: " << prompts.asked.size();
    ASSERT_EQ(boxes.size(), 1u) << "the one question";
    EXPECT_TRUE(HasText(boxes[0], L"The point of line 4 has an id the project holds already"));
    EXPECT_TRUE(HasText(boxes[0], L"Overwrite"));
    EXPECT_TRUE(HasText(boxes[0], L"Skip"));
    EXPECT_EQ(eastOf(L"T1"), 6001.0) << "overwritten, as chosen";
    EXPECT_EQ(eastOf(L"T12"), 6012.0);

    boxes.clear();
    ASSERT_EQ(importSima(7000, CPrompt::kThirdResult), 0);
    EXPECT_TRUE(prompts.asked.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(eastOf(L"T1"), 6001.0) << "skipped, as chosen";
    EXPECT_EQ(eastOf(L"T12"), 6012.0);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

} // namespace
