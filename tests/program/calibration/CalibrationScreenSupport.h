#pragma once
// The calibration screens' tests: the harness at the screen's size with the application's scaling
// following it, services of the test's own kind installed, every box answered (yes unless told
// otherwise) with its message kept, and taps on the rows of a property tree.
#include "CalibrationTestSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/CgPoints.h"
#include "tests/support/OptionTreeInput.h"
#include "tests/support/Screens.h"

#include <vector>

// The project's points as the tests lay them out.
class ProjectPoints : public CgPoints {
public:
    ProjectPoints() : CgPoints(nullptr) {}
    void toXml(FStream&) const override {}
};

template <class Services> class CalibrationScreenTest : public CalibrationTest {
protected:
    explicit CalibrationScreenTest(const Screen& screen) : harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        CalibrationTest::SetUp();
        // The application came before this screen's harness: its scaling follows the harness.
        app.GetHiDpi()->InitScaling();
        screenServices.engine = engine.get();
        screenServices.calibrationPath = L"\\job.loc";
        CCalibrationServices::Install(&screenServices);
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) { answerBox(d); });
    }
    void TearDown() override {
        ModalResponders::Clear();
        CCalibrationServices::Install(nullptr);
        CalibrationTest::TearDown();
    }
    void answerBox(CDialog& d) {
        TestHarness::PumpUntilIdle();
        boxes.push_back(static_cast<CPrompt&>(d).GetMessageText());
        d.EndDialog(answers.empty() || answers.front() ? 1 : 0);
        if (!answers.empty()) answers.erase(answers.begin());
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& next) { answerBox(next); });
    }
    static void tapItem(COptionTree* tree, COptionTreeItem* item) { TapTreeItem(tree, item); }
    static void choose(COptionTree* tree, COptionTreeItemComboBox* choice, int data) {
        ChooseTreeEntry(tree, choice, data);
    }

    TestHarness harness;
    Services screenServices;
    std::vector<CString> boxes;
    // The answers of the next boxes in turn, 1 yes and 0 no; yes when none is left.
    std::vector<int> answers;
};
