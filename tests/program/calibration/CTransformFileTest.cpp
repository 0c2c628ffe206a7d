// The calibration file: a round trip of each type that is stable on the second save, the two
// top-level elements, files of the outside format, dropped records, and damaged, hostile and
// randomly mutated files refused with the calibration kept.
#include "CalibrationTestSupport.h"

#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/settings/CFileXML.h"
#include "program/ui/CFileBrowseQV.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// Holds the filler and the pair comparison that the tests below share. The round-trip, damage and
// mutation tests all start from what Fill sets, so its numbers also appear as literal text in the
// searches further down.
class CTransformFileTest : public CalibrationTest {
protected:
    // Gives both control lists, both similarities, the Helmert set and the scale model
    // recognisable values, so a field lost in a save or load shows up as a difference. The damage
    // cases search the saved text for some of these values, for example 34.512345678901 as
    // 34.5123456789010, so a number changed here must be changed there too.
    void Fill(CTransform& t, int type) {
        t.Type = type;
        t.AllowPointAdjustment = 0;
        CCtrlPnt a;
        a.ID = L"CP1", a.Description = L"iron pin";
        a.Lat = 34.512345678901, a.Lon = -117.498765432109, a.Ellipsoid_Elv = 251.2345;
        a.Local_X = 5000.1234, a.Local_Y = 10000.5678, a.Local_Z = 300.25;
        // CP2 starts as a copy of CP1 and keeps its height and local coordinates. It differs by
        // its ID, an empty description, the horizontal flag turned off and a latitude 0.01 degrees
        // higher, 34.522345678901.
        CCtrlPnt b = a;
        b.ID = L"CP2", b.Description = L"", b.Use_Horizontal = 0, b.Lat += 0.01;
        t.GnssControl.Add(&a, 0);
        t.GnssControl.Add(&b, 0);
        // The total-station pair is the one with a source ID and source description, and it turns
        // off the vertical flag where CP2 turns off the horizontal one, so both flags travel as
        // yes and as no.
        CCtrlPnt r = GridPair(L"D1", 100.5, 200.25, 10.125, 1100.5, 2200.75, 11.5);
        r.SourceID = L"S1", r.SourceDesc = L"nail", r.Description = L"corner", r.Use_Vertical = 0;
        t.RtsControl.Add(&r, 1);
        CTransSimilarity& s = t.Similarity;
        // CalculateOrigin is left alone on purpose of the round trip, which expects it to come
        // back with its reset value.
        s.Calculate = 0, s.CalculateScale = 0, s.CalculateSlope = 1;
        s.OriginX = 500123.4567, s.OriginY = 3800456.789, s.TransX = 5000.5, s.TransY = 10000.25;
        s.Rotation = 359.1234567890123, s.Scale = 1.0001234567891, s.TransZ = -30.125;
        s.SlopeX = 0.0001234567891, s.SlopeY = -0.0000987654321;
        t.Helmert.Tx = 1.23456, t.Helmert.Ty = -2.5, t.Helmert.Tz = 0.125, t.Helmert.Rx = 0.0000123456789;
        t.Helmert.Ry = -0.0000234, t.Helmert.Rz = 0.0000345, t.Helmert.Scale = 0.0000012345678;
        t.ScaleModel.Method = 2, t.ScaleModel.ScaleGrid = 1.0000987654321, t.ScaleModel.ScaleElev = 1.0000234;
        t.ScaleModel.Latitude = 34.5, t.ScaleModel.Longitude = -117.25, t.ScaleModel.Height = 251.5;
        t.RtsSimilarity.CalculateScale = 1, t.RtsSimilarity.TransX = 10.5, t.RtsSimilarity.TransY = -20.25;
        t.RtsSimilarity.TransZ = 1.5, t.RtsSimilarity.Rotation = 45.5, t.RtsSimilarity.Scale = 0.9999;
    }
    // Compares the lists pair by pair in order. A differing count returns from this helper at
    // once, which keeps the index inside both lists; the calling test still goes on after that
    // failure.
    static void ExpectSamePairs(const CTransControl& a, const CTransControl& b) {
        ASSERT_EQ(a.GetCount(), b.GetCount());
        for (int i = 0; i < a.GetCount(); ++i) {
            const CCtrlPnt &p = *a.GetAt(i), &q = *b.GetAt(i);
            EXPECT_EQ(p.ID, q.ID);
            EXPECT_EQ(p.Description, q.Description);
            EXPECT_EQ(p.SourceID, q.SourceID);
            EXPECT_EQ(p.SourceDesc, q.SourceDesc);
            EXPECT_EQ(p.SourceIsGrid, q.SourceIsGrid);
            EXPECT_EQ(p.Use_Horizontal, q.Use_Horizontal);
            EXPECT_EQ(p.Use_Vertical, q.Use_Vertical);
            // Degrees must agree to 1e-12, far tighter than the 1e-4 allowed for lengths below,
            // because 1e-4 of a degree of latitude is already about 11 metres on the ground.
            for (auto [x, y] : {std::pair{p.Lat, q.Lat}, {p.Lon, q.Lon}})
                EXPECT_NEAR(x, y, 1e-12);
            for (auto [x, y] : {std::pair{p.Ellipsoid_Elv, q.Ellipsoid_Elv},
                                {p.Local_X, q.Local_X},
                                {p.Local_Y, q.Local_Y},
                                {p.Local_Z, q.Local_Z}})
                EXPECT_NEAR(x, y, 1e-4);
        }
    }
};

