// The design document in the real map: its segment tree, the 3D line of a vertical alignment at
// the curve resolution, and screenshots of an alignment with its 3D line, a profile view with its
// axes and parcels with their labels at both window sizes.
#include "../map/MapFixture.h"
#include "DesignFixtures.h"
#include "program/drawing/NDCColourTable.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CAlignmentDisplayServices.h"
#include "program/projectmodel/CgPointsCollectionQV.h"
#include "program/projectmodel/FiguresCollectionQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/ParcelsCollectionQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "shared-library/model/Application.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/CoordGeomType.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestOutput.h"

#include <string>

namespace {

using R = VerticalRow;

// The items of a kind in a segment, found by its key (design segments are nameless).
std::vector<plg::Key> contentsOf(plg::Key segment, const char* types) {
    plg::OpenSegmentByKey(segment);
    std::vector<plg::Key> keys = plg::FindContents(".", types);
    plg::CloseSegment();
    return keys;
}

std::string modelPath(NDCModel& model) {
    return plg::ShowSegmentPath(model.GetModelKey());
}

class DesignMapTest : public MapTest {};

TEST_F(DesignMapTest, SegmentTreeOfTheProjectAndOfALayer) {
    LXDocQV project;
    project.CreateSegments(0, 0);
    const std::string root = modelPath(*model) + "/lxdoc0";
    for (const char* name :
         {"CgPoints Collection", "Surface Collection", "Alignment Collection", "Parcel Collections",
          "GradeModel Collection", "Roadway Collection", "DXF layers", "DXF layers/0", "Figure Collections"})
        EXPECT_TRUE(plg::SegmentExists(root + "/" + name)) << name;
    EXPECT_EQ(project.getNDCkey(), plg::OpenSegment(root));
    plg::CloseSegment();
    EXPECT_TRUE(project.isLoadedNDC());
    EXPECT_EQ(project.GetAlignments().getNDCkey(), plg::OpenSegment(root + "/Alignment Collection"));
    plg::CloseSegment();
    EXPECT_TRUE(project.GetAlignments().isLoadedNDC());
    EXPECT_TRUE(project.GetAlignments().linesVisible());
    EXPECT_EQ(project.GetFiguresCollection().getType(), kFigures);
    ASSERT_NE(project.GetApplication(), nullptr);
    EXPECT_EQ(project.GetApplication()->getName(), CString(L"Quovale"));

    LXDocQV layer;
    layer.CreateSegments(3, 1);
    const std::string layerRoot = modelPath(*model) + "/lxdoc3";
    EXPECT_TRUE(plg::SegmentExists(layerRoot + "/Alignment Collection"));
    EXPECT_FALSE(plg::SegmentExists(layerRoot + "/DXF layers"));
    // The layer left the project's tree alone.
    EXPECT_TRUE(plg::SegmentExists(root + "/CgPoints Collection"));

    project.CacheUnload();
    EXPECT_FALSE(plg::SegmentExists(root));
    EXPECT_EQ(project.getNDCkey(), 0);
}

// The document tree with one alignment drawn under it and a vertical alignment whose 3D line is
// built; returns the design.
class DrawnDesign {
public:
    explicit DrawnDesign(int resolution, NDCModel& model) {
        model.SetCurveResolution(resolution);
        doc.CreateSegments(0, 0);
        auto* group = new Alignments(&doc.GetAlignments());
        group->setName(L"Roads");
        doc.GetAlignments().Adopt(L"Roads", group);
        group->CreateSegment(L"Roads");
        alignment = new AlignmentQV();
        alignment->setStaStart(1000);
        alignment->AddToGroup(*group, L"Main");
        auto* geometry = static_cast<CoordGeomQV*>(alignment->Geometry());
        constexpr double E = 5000, N = 4000;
        geometry->AddLine(Pnt(E, N, 0), Pnt(E, N + 120, 0));
        geometry->AddArcByCentre(Pnt(E, N + 120, 0), Pnt(E + 80, N + 120, 0), Pnt(E + 80, N + 200, 0), 0);
        geometry->AddLine(Pnt(E + 80, N + 200, 0), Pnt(E + 200, N + 200, 0));
        plg::OpenSegmentByKey(alignment->getNDCkey());
        plg::SetLineWeight(2);
        geometry->DrawElements();
        plg::CloseSegment();
        profile = new Profile(&alignment->Profiles());
        profile->setName(L"P");
        alignment->Profiles().Adopt(L"P", profile);
        profile->CreateSegment(L"P");
        vertical = new ProfAlignQV(&profile->ProfAligns());
        vertical->setName(L"FG");
        profile->ProfAligns().Adopt(L"FG", vertical);
        for (const VerticalRow& row : std::vector<VerticalRow>{
                 {0, 10}, {100, 22, R::kPara, 80}, {200, 14, R::kCirc, 800}, {325.66, 28}}) {
            auto* element = row.kind == R::kPvi
                                ? static_cast<VerticalElement*>(new PVI(&vertical->PVIElements()))
                                : nullptr;
            if (row.kind == R::kPara) {
                auto* c = new ParaCurve(&vertical->PVIElements());
                c->setLength(row.a);
                element = c;
            }
            if (row.kind == R::kCirc) {
                auto* c = new CircCurve(&vertical->PVIElements());
                c->setRadius(row.a);
                c->setLength(60);
                element = c;
            }
            element->setStation(1000 + row.distance);
            element->setElevation(row.elevation);
            vertical->PVIElements().AddTail(element);
        }
        vertical->CacheLoad();
        vertical->OnEndElement();
        // Red, to tell the 3D line from the plan line.
        plg::OpenSegmentByKey(vertical->getNDCkey());
        plg::SetColorByIndex("lines,markers", 1);
        plg::CloseSegment();
    }

