/*
 * Stands in for the point store, the base records and the screens that a reference set-up reaches,
 * and keeps what was asked of them. The fake services install themselves when the fixture is
 * built; SetUp then puts the noting screens in place of the ones installed before and makes the
 * current profile a reference station. Both fakes write into the fixture's one log by reference,
 * so the log has to outlive them. Tests reach the two dialogs through the noting screens, feed
 * epochs and box answers, and compare the log and the recorded arguments. TearDown takes the
 * screens out before it frees them.
 */
#pragma once
// The reference station set-ups on a headless screen: the measurement fixture (conversion engine
// on a UTM project system, the manager with a fake receiver, epochs through the real fan-out)
// with reference services that record stores, base records and calibrations, and screens whose
// antenna and correction link pages only note when they ran, in one event log with the raw
// writes, so that a test sees the order.
#include "program/gnss/setup/CGPSDlgRefAuto.h"
#include "program/gnss/setup/CGPSDlgRefKnown.h"
#include "program/gnss/setup/CGnssReferenceServices.h"
#include "shared-library/model/CgPoint.h"
#include "tests/program/gnss/screens/GnssMeasureTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Installs itself on construction and clears the installed pointer on destruction, so one instance
// at a time should be alive: the end of a second one would leave nothing installed for the first.
class FakeReferenceServices : public CGnssReferenceServices {
public:
    // One call of WriteBaseSetup. The members are filled by position from a braced list there, so
    // their order has to follow that list.
    struct Base {
        // Tells a call without a point from one whose point merely holds default values, since
        // point is a default Pnt when none was given.
        bool withPoint = false;
        Pnt point;
        double reduced = 0, measured = 0, latitude = 0, longitude = 0, height = 0;
    };
    // The arguments of a one point calibration that tests look at; the others are dropped. It is
    // filled by position as well.
    struct Calibration {
        CString id;
        double east = 0, north = 0, latitude = 0;
        int scale = 0;
    };

    explicit FakeReferenceServices(std::vector<std::string>& log) : log_(log) { Install(this); }
    ~FakeReferenceServices() override { Install(nullptr); }

    // Gives out a pointer that stays owned by the points map, or null for an unknown id.
    CgPoint* FindPoint(const CString& id) override {
        auto found = points.find(std::wstring(id.GetString()));
        return found == points.end() ? nullptr : found->second.get();
    }
    // The call is logged before the answer is looked at, so a refused store still shows in the
    // order of events. With an answer other than kStored, storedId keeps its value and nothing is
    // added to stored.
    int StoreWithDialog(Pnt& point, int flags, const CString&, CString& storedId) override {
        log_.push_back("store");
        if (storeAnswer != kStored) return storeAnswer;
        storedId = storeId;
        stored.push_back(point);
        // With storeFindable off the store still reports success, but FindPoint does not find the
        // new id unless a test added it, which gives the case of a stored point that cannot be
        // read back.
        if (storeFindable) addPoint(storeId, point.north, point.east, point.elev);
        return kStored;
    }
    int WriteBaseSetup(const Pnt* point, double reduced, double measured, double lat, double lon,
                       double h) override {
        // A call with a point and one without get different log entries, so the order check alone
        // shows which kind of record was written.
        log_.push_back(point ? "base with point" : "base");
        bases.push_back({point != nullptr, point ? *point : Pnt(), reduced, measured, lat, lon, h});
        return 1;
    }
    int UsesControlPoints() override { return controlPoints; }
    void SetOnePointCalibration(const CString& id, const CString&, double east, double north, double,
                                double lat, double, double, int scale, int) override {
        log_.push_back("calibration");
        calibrations.push_back({id, east, north, lat, scale});
    }
    // Keeps the callback and returns at once without choosing a point. The test calls pick later
    // with the point of its choice; a second request replaces the first callback.
    int PickPoint(const CString&, std::function<void(CgPoint*)> picked) override {
        pick = std::move(picked);
        return 1;
    }
    // Puts a point under its id and returns a reference for further changes. Adding the same id
    // again replaces the earlier point and ends the life of pointers and references to it.
    CgPoint& addPoint(const CString& id, double north, double east, double elevation) {
        auto point = std::make_unique<CgPoint>();
        point->setName(id);
        point->setNorthing(north);
        point->setEasting(east);
        point->setElevation(elevation);
        // Taken before the move: the unique_ptr changes hands but the point itself stays where it
        // is, so the reference remains good.
        CgPoint& kept = *point;
        points[std::wstring(id.GetString())] = std::move(point);
        return kept;
    }

    std::map<std::wstring, std::unique_ptr<CgPoint>> points;
    // The answer to every store until a test changes it.
    int storeAnswer = kStored;
    CString storeId = L"BASE1";
    bool storeFindable = true;
    std::vector<Pnt> stored;
    std::vector<Base> bases;
    int controlPoints = 0;
    std::vector<Calibration> calibrations;
    std::function<void(CgPoint*)> pick;

private:
    // The fixture's log, not a copy, which is what puts these entries in one sequence with those
    // of the screens.
    std::vector<std::string>& log_;
};

