/*
 * Lets the COGO tools and dialogs run in a test against scripted services, and keeps what they ask
 * for so the test can compare it. FakeCogo and PointRecall install themselves on construction and
 * install null on destruction, so the tools reach them during the fixture's life. An observation
 * made by ShotTo goes into a dialog, comes back as coordinates through ReduceObservation, and the
 * computed point ends in StorePoint, which names it. Notes and points then go to the raw file,
 * which RawLines reads back. CogoToolsTest::SetUp has to run before a tool writes, because it is
 * what hands the raw file to the fake.
 */
#pragma once
// The COGO tools' services as a test sets them: a station with a plain polar reduction, a store
// point dialog with scripted answers that names points 100, 101, …, a recorded map and history,
// and a raw file in a fresh device root (through the raw tests' support).
#include "platform/framework/ModalResponders.h"
#include "program/cogo/CCogoServices.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/model/CgPoint.h"
#include "tests/program/raw/RawTestSupport.h"

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

// Answers from public fields that a test may change at any time, and records calls in lists or
// counters. Drawing calls become short strings, so a test can compare a whole sequence at once,
// including its order.
class FakeCogo : public CCogoServices {
public:
    FakeCogo() { Install(this); }
    ~FakeCogo() override { Install(nullptr); }

    // The observation of the point from the station, circle oriented to north.
    Shot ShotTo(double e, double n, double z, double target = 1.6) const {
        // Neither the target height nor the instrument height enters dz. ReduceObservation leaves
        // them out as well, so the two are exact inverses and a test can think in plain
        // coordinates.
        const double de = e - station.east, dn = n - station.north, dz = z - station.elev;
        const double hd = std::hypot(de, dn);
        Shot s;
        // East goes first into atan2, which gives an azimuth clockwise from north, and adding 360
        // before fmod removes negative angles. The point (1010, 990) seen from (1000, 1000) has de
        // 10 and dn -10: atan2 gives 135. The zenith is 90 for a level sight and smaller for a
        // point above the station.
        s.InitShot(std::fmod(std::atan2(de, dn) * 180 / std::numbers::pi + 360.0, 360.0) - orientation,
                   std::atan2(hd, dz) * 180 / std::numbers::pi, std::hypot(hd, dz), target);
        return s;
    }
    Shot AnglesTo(double e, double n) const {
        // Aims at the station's own elevation, so the zenith is 90, and uses the default target
        // height of 1.6. Only the slope distance is then made undefined, which is how the dialogs
        // tell a pure direction from a full measurement.
        Shot s = ShotTo(e, n, station.elev);
        s.slopeDist = UNDEFINED_VALUE;
        return s;
    }

