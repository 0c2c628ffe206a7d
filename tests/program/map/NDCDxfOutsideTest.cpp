// The reader against drawings written by ezdxf (R12 and R2000), and the writer's files checked by
// ezdxf's audit and by GDAL's ogrinfo. Each test fails when its tool is missing.
#include "DxfTestSupport.h"
#include "program/dxf/CDxfInsert.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/DXFObjectQV.h"
#include "program/projectmodel/LineQV.h"
#include "program/stakeout/CAlignStakeRefLogic.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/Start.h"
#include "tests/support/OutsideTools.h"

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

// Debian's own interpreter, which has the python3-ezdxf package.
constexpr const char* kPython = "/usr/bin/python3";

// Runs the import in a shell with its output thrown away; the status is 0 only when the
// interpreter and the package are both there.
bool HaveEzdxf() {
    return std::system((std::string(kPython) + " -c 'import ezdxf' > /dev/null 2>&1").c_str()) == 0;
}

// Counts shapes by type. A missing type has no entry, so kinds.at fails the test by throwing where
// operator[] would quietly give 0.
std::map<std::string, int> Kinds(const std::vector<Shape>& shapes) {
    std::map<std::string, int> kinds;
    for (const Shape& s : shapes)
        ++kinds[s.type];
    return kinds;
}

class DxfOutside : public DxfTest {};

TEST_F(DxfOutside, APolylineOfADrawingBindsAsAReferenceLine) {
    ASSERT_TRUE(outside::Need(HaveEzdxf(), "python3-ezdxf"));
    const std::filesystem::path file = root / "curb.dxf";
    ASSERT_EQ(std::system(
                  (std::string(kPython) + " " PL_TEST_DATA "/dxf/ezdxf_refline.py " + file.string()).c_str()),
              0);
    // The reader takes the name with a leading backslash, below the test's root folder, and layers
    // are looked up under the same string.
    const CString path = CString(L"\\") + CString(file.filename().wstring());
    CString error;
    ASSERT_EQ(collection->GetDxf().Read(model, path, &error), 1) << error.GetString();
    DXFObjectQV* curb = collection->Lookup(L"CURB", path);
    ASSERT_NE(curb, nullptr);
    FigInfo* line = nullptr;
    // The first polyline found in the layer becomes the figure; the ASSERT below catches a layer
    // without one.
    for (plg::Key item : Items(curb->getNDCkey()))
        if (!line && plg::ShowKeyType(item) == "polyline") line = curb->MakeFigureFromItem(item);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->figType, CAlignStakeRefLogic::kDxfLine);
    // An alignment due north along x 100 from station 0.
    AlignmentQV alignment;
    Start start;
    start.setEasting(100.0);
    start.setNorthing(0.0);
    alignment.setStart(&start);
    alignment.setStaStart(0.0);
    auto* element = new LineQV(alignment.CoordGeoms().GetFirst());
    element->SetPoints(Pnt(100, 0, 0), Pnt(100, 200, 0));
    alignment.CoordGeoms().GetFirst()->GeomList().AddTail(element);
    alignment.RechainElements(nullptr);
    CAlignStakeRefLogic logic;
    logic.SetReference(nullptr, &alignment, line);
    EXPECT_EQ(logic.HasReference(), 1);
    EXPECT_EQ(logic.GetReferenceText(), L"DXF: CURB");
    EXPECT_NEAR(logic.GetStationMax(), 200.0, 1e-6);
    ASSERT_EQ(logic.SetStationFromText(L"150", &error), 1) << error.GetString();
    Pnt design;
    ASSERT_EQ(logic.ComputeDesignPoint(&design, nullptr, nullptr, &error), 1) << error.GetString();
    // The alignment runs along x 100 at elevation 0, so an east of 110 and an elevation of 25 must
    // come from the drawing's line: at station 150 the design point lies on it, 10 to the right.
    EXPECT_NEAR(design.east, 110.0, 1e-6);
    EXPECT_NEAR(design.north, 150.0, 1e-6);
    EXPECT_NEAR(design.elev, 25.0, 1e-6);
}

