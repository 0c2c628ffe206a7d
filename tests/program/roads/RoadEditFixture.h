/*
 * Gives the road editor tests their common base: a document to edit, recording services for the
 * editors, and an answer for the boxes. SetUp installs the services and fills the document; a test
 * then opens an editor, and the recorders write down what the editor asked for. Tests steer
 * through `answers`, `typed` and `equationAnswer`, and read the outcome from `shown`,
 * `owner.results` and elements(). TearDown destroys the editors before it withdraws the services
 * they work with.
 */
#pragma once
// The road editors on the map test's application: a design document with one alignment "Main"
// (start E 100 N 200, station 1000) and a few project points, the editors' services recorded, and
// every box the editors show answered by a queue of answers (OK when the queue is empty) and its
// text kept.
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/map/CBackGndServices.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CgPointsCollectionQV.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/CurveQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/LineQV.h"
#include "program/roads/CAlignEditor.h"
#include "program/roads/CChainEditor.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/roads/RoadEditors.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/End.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/Start.h"
#include "tests/program/map/MapFixture.h"

#include <cmath>
#include <deque>
#include <vector>

class RoadEditServices : public CRoadEditorServices {
public:
    int DynamicHorizontal() override { return dynamic; }
    // Plays the equation dialog: a null equationAnswer acts as a cancel, otherwise its two
    // stations are copied into `values`. The struct is not owned and must live until the editor
    // has asked.
    int EditStationEquation(AlignmentQV&, StaEquation*, double internalStation,
                            StaEquation& values) override {
        presetStation = internalStation;
        if (!equationAnswer) return 0;
        values.setStaInternal(equationAnswer->internal);
        values.setStaAhead(equationAnswer->ahead);
        return 1;
    }
    // Keeps the start flag and lets prompt and callback go, so a test has to call the editor's
    // picked handler itself.
    void SelectPoint(int start, const CString& prompt, PointPicked callback) override {
        pointTool.push_back(start);
    }
    void SelectLine(int start, CPickedLineReceiver* requester) override { lineRequester = requester; }
    int StorePoint(double easting, double northing, double elevation) override {
        stored.push_back(Pnt(easting, northing, elevation));
        return 1;
    }

    struct Equation {
        double internal, ahead;
    };
    const Equation* equationAnswer = nullptr;
    double presetStation = -1.0;
    int dynamic = 1;
    std::vector<int> pointTool;
    CPickedLineReceiver* lineRequester = nullptr;
    std::vector<Pnt> stored;
};

class RoadEditBackGnd : public CBackGndServices {
public:
    explicit RoadEditBackGnd(LXDocQV& doc) : doc_(doc) {}
    LXDocQV* GetProjectDocument() override { return &doc_; }

private:
    LXDocQV& doc_;
};

// Counts the owner's refreshes.
class RecordingOwner : public CRoadEditorOwner {
public:
    // Editors report 1 for OK and 0 for Cancel here. With `save` off the base class's refresh is
    // skipped and success is answered.
    int Refresh(AlignmentQV* alignment, int result) override {
        results.push_back(result);
        return save ? CRoadEditorOwner::Refresh(alignment, result) : 1;
    }
    std::vector<int> results;
    bool save = false;
};

class RoadEditTest : public MapTest {
public:
    explicit RoadEditTest(int width = 240, int height = 320, int dpi = 96) : MapTest(width, height, 1, dpi) {}
    void SetUp() override {
        MapTest::SetUp();
        app.Settings().firstLoadLanguage = 0;
        CRoadEditorServices::Install(&services);
        CBackGndServices::Install(&backGnd);
        auto* group = new Alignments(&doc.GetAlignments());
        group->setName(L"Roads");
        doc.GetAlignments().Adopt(L"Roads", group);
        alignment = new AlignmentQV();
        alignment->AddToGroup(*group, L"Main");
        alignment->setStaStart(1000.0);
        Start start;
        start.setEasting(100.0);
        start.setNorthing(200.0);
        alignment->setStart(&start);
        points = new CgPointsQV(&doc.GetPointGroups());
        doc.GetPointGroups().Adopt(L"Design", points);
        answerBoxes();
    }
    // The editors go first, while their services are still installed. Both services are members of
    // this fixture, so the global pointers must be cleared before it is destroyed.
    void TearDown() override {
        roadedit::DestroyEditors();
        ModalResponders::Clear();
        CBackGndServices::Install(nullptr);
        CRoadEditorServices::Install(nullptr);
        MapTest::TearDown();
    }

    CgPoint* addPoint(const wchar_t* name, double e, double n, double z, int geometry = 1) {
        auto* p = new CgPoint(points);
        p->setName(name);
        p->setEasting(e);
        p->setNorthing(n);
        p->setElevation(z);
        p->setPointGeometry(geometry);
        points->GetPointMap().SetAt(name, p);
        return p;
    }
    // A line of the length along the direction, appended to the alignment's geometry unchained.
    LineQV* addLine(double length, double direction) {
        CoordGeom* geometry = alignment->GetCoordGeoms().GetFirst();
        auto* line = new LineQV(geometry);
        // Laid out from the origin, with the direction in degrees clockwise from north: sine gives
        // the easting, cosine the northing, so 100 at 90 ends at (100, 0).
        line->SetPoints(Pnt(0, 0, 0), Pnt(length * std::sin(direction * kDegree),
                                          length * std::cos(direction * kDegree), 0));
        geometry->GeomList().AddTail(line);
        return line;
    }
    CAlignEditor& openEditor() {
        CAlignEditor& editor = roadedit::AlignEditor();
        EXPECT_EQ(roadedit::EditAlignment(alignment, &owner), 1);
        TestHarness::PumpUntilIdle();
        return editor;
    }
    // A copy of the pointers as they stand now, so it has to be fetched again after an edit. An
    // object that is not a CoordGeomType gives a null entry.
    std::vector<CoordGeomType*> elements() const {
        std::vector<CoordGeomType*> list;
        const ObjectCollection& items = alignment->GetCoordGeoms().GetFirst()->GeomList();
        for (int i = 0; i < items.GetCount(); ++i)
            list.push_back(dynamic_cast<CoordGeomType*>(items.GetAt(i)));
        return list;
    }

    // Boxes take the next queued answer (1 first button, 0 second), OK when none is queued.
    void answerBoxes() {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            auto& box = static_cast<CPrompt&>(d);
            shown.push_back(box.GetMessageText());
            int answer = 1;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            // Text is used up by input boxes alone: a plain message in between leaves the next
            // entry queued.
            if (!typed.empty() && (box.GetFlags() & CPrompt::kInputBox)) {
                TestHarness::TypeText(typed.front());
                typed.pop_front();
            }
            // An input box is closed through its button so that its own OK handling runs on the
            // typed text; a plain box can end at once.
            if (box.GetFlags() & CPrompt::kInputBox)
                TestHarness::Tap(&d, answer == 1 ? IDOK : IDCANCEL);
            else
                d.EndDialog(answer == 1 ? IDOK : IDCANCEL);
            // One registration serves one box, so the next has to be registered before this one
            // returns.
            answerBoxes();
        });
    }

    static constexpr double kDegree = 3.14159265358979323846 / 180.0;
    LXDocQV doc;
    RoadEditServices services;
    // Declared after `doc`, whose reference it takes; members are built in this order.
    RoadEditBackGnd backGnd{doc};
    RecordingOwner owner;
    AlignmentQV* alignment = nullptr;
    CgPointsQV* points = nullptr;
    std::deque<int> answers;
    std::deque<CString> typed;
    std::vector<CString> shown;
};