    int ReduceObservation(const Shot& shot, Pnt* out) override {
        // On 0 the output point is left as it was, so a caller may use it only after an answer of
        // 1. A test sets reduces to 0 to make full observations fail as well.
        if (!reduces || !defined(shot.slopeDist)) return 0;
        const double az = (orientation + shot.hzCircle) * std::numbers::pi / 180;
        const double zen = shot.zenith * std::numbers::pi / 180;
        const double hd = shot.slopeDist * std::sin(zen);
        // The slope distance is split by the zenith: its sine part is the horizontal distance, its
        // cosine part the rise. The orientation taken off in ShotTo was added back above, so the
        // azimuth is the original one.
        out->SetCoords(station.east + hd * std::sin(az), station.north + hd * std::cos(az),
                       station.elev + shot.slopeDist * std::cos(zen));
        return 1;
    }
    double GetInstrumentHeight() override { return instrumentHeight; }
    int GetStation(Pnt* s, double* o) override {
        *s = station;
        *o = orientation;
        return 1;
    }
    void SetLineOffsetKind(int kind) override { lineOffsetKind = kind; }
    int StorePoint(Pnt& point, int flags, const CString& title) override {
        // Recorded before the answer is known, so refused points are in the list too, and the copy
        // does not yet carry the name given below.
        stored.push_back(point);
        storeFlags.push_back(flags);
        // An empty queue accepts. With {2, 1} the first call is refused and the second accepted.
        const int answer = storeAnswers.empty() ? 1 : storeAnswers.front();
        if (!storeAnswers.empty()) storeAnswers.pop_front();
        // Only an answer of 1 names the caller's point and advances the number, so a refused store
        // leaves no gap: the next accepted point still gets 100.
        if (answer == 1) point.idTxt = CString(std::to_wstring(nextId++).c_str());
        return answer;
    }
    // Null until a fixture supplies a file; the fake does not own it.
    CTDSRaw* GetRawFile() override { return raw; }
    void AppendCogoHistory(const CString& text) override { history.push_back(text); }
    void ShowReport(const CString& title, const CString& text) override { reports.push_back(text); }
    int GetUseAssistantOnOpen() override { return useAssistant; }
    void SetSetupDealtWith() override { ++setupDealtWith; }
    void SetPrompt(const CString& text) override { prompt = text; }
    void ClearConstructionLines(int sublayer) override {
        map.push_back("ClearLines " + std::to_string(sublayer));
    }
    // The end points are not recorded, so a test can check how many lines were drawn and in which
    // style, but not where.
    void DrawConstructionLine(const Pnt&, const Pnt&, int colour, int type, int sublayer) override {
        map.push_back("Line " + std::to_string(colour) + " " + std::to_string(type) + " " +
                      std::to_string(sublayer));
    }
    void ClearMarkers(int kind) override { map.push_back("ClearMarkers " + std::to_string(kind)); }
    void InsertMarker(const Pnt&, int bitmap, int kind) override {
        map.push_back("Marker " + std::to_string(bitmap) + " " + std::to_string(kind));
    }
    void SetToolState(int state, Object* listener) override {
        toolState = state;
        pickListener = listener;
    }
    void ClearToolState() override {
        toolState = 0;
        pickListener = nullptr;
    }
    int GetUIMode() override { return uiMode; }
    void ClearSketch() override { sketch.clear(); }
    void SketchMarker(const Pnt&, int colour) override {
        sketch.push_back("Marker " + std::to_string(colour));
    }
    void SketchLeg(int kind, CgPoint*, CgPoint*, CgPoint*, int colour, int arrow) override {
        sketch.push_back("Leg " + std::to_string(kind) + " " + std::to_string(colour) + " " +
                         std::to_string(arrow));
    }
    // The unnamed number between longArc and type is left out of the text, which holds longArc,
    // type and sublayer in that order.
    void DrawConstructionArc(const Pnt&, const Pnt&, const Pnt&, int longArc, int, int type,
                             int sublayer) override {
        map.push_back("Arc " + std::to_string(longArc) + " " + std::to_string(type) + " " +
                      std::to_string(sublayer));
    }
    void DrawConstructionArc3Pt(const Pnt&, const Pnt&, const Pnt&, int, int type, int sublayer) override {
        map.push_back("Arc3 " + std::to_string(type) + " " + std::to_string(sublayer));
    }
    // Shares the word Marker with InsertMarker and differs by the label at the end, in UTF-8.
    void InsertLabelledMarker(const Pnt&, int bitmap, int kind, const CString& label) override {
        map.push_back("Marker " + std::to_string(bitmap) + " " + std::to_string(kind) + " " + label.utf8());
    }
    void ActivateTool(Tool tool, int start, const void* item) override {
        tools.push_back({tool, start, item});
    }
    void PostProgramMenu() override { ++menuPosts; }
    CAreaCalcDlg* GetAreaCalcDlg() override { return areaDialog; }
    int GetInstrumentType() override { return instrumentType; }
    int CanTurnTo() override { return canTurn; }
    double GetTargetHeight() override { return targetHeight; }
    int GetBacksight(Pnt* s, double* circle, double* azimuth) override {
        *s = station;
        *circle = backsightCircle;
        *azimuth = backsightAzimuth;
        return 1;
    }
    // Only records the angles. Nothing turns, so the orientation and the backsight values stay as
    // the test set them.
    int TurnToAngles(double h, double z) override {
        turns.push_back({h, z});
        return 1;
    }
    CFigures* GetFigures() override { return figures; }
    FeatureControl* GetCurrentFeature() override { return currentFeature; }
    void SetLineCommand(int command) override { lineCommands.push_back(command); }
    void ContinueFigure(FigInfo* figure) override { continued = figure; }
    void StakeFigure(FigInfo* figure, SegmentPnt*) override { staked = figure; }
    void ConvertDrawingFigure(FigInfo* figure) override { converted = figure; }
    // Looks at the number without using it up, so repeated calls give the same name until a point
    // is stored or SetNextPointId is called.
    CString GetNextPointId() override { return CString(std::to_wstring(nextId).c_str()); }
    // Takes the name just stored and continues one after it: 100 makes the next name 101. The name
    // must begin with a number, as stoi throws otherwise.
    void SetNextPointId(const CString& stored) override { nextId = std::stoi(stored.utf8()) + 1; }
    // Unlike StorePoint this neither names the point nor advances the number, and its answer is
    // one fixed value instead of a queue.
    int StoreNewPoint(Pnt& point) override {
        newPoints.push_back(point);
        return storeNewAnswer;
    }
    // -1 stands for no preview, so it can be told from a preview drawn with 0 marks. The points of
    // the last preview are kept.
    void ClearPartitionPreview() override { previewMarks = -1; }
    void DrawPartitionPreview(SegmentPnt*, const std::vector<Pnt>& marks) override {
        previewMarks = int(marks.size());
        previewPoints = marks;
    }

