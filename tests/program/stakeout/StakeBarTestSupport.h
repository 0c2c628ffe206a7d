/*
 * Each of the fake's fields is either an answer a test sets beforehand or a log it reads
 * afterwards, and the fixture installs the fake and the manager for the bar before a test and
 * removes them after it. A test starts a job, for a point through stakeAt, feeds rod positions
 * through moveTo and then looks at the bar or at ui. For alignments, straight or curved must come
 * first, since addLine, addElement and addProfile write into the alignment those two create.
 */
#pragma once
// The stake bar without a window over the stake manager's fixture: a scriptable total station
// (angle poll, measure-mode commands, angle tolerance, turning), the map, sketch, value rows and
// frame recorded, and straight and curved alignments built in memory.
#include "StakeTestSupport.h"
#include "program/map/CNDCControl.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/ProfAlignCollectionQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/CStakeBarServices.h"
#include "shared-library/model/CoordGeom.h"
#include "shared-library/model/Curve.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Line.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/ParaCurve.h"
#include "shared-library/model/Start.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The answers are read at the moment of the call, so a test can change one between two steps. The
// vectors only grow, apart from sketch, which ClearSketch empties; stakeRows, rows and view keep
// just the latest value.
class FakeStakeBarServices : public CStakeBarServices {
public:
    int HasAnglePollCommand() override { return anglePoll; }
    int HasMeasureModeCommands() override { return measureModeCommands; }
    double GetAngleTolerance() override { return angleTolerance; }
    int GetBacksight(double* circle, double* azimuth) override {
        *circle = 0.0;
        *azimuth = 0.0;
        return 1;
    }
    // The request is logged before the answer, so a refused turn shows up in turns too. The status
    // is left as the caller had it.
    int TurnToAngles(double hz, double zenith, int* status) override {
        turns.push_back({hz, zenith});
        return turnAccepted;
    }
    // With anglesMeasured at 0 the shot stays untouched. Otherwise only the two angles are filled
    // in, and measuredHz is undefined until a test sets it.
    int MeasureAngles(Shot* out) override {
        if (!anglesMeasured) return 0;
        out->zenith = measuredZenith;
        out->hzCircle = measuredHz;
        return 1;
    }
    // The angles play no part: a slope distance of 12.5 gives the point (0, 12.5, 0), due north.
    // The log holds the distance as the bar passed it, so a correction made beforehand can be seen
    // there.
    int ReduceObservation(const Shot& shot, Pnt* out) override {
        reducedDistances.push_back(shot.slopeDist);
        out->SetCoords(0.0, shot.slopeDist, 0.0);
        return 1;
    }
    double GetTargetConstant() override { return targetConstant; }
    void SetGnssStatus(UINT heading, UINT message) override { statuses.push_back(message); }
    double GetCoordinatesOriented() override { return oriented; }
    std::string GetCurrentSurfaceName() override { return surface; }
    void PlaySound(int kind) override { sounds.push_back(kind); }
    void SetViewRotation(double azimuth, const CString&) override { rotations.push_back(azimuth); }
    // A field of 30 reports 15 by 15. At the default of 0 the sizes are still written, as zeros,
    // but the answer says there is no camera field.
    int GetCameraField(double* width, double* height) override {
        *width = *height = field / 2;
        return field > 0 ? 1 : 0;
    }
    void ClearSketch() override { sketch.clear(); }
    void SketchMarker(const Pnt&, int size, int contrast) override { sketch.push_back("marker"); }
    void SketchLine(const Pnt&, const Pnt&, const char* pattern, int weight) override {
        sketch.push_back(std::string("line ") + pattern + " " + std::to_string(weight));
    }
    void SketchCircle(const Pnt&, double, int filled) override {
        sketch.push_back(filled ? "disc" : "circle");
    }
    // Hidden rows count as 0, while the initial -1 means that this was never called. The rows map
    // is not trimmed here, so rows from a larger earlier count stay in it.
    void ShowStakeRows(int on, int count) override { stakeRows = on ? count : 0; }
    void SetStakeRow(int index, const StakeValueRow& row) override { rows[index] = row; }
    void EndStakeState(int finishKind) override { ended.push_back(finishKind); }
    void ShowStakeView(int on) override { stakeViewCalls.push_back(on); }
    void UpdateStakeView(const StakeViewValues& values) override { view = values; }
    void ShowButtonMenu() override { ++buttonMenus; }
    int ShowStakeInfo(const CString&, Shot*, int* turn) override {
        *turn = turnInfo;
        return infoAnswer;
    }
    plg::Key ShowSectionView(int on) override {
        sectionCalls.push_back(on);
        return on ? sectionKey : 0;
    }
    // The margin is a share of the extent: offsets -10 to 10 with a margin of 0.1 give mx = 2 and
    // a camera from -12 to 12. The call is logged before the preview is looked at, so frames fills
    // up without one.
    void FrameSectionView(plg::Key segment, double minOffset, double maxOffset, double minElev,
                          double maxElev, double margin, int stretched) override {
        frames.push_back({segment, minOffset, maxOffset, minElev, maxElev, margin, stretched});
        if (!preview) return;
        // The framing the map view gives a preview, without a map view.
        const double mx = (maxOffset - minOffset) * margin, my = (maxElev - minElev) * margin;
        plg::OpenSegmentByKey(segment);
        plg::SetCameraTarget({float((minOffset + maxOffset) / 2), float((minElev + maxElev) / 2), 0});
        plg::SetCameraByVolume(stretched ? "stretched" : "orthographic", float(minOffset - mx),
                               float(maxOffset + mx), float(minElev - my), float(maxElev + my));
        plg::CloseSegment();
        preview->Invalidate(TRUE);
        plg::ControlUpdate(segment, "redraw everything");
        plg::UpdateDisplay();
    }
    int RunMenu(UINT title, const std::vector<CString>& entries) override {
        menus.push_back(entries);
        return menuChoice;
    }