    LXDocQV doc;
    AlignmentQV* alignment = nullptr;
    Profile* profile = nullptr;
    ProfAlignQV* vertical = nullptr;
};

TEST_F(DesignMapTest, TheThreeDLineHasAPolylinePerStretchAtTheCurveResolution) {
    // 500 steps are more than the map draws: 96.
    DrawnDesign design(500, *model);
    ASSERT_NE(design.vertical->getNDCkey(), 0);
    EXPECT_TRUE(design.vertical->isLoadedNDC());
    const std::vector<plg::Key> lines = contentsOf(design.vertical->getNDCkey(), "polylines");
    ASSERT_FALSE(lines.empty());
    std::size_t longest = 0;
    for (plg::Key line : lines)
        longest = std::max<std::size_t>(longest, plg::ShowPolyline(line).size());
    EXPECT_EQ(longest, 97u);
    // Each point carries the profile's elevation at its place.
    const std::vector<plg::Point> points = plg::ShowPolyline(lines.front());
    Pnt expected;
    ASSERT_EQ(design.vertical->GetPointAtStation(&expected, 0), 1);
    EXPECT_NEAR(points.front().z, model->LocalElevation(expected.elev), 1e-3);
    const std::vector<plg::Key> markers = contentsOf(design.vertical->getNDCkey(), "markers");
    EXPECT_FALSE(markers.empty());
}

TEST_F(DesignMapTest, TheDrawnLineIsTheProfilesPointsAlongTheAlignment) {
    DrawnDesign design(96, *model);
    ProfAlignQV& vertical = *design.vertical;
    // Across the line, the arc and the second line, and again from nearer the start.
    for (auto [from, to] : {std::pair{0.0, 325.0}, std::pair{20.0, 300.0}}) {
        plg::OpenSegmentByKey(model->GetModelKey());
        plg::OpenSegment("check");
        plg::FlushContents(".", "geometry");
        const plg::Key line = vertical.Draw3DRange(from, to);
        plg::CloseSegment();
        plg::CloseSegment();
        const std::vector<plg::Point> points = plg::ShowPolyline(line);
        ASSERT_EQ(points.size(), 97u);
        for (std::size_t i = 0; i < points.size(); ++i) {
            Pnt expected;
            ASSERT_EQ(vertical.GetPointAtStation(&expected, from + (to - from) * double(i) / 96), 1);
            EXPECT_NEAR(points[i].x, model->LocalEasting(expected.east), 1e-3) << i;
            EXPECT_NEAR(points[i].y, model->LocalNorthing(expected.north), 1e-3) << i;
            EXPECT_NEAR(points[i].z, model->LocalElevation(expected.elev), 1e-3) << i;
        }
    }
}

TEST_F(DesignMapTest, ParcelLabelsNeedACentre) {
    LXDocQV doc;
    doc.CreateSegments(0, 0);
    auto* group = new ParcelsQV(&doc.GetParcels());
    doc.GetParcels().Adopt(L"Lots", group);
    group->CreateNDCSegment(L"Lots");
    auto parcel = [&](const wchar_t* name) {
        auto* p = new ParcelQV(&group->GetParcels());
        p->setName(name);
        group->GetParcels().Adopt(name, p);
        p->CreateNDCSegment(name);
        return p;
    };
    ParcelQV* flat = parcel(L"Flat");
    auto* centre = new Center(flat);
    centre->setEasting(100);
    centre->setNorthing(200);
    flat->setCenter(centre);
    flat->OnLoaded();
    ParcelQV* none = parcel(L"None");
    none->OnLoaded();
    EXPECT_TRUE(flat->isLoadedNDC());
    EXPECT_TRUE(none->isLoadedNDC());
    EXPECT_TRUE(contentsOf(none->getNDCkey(), "text").empty());
    const std::vector<plg::Key> texts = contentsOf(flat->getNDCkey(), "text");
    ASSERT_EQ(texts.size(), 1u);
    // Without an elevation the label lies at 0.
    plg::Point min, max;
    ASSERT_TRUE(plg::ComputeBoundingCuboid(texts[0], min, max));
    EXPECT_NEAR(min.z, model->LocalElevation(0), 1e-3);
}

// The map's own drawing with element labels and 50 m marks, and a chosen current alignment.
class MarkingDisplay : public CAlignmentDisplayServices {
public:
    MarkingDisplay() { CAlignmentDisplayServices::Install(this); }
    ~MarkingDisplay() override { CAlignmentDisplayServices::Install(nullptr); }
    int ElementStationLabels() override { return 1; }
    unsigned StationMarkInterval() override { return 50; }
    unsigned StationTextRotation() override { return 2; }
    const AlignmentQV* CurrentAlignment() override { return current; }
    const AlignmentQV* current = nullptr;
};

std::vector<plg::Key> workArea(const char* layer, const char* types) {
    return plg::FindContents(std::string("?project/workarea/") + layer, types);
}

TEST_F(DesignMapTest, TheCurrentAlignmentIsCopiedIntoTheWorkAreaWithItsMarks) {
    DrawnDesign design(24, *model);
    MarkingDisplay display;
    design.alignment->SetStartPointAndStation(1000, 5000, 4000);
    design.alignment->DrawCurrent(1);
    EXPECT_FALSE(workArea("alignment", "geometry").empty());
    EXPECT_TRUE(workArea("markers/8/3176", "images").empty()) << "not current: no marks";

    display.current = design.alignment;
    design.alignment->DrawCurrent(1);
    EXPECT_EQ(workArea("markers/7/3178", "images").size(), 1u);
    // Three element ends and the 50 m marks at 1050 ... 1350 of the 365.66 m long alignment.
    EXPECT_EQ(workArea("markers/8/3176", "images").size(), 3u + 7u);
    design.alignment->DrawCurrent(0);
    EXPECT_TRUE(workArea("alignment", "everything").empty());

    // A redraw makes each element's own segment again and the copy of the current one.
    design.alignment->UpdateDisplay();
    EXPECT_FALSE(workArea("alignment", "geometry").empty());
    CoordGeomType* first = design.alignment->GetElement(0);
    ASSERT_NE(first->getNDCkey(), 0);
    EXPECT_EQ(contentsOf(first->getNDCkey(), "polylines").size(), 1u);
}

TEST_F(DesignMapTest, ADeletedAlignmentLeavesTheMap) {
    DrawnDesign design(24, *model);
    const plg::Key key = design.alignment->getNDCkey();
    ASSERT_EQ(plg::ShowKeyType(key), "segment");
    Alignments* group = design.doc.GetAlignments().Find(L"Roads");
    ASSERT_NE(group, nullptr);
    group->alignments().RemoveAll();
    EXPECT_EQ(plg::ShowKeyType(key), "invalid");
}

// The pixels of the screen in the map's colour of the index (on the dark map).
int PixelsOfIndex(MapTest& t, int index) {
    return CountPixels(t.harness.Screen(), FromRgb(NDCColourTable::Rgb(index)), 8);
}

// Only the choice of the current alignment is the test's: the station marks follow the program's
// own settings.
class CurrentOnly : public CAlignmentDisplayServices {
public:
    CurrentOnly() { CAlignmentDisplayServices::Install(this); }
    ~CurrentOnly() override { CAlignmentDisplayServices::Install(nullptr); }
    const AlignmentQV* CurrentAlignment() override { return current; }
    const AlignmentQV* current = nullptr;
};

// What the current alignment shows: the pixels in the current alignment's colour and the station
// marks in the work area.
struct CurrentShown {
    int currentPixels;
    std::size_t marks;
};

CurrentShown ShootCurrentAlignment(MapTest& t, const char* png) {
    DrawnDesign design(24, *t.model);
    CurrentOnly display;
    display.current = design.alignment;
    design.alignment->SetStartPointAndStation(1000, 5000, 4000);
    design.alignment->DrawCurrent(1);
    const float x = float(t.model->LocalEasting(5100)), y = float(t.model->LocalNorthing(4100));
    t.view->SetCamera({{x, y, 1000}, {x, y, 0}, {0, 1, 0}, 260, 260, plg::Projection::Orthographic});
    t.view->UpdateDisplay(0);
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
    return {PixelsOfIndex(t, 5), workArea("markers/8/3176", "images").size()};
}

// The pixels of the red 3D line.
int ShootAlignment(MapTest& t, const char* png) {
    DrawnDesign design(24, *t.model);
    const float x = float(t.model->LocalEasting(5100)), y = float(t.model->LocalNorthing(4100));
    // Seen from the south-west and above, so the profile's rise shows beside the plan line.
    t.view->SetCamera(
        {{x - 260, y - 320, 260}, {x, y, 0}, {0, 0, 1}, 300, 300, plg::Projection::Orthographic});
    t.view->UpdateDisplay(0);
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
    return PixelsOfIndex(t, 1);
}

// The pixels of the profile, drawn in yellow.
int ShootProfileView(MapTest& t, const char* png) {
    DrawnDesign design(10, *t.model);
    plg::OpenSegmentByKey(t.model->GetModelKey());
    plg::OpenSegment("profileview");
    plg::SetColorByIndex("lines", 2);
    design.vertical->DrawProfileView(5.0);
    plg::CloseSegment();
    plg::CloseSegment();
    const ProfAlignQV& v = *design.vertical;
    const float s0 = float(v.GetExtent(ProfAlignQV::kLeastStation));
    const float s1 = float(v.GetExtent(ProfAlignQV::kGreatestStation));
    const float z0 = float(v.GetExtent(ProfAlignQV::kLeastElevation) * 5);
    const float z1 = float(v.GetExtent(ProfAlignQV::kGreatestElevation) * 5);
    const float x = (s0 + s1) / 2, y = (z0 + z1) / 2;
    t.view->SetCamera({{x, y, 1000},
                       {x, y, 0},
                       {0, 1, 0},
                       (s1 - s0) * 1.15f,
                       (z1 - z0) * 1.3f,
                       plg::Projection::Orthographic});
    t.view->UpdateDisplay(0);
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
    return PixelsOfIndex(t, 2);
}

// Three lots side by side and above, each with its name at its centre, drawn in the map.
class ParcelScene {
public:
    struct Lot {
        const wchar_t* name;
        double e, n, w, h;
    };
    static constexpr double E = 2000, N = 3000;
    const std::vector<Lot> lots{Lot{L"Lot 1", 0, 0, 40, 30}, Lot{L"Lot 2", 40, 0, 30, 30},
                                Lot{L"Lot 3", 0, 30, 70, 25}};

