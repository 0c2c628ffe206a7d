// What the driver tells without an instrument on the line: the failure texts, the live read-out's
// hand-over, and the EDM modes chosen ahead of the next target set-up.
#include "T2TestSupport.h"
#include "platform/framework/TestHarness.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/program/link/LinkTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks what the driver reports and selects without a line to an instrument. The services double
// keeps the last live read-out handed over, so that tests can compare the observation as measured
// with the one prepared for display. Model records are loaded with SelectModel, since the
// available modes and some error texts depend on the model. Dialogs are answered by responders
// registered before the call that opens them.
class ReadoutServices : public FakeT2Services {
public:
    // Each call overwrites the one before, so a test has to look at these values before it
    // publishes again.
    void HandLiveReadout(const Shot& observation, const Shot& p, const CString& m,
                         const CString& mark) override {
        handed = observation;
        prepared = p;
        message = m;
        marker = mark;
    }
    Shot handed;
    Shot prepared;
    CString message;
    CString marker;
};

class T2TextsTest : public ::testing::Test {
protected:
    T2TextsTest() { services.driver = &driver; }
    T2TestApp app;
    TestServices link;
    ReadoutServices services;
    T2 driver;
};

TEST_F(T2TextsTest, FailureTextsByStatusThenCodeThenTheInstrumentsNumber) {
    ASSERT_EQ(driver.SelectModel(0x10001, 1), 1);
    const CString target(L"An error occured while setting the instrument target.");
    // Rows run from status to code to the instrument's own number. With status 2 and code 3 the
    // general text is 28453; number 8710 replaces it with 14209, while 11 has no text of its own
    // and falls back to 28453. A refused target keeps its own text whatever the code and number
    // are.
    const struct {
        int status, code, error;
        CString text;
        int icon;
    } cases[] = {
        {64, 0, 0, CLoadStr(28450), 10},      {128, 512, 0, CLoadStr(28451), 10},
        {0x8000, 0, 0, CLoadStr(15854), 10},  {T2::kTargetRefused, 64, 5, target, 10},
        {1, 0x4000, 0, CLoadStr(15588), 11},  {0, 512, 0, CLoadStr(25650), 10},
        {2, 0x20000, 0, CLoadStr(16124), 10}, {2, 3, 0, CLoadStr(28453), 10},
        {2, 3, 8710, CLoadStr(14209), 10},    {2, 3, 11, CLoadStr(28453), 10},
        {2, 3, 8723, CLoadStr(14228), 10},
    };
    for (const auto& c : cases) {
        CString text;
        // Starts at the usual icon 10, so the row expecting 11 shows that the call changes it.
        int icon = 10;
        EXPECT_EQ(driver.GetErrorText(c.status, c.code, c.error, &text, &icon), 1)
            << c.status << " " << c.code;
        EXPECT_EQ(text, c.text) << c.status << " " << c.code << " " << c.error;
        EXPECT_EQ(icon, c.icon);
    }
    CString text;
    // A number alone is no failure: with status and code both 0 the result is 0, even for 8710,
    // which has a text in the table above.
    EXPECT_EQ(driver.GetErrorText(0, 0, 8710, &text, nullptr), 0) << "nothing failed";
    // Without a place for the text the result is 0, although status 64 is a failure.
    EXPECT_EQ(driver.GetErrorText(64, 0, 0, nullptr, nullptr), 0);

    CString known;
    // The result tells whether the number has a text for that model: 1300 has none here and 12544
    // has one. Number 8710, known for 0x10001, is unknown for 0x20001.
    EXPECT_EQ(driver.GetInstrumentErrorText(0x10001, 1300, known), 0);
    EXPECT_EQ(driver.GetInstrumentErrorText(0x10001, 12544, known), 1);
    EXPECT_EQ(driver.GetInstrumentErrorText(0x100002, 2, known), 1);
    EXPECT_EQ(known, CString(CLoadStr(15851)));
    EXPECT_EQ(driver.GetInstrumentErrorText(0x20001, 8710, known), 0) << "not a GeoCOM model";
}

