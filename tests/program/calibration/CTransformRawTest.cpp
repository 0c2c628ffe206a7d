// The calibration's raw records: the note block byte for byte, HA and VA records that replay
// into the same calibration, the replay rules and the GNSS point adjustment command.
#include "CalibrationTestSupport.h"

#include "program/calibration/CalibrationResult.h"
#include "tests/support/ProjectCoordSys.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Turns on the raw file for each test, so that RawLines returns what the calibration has written.
class CTransformRawTest : public CalibrationTest {
protected:
    void SetUp() override {
        CalibrationTest::SetUp();
        UseRaw();
    }
    // Builds a pair from a geodetic position and a local point, leaving the flags at their
    // defaults. The local point is given as x, y, z, whereas MakePoint takes the northing first.
    CCtrlPnt GnssPair(const wchar_t* id, double lat, double lon, double h, double lx, double ly, double lz) {
        CCtrlPnt p;
        p.ID = id;
        p.Lat = lat, p.Lon = lon, p.Ellipsoid_Elv = h;
        p.Local_X = lx, p.Local_Y = ly, p.Local_Z = lz;
        return p;
    }
};

TEST_F(CTransformRawTest, WithoutCalibrationTheBlockSaysSoAndWritesZeroRecords) {
    // With a local point of zero and no calibration, the residual is the grid position itself, so
    // the expected text can be printed straight from Grid.
    CCtrlPnt p = GnssPair(L"CP1", 34.5, -117.5, 250, 0, 0, 0);
    calibration->GnssControl.Add(&p, 0);
    double x, y, z;
    Grid(34.5, -117.5, 250, x, y, z);
    calibration->WriteRawNotes();
    // The string is split after each degree sign because a hexadecimal escape takes in all hex
    // digits that follow: joined to the 30 of the minutes, \xB0 would be read as one longer
    // number.
    const std::vector<std::string> expected = {
        "--Local Transformation",
        "--  Transformation not applied",
        FormatTextA(std::string_view("--  Control: ID=CP1,Horz=Yes,Vert=Yes,ResidualX=%.3fm,ResidualY=%.3fm,"
                                     "ResidualZ=%.3fm,LocalX=0.000m,LocalY=0.000m,LocalZ=0.000m,"
                                     "Lat=N34\xC2\xB0"
                                     "30'00.00000\",Lon=W117\xC2\xB0"
                                     "30'00.00000\",Hgt=250.000m"),
                    x, y, z),
        "--  Scale: Grid=1.0000000000000,Elev=1.0000000000000,Combined=1.0000000000000,Lat=N0\xC2\xB0"
        "00'00.00000\",Lon=E0\xC2\xB0"
        "00'00.00000\",Hgt=0.000m",
        "HA,N 0.0000,E 0.0000,TH0.0000,TE0.0000,RT0.0000000000000,SC1.0000000000000",
        "VA,PV3,N 0.0000,E 0.0000,LZ0.0000,SO0.0000000000000,SA0.0000000000000,GN0:Ellipsoid (WGS84)",
    };
    // Comparing the whole list fixes the order and the number of lines as well as their text.
    EXPECT_EQ(RawLines(), expected);
}