    explicit ParcelScene(MapTest& t) : t_(t) {
        doc_.CreateSegments(0, 0);
        auto* group = new ParcelsQV(&doc_.GetParcels());
        group->setName(L"Lots");
        doc_.GetParcels().Adopt(L"Lots", group);
        group->CreateNDCSegment(L"Lots");
        for (const Lot& lot : lots)
            parcels_.push_back(drawLot(*group, lot));
        group->OnLoaded();
    }
    const std::vector<ParcelQV*>& Parcels() const { return parcels_; }

    // The map looks down at the lots' middle, field metres across the window's narrower side.
    void Look(double field) {
        field_ = field;
        const float x = float(t_.model->LocalEasting(E + 35)), y = float(t_.model->LocalNorthing(N + 27.5));
        t_.view->SetCamera(
            {{x, y, 1000}, {x, y, 0}, {0, 1, 0}, float(field), float(field), plg::Projection::Orthographic});
        t_.view->UpdateDisplay(0);
    }
    // The lot's box on the window, 2 m inside its boundary.
    RECT InnerBox(const Lot& lot) const {
        const SIZE size = t_.harness.Screen().Size();
        const double pixelsPerMetre = double(std::min(size.cx, size.cy)) / field_;
        const auto px = [&](double e) { return int(size.cx / 2 + (lot.e + e - 35) * pixelsPerMetre); };
        const auto py = [&](double n) { return int(size.cy / 2 - (lot.n + n - 27.5) * pixelsPerMetre); };
        return RECT{px(2), py(lot.h - 2), px(lot.w - 2), py(2)};
    }
    // The window's pixels, row by row.
    std::vector<COLORREF> Frame() const {
        const SIZE size = t_.harness.Screen().Size();
        std::vector<COLORREF> pixels;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                pixels.push_back(t_.harness.Screen().Pixel(x, y));
        return pixels;
    }
    // The pixels the names change, as against the same map with the names hidden: those inside any
    // lot's inner box, and those outside every one (over the boundaries or beyond).
    struct LabelPixels {
        int insideLots = 0;
        int outsideLots = 0;
        std::size_t names = 0; // drawn
    };
    LabelPixels LabelPixelsAt(double field) {
        Look(field);
        const std::vector<COLORREF> shown = Frame();
        LabelPixels label;
        label.names = plg::ShowDrawnTexts(t_.view->GetWindowKey()).size();
        setTexts("text=off");
        Look(field);
        const std::vector<COLORREF> hidden = Frame();
        setTexts("text=on");
        const SIZE size = t_.harness.Screen().Size();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                if (shown[std::size_t(y * size.cx + x)] == hidden[std::size_t(y * size.cx + x)]) continue;
                const bool inLot = std::any_of(lots.begin(), lots.end(), [&](const Lot& lot) {
                    const RECT box = InnerBox(lot);
                    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                });
                ++(inLot ? label.insideLots : label.outsideLots);
            }
        return label;
    }

private:
    ParcelQV* drawLot(ParcelsQV& group, const Lot& lot) {
        auto* parcel = new ParcelQV(&group.GetParcels());
        parcel->setName(lot.name);
        group.GetParcels().Adopt(lot.name, parcel);
        parcel->CreateNDCSegment(lot.name);
        auto* boundary = new CoordGeomQV();
        const Pnt a(E + lot.e, N + lot.n, 0), b(E + lot.e + lot.w, N + lot.n, 0);
        const Pnt c(E + lot.e + lot.w, N + lot.n + lot.h, 0), d(E + lot.e, N + lot.n + lot.h, 0);
        boundary->AddLine(a, b);
        boundary->AddLine(b, c);
        boundary->AddLine(c, d);
        boundary->AddLine(d, a);
        parcel->SetGeometry(boundary);
        auto* centre = new Center(parcel);
        centre->setEasting(E + lot.e + lot.w / 2);
        centre->setNorthing(N + lot.n + lot.h / 2);
        parcel->setCenter(centre);
        plg::OpenSegmentByKey(parcel->getNDCkey());
        plg::SetLineWeight(2);
        boundary->DrawElements();
        plg::CloseSegment();
        parcel->OnLoaded();
        return parcel;
    }
    void setTexts(const char* visibility) {
        for (ParcelQV* parcel : parcels_) {
            plg::OpenSegmentByKey(parcel->getNDCkey());
            plg::SetVisibility(visibility);
            plg::CloseSegment();
        }
    }