    int anglePoll = 1;
    int measureModeCommands = 0;
    double angleTolerance = 10.0;
    int turnAccepted = 1;
    int anglesMeasured = 1;
    double measuredZenith = 88.0;
    double measuredHz = UNDEFINED_VALUE;
    double targetConstant = 0.0;
    double oriented = 0.0;
    double field = 0.0;
    std::string surface;
    int menuChoice = -1;
    int turnInfo = 0;
    int infoAnswer = 1;

    std::vector<std::pair<double, double>> turns;
    std::vector<double> reducedDistances;
    std::vector<UINT> statuses;
    std::vector<int> sounds;
    std::vector<double> rotations;
    std::vector<std::string> sketch;
    int stakeRows = -1;
    std::map<int, StakeValueRow> rows;
    std::vector<int> ended;
    std::vector<int> stakeViewCalls;
    StakeViewValues view;
    int buttonMenus = 0;
    std::vector<std::vector<CString>> menus;
    // The section view: the segment handed out while shown, each show or leave, each framing.
    struct SectionFrame {
        plg::Key segment;
        double minOffset, maxOffset, minElev, maxElev, margin;
        int stretched;
    };
    plg::Key sectionKey = 0;
    // A preview the section is drawn in, for pictures; none by default.
    CNDCControl* preview = nullptr;
    std::vector<int> sectionCalls;
    std::vector<SectionFrame> frames;
};

class StakeBarTest : public StakeTest {
protected:
    using StakeTest::StakeTest;
    static constexpr double kU = CStakeBar::kUndefined;

