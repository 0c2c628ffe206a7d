/*
 * Feeds replayed raw-file records to the traverse tools and keeps what they do as data a test can
 * compare. The replay services pass traverse calls on to a CTravDefineDlg, while the tool services
 * read the same project state and write map calls as text lines into one ordered list. The fixture
 * owns these objects, connects them in SetUp and takes the connections down in TearDown. A test
 * sets its answers (prompt answer, next ids, store answer) before it runs a tool, then reads the
 * lists.
 */
#pragma once
// A project in memory for the traverse tools: the replay's fake project (points, set-up, raw
// file) with the traverse legs gathered into a traverse definition, tool services over the same
// project that record the map calls and answer the store dialog, and a headless screen.
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/measure/COrientate.h"
#include "program/totalstation/tools/CTravDefineDlg.h"
#include "program/totalstation/tools/CTraverseToolServices.h"
#include "program/ui/CPrompt.h"
#include "tests/program/raw/ReplayTestSupport.h"
#include "tests/support/Screens.h"

#include <functional>
#include <string>
#include <vector>

// The replay's traverse calls go to the definition under test.
class TraverseReplayServices : public FakeReplayServices {
public:
    // Borrowed, not owned. While it is null the three overrides below do nothing, so records can
    // be replayed with no definition attached.
    CTravDefineDlg* definition = nullptr;
    void ResetTraversePoints(TscStat& state) override {
        if (definition) definition->ResetTraverse(state);
    }
    // The shot pointer is handed on as it comes, null included.
    void AddTraverseStation(const Pnt& point, const Shot* shot, int kind) override {
        if (definition) definition->AddNode(point, shot, kind);
    }
    void StartTraverseFromSetup() override {
        if (definition) definition->StartTraverse();
    }
};

// Holds the project and the raw file by reference, so both must outlive it.
class FakeTraverseTools : public CTraverseToolServices {
public:
    FakeTraverseTools(TraverseReplayServices& project, CTDSRaw& raw) : project_(project), raw_(raw) {
        Install(this);
    }
    // Installs null without asking which object is installed, so keep only one instance alive at a
    // time.
    ~FakeTraverseTools() override { Install(nullptr); }

    TscStat& GetState() override { return project_.GetState(); }
    // The replay's set-up record as the set-up in force.
    int GetSetup(COrientate& setup) override {
        const ReplaySetup& s = project_.setup;
        // Starts from a fresh object, so nothing from the caller's earlier set-up survives in
        // fields that are not assigned below.
        setup = COrientate();
        // The pointer is null unless the record has an occupied point, while the copy in
        // m_stationPnt is filled either way. The backsight pair follows the same rule.
        setup.m_station = s.hasOccupied ? s.occupied.cgPoint : nullptr;
        setup.m_stationPnt = s.occupied;
        setup.m_backsight = s.hasBacksight ? s.backsight.cgPoint : nullptr;
        setup.m_backsightPnt = s.backsight;
        // Each flag tells whether the value beside it counts; the value is copied even when its
        // flag is 0.
        setup.m_orientationSet = s.hasAzimuth ? 1 : 0;
        setup.m_backsightAzimuth = s.backsightAzimuth;
        setup.m_backsightObserved = s.hasShot ? 1 : 0;
        setup.m_backsightShot = s.backsightShot;
        setup.m_heightSet = s.hasHeight ? 1 : 0;
        setup.m_instrumentHeight = s.instrumentHeight;
        return 1;
    }
    CgPoint* GetPoint(const CString& id) override { return project_.GetPoint(id); }
    void ForEachPoint(const std::function<void(CgPoint&)>& visit) override { project_.ForEachPoint(visit); }
    CTDSRaw* GetRawFile() override { return &raw_; }
    // The store dialog names the point with the next id of the test and stores it.
    int EditPoint(Pnt& point, int flags) override {
        // The flags are kept before the answer is looked at, so a refused store is recorded too.
        storeFlags.push_back(flags);
        // Runs before storeAnswer and nextIds are read, so the hook can still change the outcome
        // of this very call.
        if (onStore) onStore();
        if (!storeAnswer) return 0;
        // With nextIds holding 7 and 8, the first two stores are named 7 and 8, and later ones
        // 900.
        point.SetIdTxt(nextIds.empty() ? CString(L"900") : nextIds.front(), nullptr);
        if (!nextIds.empty()) nextIds.erase(nextIds.begin());
        project_.StorePoint(point, 1);
        return 1;
    }
    void AppendCogoHistory(const CString& text) override { history.push_back(text); }