    MapTest& t_;
    LXDocQV doc_;
    std::vector<ParcelQV*> parcels_;
    double field_ = 80;
};

// The labels of the parcels, and the lit pixels inside each lot (boundary and label).
struct ParcelsShown {
    std::size_t labels;
    std::vector<int> litInLots;
};

ParcelsShown ShootParcels(MapTest& t, const char* png) {
    ParcelScene scene(t);
    scene.Look(80);
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
    ParcelsShown shown{0, {}};
    for (ParcelQV* parcel : scene.Parcels())
        shown.labels += contentsOf(parcel->getNDCkey(), "text").size();
    for (const ParcelScene::Lot& lot : scene.lots)
        shown.litInLots.push_back(
            CountPixelsUnlike(t.harness.Screen(), RGB(0, 0, 0), 8, scene.InnerBox(lot)));
    return shown;
}

// A lot's name is drawn only where it fits inside the lot: zoomed out until the lots are smaller
// than their names none shows, and at no scale does anything of a name lie over a boundary; at
// between metres across the window's narrower side (chosen for the window's font) the larger lots
// (Lot 3 is 70 m by 25 m) take their names while Lot 2, 30 m across, stays bare.
void ExpectLabelsInsideLots(MapTest& t, double between, const char* png) {
    ParcelScene scene(t);
    const ParcelScene::LabelPixels far = scene.LabelPixelsAt(800);
    EXPECT_EQ(far.insideLots + far.outsideLots, 0) << "no lot holds its name at 800 m across";
    EXPECT_EQ(far.names, 0u);
    const ParcelScene::LabelPixels near = scene.LabelPixelsAt(80);
    EXPECT_GT(near.insideLots, 30) << "each name shows inside its lot at 80 m across";
    EXPECT_EQ(near.names, 3u);
    EXPECT_EQ(near.outsideLots, 0);
    for (const double field : {160.0, 240.0, 320.0, 400.0, 480.0, 640.0}) {
        const ParcelScene::LabelPixels label = scene.LabelPixelsAt(field);
        EXPECT_EQ(label.outsideLots, 0) << "a name over a boundary at " << field << " m across";
    }
    const ParcelScene::LabelPixels mid = scene.LabelPixelsAt(between);
    EXPECT_GT(mid.names, 0u) << "the larger lots keep their names at " << between << " m across";
    EXPECT_LT(mid.names, 3u) << "Lot 2 is too narrow for its name at " << between << " m across";
    scene.Look(between);
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
}