TEST_F(CTransformFileTest, EachTypeRoundTripsAndTheSecondSaveIsByteStable) {
    // The expectations do not depend on the type: the similarity, Helmert and scale values must
    // all survive even when the type in force does not use them, as with type 0.
    for (int type : {0, 2, 3}) {
        SCOPED_TRACE(type);
        CTransform written;
        Fill(written, type);
        ASSERT_EQ(written.Save(L"\\first.loc"), 1);
        // A new object is loaded, so nothing that the expectations find can be left over from the
        // one that was saved.
        CTransform read;
        ASSERT_EQ(read.Load(L"\\first.loc"), 1);
        EXPECT_EQ(read.LoadedFromFile, 1);
        EXPECT_EQ(read.Type, type);
        EXPECT_EQ(read.AllowPointAdjustment, 0);
        const CTransSimilarity &s = read.Similarity, &w = written.Similarity;
        EXPECT_EQ(s.Calculate, 0);
        EXPECT_EQ(s.CalculateScale, 0);
        EXPECT_EQ(s.CalculateSlope, 1);
        EXPECT_EQ(s.CalculateOrigin, 1) << "not in the file: its reset value";
        // Fill sets neither CalculateOrigin, yet the two similarities differ after a load: 1 in
        // the main one and 0 in the total-station one.
        EXPECT_EQ(read.RtsSimilarity.CalculateOrigin, 0);
        // Lengths are compared to the fourth decimal, so 500123.4567 must come back whole.
        // Rotation and scale must be equal as doubles, to within four units in the last place.
        EXPECT_NEAR(s.OriginX, w.OriginX, 1e-4);
        EXPECT_NEAR(s.TransY, w.TransY, 1e-4);
        EXPECT_DOUBLE_EQ(s.Rotation, w.Rotation);
        EXPECT_DOUBLE_EQ(s.Scale, w.Scale);
        EXPECT_NEAR(s.SlopeY, w.SlopeY, 1e-13);
        EXPECT_NEAR(read.Helmert.Tx, 1.23456, 1e-9);
        // A tolerance of 1e-15 on a value near 1.2e-5 asks for about ten significant digits, which
        // a length's four decimals would reduce to zero.
        EXPECT_NEAR(read.Helmert.Rx, 0.0000123456789, 1e-15);
        EXPECT_NEAR(read.Helmert.Scale, 0.0000012345678, 1e-15);
        EXPECT_EQ(read.ScaleModel.Method, 2);
        EXPECT_DOUBLE_EQ(read.ScaleModel.ScaleGrid, 1.0000987654321);
        EXPECT_DOUBLE_EQ(read.ScaleModel.Longitude, -117.25);
        EXPECT_EQ(read.RtsSimilarity.CalculateScale, 1);
        EXPECT_DOUBLE_EQ(read.RtsSimilarity.Rotation, 45.5);
        ExpectSamePairs(read.GnssControl, written.GnssControl);
        ExpectSamePairs(read.RtsControl, written.RtsControl);
        // Saving what was read must give the same bytes. Any rounding may therefore happen in the
        // first save only, and repeated load and save cannot make the values drift.
        ASSERT_EQ(read.Save(L"\\second.loc"), 1);
        EXPECT_EQ(ReadBytes("first.loc"), ReadBytes("second.loc"));
    }
}

