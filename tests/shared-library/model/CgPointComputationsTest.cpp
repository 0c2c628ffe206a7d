/*
 * Checks what a point works out from its own values and the application around it: distances,
 * directions, traverses, records, the heads-up text, drawing and visibility. The tests set values
 * on points, change the scale, the stake options or the feature library through app(), and compare
 * the results. A setting made through app() stays in force for the lines after it, so the order of
 * the checks within a test matters. Whether the parent is the project group, another group or
 * missing decides how a record is linked and flagged.
 */
#include "shared-library/model/CgPoint.h"

#include "PointTestSupport.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/FeatureControl.h"

#include <memory>

namespace {

using CgPointComputations = PointTest;

// The caller owns the point. The default elevation is the same number that getDistHorz answers
// when it has no point to measure to.
std::unique_ptr<CgPoint> pointAt(double e, double n, double z = -99999999.0, Object* parent = nullptr) {
    auto point = std::make_unique<CgPoint>(parent);
    point->setEasting(e);
    point->setNorthing(n);
    point->setElevation(z);
    return point;
}

TEST_F(CgPointComputations, DistancesWithTheScaleFactor) {
    auto a = pointAt(0, 0, 0);
    auto b = pointAt(3, 4, 24);
    EXPECT_DOUBLE_EQ(a->Distance(b.get(), 0), 5.0);
    app().utility.SetScale(0.5, 0);
    // The horizontal distance is divided by the scale factor: 5 / 0.5 = 10.
    EXPECT_DOUBLE_EQ(a->Distance(b.get(), 0), 10.0);
    // Mode 1 brings in the height difference of 24, which is not scaled: the root of 10 * 10 + 24
    // * 24 is 26.
    EXPECT_DOUBLE_EQ(a->Distance(b.get(), 1), 26.0);
    EXPECT_DOUBLE_EQ(a->getDistHorz(b.get()), 5.0);
    // For a missing point Distance gives 0, the same as for two points in one place, while
    // getDistHorz gives a number that can be told apart from a distance.
    EXPECT_EQ(a->Distance(nullptr, 0), 0.0);
    EXPECT_EQ(a->getDistHorz(nullptr), -99999999.0);
}

TEST_F(CgPointComputations, Directions) {
    auto from = pointAt(10, 10);
    struct Case {
        double e, n, azimuth;
    };
    // Azimuths run clockwise from north. The first case is off by 0.00005 both ways, which counts
    // as the same place and gives 0 rather than 45.
    for (const Case& c :
         {Case{10.00005, 10.00005, 0}, Case{9, 10, 270}, Case{10, 9, 180}, Case{11, 11, 45}}) {
        auto to = pointAt(c.e, c.n);
        EXPECT_NEAR(from->Direction(to.get()), c.azimuth, 1e-9) << c.e << " " << c.n;
    }
    EXPECT_EQ(from->Direction(nullptr), 0.0);
}

TEST_F(CgPointComputations, Traverses) {
    auto point = pointAt(0, 0, 5);
    // Takes the distance and then the azimuth. Without a result point the point itself moves, and
    // its elevation is kept.
    point->CalcTraverse(100, 90, nullptr);
    EXPECT_NEAR(point->getEasting(), 100, 1e-9);
    EXPECT_NEAR(point->getNorthing(), 0, 1e-9);
    EXPECT_EQ(point->getElevation(), 5);

    app().utility.SetScale(0.9996, 0);
    auto scaled = pointAt(0, 0);
    scaled->CalcTraverse(100, 90, nullptr);
    // Here the scale factor multiplies, 100 * 0.9996 = 99.96, whereas Distance divides by it.
    EXPECT_NEAR(scaled->getEasting(), 99.96, 1e-9);

    auto slope = pointAt(0, 0, 0);
    // The third number is an angle from the vertical: 100 * sin 60 = 86.6025 across and 100 * cos
    // 60 = 50 up. The factor 0.9996 is still set and would have given about 86.568.
    slope->CalcTraverse(100, 0, 60, nullptr);
    EXPECT_NEAR(slope->getNorthing(), 86.6025, 1e-4) << "no scale factor in three dimensions";
    EXPECT_NEAR(slope->getElevation(), 50.0, 1e-9);

    auto source = pointAt(1, 2, 3);
    source->setName(L"S");
    source->setCode(L"FN");
    CgPoint result;
    // With a result point the source stays where it is, and the result takes the new position
    // along with the name and code. An angle of 90 is level, so the elevation stays 3.
    source->CalcTraverse(100, 0, 90, &result);
    EXPECT_EQ(source->getNorthing(), 2);
    EXPECT_NEAR(result.getNorthing(), 102, 1e-9);
    EXPECT_NEAR(result.getElevation(), 3, 1e-9);
    EXPECT_EQ(result.getName(), L"S");
    EXPECT_EQ(result.getCode(), L"FN");
}

// The texts a table pass reads without a record: a desc stands in for a missing code, and a
// name taken back leaves no id although the point still holds its text.
TEST_F(CgPointComputations, IdAndDescriptionWithoutARecord) {
    auto point = pointAt(1, 2);
    EXPECT_EQ(point->GetPntId(), L"");
    EXPECT_EQ(point->GetPntDesc(), L"");
    point->setName(L"12");
    point->setDesc(L"fence");
    EXPECT_EQ(point->GetPntId(), L"12");
    EXPECT_EQ(point->GetPntDesc(), L"fence");
    point->setCode(L"FN");
    EXPECT_EQ(point->GetPntDesc(), L"FN");
    // Longer than the answer, to show that the old text is replaced as a whole.
    CString id = L"a longer id read before";
    point->ReadPntId(id);
    EXPECT_EQ(id, L"12");
    point->resetValue_Name();
    EXPECT_EQ(point->GetPntId(), L"");
    point->ReadPntId(id);
    EXPECT_EQ(id, L"") << "read into a text that held an id";
}

TEST_F(CgPointComputations, RecordFromPoint) {
    auto free = pointAt(1, 2);
    free->setName(L"7");
    free->setDesc(L"desc");
    free->setCode(L"code");
    Pnt pnt;
    // A leftover value that getPnt has to overwrite, here with 0.
    pnt.flag = 9;
    // When both are set, the code and not the desc goes into the record's desc.
    free->getPnt(pnt);
    EXPECT_EQ(pnt.desc, L"code");
    EXPECT_EQ(pnt.idTxt, L"7");
    EXPECT_EQ(pnt.east, 1);
    EXPECT_EQ(pnt.cgPoint, nullptr);
    EXPECT_EQ(pnt.flag, 0);

    auto project = pointAt(1, 2, -99999999.0, &app().doc.group);
    project->getPnt(pnt);
    EXPECT_EQ(pnt.cgPoint, project.get());
    EXPECT_EQ(pnt.flag, 1);

    TestGroup other;
    auto grouped = pointAt(1, 2, -99999999.0, &other);
    // This form makes a new record, which the caller has to delete.
    std::unique_ptr<Pnt> made(grouped->getPnt());
    EXPECT_EQ(made->cgPoint, nullptr);
    EXPECT_EQ(made->flag, 3);
}

TEST_F(CgPointComputations, PointFromRecord) {
    // The library holds FENCE and the record says fence, so the feature is found without regard to
    // case. Its zone number then passes to the point.
    FeatureControl fence;
    fence.code = L"FENCE";
    fence.zoneNumber = 9;
    app().doc.library.InsertFeature(&fence);

    Pnt pnt(5, 6, 7);
    pnt.SetDesc(L"fence", nullptr);
    pnt.SetIdTxt(L"P1", nullptr);
    CgPoint point;
    // Also sets the link from the record back to the point, which makes the second Init with the
    // same record leave its point alone.
    point.Init(&pnt, 1);
    EXPECT_EQ(point.getName(), L"P1");
    EXPECT_EQ(pnt.cgPoint, &point);
    EXPECT_EQ(point.getCode(), L"fence");
    EXPECT_EQ(point.getNorthing(), 6);
    EXPECT_EQ(point.GetFeature(), &fence);
    EXPECT_EQ(point.getZoneNumber(), 9u);

    CgPoint other;
    other.setName(L"keep");
    other.Init(&pnt, 1);
    EXPECT_EQ(other.getName(), L"keep") << "the record already links a point";
    other.Init(nullptr, 1);
}

TEST_F(CgPointComputations, HeadsUpText) {
    // The easting is given first here, but the text shows the northing first.
    auto point = pointAt(2, 1, 3);
    point->setName(L"12");
    point->setCode(L"FN");
    point->setRole(8);
    CString text;
    point->getHUDInfo(text);
    EXPECT_EQ(text.utf8(), "Point: 12  N 1.000 E 2.000 Z 3.000\r\nCode: FN  Role: \r\n");

    EXPECT_EQ(point->getNEZString(), L"  N 1.000 E 2.000 Z 3.000");

    point->setNote(L"gate");
    point->setTimeStamp(L"noon");
    // With this platform type the time and the note take the place of the role. The text still
    // holds the earlier answer, which must be replaced and not added to.
    app().platformType = 1;
    point->getHUDInfo(text);
    EXPECT_EQ(text.utf8(), "Point: 12  N 1.000 E 2.000 Z 3.000\r\nCode: FN  Time: noon\r\n"
                           "Note: gate");
}

TEST_F(CgPointComputations, DrawingStoredStakedPoints) {
    auto staked = pointAt(1, 1);
    staked->setRole(8);
    auto plain = pointAt(1, 1);
    plain->setRole(3);
    // With the switch off, the point with role 8 is left out while the one with role 3 is still
    // drawn.
    app().stake.SetShowStoredStakedPnts(0);
    staked->DrawCoord();
    plain->DrawCoord();
    EXPECT_EQ(app().map.drawn, std::vector<CgPoint*>{plain.get()});
    app().stake.SetShowStoredStakedPnts(1);
    staked->DrawCoord();
    EXPECT_EQ(app().map.drawn.size(), 2u);

    staked->Draw();
    EXPECT_EQ(staked->getNDCkey(), 100);
}

TEST_F(CgPointComputations, VisibilityInAndOutsideTheProjectGroup) {
    auto project = pointAt(1, 1, 0, &app().doc.group);
    EXPECT_EQ(project->IsPointVisible(), 1);
    // Within the project group the feature can hide a point that was visible a moment before.
    FeatureControl hidden;
    hidden.pointVisibility = 0;
    project->SetFeature(&hidden);
    EXPECT_EQ(project->IsPointVisible(), 0);

    TestGroup layer;
    layer.resetVisible();
    // The point's group is nested in a layer whose visible value was reset, and the point is then
    // reported as hidden.
    TestGroup group(&layer);
    auto other = pointAt(1, 1, 0, &group);
    EXPECT_EQ(other->IsPointVisible(), 0);
}

} // namespace