    // The station must be added before its elevation is set, since setStationElevation looks it
    // up. Tests therefore begin with the instrument at the origin, 100 high, and P1 at (10, 20).
    void SetUp() override {
        StakeTest::SetUp();
        CStakeBarServices::Install(&ui);
        CStakeBar::SetManager(&manager);
        manager.SetHorzTolerance(0.05, StkManager::kMetres);
        services.type = 3; // the total-station demo
        manager.SetRefMode(0);
        add({{L"STN", 0, 0, 0, 0}, {L"P1", 10, 20, 0, 0}});
        setStationElevation(100.0);
        services.station = L"STN";
    }
    // Both static pointers refer to members of this fixture, so they are cleared before the
    // members go.
    void TearDown() override {
        CStakeBar::SetManager(nullptr);
        CStakeBarServices::Install(nullptr);
        StakeTest::TearDown();
    }
    void setStationElevation(double z) {
        CgPoint* station = services.GetPoint(L"STN");
        station->setElevation(z);
    }
    // A point job whose start timer has fired, so that positions are taken.
    void stakeAt(double e, double n, double z) {
        Pnt target(e, n, z);
        target.idTxt = L"P1";
        bar.StakePoint(&target);
        bar.OnTimer(CStakeBar::kStartTimer);
    }
    // ComputeSolution takes the northing first, the reverse of this helper's order, so moveTo(9,
    // 19) passes 19, 9.
    void moveTo(double e, double n, double z = 0.0) { bar.ComputeSolution(n, e, z, 0.0, 0.0); }

    // The alignment's elements; the bar borrows it.
    AlignmentQV& straight() {
        alignment_ = std::make_unique<AlignmentQV>();
        alignment_->setStaStart(0.0);
        // The line runs north from the origin, so a station equals the northing and an offset to
        // the right equals the easting.
        addLine(Pnt(0, 0, 0), Pnt(0, 100, 0));
        return *alignment_;
    }
    // A half circle of radius 50 about the origin, clockwise from the west over the north.
    AlignmentQV& curved() {
        alignment_ = std::make_unique<AlignmentQV>();
        alignment_->setStaStart(0.0);
        auto* arc = new Curve();
        // Stations run from 0 to 50 times pi, about 157.08, and the top of the arc at (0, 50) is
        // at about 78.54.
        Pnt start(-50, 0, 0), centre(0, 0, 0), end(50, 0, 0);
        arc->Init(&start, &centre, &end, 1);
        arc->Validate();
        addElement(arc);
        return *alignment_;
    }
    void addLine(Pnt from, Pnt to) {
        auto* line = new Line();
        line->getStart()->setEasting(from.east);
        line->getStart()->setNorthing(from.north);
        line->getEnd()->setEasting(to.east);
        line->getEnd()->setNorthing(to.north);
        line->Validate();
        addElement(line);
    }
    // A vertical profile of the alignment: its PVIs (station, elevation), a parabola of the given
    // length where that is not 0.
    struct Vertex {
        double station, elevation, curve;
    };
    // Needs an alignment from straight or curved. The vertices are appended in the order given,
    // with no sorting, so list them by rising station. For example {0, 100, 0}, {50, 105, 20},
    // {100, 100, 0} makes a PVI, a parabola 20 long and another PVI.
    void addProfile(const std::vector<Vertex>& vertices) {
        auto* container = new Profile(&alignment_->Profiles());
        container->setName(L"FG");
        alignment_->Profiles().Adopt(L"FG", container);
        auto* profile = new ProfAlignQV(&container->ProfAligns());
        profile->setName(L"FG");
        container->ProfAligns().Adopt(L"FG", profile);
        for (const Vertex& v : vertices) {
            VerticalElement* element = nullptr;
            if (v.curve > 0) {
                auto* curve = new ParaCurve(&profile->PVIElements());
                curve->setLength(v.curve);
                element = curve;
            } else {
                element = new PVI(&profile->PVIElements());
            }
            element->setStation(v.station);
            element->setElevation(v.elevation);
            profile->PVIElements().AddTail(element);
        }
    }
    // The element goes into the alignment's first geometry, behind what was added before, so the
    // order of calls is the order along the line.
    void addElement(Object* element) {
        CoordGeom* geometry = alignment_->CoordGeoms().GetFirst();
        element->setParent(geometry);
        geometry->GeomList().AddTail(element);
    }

    // The manager and ui are declared ahead of the bar, so they are destroyed after it.
    StkManager manager;
    FakeStakeBarServices ui;
    CStakeBar bar;
    std::unique_ptr<AlignmentQV> alignment_;
};