TEST_F(DxfOutside, ReadsWhatEzdxfWrites) {
    ASSERT_TRUE(outside::Need(HaveEzdxf(), "python3-ezdxf"));
    for (const char* version : {"R12", "R2000"}) {
        SCOPED_TRACE(version);
        const std::filesystem::path file = root / (std::string(version) + ".dxf");
        const std::string make =
            std::string(kPython) + " " PL_TEST_DATA "/dxf/ezdxf_drawing.py " + version + " " + file.string();
        ASSERT_EQ(std::system(make.c_str()), 0);
        const CString path = CString(L"\\") + CString(file.filename().wstring());
        // Both versions fill the same collection and model, so what the first one drew has to go
        // before the second is read and counted.
        collection->CacheUnload();
        model->Reset();
        CString error;
        ASSERT_EQ(collection->GetDxf().Read(model, path, &error), 1) << error.GetString();
        auto layer = [&](const wchar_t* name) { return collection->Lookup(name, path); };
        ASSERT_NE(layer(L"WALLS"), nullptr);
        EXPECT_EQ(layer(L"FROZEN")->isVisible(), 0);
        EXPECT_EQ(layer(L"OFF")->GetDxfLayerVisible(), 0);
        EXPECT_EQ(layer(L"WALLS")->GetDxfLayerVisible(), 1);

        const std::vector<Shape> walls = ShapesOf(layer(L"WALLS")->getNDCkey(), true);
        const auto kinds = Kinds(walls);
        EXPECT_EQ(kinds.at("polyline"), 2);     // the line and the 3D polyline
        EXPECT_EQ(kinds.at("circular arc"), 3); // two arcs and the bulge
        EXPECT_EQ(kinds.at("circle"), 1);
        EXPECT_EQ(kinds.at("marker"), 1);
        for (const Shape& s : walls) {
            if (s.type != "circular arc") continue;
            // An arc is nine numbers: start, middle and end. Indexes 3 and 5 are the middle's x
            // and z. The arcs are told apart by where they lie, so the test does not lean on their
            // order.
            const double x = s.points[3], z = s.points[5];
            if (x < -30) {
                EXPECT_NEAR(s.points[0], -43, 1e-6); // mirrored: the start at angle 0 lies left
            } else if (x > 45) {
                EXPECT_NEAR(z, 4, 1e-6); // the bulge keeps its elevation
                EXPECT_NEAR(s.points[4], -5, 1e-6);
            }
        }
        const auto texts = ShapesOf(layer(L"TEXTS")->getNDCkey(), true);
        ASSERT_EQ(texts.size(), 1u);
        // The literal is split because a hex escape takes in the hex digits after it, and 50 would
        // become part of it.
        EXPECT_EQ(texts[0].text, "\xC3\x98"
                                 "50");

        // The insert includes OUTER, which includes INNER defined before it.
        ASSERT_TRUE(plg::SegmentExists("?include library/block/OUTER"));
        // Opened and closed at once, only to get the block's key.
        const plg::Key outer = plg::OpenSegment("?include library/block/OUTER");
        plg::CloseSegment();
        bool nested = false;
        for (plg::Key item : Items(outer))
            if (plg::ShowKeyType(item) == "include")
                nested = nested || plg::ShowSegmentName(plg::ShowIncludeTarget(item)) == "INNER";
        EXPECT_TRUE(nested);
        EXPECT_EQ(Kinds(ShapesOf(outer, false))["circle"], 1);
        CString report;
        // The R2000 drawing holds something the reader does not support, so its report is filled;
        // R12 has nothing to report and gives 0.
        EXPECT_EQ(collection->GetDxf().GetUnsupportedReport(report), std::string(version) == "R2000" ? 1 : 0);
    }
}