class DesignLarge : public MapTest {
public:
    DesignLarge() : MapTest(480, 640, 1, 192) {}
};

TEST_F(DesignMapTest, AlignmentWithItsThreeDLine) {
    EXPECT_GT(ShootAlignment(*this, "design-alignment-240x320.png"), 50) << "the red 3D line shows";
}
TEST_F(DesignLarge, AlignmentWithItsThreeDLine) {
    EXPECT_GT(ShootAlignment(*this, "design-alignment-480x640.png"), 100) << "the red 3D line shows";
}
// The program draws no station marks or labels yet (its display answers no element labels and no
// interval): the current alignment shows in its colour, without marks.
TEST_F(DesignMapTest, CurrentAlignmentWithStationMarks) {
    const CurrentShown shown = ShootCurrentAlignment(*this, "design-current-alignment-240x320.png");
    EXPECT_GT(shown.currentPixels, 100);
    EXPECT_EQ(shown.marks, 0u);
}
TEST_F(DesignLarge, CurrentAlignmentWithStationMarks) {
    const CurrentShown shown = ShootCurrentAlignment(*this, "design-current-alignment-480x640.png");
    EXPECT_GT(shown.currentPixels, 200);
    EXPECT_EQ(shown.marks, 0u);
}
TEST_F(DesignMapTest, ProfileViewWithAxes) {
    EXPECT_GT(ShootProfileView(*this, "design-profile-240x320.png"), 50) << "the profile line shows";
}
TEST_F(DesignLarge, ProfileViewWithAxes) {
    EXPECT_GT(ShootProfileView(*this, "design-profile-480x640.png"), 100) << "the profile line shows";
}
TEST_F(DesignMapTest, ParcelsWithLabels) {
    const ParcelsShown shown = ShootParcels(*this, "design-parcels-240x320.png");
    EXPECT_EQ(shown.labels, 3u);
    for (int lit : shown.litInLots)
        EXPECT_GT(lit, 10) << "each lot shows its label";
}
TEST_F(DesignLarge, ParcelsWithLabels) {
    const ParcelsShown shown = ShootParcels(*this, "design-parcels-480x640.png");
    EXPECT_EQ(shown.labels, 3u);
    for (int lit : shown.litInLots)
        EXPECT_GT(lit, 10) << "each lot shows its label";
}
class DesignLandscape : public MapTest {
public:
    DesignLandscape() : MapTest(320, 240) {}
};
TEST_F(DesignLandscape, LabelsOnlyInsideTheirLots) {
    ExpectLabelsInsideLots(*this, 240, "design-parcels-small-320x240.png");
}
TEST_F(DesignMapTest, LabelsOnlyInsideTheirLots) {
    ExpectLabelsInsideLots(*this, 240, "design-parcels-small-240x320.png");
}
TEST_F(DesignLarge, LabelsOnlyInsideTheirLots) {
    ExpectLabelsInsideLots(*this, 320, "design-parcels-small-480x640.png");
}

} // namespace
