#include "PointsTestSupport.h"

#include <cmath>

class FigureGeometryTest : public PointsTest {
protected:
    FigureGeometryTest() {
        const std::tuple<const wchar_t*, double, double, double> points[] = {
            {L"S", 0, 0, 10},    {L"T", 30, 40, 20}, {L"U", 30, 40, UNDEFINED_VALUE},
            {L"N0", 0, 10, 0},   {L"O", 0, 0, 0},    {L"E0", 10, 0, 0},
            {L"W0", -10, 0, 0},  {L"Q1", 0, 100, 0}, {L"Q2", 100, 100, 0},
            {L"Q3", 100, 0, 0},  {L"Q0", 0, 0, 0},   {L"M", 7.0710678118654755, 7.0710678118654755, 0},
            {L"Z", 0.0003, 0, 5}};
        for (const auto& [id, e, n, z] : points)
            services.addPoint(id, e, n, z);
    }
    Pnt p(const wchar_t* id) { return services.points[CString(id)]; }
};

TEST_F(FigureGeometryTest, StraightSegmentLengthsAndReport) {
    MemoryFigure line(services, {{L"S", 0}, {L"T", 0}});
    EXPECT_DOUBLE_EQ(CFigures::GetSegmentLength(line.at(0), 1), 50.0);
    EXPECT_DOUBLE_EQ(CFigures::GetSegmentLength(line.at(0), 0), std::sqrt(2600.0));
    double station = 0, offset = 0;
    Pnt probe(30, 0, 0), foot;
    ASSERT_EQ(CFigures::GetStationOffset(line.at(0), probe, station, offset, &foot), 1);
    EXPECT_NEAR(station, 18.0, 1e-9) << "(30,0) projects 18 along the 3-4-5 line";
    EXPECT_NEAR(offset, 24.0, 1e-9) << "right of the direction of travel";
    EXPECT_NEAR(foot.east, 10.8, 1e-9);
    EXPECT_NEAR(foot.north, 14.4, 1e-9);

    CString report;
    CFigures::GetSegmentInfo(report, line.at(0));
    EXPECT_EQ(report, L"Line S-T 50.000 36.8699\r\nSlope 50.990 grade 20.0% dZ 10.000\r\n"
                      L"S to T horizontal: 50.000\r\nS to T slope: 50.990\r\n");

    MemoryFigure undefined(services, {{L"U", 0}, {L"S", 0}});
    EXPECT_DOUBLE_EQ(CFigures::GetSegmentLength(undefined.at(0), 0), 50.0)
        << "an undefined height adds nothing";
    CFigures::GetSegmentInfo(report, undefined.at(0));
    EXPECT_EQ(report.Find(L"grade"), -1);
    EXPECT_NE(report.Find(L"U to S horizontal: 50.000\r\nU to S slope: 50.000"), -1) << report;

    MemoryFigure steep(services, {{L"Q0", 0}, {L"Z", 0}});
    CFigures::GetSegmentInfo(report, steep.at(0));
    EXPECT_NE(report.Find(L"grade n/a"), -1) << report;
}