// Texts and block inserts in planes whose extrusion is not the z axis land where ezdxf puts them.
TEST_F(DxfOutside, TextsAndInsertsInTiltedPlanesLandWhereEzdxfPutsThem) {
    ASSERT_TRUE(outside::Need(HaveEzdxf(), "python3-ezdxf"));
    using Points = std::vector<std::vector<double>>;
    // The script writes the drawing and, in a second file, the expected coordinates: a kind
    // followed by 3 numbers for a text or 6 for a block line.
    const std::filesystem::path expectedFile = root / "planes.txt";
    const std::string make = std::string(kPython) + " " PL_TEST_DATA "/dxf/ezdxf_planes.py " +
                             (root / "planes.dxf").string() + " " + expectedFile.string();
    ASSERT_EQ(std::system(make.c_str()), 0);
    Points texts, lines;
    std::ifstream in(expectedFile);
    for (std::string kind; in >> kind;) {
        std::vector<double> values(kind == "text" ? 3 : 6);
        for (double& value : values)
            in >> value;
        (kind == "text" ? texts : lines).push_back(values);
    }
    // Insert numbers run on from read to read, so this drawing's inserts are those between the
    // counter before the read and after it.
    const int first = NDCDxf::NextInsertNumber();
    CString error;
    ASSERT_EQ(collection->GetDxf().Read(model, L"\\planes.dxf", &error), 1) << error.GetString();

    Points readTexts;
    for (const Shape& s : ShapesOf(Layer(L"PLANES", "planes.dxf")->getNDCkey(), true))
        if (s.type == "text") readTexts.push_back(s.points);
    // Each insert's block lines through its segment's transformation, shifted back to the project.
    const plg::Key block = plg::OpenSegment("?include library/block/MARK");
    plg::CloseSegment();
    Points readLines;
    for (int n = first; n < NDCDxf::NextInsertNumber(); ++n) {
        const CDxfInsert* insert =
            collection->GetDxf().FindInsert(CString(L"Ins") + CString(std::to_wstring(n)));
        ASSERT_NE(insert, nullptr);
        for (const Shape& line : ShapesOf(block, false)) {
            std::vector<double> world;
            for (std::size_t k = 0; k + 2 < line.points.size(); k += 3) {
                // plg points hold floats, so the comparison below allows 1e-4. The insert's
                // segment takes block coordinates to world ones, which are relative to the model's
                // origin.
                const plg::Point p{float(line.points[k]), float(line.points[k + 1]),
                                   float(line.points[k + 2])};
                plg::Point out;
                ASSERT_TRUE(plg::ComputeCoordinates(insert->GetKey(), "object", p, "world", out));
                world.insert(world.end(), {out.x + model->OriginEasting(), out.y + model->OriginNorthing(),
                                           out.z + model->OriginElevation()});
            }
            readLines.push_back(world);
        }
    }
    // Compares by position, so texts and lines must be read in the order in which the script wrote
    // them. The sizes are asserted before indexing; a failed ASSERT leaves only this lambda, and
    // the second call still runs.
    auto expectNear = [](const Points& read, const Points& expected, const char* what) {
        ASSERT_EQ(read.size(), expected.size()) << what;
        for (std::size_t i = 0; i < read.size(); ++i) {
            ASSERT_EQ(read[i].size(), expected[i].size()) << what << " " << i;
            for (std::size_t k = 0; k < read[i].size(); ++k)
                EXPECT_NEAR(read[i][k], expected[i][k], 1e-4) << what << " " << i << " coordinate " << k;
        }
    };
    expectNear(readTexts, texts, "text");
    expectNear(readLines, lines, "block line");
}

// Bulged segments with chords in every direction: each arc where ezdxf's bulge_to_arc puts it.
TEST_F(DxfOutside, BulgesLieWhereEzdxfPutsTheirArcs) {
    ASSERT_TRUE(outside::Need(HaveEzdxf(), "python3-ezdxf"));
    const std::filesystem::path expectedFile = root / "bulges.txt";
    const std::string make = std::string(kPython) + " " PL_TEST_DATA "/dxf/ezdxf_bulges.py " +
                             (root / "bulges.dxf").string() + " " + expectedFile.string();
    ASSERT_EQ(std::system(make.c_str()), 0);
    CString error;
    ASSERT_EQ(collection->GetDxf().Read(model, L"\\bulges.dxf", &error), 1) << error.GetString();
    std::ifstream in(expectedFile);
    int arcs = 0;
    // Each record is a layer name and six numbers, x and y of the arc's start, middle and end. The
    // drawing has one arc on each of these layers.
    for (std::string layer; in >> layer; ++arcs) {
        SCOPED_TRACE(layer);
        double expected[6];
        for (double& value : expected)
            in >> value;
        DXFObjectQV* object = Layer(CString::FromUtf8(layer).GetString(), "bulges.dxf");
        ASSERT_NE(object, nullptr);
        const std::vector<Shape> shapes = ShapesOf(object->getNDCkey(), true);
        ASSERT_EQ(shapes.size(), 1u);
        ASSERT_EQ(shapes[0].type, "circular arc");
        // k / 2 * 3 + k % 2 takes k = 0 to 5 to the indexes 0, 1, 3, 4, 6 and 7, which skips the z
        // of each point.
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(shapes[0].points[size_t(k / 2 * 3 + k % 2)], expected[k], 1e-6) << k;
    }
    // Without the count an empty or cut off file of expected arcs would pass, as the loop would
    // simply run less often.
    EXPECT_EQ(arcs, 48);
}