TEST_F(CTransformFileTest, TheDocumentHasTheTwoTopLevelParts) {
    Fill(*calibration, 2);
    // An empty name stands for the project's own calibration path, here job.loc. That is why the
    // same call returns 0 at the end of the test, once the path has been emptied.
    ASSERT_EQ(calibration->Save(CString()), 1);
    const std::string text = ReadBytes("job.loc");
    // With a start position of 0, rfind can match at the very beginning only, so this is a test
    // for a prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", 0), 0u) << text.substr(0, 60);
    CFileXML xml;
    ASSERT_TRUE(xml.Open(L"\\job.loc"));
    std::vector<std::string> names;
    // XML proper allows one root element, but this file has two side by side, so the test walks
    // the siblings at document level. The declaration is not an element and is passed over.
    for (auto* e = xml.GetDocument()->FirstChildElement(); e; e = e->NextSiblingElement())
        names.push_back(e->Value());
    EXPECT_EQ(names, (std::vector<std::string>{"carlson_xml", "Pellarin"}));
    EXPECT_NE(text.find("<value name=\"Units\" value=\"WGS84, Decimal Degrees, Metric\" />"),
              std::string::npos);
    // The No comes from CP2, the GNSS pair that Fill excludes from the horizontal fit.
    EXPECT_NE(text.find("<value name=\"Use_Horizontal\" value=\"No\" />"), std::string::npos);
    EXPECT_NE(
        text.find("Method=\"2\" Units=\"WGS84, Decimal Degrees, Metric\" AllowPointAdjustment=\"FALSE\""),
        std::string::npos);
    services.calibrationPath.Empty();
    EXPECT_EQ(calibration->Save(CString()), 0) << "no project, no file";
}

// A file with the first top-level element only. A1 is complete and writes its flags as YES and no,
// in different cases; A2 has no longitude and ends with a value name the reader does not know.
const char* kOutsideFile = R"(<?xml version="1.0" encoding="UTF-8" ?>
<carlson_xml version="1.0">
    <table>
        <record id="Localization Points">
            <record id="A1">
                <value name="Lat" value="34.5" />
                <value name="Lon" value="-117.5" />
                <value name="Ellipsoid_Elv" value="200.5" />
                <value name="Local_X" value="1000" />
                <value name="Local_Y" value="2000" />
                <value name="Local_Z" value="100" />
                <value name="Use_Horizontal" value="YES" />
                <value name="Use_Vertical" value="no" />
                <value name="Description" value="pin" />
            </record>
            <record id="A2">
                <value name="Lat" value="34.6" />
                <value name="Local_X" value="1000" />
                <value name="Colour" value="red" />
            </record>
            <value name="Units" value="WGS84, Decimal Degrees, Metric" />
        </record>
    </table>
</carlson_xml>
)";

TEST_F(CTransformFileTest, AnOutsideFileBecomesASimilarityToFitAndIsRewrittenWhole) {
    UseRaw();
    WriteBytes("job.loc", kOutsideFile);
    // The 0 reports the dropped record, not a refused file: A1 is taken over all the same. For a
    // damaged file the same 0 goes with an unchanged calibration.
    EXPECT_EQ(calibration->Load(CString()), 0) << "the record ending in an unknown name is dropped";
    ASSERT_EQ(calibration->GnssControl.GetCount(), 1);
    const CCtrlPnt& p = *calibration->GnssControl.GetAt(0);
    EXPECT_EQ(p.ID, CString(L"A1"));
    EXPECT_EQ(p.Use_Horizontal, 1);
    EXPECT_EQ(p.Use_Vertical, 0);
    // The file has no Pellarin part to name a type, so the load chooses a similarity whose
    // parameters are still to be calculated.
    EXPECT_EQ(calibration->Type, CTransform::kTypeSimilarity);
    EXPECT_EQ(calibration->Similarity.Calculate, 1);
    EXPECT_EQ(calibration->Similarity.TransX, 0) << "not fitted by the load";
    // The load has written job.loc again, now with the second top-level part that the outside file
    // lacked.
    EXPECT_NE(ReadBytes("job.loc").find("<Pellarin>"), std::string::npos);
    const auto lines = RawLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "--Local Transformation");
}