    struct ToolCall {
        Tool tool;
        int start;
        // Held for comparison only; the fake neither owns nor reads what it points to.
        const void* item;
    };
    std::vector<ToolCall> tools;
    int menuPosts = 0;
    CAreaCalcDlg* areaDialog = nullptr;
    int instrumentType = 2, canTurn = 1;
    double targetHeight = 1.8, backsightCircle = 0.0, backsightAzimuth = 0.0;
    std::vector<std::pair<double, double>> turns;
    CFigures* figures = nullptr;
    FeatureControl* currentFeature = nullptr;
    std::vector<int> lineCommands;
    FigInfo* continued = nullptr;
    FigInfo* staked = nullptr;
    FigInfo* converted = nullptr;
    std::vector<Pnt> newPoints;
    int storeNewAnswer = 1;
    int previewMarks = -1;
    std::vector<Pnt> previewPoints;

    void EndInverseTool() override { ++inverseEnded; }
    void EndBaselineTool() override { ++baselineEnded; }
    void EndInvertTool() override { ++invertEnded; }
    void SelectPoint(int start, const CString& p, const CString&, void (*callback)(int, CgPoint*)) override {
        // A start of 0 ends the selection but keeps the last prompt and callback. The callback is
        // a plain function pointer and carries no object, so the test can call it directly to
        // stand for a pick.
        selecting = start;
        if (start) {
            selectPrompt = p;
            selectCallback = callback;
        }
    }

    // The station the polar helpers measure from; the coordinates in the dialog tests are chosen
    // around it.
    Pnt station{1000.0, 1000.0, 100.0};
    double orientation = 0.0;
    int reduces = 1;
    double instrumentHeight = 1.55;
    int lineOffsetKind = 0;
    std::vector<Pnt> stored;
    std::vector<int> storeFlags;
    // Taken from the front, one for each StorePoint call.
    std::deque<int> storeAnswers;
    int nextId = 100;
    CTDSRaw* raw = nullptr;
    std::vector<CString> history, reports;
    int useAssistant = 0;
    int setupDealtWith = 0;
    CString prompt;
    std::vector<std::string> map, sketch;
    int toolState = 0;
    Object* pickListener = nullptr;
    int uiMode = 0;
    int inverseEnded = 0, baselineEnded = 0, invertEnded = 0;
    int selecting = 0;
    CString selectPrompt;
    void (*selectCallback)(int, CgPoint*) = nullptr;
};

// Project points by name, without a project; the recall's messages are recorded.
class PointRecall : public CSurveyUtilityServices {
public:
    PointRecall() { Install(this); }
    ~PointRecall() override { Install(nullptr); }
    // Adding a name again replaces and destroys the earlier point, so a pointer returned for it
    // must not be used afterwards. Otherwise the pointer stays good for the life of the fake,
    // since moving the unique_ptr does not move the point.
    CgPoint* Add(const wchar_t* name, double e, double n, double z) {
        auto point = std::make_unique<CgPoint>();
        point->setName(name);
        point->setEasting(e);
        point->setNorthing(n);
        point->setElevation(z);
        CgPoint* kept = point.get();
        points_[CString(name).utf8()] = std::move(point);
        return kept;
    }
    CgPoint* Get(const wchar_t* name) { return GetPoint(name); }
    // Null for an unknown name, which is how a test makes a tool meet a point that does not exist.
    CgPoint* GetPoint(const CString& id) override {
        auto found = points_.find(id.utf8());
        return found == points_.end() ? nullptr : found->second.get();
    }
    // Only the middle text is kept; the other two arguments are dropped.
    void ShowMessage(const CString&, const CString& message, const CString&) override {
        messages.push_back(message);
    }
    std::vector<CString> messages;

private:
    std::map<std::string, std::unique_ptr<CgPoint>> points_;
};

// A raw file, English texts in decimal degrees and the fake services; message boxes are recorded
// and answered.
class CogoToolsTest : public RawFileTest {
protected:
    void SetUp() override {
        RawFileTest::SetUp();
        app.utility.SetUnitAng(6, 0);
        app.utility.SetPrecAng(4, 0);
        UseRaw("job.raw");
        // Follows UseRaw, so the services hand out the raw file that was just set up and the tools
        // write to the one RawLines reads.
        cogo.raw = &raw;
        ModalResponders::SetEndUnanswered(true);
        answerPrompts();
    }
    // Every message box is recorded and confirmed.
    void answerPrompts() {
        // Registers itself again from inside the answer, before the dialog ends, so a later
        // message box finds a responder too.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            messages.push_back(static_cast<CPrompt&>(d).GetMessageText());
            answerPrompts();
            d.EndDialog(1);
        });
    }
    void TearDown() override {
        // The responders are static and hold a pointer to this fixture, so they must be removed
        // before it goes; otherwise the next test could call into a dead object.
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        RawFileTest::TearDown();
    }
    // The raw file's lines after its header.
    std::vector<std::string> RawLines() {
        std::vector<std::string> lines = Lines("job.raw");
        std::vector<std::string> kept;
        // Notes and stored points are the only records kept, so the line counts in the tests count
        // just these two kinds.
        for (const std::string& line : lines)
            if (line.rfind("--", 0) == 0 || line.rfind("SP", 0) == 0) kept.push_back(line);
        return kept;
    }

    FakeCogo cogo;
    PointRecall project;
    std::vector<CString> messages;
};
