/*
 * Lets a raw file be replayed without a real project. The replay reaches FakeReplayServices
 * through the installed pointer, which keeps points in a map and logs stores, traverse calls,
 * progress texts and boxes for the test to check. ReplayTest adds a project document, which has to
 * be reachable for as long as points exist. A test usually calls UseLines, then replays through
 * raw and checks points with At or the logs.
 */
#pragma once
// Replay services over an in-memory project: points by id, a station set-up that reduces shots
// with the set-up's orientation, recorded traverse calls, progress and boxes, and a cancel after
// a chosen number of message pumps.
#include "RawTestSupport.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/raw/CReplayServices.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"

#include <map>
#include <memory>

class FakeReplayServices : public CReplayServices {
public:
    FakeReplayServices() { Install(this); }
    ~FakeReplayServices() override { Install(nullptr); }

    // An id that is already there gets a new object and the old one is destroyed, so pointers to
    // it end here. The map owns the points, and their addresses stay the same as it grows.
    CgPoint& addPoint(const wchar_t* id, double north, double east, double elevation, int survey = 0) {
        auto point = std::make_unique<CgPoint>();
        point->setName(id);
        point->setNorthing(north);
        point->setEasting(east);
        point->setElevation(elevation);
        point->setPntSurv(survey);
        return *(points[id] = std::move(point));
    }
    CgPoint* GetPoint(const CString& id) override {
        const auto found = points.find(id);
        return found == points.end() ? nullptr : found->second.get();
    }
    // A known id is updated in place, so pointers to its point stay valid. The id is logged at
    // each call, repeats included, and p.cgPoint is left pointing at the map's point without
    // owning it.
    int StorePoint(Pnt& p, int role) override {
        CgPoint* stored = GetPoint(p.idTxt);
        if (!stored) stored = &addPoint(p.idTxt, p.north, p.east, p.elev);
        stored->setNorthing(p.north);
        stored->setEasting(p.east);
        stored->setElevation(p.elev);
        stored->setDesc(p.desc);
        stored->setRole(role);
        stored->setPntSurv(0);
        p.cgPoint = stored;
        stores.push_back(p.idTxt);
        return 1;
    }
    void DeletePoint(CgPoint& point) override {
        // The averaging drops the point while it still exists, as the erase below destroys it.
        averaging.RemoveForPoint(&point);
        points.erase(point.getName());
    }
    // A visit must not delete the point it is given, since the loop steps on from that entry.
    void ForEachPoint(const std::function<void(CgPoint&)>& visit) override {
        for (auto& entry : points)
            visit(*entry.second);
    }
    CString GetPointIDRangeMin() override { return rangeMin; }
    void SetNextPointId(const CString& id) override { nextFrom = id; }
    int SetAveragingMethod(const CgPoint* point, int weighted) override {
        return averaging.SetWeightedForPoint(point, weighted);
    }
    void ReplayAveraging(const CString& record, CgPoint* point) override {
        averaging.ReplayRecord(record, point);
    }
    CGPSPosition* GetEngine() override { return engine; }
    ReplaySetup* GetSetup() override { return &setup; }
    // The shot from the occupied point along the backsight azimuth plus the turned angle.
    int ReduceObservation(const Shot& shot, Pnt& point) override {
        // Gives 0 without an occupied point, a backsight azimuth or a slope distance. A backsight
        // without a circle reading counts as 0.
        if (!setup.hasOccupied || !setup.hasAzimuth || !defined(shot.slopeDist)) return 0;
        const double circle = defined(setup.backsightShot.hzCircle) ? setup.backsightShot.hzCircle : 0.0;
        // The azimuth goes in turned by 180 and is not brought back under 360: 270 is passed as
        // 450.
        return calc_pt(&shot, setup.backsightAzimuth + 180.0, circle, &setup.occupied, setup.instrumentHeight,
                       &point);
    }
    // Kept apart from setup.instrumentHeight, which is the one ReduceObservation uses.
    void SetInstrumentHeight(double metres) override { instrumentMetres = metres; }
    double GetInstrumentHeight() override { return instrumentMetres; }
    void AddTraverseStation(const Pnt& point, const Shot*, int kind) override {
        // Point 5 of kind 2 is logged as "5:2".
        traverse.push_back(point.idTxt + FormatText(L":%d", kind));
    }
    void StartTraverseFromSetup() override { traverse.push_back(L"start"); }
    void BeginProgress(const CString&, const CString& text) override {
        progressTexts.push_back(text);
        if (onBeginProgress) onBeginProgress();
    }
    // Gives 0 at the chosen call alone: with cancelAtPump 3 the results are 1, 1, 0 and then 1
    // again. The count starts at 1, so the default of -1 does not cancel.
    int PumpProgress() override { return ++pumps != cancelAtPump; }
    void ShowMessage(const CString& title, const CString& text) override { boxes.push_back(text); }

    std::map<CString, std::unique_ptr<CgPoint>> points;
    std::vector<CString> stores;
    CString rangeMin;
    CString nextFrom = L"unset";
    CCoordAv_CollectionManager averaging;
    CGPSPosition* engine = nullptr;
    ReplaySetup setup;
    double instrumentMetres = 0.0;
    std::vector<CString> traverse;
    std::vector<CString> progressTexts;
    std::vector<CString> boxes;
    int pumps = 0;
    int cancelAtPump = -1;
    std::function<void()> onBeginProgress;
};

class ReplayTest : public RawFileTest {
protected:
    // Point attributes (description, survey type) live in the project document's table.
    void SetUp() override {
        RawFileTest::SetUp();
        // The document travels as a template pointer: SetProjectDocTemplate gets the address of
        // doc cast to one, and this lookup casts it back. The pointer must not be used as a real
        // template.
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* docTemplate) { return reinterpret_cast<CQVBaseDoc*>(docTemplate); });
        app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    }
    void TearDown() override {
        // The points go first, while the document that holds their attributes can still be found.
        replay.points.clear();
        app.SetProjectDocTemplate(nullptr);
        CQVBaseApp::SetFirstDocumentLookup(nullptr);
        RawFileTest::TearDown();
    }
    // A UTF-8 raw file of the lines, made the project's raw file.
    void UseLines(const std::vector<std::string>& lines, const char* name = "job.raw") {
        // The file is empty when it is opened, and the records are written only afterwards, so
        // they are left for the replay the test starts. Texts and boxes from the open are cleared
        // in between.
        WriteBytes(name, "");
        UseRaw(name);
        replay.progressTexts.clear();
        replay.boxes.clear();
        std::string bytes = "\xEF\xBB\xBF";
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        WriteBytes(name, bytes);
    }
    // A point's coordinates as "north,east,elevation" at millimetres.
    std::string At(const wchar_t* id) {
        const CgPoint* p = replay.GetPoint(id);
        if (!p) return "none";
        return CString(FormatText(L"%.3f,%.3f,%.3f", p->getNorthing(), p->getEasting(), p->getElevation()))
            .utf8();
    }

    // Declared before replay so that it is destroyed after it, and after any points replay still
    // holds.
    CQVBaseDoc doc;
    FakeReplayServices replay;
};