TEST_F(CTransformFileTest, ImportReadsTheChosenFileFitsItAndRewritesTheProjectFile) {
    TestHarness harness(240, 320);
    ModalResponders::Clear();
    ModalResponders::SetEndUnanswered(true);
    UseRaw();
    std::filesystem::create_directories(root / "Data");
    WriteBytes("Data/site.loc", kOutsideFile);
    services.dataPath = L"\\Data";
    // With a no as the answer the command must stop before any file is chosen, so no response for
    // the browser is registered yet.
    services.answer = 0;
    calibration->ImportLocFile();
    EXPECT_EQ(calibration->GnssControl.GetCount(), 0) << "a no ends the command";
    services.answer = 1;
    // The response is registered first because ImportLocFile opens the browser and returns only
    // after it has closed. The body runs inside that call, and the captures by reference are still
    // alive then.
    ModalResponders::AnswerDialogOfClass<CFileBrowseQV>([&](CDialog& d) {
        auto& browser = static_cast<CFileBrowseQV&>(d);
        // Pending messages are handled before the row's rectangle is asked for, so the list has
        // had its chance to fill and lay itself out.
        TestHarness::PumpUntilIdle();
        CRect r;
        browser.List().GetItemRect(0, &r, LVIR_BOUNDS);
        // The tap goes 10 pixels in from the row's left edge at half its height, and is converted
        // because TapAt is given screen coordinates.
        POINT p{r.left + 10, r.top + r.Height() / 2};
        browser.List().ClientToScreen(&p);
        TestHarness::TapAt(p);
        TestHarness::AdvanceClock(1000);
        TestHarness::Tap(&browser, IDOK);
    });
    calibration->ImportLocFile();
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
    ModalResponders::SetEndUnanswered(false);
    ASSERT_EQ(calibration->GnssControl.GetCount(), 1);
    EXPECT_EQ(calibration->Type, CTransform::kTypeSimilarity);
    // The load alone leaves TransX at 0, as the previous test shows. The 1000 is A1's Local_X, so
    // it proves that the import also ran the fit.
    EXPECT_EQ(calibration->Similarity.TransX, 1000) << "fitted to the one point";
    EXPECT_NE(ReadBytes("job.loc").find("TransX=\"1000.0000\""), std::string::npos);
    const auto lines = RawLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "--Local Transformation"), 2)
        << "before and after the fit";
}