TEST_F(CTransformRawTest, TheSimilarityRecordsReplayIntoTheSameCalibration) {
    // Three pairs whose local points are their grid positions turned, scaled and shifted.
    const double positions[3][3] = {{34.50, -117.50, 250}, {34.51, -117.48, 260}, {34.49, -117.47, 240}};
    // The factors 0.9998 and 0.02 form an exact similarity, with scale sqrt(0.9998^2 + 0.02^2) =
    // 1.00000002 and a turn of about 1.15 degrees. The height falls by 31.5 and gains 0.0001 for
    // each metre of x. A right fit therefore leaves no residuals.
    for (int i = 0; i < 3; ++i) {
        double x, y, z;
        Grid(positions[i][0], positions[i][1], positions[i][2], x, y, z);
        CCtrlPnt p =
            GnssPair(i == 0   ? L"A"
                     : i == 1 ? L"B"
                              : L"C",
                     positions[i][0], positions[i][1], positions[i][2], 0.9998 * x + 0.02 * y - 400000,
                     -0.02 * x + 0.9998 * y - 3700000, z - 31.5 + 0.0001 * x);
        calibration->GnssControl.Add(&p, 0);
    }
    calibration->Type = CTransform::kTypeSimilarity;
    // Without the slope, the tilt along x that is built into the local heights would remain as
    // residuals.
    calibration->Similarity.CalculateSlope = 1;
    ASSERT_EQ(calibration->Calculate(1), 0);
    calibration->WriteRawNotes();
    const auto lines = RawLines();
    // One heading, the similarity, three control pairs, the scale, HA and VA make eight lines,
    // which puts HA at index 6 and VA at index 7 below.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1].rfind("--  Similarity: Calculate=Yes,CalcScale=Yes,CalcSlope=Yes,OriginX=", 0), 0u)
        << lines[1];
    EXPECT_NE(lines[2].find("ResidualX=0.000m,ResidualY=0.000m,ResidualZ=0.000m"), std::string::npos)
        << lines[2];

    // This object has no control pairs, so it can agree with the fitted calibration only through
    // the numbers in the two records.
    CTransform replayed;
    const CString ha = CString::FromUtf8(lines[6]), va = CString::FromUtf8(lines[7]);
    double f[6] = {};
    // Tags are two characters wide, so N and E carry a blank. Field 0 is the record's name, hence
    // the fields are counted from 1.
    const wchar_t* haTags[6] = {L"N ", L"E ", L"TH", L"TE", L"RT", L"SC"};
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(CTDSRaw::GetDoubleField(ha, i + 1, haTags[i], f[i], 1), 1) << i;
    replayed.ReplayHorizontalAdjust(f[0], f[1], f[2], f[3], f[4], f[5]);
    // In VA the PV, N and E fields come before LZ, so the first value wanted is field 4. The array
    // can be used again because the horizontal replay has already taken its values.
    const wchar_t* vaTags[3] = {L"LZ", L"SO", L"SA"};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(CTDSRaw::GetDoubleField(va, i + 4, vaTags[i], f[i], 1), 1) << i;
    replayed.ReplayVerticalAdjust(f[0], f[1], f[2]);

    EXPECT_EQ(replayed.Type, CTransform::kTypeSimilarity);
    // Replayed parameters are final: with Calculate at 0 they are not to be fitted again from
    // control pairs.
    EXPECT_EQ(replayed.Similarity.Calculate, 0);
    for (int i = 0; i < 3; ++i) {
        double x, y, z;
        Grid(positions[i][0], positions[i][1], positions[i][2], x, y, z);
        // Both calibrations need the same starting position, and TransformPoint overwrites it, so
        // each gets its own copy.
        double rx = x, ry = y, rz = z;
        ASSERT_EQ(calibration->TransformPoint(x, y, z), 0);
        ASSERT_EQ(replayed.TransformPoint(rx, ry, rz), 0);
        EXPECT_NEAR(rx, x, 1e-4);
        EXPECT_NEAR(ry, y, 1e-4);
        EXPECT_NEAR(rz, z, 1e-4);
    }
}