    void DrawConstructionLine(const Pnt& from, const Pnt& to, int type, int sublayer) override {
        record(L"line %d %d %.3f %.3f %.3f %.3f", type, sublayer, from.east, from.north, to.east, to.north);
    }
    void ClearConstructionLines(int sublayer) override { record(L"clear lines %d", sublayer); }
    void ClearAllConstructionLines() override { record(L"clear all lines"); }
    void ClearSketch(const char* name) override { record(L"clear sketch %S", name); }
    void OpenSketch(const char* name) override { record(L"open sketch %S", name); }
    void SketchMarker(const Pnt& at, int colour, int size) override {
        // The size is not part of the line, so tests cannot tell markers apart by it.
        record(L"marker %d %.3f %.3f", colour, at.east, at.north);
    }
    void SketchLine(const Pnt& from, const Pnt& to, int colour, int arrow) override {
        record(L"ray %d %d %.3f %.3f %.3f %.3f", colour, arrow, from.east, from.north, to.east, to.north);
    }
    void SketchCircle(const Pnt& centre, double radius) override {
        record(L"circle %.3f %.3f %.3f", centre.east, centre.north, radius);
    }
    void InsertMarker(const Pnt& at, int image, int kind, const CString& label) override {
        // Recorded as "point", which keeps map markers apart from the "marker" lines of the
        // sketch. The label is dropped.
        record(L"point %d %d %.3f %.3f", image, kind, at.east, at.north);
    }
    // Calls builds this same text to find a clearing, so the two formats must change together.
    void ClearMarkers(int kind) override { record(L"clear markers %d", kind); }
    void SetPromptText(const CString& text) override { prompt = text; }
    void SetToolState(int state, Object* receiver) override { pickReceiver = receiver; }
    void ClearToolState() override { pickReceiver = nullptr; }
    void SelectPointInMap(const CString& text, const CString& id, PickCallback callback) override {
        prompt = text;
        // Kept, not run: the test calls pick itself to play the user's tap.
        pick = std::move(callback);
    }
    void EndPointSelection() override { record(L"end selection"); }
    int GetUIMode() override { return uiMode; }
    void EndTraverseTool() override { record(L"end traverse tool"); }
    void EndOffsetIntersection() override { record(L"end offset tool"); }
    void PostProgramMenu() override { record(L"program menu"); }

    void SketchPatternLine(const Pnt& from, const Pnt& to, int colour, const char* pattern,
                           int arrow) override {
        record(L"pattern %d %S %.3f %.3f %.3f %.3f", colour, pattern, from.east, from.north, to.east,
               to.north);
    }
    CString GetNextPointId() override { return nextPointId; }
    // Stores into the project under the offered id and offers the id after it.
    int StoreCalculatedPoint(Pnt& point) override {
        // A refusal leaves the project, the calculated list and the offered id as they were.
        if (!storeAnswer) return 0;
        // The point is stored under the id it already carries; the offered id is not put in here.
        // Storing comes first because the next line looks the point up in the project.
        project_.StorePoint(point, 1);
        point.cgPoint = project_.GetPoint(point.idTxt);
        calculated.push_back(point);
        // Moves "100" on to "101". nextPointId has to begin with digits, or std::stoi throws.
        nextPointId = FormatText(L"%d", std::stoi(nextPointId.utf8()) + 1);
        return 1;
    }
    // The parameter hides the record template inside this method; the result goes to a list of its
    // own.
    int ShowBacksightResult(const structOrientate& record, const Shot& shot) override {
        backsightResults.push_back({record, shot});
        return backsightAnswer;
    }
    void ApplySetup(const COrientate& setup) override { applied.push_back(setup); }
    void MarkAssistantDone() override { record(L"assistant done"); }
    double SendInstrumentHeight(double height) override { return height; }
    void ResetMeasuringMode() override { record(L"reset bar"); }
    void ShowMeasuringBar(int show) override { record(L"measuring bar %d", show); }
    void EndResectionTool() override { record(L"end resection tool"); }
    void SetViewControl(int show) override { record(L"view control %d", show); }
    void RunWorkerTool(CWnd*) override { record(L"worker tool"); }