// A project just large enough to write: two points and one figure of three nodes. Figure, feature
// and nodes are members, so the pointers handed out stay good as long as the fixture that holds
// this object.
class FlatProject : public NDCDxfExportServices {
public:
    int GetPointCount() override { return 2; }
    void VisitPoints(const std::function<bool(const Point&)>& visit) override {
        visit({L"1", L"EDGE", L"first", 1000, 2000, 30});
        // ezdxf takes the backslash of an escaped layer name for an invalid character, so the
        // names here are plain.
        visit({L"2", L"CURB", L"", 1010, 2000, 31});
    }
    FigInfo* GetFirstFigure() override {
        // One figure of three straight nodes, coded EDGE.
        figure.feature = &feature;
        feature.code = L"EDGE";
        // Links the nodes both ways, with null at the two ends. They lie at 1000/2000, 1005/2001
        // and 1010/2000, and a second call writes the same values again.
        for (int i = 0; i < 3; ++i) {
            nodes[i].pnt.SetCoords(1000 + 5 * i, 2000 + (i % 2), 30);
            nodes[i].prev = i > 0 ? &nodes[i - 1] : nullptr;
            nodes[i].next = i < 2 ? &nodes[i + 1] : nullptr;
        }
        figure.firstNode = &nodes[0];
        figure.next = nullptr;
        return &figure;
    }
    int GetFigureCount() override { return 1; }
    // Any code is known and gets the same line of style values, so no lookup fails during the
    // export.
    bool FindCodeStyle(const CString& code, CodeStyle& style) override {
        style = {code, 2, 3};
        return true;
    }
    std::vector<CString> DeclaredLayers() override { return {L"EDGE"}; }

    FigInfo figure;
    FeatureControl feature;
    SegmentPnt nodes[3];
};

class DxfWrittenOutside : public DxfTest {
public:
    // The file is written anew for each test. The project must be installed before Write, which
    // takes its points and figures from it. A failed write ends the test here, and its body does
    // not run.
    void SetUp() override {
        DxfTest::SetUp();
        NDCDxfExportServices::Install(&project);
        ASSERT_EQ(collection->GetDxf().Write(L"\\out.dxf", 1, 1, 1, nullptr, 1, nullptr, 1, nullptr, 1,
                                             nullptr, nullptr, 1),
                  1);
    }
    void TearDown() override {
        NDCDxfExportServices::Install(nullptr);
        DxfTest::TearDown();
    }
    FlatProject project;
};

TEST_F(DxfWrittenOutside, EzdxfAuditsWithoutErrors) {
    ASSERT_TRUE(outside::Need(HaveEzdxf(), "python3-ezdxf"));
    // The script prints the audit's errors to stderr and exits with 0 only when there are none and
    // model space holds 2 POINT, 7 TEXT and 1 POLYLINE entities.
    const std::string check = std::string(kPython) +
                              " -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); a=d.audit(); "
                              "n=len(d.modelspace().query('POINT')); t=len(d.modelspace().query('TEXT')); "
                              "p=len(d.modelspace().query('POLYLINE')); "
                              "[print(e.message, file=sys.stderr) for e in a.errors]; "
                              "sys.exit(0 if not a.has_errors and n==2 and t==7 and p==1 else 1)\" " +
                              (root / "out.dxf").string();
    EXPECT_EQ(std::system(check.c_str()), 0);
}

TEST_F(DxfWrittenOutside, OgrinfoReadsTheLayers) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    // grep ends the pipeline, so the status is its own: 0 only when the count is found. Ten is 2
    // points, 7 texts and 1 polyline, the entities the audit test counts.
    const std::string check =
        "ogrinfo -ro -al -so " + (root / "out.dxf").string() + " 2>&1 | grep -q 'Feature Count: 10'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

} // namespace