// The measurement screens with the two pages the reference OK opens only noted.
class NotingScreens : public CGnssMeasureScreens {
public:
    NotingScreens(G2& manager, std::vector<std::string>& log) : CGnssMeasureScreens(manager), log_(log) {}
    // Answers 1 without opening a window, so the caller goes on as after a page that was run. The
    // configuration is left untouched.
    int RunAntennaPage(CGPSConfig&, CWnd*) override {
        log_.push_back("antenna");
        return 1;
    }
    int RunCorrectionLinkPage(CGPSConfig&, CWnd*) override {
        log_.push_back("link page");
        return 1;
    }

private:
    std::vector<std::string>& log_;
};

// The measurement fixture turned into a reference station with limits of known values, so that a
// test can place an epoch on either side of them.
class ReferenceTest : public MeasureTest {
protected:
    explicit ReferenceTest(const Screen& screen = kQuarterVga) : MeasureTest(screen) {}
    void SetUp() override {
        MeasureTest::SetUp();
        // Built after the base SetUp, because it needs the manager that g2 points to.
        noting = std::make_unique<NotingScreens>(*g2, log);
        // Replaces the screens installed so far. From here on a request for the antenna or the
        // link page ends in the log.
        CGnssScreenServices::Install(noting.get());
        // The limits sit in the first tolerance set: five satellites, a PDOP of 4 and a correction
        // age of 10. An Autonomous epoch with its default of nine satellites is above the
        // satellite limit, one made with four is below it.
        structToleranceG2& first = g2->Profiles().CurrentProfile().tolerances[0];
        first.realTime = 1;
        first.svComputed = 5;
        first.pdop = 4;
        first.correctionAge = 10;
        g2->Profiles().CurrentProfile().profileType = structProfileG2::kTypeReference;
        // In place of the measurement fixture's answers.
        ModalResponders::Clear();
        // Registered after the Clear, which would otherwise drop it too.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) { answerInTurn(d); });
    }
    // Boxes take the queued answers in turn, then boxAnswer.
    void answerInTurn(CDialog& d) {
        // The text is kept before the box is ended, while the dialog is certain to be there. Tests
        // read the texts from boxes in the order of showing.
        boxes.push_back(static_cast<CPrompt&>(d).GetMessageText());
        // With answers {6, 7} the first box ends with 6, the second with 7 and each later one with
        // boxAnswer.
        int answer = boxAnswer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.erase(answers.begin());
        }
        d.EndDialog(answer);
        // A registration serves one box, so the next one is registered here; without it a second
        // box would find no answer.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& next) { answerInTurn(next); });
    }
    void TearDown() override {
        // Uninstalled first, so that nothing can reach the screens through the services once reset
        // has freed them.
        CGnssScreenServices::Install(nullptr);
        noting.reset();
        MeasureTest::TearDown();
    }
    // An autonomous epoch at the position, precisions in metres.
    static G2Data Autonomous(double latitude, double longitude, double height, int satellites = 9) {
        // Starts from the RTK epoch and overrides the solution type, position, satellite count and
        // correction age; everything else, such as the remaining satellite data, is what RtkEpoch
        // gives.
        G2Data fix = RtkEpoch();
        fix.position.solutionType = G2Solution::kAutonomous;
        fix.position.geodetic = {latitude, longitude, height, 1.5, 1.5, 3.0};
        fix.satellites.satellitesUsed = satellites;
        fix.correction.age = -1.0;
        return fix;
    }
    // The dialog belongs to the noting screens, so the pointer is good until TearDown resets them.
    CGPSDlgRefAuto* automatic() { return noting->GetReferenceAuto(); }
    CGPSDlgRefKnown* known() { return noting->GetReferenceKnown(); }
    // An id without a control reads as an empty text, so a check for an empty field does not prove
    // that the field exists.
    static CString field(CWnd& dialog, UINT id) {
        CString text;
        if (CWnd* w = dialog.GetDlgItem(int(id))) w->GetWindowText(text);
        return text;
    }
    // False both for a disabled OK button and for a dialog without one.
    static bool okEnabled(CXGDialog& d) {
        CBtn* ok = d.GetFooterButton(IDOK);
        return ok && ok->IsWindowEnabled();
    }
    // Sets the text alone and sends no focus message. An unknown id is passed over silently.
    static void type(CWnd& dialog, UINT id, const CString& text) {
        if (CWnd* w = dialog.GetDlgItem(int(id))) w->SetWindowText(text);
    }

    std::vector<int> answers;
    // Declared before references and noting, which both hold a reference to it: members are built
    // in this order and destroyed in the reverse one.
    std::vector<std::string> log;
    FakeReferenceServices references{log};
    std::unique_ptr<NotingScreens> noting;
};