TEST_F(T2TextsTest, TheReadOutKeepsTheLastDistanceAndShowsItInTheProjectUnit) {
    // Selects feet for the project, so 10 m is prepared as 10 / 0.3048 = 32.8084. The observation
    // handed over beside it stays in metres.
    services.utility.SetUnitLen(2, 0);
    Shot first;
    first.InitShot(10, 90, 10.0, 0);
    driver.PublishLiveReadout(first, 1);
    EXPECT_NEAR(services.prepared.slopeDist, 32.8084, 1e-4);
    EXPECT_EQ(services.handed.slopeDist, 10.0) << "the observation as measured";

    Shot angles;
    angles.InitShot(20, 91, UNDEFINED_VALUE, 0);
    driver.PublishLiveReadout(angles, 0);
    EXPECT_EQ(services.handed.hzCircle, 20);
    EXPECT_NEAR(services.prepared.slopeDist, 32.8084, 1e-4) << "angles only keep the last distance";
    // The prepared shot is kept as a whole, not just its distance: its circle still reads 10 while
    // the new observation reads 20.
    EXPECT_EQ(services.prepared.hzCircle, 10);
    EXPECT_EQ(services.marker, CString());

    driver.GetTSProfile()->settings.prismOffsetFS = 0.1;
    driver.PublishLiveReadout(first, 1);
    // The offset is added in metres before the conversion: (10.0 + 0.1) / 0.3048 = 33.1365 ft.
    EXPECT_NEAR(services.prepared.slopeDist, 10.1 / 0.3048, 1e-6)
        << "without a target family the offset is added";

    Shot unset;
    driver.PublishLiveReadout(unset, 1);
    // The marker for a missing value must pass through untouched. Adding an offset or converting
    // it would turn it into something that looks like a distance.
    EXPECT_EQ(services.prepared.slopeDist, UNDEFINED_VALUE) << "unset stays unset, with no offset";

    driver.GetValues().m_replyStatus = 4096;
    ASSERT_EQ(driver.SelectModel(0x100004, 1), 1);
    // The age of the stream is taken from this stamp and the service clock, so both must use the
    // same time base.
    driver.GetValues().m_trackTime = std::uint32_t(link.clock.Now());
    driver.PublishLiveReadout(first, 1);
    EXPECT_EQ(services.message, CString(CLoadStr(15247)));
    EXPECT_EQ(services.marker, CString()) << "fresh values";
    // Puts 2500 ms between the stamp and the next read-out without renewing the stamp, which is
    // what makes the values stale.
    link.clock.Pause(2500);
    driver.PublishLiveReadout(first, 1);
    EXPECT_EQ(services.marker, CString(L"!!! ")) << "the stream stopped 2.5 s ago";
}

TEST_F(T2TextsTest, ChoosingAnEdmModeWaitsForTheNextSetUp) {
    ASSERT_EQ(driver.SelectModel(0x10001, 1), 1);
    EXPECT_EQ(driver.SelectTargetType(0, 1, nullptr), 1);
    EXPECT_EQ(driver.SelectTargetType(7, 1, nullptr), 0) << "a mode the model lacks";
    // The 0 returned above does not undo the choice: the index is already 7 while the change
    // waits.
    EXPECT_EQ(driver.GetEdmModeIndex(), 7);
    EXPECT_EQ(driver.SelectTargetType(7, 1, nullptr), 0) << "the change is still waiting";
    EXPECT_EQ(driver.SelectTargetType(20, 1, nullptr), 0);

    // The "/D" set streams its angles in the loop modes.
    ASSERT_EQ(driver.SelectModel(0x100004, 1), 1);
    // Mode 3 replaces the angle poll with length -1 and turns on tracking and live update. Going
    // back to mode 0 must restore the one-character poll, or the driver would go on waiting for a
    // stream.
    ASSERT_EQ(driver.SelectTargetType(3, 1, nullptr), 1);
    EXPECT_EQ(driver.GetModel().cmdAnglePoll.length, -1);
    EXPECT_EQ(driver.GetLiveUpdate(), 1);
    EXPECT_EQ(driver.IsTracking(), 1);
    ASSERT_EQ(driver.SelectTargetType(0, 1, nullptr), 1);
    EXPECT_EQ(driver.GetModel().cmdAnglePoll.length, 1);
    EXPECT_EQ(driver.IsTracking(), 0);
}

