// The coordinate import in the running program on the demo project: a file of twelve points whose
// ids the project holds already asks once what becomes of them, not once a point.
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

} // namespace