TEST_F(FigureGeometryTest, ArcsByCentreAndThroughAPoint) {
    // A quarter circle of radius 10 from north to east around the origin, clockwise.
    MemoryFigure minor(services, {{L"N0", 0}, {L"O", SegmentPnt::kArcCentreShort}, {L"E0", 0}});
    EXPECT_NEAR(CFigures::GetSegmentLength(minor.at(0), 1), 10.0 * M_PI / 2.0, 1e-6);
    MemoryFigure major(services, {{L"N0", 0}, {L"O", SegmentPnt::kArcCentreLong}, {L"E0", 0}});
    EXPECT_NEAR(CFigures::GetSegmentLength(major.at(0), 1), 10.0 * 3.0 * M_PI / 2.0, 1e-6);
    MemoryFigure through(services, {{L"N0", 0}, {L"M", SegmentPnt::kPointOnArc}, {L"E0", 0}});
    EXPECT_NEAR(CFigures::GetSegmentLength(through.at(0), 1), 10.0 * M_PI / 2.0, 1e-6);
    EXPECT_EQ(CFigures::GetSegmentEnd(through.at(0)), through.at(2));

    Pnt centre;
    ASSERT_EQ(CFigures::GetArcCenter(through.at(0), centre), 1);
    EXPECT_NEAR(centre.east, 0.0, 1e-9);
    EXPECT_NEAR(centre.north, 0.0, 1e-9);
    double radius = 0;
    ASSERT_EQ(CFigures::GetArcRadius(through.at(0), radius), 1);
    EXPECT_NEAR(radius, 10.0, 1e-9);
    MemoryFigure collinear(services, {{L"W0", 0}, {L"O", SegmentPnt::kPointOnArc}, {L"E0", 0}});
    EXPECT_EQ(CFigures::GetArcCenter(collinear.at(0), centre), 0);

    EXPECT_EQ(CFigures::GetArcTurn(p(L"N0"), p(L"O"), p(L"E0"), 0), 0)
        << "north to east the short way: clockwise";
    EXPECT_EQ(CFigures::GetArcTurn(p(L"N0"), p(L"O"), p(L"E0"), 1), 1);
    EXPECT_EQ(CFigures::GetArcTurn(p(L"E0"), p(L"O"), p(L"W0"), 0),
              1 - CFigures::GetArcTurn(p(L"E0"), p(L"O"), p(L"W0"), 1))
        << "a half circle as type 1 and as type 2 turns opposite ways";
    EXPECT_EQ(CFigures::IsMajorArc(p(L"N0"), p(L"O"), Pnt(0, -10, 0), 0), 0);
    EXPECT_EQ(CFigures::IsMajorArc(p(L"N0"), p(L"O"), Pnt(0, -10, 0), 1), 1);
    EXPECT_EQ(CFigures::IsMajorArc(p(L"N0"), p(L"O"), p(L"W0"), 0), 1);
    EXPECT_EQ(CFigures::IsMajorArc(p(L"N0"), p(L"O"), p(L"W0"), 2), 0);

    EXPECT_NEAR(CFigures::GetArrivalAzimuth(minor.at(2)), 180.0, 1e-6) << "arriving at east heading south";
    EXPECT_NEAR(CFigures::GetArrivalAzimuth(through.at(2)), 180.0, 1e-6);
    EXPECT_EQ(CFigures::GetArrivalAzimuth(minor.at(0)), -99999999.0);

    CString report;
    CFigures::GetSegmentInfo(report, minor.at(0));
    EXPECT_EQ(report.Left(report.Find(L"\r\n", report.Find(L"\r\n") + 2) + 2),
              L"Curve right (by centre) N0-(O)-E0\r\nL: 15.708 R: 10.000 dZ: 0.000\r\n");
    MemoryFigure open(services, {{L"N0", 0}, {L"O", SegmentPnt::kArcCentreShort}});
    CFigures::GetSegmentInfo(report, open.at(0));
    EXPECT_EQ(report, L"") << "an arc without its end has no report";
}

TEST_F(FigureGeometryTest, AreaOfAClosedSquareAndDistancesAlongIt) {
    MemoryFigure square(services, {{L"Q0", 0}, {L"Q1", 0}, {L"Q2", 0}, {L"Q3", 0}, {L"Q0", 0}});
    double area = 0, perimeter = 0;
    EXPECT_EQ(CFigures::GetArea(&square.header, area, perimeter), 0) << "only a closed figure has an area";
    square.header.closed = 1;
    ASSERT_EQ(CFigures::GetArea(&square.header, area, perimeter), 1);
    EXPECT_NEAR(area, 10000.0, 1e-6);
    EXPECT_NEAR(perimeter, 400.0, 1e-6);
    CString report;
    CFigures::GetSegmentInfo(report, square.at(0));
    EXPECT_NE(report.Find(L"Area: 10000.000 m2 (1.0000 ha) Perimeter: 400.000"), -1) << report;
    services.units = 1;
    CFigures::GetSegmentInfo(report, square.at(0));
    EXPECT_NE(report.Find(L"(0.2296 ac)"), -1) << report;

    Pnt at;
    ASSERT_EQ(CFigures::GetPointAtDistance(&square.header, 100.0, 0.0, at), 1);
    EXPECT_NEAR(at.east, 0.0, 1e-9) << "exactly the end of the first segment stays on it";
    EXPECT_NEAR(at.north, 100.0, 1e-9);
    ASSERT_EQ(CFigures::GetPointAtDistance(&square.header, 150.0, 5.0, at), 1);
    EXPECT_NEAR(at.east, 50.0, 1e-9);
    EXPECT_NEAR(at.north, 95.0, 1e-9);
    EXPECT_DOUBLE_EQ(CFigures::GetFigureLength(&square.header, 1), 400.0);
    EXPECT_EQ(CFigures::EndsCoincide(&square.header), 1);
}

TEST_F(FigureGeometryTest, EndsCoincideByIdOrPosition) {
    auto unnamed = [&](double de, double dn) {
        MemoryFigure f(services, {{L"Q0", 0}, {L"Q1", 0}, {L"Q2", 0}});
        for (SegmentPnt* v = f.header.firstNode; v; v = v->next)
            v->pnt.idTxt.Empty();
        f.at(2)->pnt.SetCoords(de, dn, 0);
        return CFigures::EndsCoincide(&f.header);
    };
    EXPECT_EQ(unnamed(0.0005, 0.0005), 1);
    EXPECT_EQ(unnamed(0.0005, 5.0), 0);
    MemoryFigure open(services, {{L"Q0", 0}, {L"Q1", 0}});
    EXPECT_EQ(CFigures::EndsCoincide(&open.header), 0);
    EXPECT_EQ(CFigures::EndsCoincide(nullptr), 0);
}