// On a project system in feet, in a project in that foot: GNSS control whose local points are
// cs2cs's grid fits the identity with no residuals, and a replayed reference position (metres,
// as the calibration's records hold lengths) gives cs2cs's latitude and longitude.
TEST_F(CTransformRawTest, OnFeetSystemsTheFitItsNotesAndTheReferencePositionAreInMetres) {
    ASSERT_TRUE(geodesytest::AddInternationalFeetUserSystem());
    ProjectCoordSys project(CString(geodesytest::kUsFeetSystem.key)); // the replay sets the engine up again
    for (const geodesytest::FeetSystem& system : geodesytest::kFeetSystems) {
        SCOPED_TRACE(system.key);
        CString error;
        // The key goes into the project as well as the engine, because the replay sets the engine
        // up from the project and would otherwise continue with another system.
        project.SetKey(CString(system.key));
        ASSERT_EQ(engine->SetCoordSys(CString(system.key), 0, CString(), &error), 1);
        app.utility.SetUnitLen(system.lengthUnit, 0);
        // Pairs from the previous system are removed, since their local points lie on a different
        // grid and would spoil this fit.
        calibration->GnssControl.DeleteAll();
        const double offsets[3][2] = {{0, 0}, {0.01, 0.004}, {-0.003, 0.012}};
        for (const auto& d : offsets) {
            const double lat = system.latitude + d[0], lon = system.longitude + d[1];
            const auto grid = geodesytest::Cs2csGridMetres(system, lat, lon);
            ASSERT_TRUE(grid) << "cs2cs failed or is not installed";
            // The outside result is northing first, so its elements are swapped for x and y. The
            // local height equals the ellipsoid height, 40, so no vertical shift is expected
            // either.
            CCtrlPnt p = GnssPair(L"F", lat, lon, 40, (*grid)[1], (*grid)[0], 40);
            calibration->GnssControl.Add(&p, 0);
        }
        calibration->Type = CTransform::kTypeSimilarity;
        ASSERT_EQ(calibration->Calculate(1), 0);
        // Source and local points are the same grid in metres, so the scale must be 1. If one side
        // were taken in feet, it would be near 0.3048 or 3.28.
        EXPECT_NEAR(calibration->Similarity.Scale, 1.0, 1e-8);
        calibration->WriteRawNotes();
        int notes = 0;
        for (const std::string& line : RawLines()) {
            const auto at = line.find("ResidualX=");
            if (at == std::string::npos) continue;
            ++notes;
            // Starting from 1 keeps a value that was not read from passing as a zero residual.
            double x = 1, y = 1, z = 1;
            ASSERT_EQ(std::sscanf(line.c_str() + at, "ResidualX=%lf%*[^=]=%lf%*[^=]=%lf", &x, &y, &z), 3)
                << line;
            // The notes print three decimals, so an exact zero is a fair demand: it means each
            // residual is under half a millimetre. The absolute values also stop opposite signs
            // from cancelling.
            EXPECT_EQ(std::fabs(x) + std::fabs(y) + std::fabs(z), 0.0) << line;
        }
        // At least the three pairs of this pass. Later passes find more, because the raw file
        // still holds the notes of the systems before.
        EXPECT_GE(notes, 3);

        services.points["R"] = MakePoint(L"R", 0, 0, 0);
        const auto position = geodesytest::Cs2csGridMetres(system, system.latitude, system.longitude);
        ASSERT_TRUE(position);
        // The shifts of +50 north and -50 east differ in sign, so exchanged axes would lead to
        // another latitude and longitude.
        const auto expected = geodesytest::Cs2csGeodetic(system, (*position)[0] + 50, (*position)[1] - 50);
        ASSERT_TRUE(expected);
        calibration->ReplayReferencePosition(L"R", (*position)[0] + 50, (*position)[1] - 50, 12.0);
        // The replayed position is a new pair at the end of the list, after the three used for the
        // fit.
        const CCtrlPnt& r = *calibration->GnssControl.GetAt(calibration->GnssControl.GetCount() - 1);
        EXPECT_NEAR(r.Lat, (*expected)[0], 1e-8);
        EXPECT_NEAR(r.Lon, (*expected)[1], 1e-8);
        EXPECT_NEAR(r.Ellipsoid_Elv, 12.0, 1e-6);
    }
}

