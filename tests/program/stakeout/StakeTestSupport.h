/*
 * Surrounds a real stake manager with doubles that answer from fields and record what they are
 * told. Points enter through add(), which feeds both the map used for lookups by id and the order
 * list that stepping to the next or previous point walks. SetUp points the doubles at the
 * fixture's members and installs them, and TearDown takes them out again while those members still
 * exist. Message box answers have to be registered before the step that opens the box, because the
 * responder runs while that step is still waiting.
 */
#pragma once
// A stake manager over an in-memory point table: the application's services answered from the
// fixture's instrument state, station and points (in the order they were added), the stakeout
// screens recorded, and the message boxes answered by the test.
#include "platform/framework/TestHarness.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/StakingListQV.h"
#include "program/stakeout/StkDialogServices.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Stake orders and roles live in the project document's attribute table.
class StakeTestApp : public CQVBaseApp {
public:
    StakeTestApp() {
        // The document's address travels as a template pointer and the lookup casts it back, so no
        // real document template is needed. The pointer must never be used as a template.
        SetFirstDocumentLookup([](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    }
    // The destructor body runs before the members are destroyed, so both registrations are gone
    // while doc is still alive.
    ~StakeTestApp() override {
        SetProjectDocTemplate(nullptr);
        SetFirstDocumentLookup(nullptr);
    }
    CQVBaseDoc doc;
};

class FakeStkServices : public StkServices {
public:
    UINT GetInstType() override { return type; }
    int IsConnected() override { return connected; }
    int IsDistoMode() override { return disto; }
    int IsReceiverActive() override { return receiver; }
    void AttachMeasuringBar() override { ++attached; }
    void RunInstrumentProfile() override {
        ++profileRuns;
        if (onProfile) onProfile();
    }
    int RequireOrientation() override { return oriented; }
    // An empty or unknown station gives 0 and leaves the output untouched, because GetPoint
    // returns null for both.
    int GetStationPnt(Pnt* out) override {
        CgPoint* point = GetPoint(station);
        if (!point) return 0;
        point->getPnt(out);
        return 1;
    }
    // The check for an empty station comes first, so with no station set even an empty id does not
    // match.
    int IsStationPoint(const CString& id) override { return !station.IsEmpty() && id == station ? 1 : 0; }
    // Gives null for an empty id without asking the map, and null for an id the map does not hold.
    CgPoint* GetPoint(const CString& id) override {
        CgPoint* found = nullptr;
        if (!id.IsEmpty()) points->GetPointMap().Lookup(id, found, CgPointCollectionQV::kExact);
        return found;
    }
    int GetNextPoint(Pnt* pnt) override { return step(pnt, 1); }
    int GetPrevPoint(Pnt* pnt) override { return step(pnt, -1); }
    CgPoint* GetLastPoint() override { return order.empty() ? nullptr : GetPoint(order.back()); }
    // The coordinates and the excluded id are ignored: the answer is the point the test named in
    // nearest. The request is counted even when there is no answer.
    CgPoint* FindNearestPoint(double north, double east, const CString& exclude) override {
        ++nearestAsked;
        return nearest ? GetPoint(nearest) : nullptr;
    }
    StakingListQV* GetStakingList() override { return list; }
    void ActivateStakePoint(const Pnt* point) override {
        started.push_back("point " + idOf(point));
        startedLinked = point && point->cgPoint ? 1 : 0;
    }
    void ActivateStakeBar(const Pnt* point) override { started.push_back("bar " + idOf(point)); }
    CgPoint* SelectPointFromTable() override {
        ++tablePicks;
        return picked ? GetPoint(picked) : nullptr;
    }
    void SetPointToolPoint(CgPoint* point) override { toolPoint = point ? point->getName() : CString(); }
    void ActivateStakeLinePoint(AlignmentQV* alignment, const Pnt& point, double station,
                                double offset) override {
        started.push_back("line point");
        lineAlignment = alignment;
        linePoint = point;
        // The parameter hides the member of the same name here, so this is the distance passed in
        // and not the instrument's station id.
        lineStation = station;
        lineOffset = offset;
    }
    void ActivateStakeLineAlignment(AlignmentQV* alignment) override {
        started.push_back("line");
        lineAlignment = alignment;
    }
    void SelectLine(Object* requester) override { lineRequesters.push_back(requester); }
    void SaveSettings() override { ++settingsSaved; }

    static std::string idOf(const Pnt* point) { return point ? point->GetIdTxt().utf8() : "none"; }

    UINT type = 2;
    int connected = 1;
    int receiver = 0;
    int disto = 0;
    int oriented = 1;
    CString station;
    // Null means that no point is found or picked. These are bare pointers, so the text must
    // outlive the fixture's use of it, as a literal does.
    const wchar_t* nearest = nullptr;
    const wchar_t* picked = nullptr;
    std::function<void()> onProfile;
    CgPointsQV* points = nullptr;
    std::vector<CString> order; // the table order
    StakingListQV* list = nullptr;

    int attached = 0;
    int profileRuns = 0;
    int nearestAsked = 0;
    int tablePicks = 0;
    CString toolPoint;
    std::vector<std::string> started;
    // Stays -1 until a point is started, then tells whether the record carried its link to the
    // table's point.
    int startedLinked = -1;
    AlignmentQV* lineAlignment = nullptr;
    Pnt linePoint;
    double lineStation = 0.0, lineOffset = 0.0;
    std::vector<Object*> lineRequesters;
    int settingsSaved = 0;

private:
    // An empty id gives the first point in either direction, and an unknown id gives 0. With the
    // order A, B, C, a step of 1 from B gives index 2 and so C; from C it gives 3, which is past
    // the end, so the result is 0 and the record keeps C.
    int step(Pnt* pnt, int direction) {
        long index = -1;
        if (pnt->GetIdTxt().IsEmpty()) {
            index = 0;
        } else {
            auto it = std::find(order.begin(), order.end(), pnt->GetIdTxt());
            if (it == order.end()) return 0;
            index = long(it - order.begin()) + direction;
        }
        if (index < 0 || index >= long(order.size())) return 0;
        // Used without a null check: each id in order must also be in the map, which add() sees
        // to.
        CgPoint* point = GetPoint(order[size_t(index)]);
        point->getPnt(pnt);
        pnt->cgPoint = point; // as the project's store gives them
        pnt->flag = 1;
        return 1;
    }
};

class FakeStkDialogs : public StkDialogServices {
public:
    void ShowStakeList() override { shown.push_back("stake list"); }
    // Only the id is filled in after the reset, so the caller gets no coordinates from here.
    int GetCurrentPoint(Pnt* out) override {
        if (current.IsEmpty()) return 0;
        out->InitPnt();
        out->idTxt = current;
        return 1;
    }

    CString current;
    std::vector<std::string> shown;
};

struct StakeRow {
    const wchar_t* id;
    double e, n;
    int role;
    long order; // stake list position, 0 for none
};

// The boxes shown, by title and message, and what each answered.
struct ShownBox {
    CString title;
    CString message;
};

class StakeTest : public ::testing::Test {
protected:
    explicit StakeTest(int width = 240, int height = 320, int dpi = 96) : harness(width, height, dpi) {}
    void SetUp() override {
        services.points = &points;
        StkServices::Install(&services);
        StkDialogServices::Install(&dialogs);
        ModalResponders::SetEndUnanswered(true);
    }
    // The responders go first because they capture this fixture; the doubles are then uninstalled
    // before the members they point to are destroyed.
    void TearDown() override {
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(false);
        StkDialogServices::Install(nullptr);
        StkServices::Install(nullptr);
    }
    // Ids must be unique, because step() finds the first match. With the order A, B, A, C,
    // stepping on from the second A leads back to B and never reaches C.
    void add(const std::vector<StakeRow>& rows) {
        for (const StakeRow& row : rows) {
            auto* point = new CgPoint();
            point->setName(row.id);
            point->setEasting(row.e);
            point->setNorthing(row.n);
            point->setElevation(0);
            point->SetStakeOrder(row.order);
            point->setRole(row.role);
            points.GetPointMap().SetAt(row.id, point);
            services.order.push_back(row.id);
        }
    }
    // Until this is called the services report no stake list at all, which differs from an empty
    // one.
    void useList() { services.list = &list; }
    // Fills only the id and the flag; unlike a record from step(), it is given no link to a table
    // point.
    static Pnt record(const wchar_t* id, int owner = 1) {
        Pnt p;
        p.idTxt = id;
        p.flag = owner;
        return p;
    }
    // Answers the next message box with result, ticking its check box first when asked.
    void answerBox(int result, bool tick = false) {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this, result, tick](CDialog& d) {
            auto& box = dynamic_cast<CPrompt&>(d);
            TestHarness::PumpUntilIdle();
            // The texts are copied while the box is still open, for the test to compare later.
            boxes.push_back({box.GetTitle(), box.GetMessageText()});
            if (!tick) {
                box.EndDialog(result);
                return;
            }
            TestHarness::Tap(&box, CPrompt::kCheckId);
            TestHarness::Tap(&box, IDOK); // the check box is read as the box closes
        });
    }
    static CString text(UINT id) { return CLoadStr(id); }
    std::vector<CString> titles() const {
        std::vector<CString> all;
        for (const ShownBox& b : boxes)
            all.push_back(b.title);
        return all;
    }

    // Members are built in this order and destroyed in reverse. The harness therefore exists
    // before the application and outlives it, and points exists before the list that takes its
    // address.
    TestHarness harness;
    StakeTestApp app;
    CgPointsQV points{nullptr};
    StakingListQV list{&points};
    FakeStkServices services;
    FakeStkDialogs dialogs;
    StkManager stake;
    std::vector<ShownBox> boxes;
};
