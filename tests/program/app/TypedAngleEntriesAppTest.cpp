// Angles typed into the running program on the demo project, whose angle unit is degrees,
// minutes and seconds written DDD.MMSS: the stake points dialog's offset direction, the GNSS
// offsets' direction and the reference station's known latitude and longitude. A text that is no
// angle (minutes or seconds of 60 or more, a second decimal point, beyond a full circle, beyond
// the poles) is refused with a message and the value is kept; a good one is read. The expected
// degrees are d + m / 60 + s / 3600 of the text's d.mmss.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "program/app/CQuovaleDoc.h"
#include "program/gnss/setup/CGnssReferenceServices.h"
#include "program/points/COffsetsGNSSDlg.h"
#include "program/stakeout/CStkPntDlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/CgPoint.h"

#include <functional>

namespace {

struct Entry {
    const wchar_t* text;
    double degrees; // the value read; kKept when the text is refused
};
constexpr double kKept = -1.0;

// Directions: the last good value stays through each refusal.
const Entry kDirections[] = {
    {L"45.3000", 45.5},
    {L"53.85", kKept},        // 85 minutes
    {L"12.3075", kKept},      // 75 seconds
    {L"90.000063.25", kKept}, // a second decimal point
    {L"590", kKept},          // beyond a full circle
    {L"359.5959", 359.0 + 59.0 / 60.0 + 59.0 / 3600.0},
    {L"0.0030", 30.0 / 3600.0},
};

class TypedAngleEntriesAppTest : public RunningAppTest {
protected:
    void TearDown() override {
        ModalResponders::Clear();
        RunningAppTest::TearDown();
    }
    // Every box from now on is answered with OK, its text kept.
    void recordBoxes(int count) {
        for (int i = 0; i < count; ++i)
            ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
                told.push_back(static_cast<CPrompt&>(d).GetMessageText());
                d.EndDialog(IDOK);
            });
    }
    // The text typed into the field of the dialog, which the focus then leaves.
    static void type(CDialog& d, UINT id, const wchar_t* text) {
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), int(id)));
        d.SetDlgItemText(int(id), text);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), 0);
        TestHarness::PumpUntilIdle();
    }
    // Each entry typed in turn: a refused one is told once and keeps the value before it.
    void expectEntries(const std::function<double(const wchar_t*)>& typeAndRead) {
        double expected = 0.0;
        for (const Entry& e : kDirections) {
            SCOPED_TRACE(CString(e.text).utf8());
            told.clear();
            const double read = typeAndRead(e.text);
            if (e.degrees != kKept) expected = e.degrees;
            EXPECT_NEAR(read, expected, 1e-9);
            EXPECT_EQ(told.size(), e.degrees == kKept ? 1u : 0u);
            if (!told.empty()) {
                EXPECT_GE(told[0].Find(e.text), 0) << told[0].utf8();
            }
        }
    }
    std::vector<CString> told;
};

TEST_F(TypedAngleEntriesAppTest, TheStakeOffsetDirectionRefusesTextThatIsNoAngle) {
    CgPoint* three = CQuovaleDoc::OpenPoints()->GetPoint(L"3");
    ASSERT_NE(three, nullptr);
    Pnt design;
    three->getPnt(&design);
    CStkPntDlg dialog(*app.GetStakeManager());
    dialog.ShowModeless(1);
    dialog.SetPoint(&design);
    TestHarness::PumpUntilIdle();
    recordBoxes(8);
    expectEntries([&](const wchar_t* text) {
        type(dialog, CStkPntDlg::kDirection, text);
        return dialog.OffsetDirection;
    });
    dialog.DestroyModeless();
}

TEST_F(TypedAngleEntriesAppTest, TheGnssOffsetDirectionRefusesTextThatIsNoAngle) {
    recordBoxes(8);
    COffsets offsets;
    expectEntries([&](const wchar_t* text) {
        ModalResponders::AnswerDialogOfClass<COffsetsGNSSDlg>([text](CDialog& d) {
            TestHarness::PumpUntilIdle();
            type(d, COffsetsGNSSDlg::kDirection, text);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            if (d.ModalResult() == -1) d.EndDialog(IDCANCEL);
        });
        COffsetsGNSSDlg dialog;
        dialog.SetOffsets(&offsets);
        dialog.DoModal();
        return offsets.GetDirection();
    });
}

// The known reference position's latitude and longitude (the program's own form: d.mmss and the
// hemisphere), read by the services the reference set-up types into.
TEST_F(TypedAngleEntriesAppTest, TheReferencePositionRefusesALatitudeOrLongitudeThatIsNone) {
    CGnssReferenceServices& reference = CGnssReferenceServices::Current();
    struct Case {
        const wchar_t* text;
        bool latitude;
        double degrees; // kKept: refused
    };
    const Case cases[] = {
        {L"48.0600N", true, 48.1},    {L"48.0600S", true, -48.1},
        {L"48.6500N", true, kKept}, // 65 minutes
        {L"95.0000N", true, kKept}, // beyond the pole
        {L"11.3000E", false, 11.5},   {L"11.3000W", false, -11.5},
        {L"190.0000E", false, kKept}, // beyond the antimeridian
        {L"11.3075E", false, kKept},  // 75 seconds
    };
    recordBoxes(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).utf8());
        told.clear();
        double degrees = 7.0;
        const int read =
            c.latitude ? reference.ParseLatitude(c.text, degrees) : reference.ParseLongitude(c.text, degrees);
        EXPECT_EQ(read, c.degrees == kKept ? 0 : 1);
        EXPECT_NEAR(degrees, c.degrees == kKept ? 7.0 : c.degrees, 1e-9);
        EXPECT_EQ(told.size(), c.degrees == kKept ? 1u : 0u);
    }
}

} // namespace