    // The recorded map calls that start with the text; since the last clearing of markers of
    // the kind when one is given.
    std::vector<CString> Calls(const wchar_t* start, int sinceClearOf = -1) const {
        std::vector<CString> found;
        const CString clear = FormatText(L"clear markers %d", sinceClearOf);
        for (const CString& call : calls) {
            // A clearing drops what was found so far. After "point 1 3 ...", "clear markers 3",
            // "point 2 3 ...", asking for "point" since the clearing of 3 yields only the last
            // line.
            if (call == clear) found.clear();
            if (call.Find(start) == 0) found.push_back(call);
        }
        return found;
    }

    std::vector<CString> calls;
    std::vector<CString> history;
    CString nextPointId = L"100";
    std::vector<Pnt> calculated;
    std::vector<std::pair<structOrientate, Shot>> backsightResults;
    std::vector<COrientate> applied;
    int backsightAnswer = 1;
    std::vector<int> storeFlags;
    std::vector<CString> nextIds;
    std::function<void()> onStore;
    // Shared by EditPoint and StoreCalculatedPoint: 0 makes both refuse.
    int storeAnswer = 1;
    int uiMode = 0;
    CString prompt;
    Object* pickReceiver = nullptr;
    PickCallback pick;

private:
    template <class... A> void record(const wchar_t* format, A... args) {
        CString line;
        line.Format(format, args...);
        calls.push_back(line);
    }
    TraverseReplayServices& project_;
    CTDSRaw& raw_;
};

// Raw-file fixtures replayed into the fake project, with the prompts answered and a screen.
class TraverseToolsTest : public RawFileTest {
protected:
    explicit TraverseToolsTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi), tools(replay, raw) {}
    void SetUp() override {
        RawFileTest::SetUp();
        // The lookup casts the template pointer straight back to a document. It works only with
        // the matching cast below, which passes doc in the guise of a template; no real template
        // exists.
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* docTemplate) { return reinterpret_cast<CQVBaseDoc*>(docTemplate); });
        app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
        app.utility.SetUnitAng(6, 0);
        app.utility.SetPrecAng(4, 0);
        replay.definition = &definition;
        ModalResponders::SetEndUnanswered(true);
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            messages.push_back(static_cast<CPrompt&>(d).GetMessageText());
            // Reads answer when the prompt opens, so a test can change it between prompts.
            d.EndDialog(answer);
        });
    }
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        // definition is declared after replay and so destroyed before it; clearing the pointer
        // keeps replay from holding a dangling one.
        replay.definition = nullptr;
        replay.points.clear();
        app.SetProjectDocTemplate(nullptr);
        CQVBaseApp::SetFirstDocumentLookup(nullptr);
        RawFileTest::TearDown();
    }
    // A UTF-8 raw file of the records, made the project's raw file.
    void UseRecords(const std::vector<std::string>& lines) {
        // The file is made the project's raw file while empty; the records replace its content
        // afterwards.
        WriteBytes("job.raw", "");
        UseRaw("job.raw");
        // The UTF-8 byte order mark comes once, ahead of the first record. An empty list leaves a
        // file of just these three bytes.
        std::string bytes = "\xEF\xBB\xBF";
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        WriteBytes("job.raw", bytes);
    }
    // The records of the raw file that begin with the text.
    std::vector<std::string> Records(const std::string& start) const {
        std::vector<std::string> found;
        // rfind from position 0 tests the prefix alone; an empty start matches every line.
        for (const std::string& line : Lines("job.raw"))
            if (line.rfind(start, 0) == 0) found.push_back(line);
        return found;
    }
    TravStat& traverse() { return replay.GetState().travStat; }

    // Members are built in this order: tools binds to replay, so replay must stay above it.
    TestHarness harness;
    CQVBaseDoc doc;
    TraverseReplayServices replay;
    FakeTraverseTools tools;
    CTravDefineDlg definition;
    std::vector<CString> messages;
    int answer = 1;
};