TEST_F(CTransformRawTest, ReplayRules) {
    services.points["A"] = MakePoint(L"A", 2000, 1000, 100, L"pin");
    services.points["B"] = MakePoint(L"B", 2100, 1050, 101, L"");
    CCtrlPnt a = GnssPair(L"A", 34.5, -117.5, 250, 0, 0, 0);
    calibration->GnssControl.Add(&a, 0);

    // Point A is already in the list, so the replay updates that pair and adds none. The value 2
    // leaves it in use for height only, and the local coordinates and description come from the
    // stored point.
    calibration->ReplayControlPoint(L"A", 2);
    ASSERT_EQ(calibration->GnssControl.GetCount(), 1);
    const CCtrlPnt& p = *calibration->GnssControl.GetAt(0);
    EXPECT_EQ(p.Use_Horizontal, 0);
    EXPECT_EQ(p.Use_Vertical, 1);
    EXPECT_EQ(p.Lat, 34.5) << "the geodetic source stays";
    EXPECT_EQ(p.Local_X, 1000);
    EXPECT_EQ(p.Description, CString(L"pin"));
    EXPECT_EQ(calibration->Type, CTransform::kTypeSimilarity);
    EXPECT_EQ(calibration->Similarity.Calculate, 0);
    EXPECT_NE(ReadBytes("job.loc").find("record id=\"A\""), std::string::npos) << "the file is rewritten";

    // An ID without a stored point adds no pair.
    calibration->ReplayControlPoint(L"missing", 4);
    EXPECT_EQ(calibration->GnssControl.GetCount(), 1);

    double x, y, z;
    Grid(34.52, -117.45, 200, x, y, z);
    // The position is passed northing first, as a grid position, but is kept as latitude,
    // longitude and height, so SourceIsGrid ends as 0.
    calibration->ReplayReferencePosition(L"B", y, x, z);
    ASSERT_EQ(calibration->GnssControl.GetCount(), 2);
    const CCtrlPnt& b = *calibration->GnssControl.GetAt(1);
    EXPECT_NEAR(b.Lat, 34.52, 1e-9);
    EXPECT_NEAR(b.Lon, -117.45, 1e-9);
    EXPECT_NEAR(b.Ellipsoid_Elv, 200, 1e-6);
    EXPECT_EQ(b.SourceIsGrid, 0);

    // The replays above have set the type to similarity, so it is put back to 0 to show that the
    // zero record does not set it again.
    calibration->Type = 0;
    calibration->ReplayVerticalAdjust(0, 0, 0);
    EXPECT_EQ(calibration->Type, 0) << "an all-zero VA changes nothing";

    // Once the calibration comes from a file, all four replays must leave it alone, so that older
    // raw records cannot override the file. The values passed are not neutral: if A were replaced,
    // its latitude would become 34.52.
    calibration->LoadedFromFile = 1;
    calibration->ReplayHorizontalAdjust(1, 2, 3, 4, 5, 1.1);
    calibration->ReplayVerticalAdjust(1, 0.1, 0.1);
    calibration->ReplayControlPoint(L"B", 1);
    calibration->ReplayReferencePosition(L"A", y, x, z);
    EXPECT_EQ(calibration->Type, 0);
    EXPECT_EQ(calibration->Similarity.OriginX, 0);
    EXPECT_EQ(calibration->Similarity.TransZ, 0);
    EXPECT_EQ(calibration->GnssControl.GetAt(1)->Use_Horizontal, 1);
    EXPECT_EQ(calibration->GnssControl.GetAt(0)->Lat, 34.5);
}

TEST_F(CTransformRawTest, AdjustGnssPointsReplaysTwiceOnlyAfterAYes) {
    // A no must stop the command before it replays or writes anything, the note in the raw file
    // included.
    services.answer = 0;
    AdjustGnssPoints();
    EXPECT_TRUE(services.replays.empty());
    EXPECT_TRUE(RawLines().empty());
    services.answer = 1;
    AdjustGnssPoints();
    // The order is part of the check: 4 comes before 3. The orientation reset and the redraw each
    // happen once for the whole command, not once per replay.
    EXPECT_EQ(services.replays, (std::vector<int>{4, 3}));
    EXPECT_EQ(services.orientationResets, 1);
    EXPECT_EQ(services.figureRedraws, 1);
    EXPECT_EQ(RawLines(),
              (std::vector<std::string>{"--GNSS points recomputed with the current calibration"}));
}

TEST_F(CTransformRawTest, ClearAnsweredNoStillSavesAndWritesTheNotes) {
    calibration->Type = CTransform::kTypeHelmert;
    CCtrlPnt r = GridPair(L"R", 1, 2, 3, 4, 5, 6);
    calibration->RtsControl.Add(&r, 1);
    // The first argument of Clear makes it ask. After a no the type stays at Helmert, but the file
    // and the notes are still written, as the checks below show.
    services.answer = 0;
    calibration->Clear(1, 1);
    EXPECT_EQ(calibration->Type, CTransform::kTypeHelmert);
    EXPECT_NE(ReadBytes("job.loc").find("Method=\"3\""), std::string::npos);
    // Stops the test if the notes are too short, before the second line is indexed.
    ASSERT_GE(RawLines().size(), 2u);
    EXPECT_EQ(RawLines()[1].rfind("--  Helmert: Tx=0.000m,", 0), 0u) << RawLines()[1];
    // After a yes the type returns to 0, while the total-station list keeps its pair: clearing
    // this calibration does not reach it.
    services.answer = 1;
    calibration->Clear(1, 0);
    EXPECT_EQ(calibration->Type, 0);
    EXPECT_EQ(calibration->RtsControl.GetCount(), 1) << "the total-station pairs stay";
}

} // namespace
