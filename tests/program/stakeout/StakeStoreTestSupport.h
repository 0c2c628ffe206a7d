/*
 * Lets a test steer and watch the storing of a staked point: the double answers the bar from plain
 * fields that the test sets beforehand, and appends what it was asked to lists that the test reads
 * afterwards. The fixture adds this double to the base fixture's services, installing it once the
 * base is up and removing it before the base goes down. A test usually starts a job with the
 * helper, which also places the rod, then triggers the store and compares the lists.
 */
#pragma once
// Storing staked points over the stake bar's fixture: the job status record, the raw writer's
// stake records, the store dialog, the point store's staked marks, the results viewer and the
// questions answered by the test, and the total station's circle commands.
#include "StakeBarTestSupport.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/stakeout/CStakeStoreServices.h"
#include "shared-library/computation/TscStat.h"

#include <functional>
#include <sstream>

class FakeStakeStoreServices : public CStakeStoreServices {
public:
    TscStat* GetJobStatus() override { return &status; }
    CString GetNextPointId() override { return nextId; }
    // The records as the raw writer is asked for them: the state code, or the SK record's point.
    int WriteOffsets(const TscStat& s, int stateCode) override {
        written.push_back("offsets " + std::to_string(stateCode));
        return 1;
    }
    int WriteStakeShot(const Pnt* stored, const Shot& shot) override {
        written.push_back("SK " + (stored ? stored->idTxt.utf8() : std::string()));
        return 1;
    }
    int WriteSetup(const Pnt&, const Pnt&, double azimuth, const Shot& shot) override {
        written.push_back("setup");
        setupShot = shot;
        return 1;
    }
    // The id, flags, code and link are copied before duringEdit runs, so the recordings show what
    // the caller passed even when the hook changes the point or the bar.
    int EditPoint(Pnt* point, int flags, Shot* shot) override {
        edits.push_back(point->idTxt);
        editFlags = flags;
        editCode = point->desc;
        editLinked = point->cgPoint != nullptr;
        if (duringEdit) duringEdit();
        return editAnswer;
    }
    // The design point goes back unchanged as the refreshed one, and useStakeList is not recorded.
    int MarkStaked(const Pnt& design, int useStakeList, Pnt* refreshed) override {
        marked.push_back(design.idTxt);
        *refreshed = design;
        return 1;
    }
    AlignmentQV* GetCurrentAlignment() override { return alignment; }
    // Only the last title, text and caption are kept, while reports counts the calls. The button
    // and tick must be set before the step that opens the results.
    int RunResults(const CString& title, const CString& text, UINT check, int* checked) override {
        reportTitle = title;
        report = text;
        checkCaption = check;
        ++reports;
        *checked = tick;
        return button;
    }
    int AskYesNo(UINT, UINT text) override {
        questions.push_back(text);
        return yes;
    }
    // Shares the list and the answer with AskYesNo, so questions keeps the order across both
    // kinds.
    int AskYesNoTitled(const CString&, UINT text) override {
        questions.push_back(text);
        return yes;
    }
    void ShowMessage(const CString&, UINT text) override { messages.push_back(text); }
    int CanTurnTo() override { return canTurn; }
    int CanSetHorizontalAngle() override { return canSetCircle; }
    int SetHorizontalAngle(double degrees) override {
        circles.push_back(degrees);
        return circleAccepted;
    }
    // Both points are left untouched; the shot is the one last given to SetBacksightShot, or the
    // one the test put in backsight.
    int GetSetup(Pnt*, Pnt*, double* azimuth, Shot* shot) override {
        *azimuth = 0.0;
        *shot = backsight;
        return 1;
    }
    void SetBacksightShot(const Shot& shot) override { backsight = shot; }
    void ActivateStakeElevation(double elevation) override { elevations.push_back(elevation); }

    TscStat status;
    CString nextId = L"500";
    int editAnswer = 1;
    std::function<void()> duringEdit;
    AlignmentQV* alignment = nullptr;
    int button = CStakeBar::kButtonStore, tick = 0, yes = 1;
    int canTurn = 1, canSetCircle = 1, circleAccepted = 1;
    Shot backsight, setupShot;

    std::vector<std::string> written;
    std::vector<CString> edits, marked;
    int editFlags = 0, reports = 0;
    CString editCode;
    bool editLinked = false;
    CString reportTitle, report;
    UINT checkCaption = 0;
    std::vector<UINT> questions, messages;
    std::vector<double> circles, elevations;
};

class StakeStoreTest : public StakeBarTest {
protected:
    void SetUp() override {
        StakeBarTest::SetUp();
        CStakeStoreServices::Install(&store);
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
    }
    void TearDown() override {
        CStakeStoreServices::Install(nullptr);
        StakeBarTest::TearDown();
    }
    // A point job on the project point P1 (10, 20) with the rod at (e, n, z).
    void stakeProjectPoint(double e, double n, double z, double designElev = 0.0) {
        CgPoint* design = services.GetPoint(L"P1");
        design->setElevation(designElev);
        Pnt target;
        design->getPnt(&target);
        target.cgPoint = design; // as the project's store gives them
        bar.StakePoint(&target);
        // Fires the start step directly instead of waiting for the clock.
        bar.OnTimer(CStakeBar::kStartTimer);
        // Set after the start step, so the job is already running when the rod gets its place.
        bar.m_pntCurrent.SetCoords(e, n, z);
    }
    // Find gives the position or -1, so a text found at the very start gives 0 and counts.
    static bool has(const CString& text, UINT id) { return text.Find(CString(CLoadStr(id))) >= 0; }

    FakeStakeStoreServices store;
};