TEST_F(CTransformFileTest, DamagedAndHostileFilesAreRefusedAndTheCalibrationKept) {
    // The valid text comes from a separate object, built and saved in a lambda that runs at once,
    // so the fixture's calibration is not involved in making it.
    const std::string good = [&] {
        CTransform t;
        Fill(t, 2);
        t.Save(L"\\good.loc");
        return ReadBytes("good.loc");
    }();
    // Changes the first match only. Names such as Scale occur in several blocks, so the searched
    // text includes the value: 1.0001234567891 picks the main similarity and not the total-station
    // one with 0.9999. Text that is not found fails the expectation, and replace then throws on
    // npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Each case damages one thing, so a refusal points at one check. The oversized file, for
    // instance, is the valid text followed by 5u << 20 = 5242880 blanks, and nothing but its
    // length is wrong.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not XML", "\x01\x02garbage<<<"},
        {"unknown type", replaced("Method=\"2\"", "Method=\"7\"")},
        {"scale not a number", replaced("Scale=\"1.0001234567891\"", "Scale=\"nan\"")},
        {"zero scale", replaced("Scale=\"1.0001234567891\"", "Scale=\"0\"")},
        {"huge rotation", replaced("Rotation=\"359.1234567890123\"", "Rotation=\"1e300\"")},
        {"Helmert beyond small angles", replaced("Rx=\"0.0000123456789\"", "Rx=\"45\"")},
        {"latitude off the earth", replaced("34.5123456789010", "234.5")},
        {"deep nesting", std::string("<?xml version=\"1.0\"?>") + std::string(200000, '<').replace(0, 0, "") +
                             std::string(1, '>')},
        {"nested elements",
         [] {
             // Five thousand elements are opened inside each other and none is closed, which tests
             // the depth of nesting as well as the missing ends.
             std::string s = "<carlson_xml>";
             for (int i = 0; i < 5000; ++i)
                 s += "<a>";
             return s;
         }()},
        {"too large", good + std::string(5u << 20, ' ')},
        {"too many points",
         [] {
             // This text is well-formed XML, so the parser has no reason to reject it and the
             // refusal must come from reading the records.
             std::string s = "<carlson_xml><table><record id=\"x\">";
             for (int i = 0; i < 2500; ++i)
                 s += "<record id=\"p\"><value name=\"id\" value=\"p\"/></record>";
             return s + "</record></table></carlson_xml>";
         }()},
    };
    // The kept calibration is of type 3 while the damaged files derive from type 2, so a load that
    // took over even the type before failing would be noticed.
    Fill(*calibration, 3);
    calibration->Publish();
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteBytes("outside.loc", bytes);
        // Cleared for each case, so the count of one below belongs to this load alone: a refusal
        // tells the user once, not once per bad value.
        services.messages.clear();
        EXPECT_EQ(calibration->Load(L"\\outside.loc"), 0);
        EXPECT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(calibration->Type, 3);
        EXPECT_EQ(calibration->GnssControl.GetCount(), 2);
        EXPECT_EQ(calibration->LoadedFromFile, 0);
        EXPECT_DOUBLE_EQ(calibration->Helmert.Tx, 1.23456);
    }
    // A missing file counts as success, so a return of 1 does not prove that anything was loaded.
    EXPECT_EQ(calibration->Load(L"\\missing.loc"), 1) << "no file changes nothing";
    EXPECT_EQ(calibration->Type, 3);
}

TEST_F(CTransformFileTest, MutatedFilesNeverLoadImplausibleValues) {
    CTransform t;
    Fill(t, 2);
    t.Save(L"\\good.loc");
    const std::string good = ReadBytes("good.loc");
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a round number
    // reported by a failure leads to the same text again. The remainder operator keeps this true,
    // whereas the library's distributions may differ between implementations.
    std::mt19937 random(45);
    // Markup characters break the structure; digits, signs, exponents and the letters of nan and
    // inf make numbers that still parse but may not be plausible.
    const std::string alphabet = "<>/=\" 0123456789.-eE+nNaAiIfF\n";
    for (int round = 0; round < 300; ++round) {
        std::string text = good;
        // One to eight edits a round, since the remainder runs from 0 to 7. Together they remove
        // at most 8 * 20 = 160 characters, so the text never becomes empty and the remainder by
        // its size stays defined.
        for (int edits = 1 + int(random() % 8); edits > 0; --edits) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                text.erase(at, 1 + random() % 20);
                break;
            default:
                text.insert(at, 1, alphabet[random() % alphabet.size()]);
            }
        }
        WriteBytes("mutated.loc", text);
        // A new target starts from the reset values, so the checks hold whether the mutated file
        // is refused or accepted, and the result of the load need not be looked at.
        CTransform target;
        target.Load(L"\\mutated.loc");
        SCOPED_TRACE(round);
        EXPECT_TRUE(target.Type == 0 || target.Type == 2 || target.Type == 3);
        EXPECT_TRUE(std::isfinite(target.Similarity.Scale) && target.Similarity.Scale > 0);
        EXPECT_TRUE(std::isfinite(target.Similarity.TransX));
    }
}

} // namespace