TEST_F(T2TextsTest, TheEdmMenuOffersTheAskedKindsAndSelectsWithoutSending) {
    TestHarness harness;
    ModalResponders::Clear();
    // Ends a dialog that has no responder instead of leaving the test stuck in it. The setting is
    // shared between tests and is therefore switched off again at the end.
    ModalResponders::SetEndUnanswered(true);
    ASSERT_EQ(driver.SelectModel(0x10001, 1), 1);
    std::vector<CString> offered;
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&](CDialog& d) {
        auto& menu = static_cast<CMenu1Dlg&>(d);
        for (int i = 0; i < menu.GetCount(); ++i)
            offered.push_back(menu.GetCaption(i));
        menu.Select(0);
    });
    driver.ChooseEdmMode(0, 1);
    EXPECT_EQ(offered, (std::vector<CString>{L"RL Standard", L"RL Tracking"}));
    // The menu row is not the mode index: row 0 of the two offered entries is mode 5 of the model.
    EXPECT_EQ(driver.GetEdmModeIndex(), 5);
    // Choosing a mode saves the settings once. The count must still be 1 after the cancelled menu
    // below.
    EXPECT_EQ(services.settingsSaves, 1);

    // The demo's record has no modes: nothing is offered and closing changes nothing.
    ASSERT_EQ(driver.SelectModel(kT2DemoModel, 1), 1);
    offered.clear();
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&](CDialog& d) {
        auto& menu = static_cast<CMenu1Dlg&>(d);
        for (int i = 0; i < menu.GetCount(); ++i)
            offered.push_back(menu.GetCaption(i));
        menu.EndDialog(IDCANCEL);
    });
    // Read after the demo has been selected, so the comparison covers the cancelled menu alone.
    const int before = driver.GetEdmModeIndex();
    driver.ChooseEdmMode(0, 1);
    EXPECT_EQ(offered, std::vector<CString>{});
    EXPECT_EQ(driver.GetEdmModeIndex(), before);
    EXPECT_EQ(services.settingsSaves, 1);
    // An empty list means that no dialog came up without a responder.
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
    ModalResponders::SetEndUnanswered(false);
}

TEST_F(T2TextsTest, AFailureIsShownInTheDriversBoxOnlyWhenSomethingFailed) {
    TestHarness harness;
    ModalResponders::Clear();
    ModalResponders::SetEndUnanswered(true);
    std::vector<CString> shown;
    // Records title and message as one text, joined by a bar, so one comparison covers both. It is
    // called again before each box that is expected.
    const auto answer = [&] {
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
            auto& box = static_cast<CPrompt&>(d);
            shown.push_back(box.GetTitle() + L"|" + box.GetMessageText());
            box.EndDialog(1);
        });
    };
    driver.SetMeasureError(0, 0);
    EXPECT_EQ(driver.ShowFailure(0, CString()), 0);
    EXPECT_EQ(shown, std::vector<CString>{});
    driver.SetMeasureError(T2::kOutOfRange, 0);
    answer();
    EXPECT_EQ(driver.ShowFailure(0, CString()), 1);
    answer();
    EXPECT_EQ(driver.ShowFailure(0, L"Backsight"), 1);
    // An empty title is replaced by text 35500, while a given one such as "Backsight" is used as
    // it stands. The message is the same for both.
    EXPECT_EQ(shown, (std::vector<CString>{CString(CLoadStr(35500)) + L"|" + CString(CLoadStr(28451)),
                                           CString(L"Backsight|") + CString(CLoadStr(28451))}));
    ModalResponders::SetEndUnanswered(false);
}

} // namespace
