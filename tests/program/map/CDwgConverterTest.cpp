// Drawing conversion against a converter that speaks the protocol: names of the DXF files, the
// converter's statuses, cancelling, and a DGN drawing made by GDAL converted by DwgConvert and read.
#include "program/map/CDwgConverter.h"
#include "DxfTestSupport.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/OutsideTools.h"

#include <cstdlib>

namespace {

// Plays a user who cancels: it overrides the converter's protected progress hook and counts the
// calls in a public field the test reads afterwards.
class CancellingConverter : public CDwgConverter {
public:
    int polls = 0;

protected:
    // The count goes up before the comparison, so the first call gives 1 < 2 and lets the
    // conversion run on, and the second gives 2 < 2 and stops it.
    bool PumpProgress(CProgressWnd&, bool) override { return ++polls < 2; }
};

// Adds to the drawing fixture a converter program of the test's choosing and a way to lay files
// under the device root.
class DwgConvert : public DxfTest {
public:
    void SetUp() override {
        DxfTest::SetUp();
        // The program path is a static setting, not part of a converter object, so it holds for
        // each CDwgConverter a test makes until it is set again.
        CDwgConverter::SetConverterProgram(PL_FAKE_DWGCONVERT);
    }
    void TearDown() override {
        // Some tests point the static setting at another program; clearing it here keeps that
        // choice from reaching the next test.
        CDwgConverter::SetConverterProgram({});
        DxfTest::TearDown();
    }
    // The path is relative to the device root and uses forward slashes: "Data/Site.DWG" here is
    // L"\\Data\\Site.DWG" to the converter. For the fake converter the text is also the order for
    // how to behave, such as "ok", "silent", "slow" or "status 4". The stream is a temporary, so
    // the file is closed when the statement ends.
    void File(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
};

TEST_F(DwgConvert, DxfNamesGoToTheProjectFolderAndCountOn) {
    File("Data/Site.DWG", "ok");
    std::filesystem::create_directories(root / "Projects/P1");
    CString name;
    ASSERT_EQ(CDwgConverter::MakeDxfFileName(L"\\Data\\Site.DWG", L"\\Projects\\P1", name), 1);
    EXPECT_EQ(name, L"\\Projects\\P1\\site.dxf");
    // An empty file is enough to occupy the name, so the next call has to move on to the suffix
    // -01.
    File("Projects/P1/site.dxf", "");
    // The folder now ends in a backslash; the expected name shows that this must not double the
    // separator.
    ASSERT_EQ(CDwgConverter::MakeDxfFileName(L"\\Data\\Site.DWG", L"\\Projects\\P1\\", name), 1);
    EXPECT_EQ(name, L"\\Projects\\P1\\site-01.dxf");
    File("Projects/P1/site-01.dxf", "");
    ASSERT_EQ(CDwgConverter::MakeDxfFileName(L"\\Data\\Site.DWG", L"\\Projects\\P1", name), 1);
    EXPECT_EQ(name, L"\\Projects\\P1\\site-02.dxf");
    // Without a project the DXF lies beside the drawing; the folder keeps its case.
    ASSERT_EQ(CDwgConverter::MakeDxfFileName(L"\\Data\\Site.DWG", L"", name), 1);
    EXPECT_EQ(name, L"\\Data\\site.dxf");
    // A wrong extension and a missing one are both refused. "plaindwg" ends in the right letters
    // but has no dot, so comparing only the last three characters would let it through.
    EXPECT_EQ(CDwgConverter::MakeDxfFileName(L"\\Data\\notes.txt", L"", name), 0);
    EXPECT_EQ(CDwgConverter::MakeDxfFileName(L"\\Data\\plaindwg", L"", name), 0);
}

TEST_F(DwgConvert, ConvertedDrawingsLoad) {
    File("Data/Site.DWG", "ok");
    CString output, error;
    ASSERT_EQ(CDwgConverter().ConvertToDxf(L"\\Data\\Site.DWG", output, &error), 1) << error.GetString();
    EXPECT_EQ(output, L"\\Data\\site.dxf");
    // The name the converter gave back goes unchanged to the DXF reader, which proves both that it
    // is a valid device path and that the file behind it can be read.
    ASSERT_EQ(collection->GetDxf().Read(model, output, &error), 1);
    // Layer() puts the leading backslash before the file name itself, so it is left out here.
    EXPECT_NE(Layer(L"CONVERTED", "Data\\site.dxf"), nullptr);
    // A converter that ends without saying 100 is followed to its end.
    File("Data/quiet.dgn", "silent");
    EXPECT_EQ(CDwgConverter().ConvertToDxf(L"\\Data\\quiet.dgn", output, &error), 1);
}

TEST_F(DwgConvert, FailuresGiveTheirTexts) {
    File("Data/four.dwg", "status 4");
    File("Data/three.dwg", "status 3");
    File("Data/nine.dwg", "status 9");
    File("Data/plain.txt", "ok");
    CString nine;
    // Statuses 3 and 4 have texts of their own, while 9 falls to the general text, which has the
    // number formatted into it.
    nine.Format(CLoadStr(16340).GetString(), 9);
    CString missing;
    missing.Format(CLoadStr(16330).GetString(), L"\\Data\\gone.dwg");
    const struct {
        const wchar_t* input;
        CString error;
    } cases[] = {
        {L"\\Data\\four.dwg", CLoadStr(16339)},
        {L"\\Data\\three.dwg", CLoadStr(16338)},
        {L"\\Data\\nine.dwg", nine},
        {L"\\Data\\plain.txt", CLoadStr(16329)},
        {L"\\Data\\gone.dwg", missing},
    };
    for (const auto& c : cases) {
        // The output starts with a known word, so a failing conversion that clears or overwrites
        // the caller's string is noticed.
        CString output = L"unchanged", error;
        EXPECT_EQ(CDwgConverter().ConvertToDxf(c.input, output, &error), 0) << c.input;
        EXPECT_EQ(error, c.error) << c.input;
        EXPECT_EQ(output, L"unchanged");
    }
    // With no program to start, the "status 4" in the drawing cannot come back; the expected text
    // is the one about the absent converter, filled with the kind of drawing.
    CDwgConverter::SetConverterProgram(root / "no-such-converter");
    CString output, error;
    EXPECT_EQ(CDwgConverter().ConvertToDxf(L"\\Data\\four.dwg", output, &error), 0);
    CString absent;
    absent.Format(CLoadStr(16336).GetString(), L"DWG");
    EXPECT_EQ(error, absent);
}

TEST_F(DwgConvert, CancellingStopsTheConverterWithoutAMessage) {
    File("Data/slow.dwg", "slow");
    CancellingConverter converter;
    // The error starts non-empty, so finding it empty below proves that cancelling clears it and
    // not merely that nothing was written.
    CString output, error = L"x";
    EXPECT_EQ(converter.ConvertToDxf(L"\\Data\\slow.dwg", output, &error), 0);
    EXPECT_TRUE(error.IsEmpty());
    // One poll that goes on and one that cancels: a third would mean that the converter kept
    // asking after the refusal.
    EXPECT_EQ(converter.polls, 2);
}

TEST_F(DwgConvert, DxfToDwgAddsTheExtension) {
    File("Export/site.dxf", "ok");
    CString error;
    // The target already has an extension, but not the right one, so .dwg is appended and .txt
    // stays in the name.
    ASSERT_EQ(CDwgConverter().ConvertDxfToDwg(L"\\Export\\site.dxf", L"\\Export\\out.txt", &error), 1);
    EXPECT_TRUE(std::filesystem::exists(root / "Export/out.txt.dwg"));
    EXPECT_EQ(CDwgConverter().ConvertDxfToDwg(L"\\Export\\site.txt", L"\\Export\\x.dwg", &error), 0);
}

TEST_F(DwgConvert, WithoutADwgToolTheConverterSaysSo) {
    File("Data/site.dwg", "AC1015");
    // Replaces the fake that SetUp chose with DwgConvert itself, since its own answer is what
    // counts here.
    CDwgConverter::SetConverterProgram(PL_DWGCONVERT);
    // Works through its lifetime, so it has to be a named object that stands before the conversion
    // and lasts to the end of the test.
    outside::NoToolsOnPath noTools;
    CString output, error;
    EXPECT_EQ(CDwgConverter().ConvertToDxf(L"\\Data\\site.dwg", output, &error), 0);
    // The same text that the fake's status 4 leads to in FailuresGiveTheirTexts.
    EXPECT_EQ(error, CLoadStr(16339));
}

TEST_F(DwgConvert, DgnDrawingsMadeByGdalConvertAndLoad) {
    // An assertion and not a skip: on a machine without ogr2ogr this test fails.
    ASSERT_TRUE(outside::Program("ogr2ogr"));
    File("Data/lines.geojson", R"({"type":"FeatureCollection","features":[
        {"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[1000,2000],[1010,2005],[1020,2000]]}},
        {"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[1005,2001]}}]})");
    const std::string make = "ogr2ogr -f DGN " + (root / "Data/lines.dgn").string() + " " +
                             (root / "Data/lines.geojson").string() + " > /dev/null 2>&1";
    // The tool's output is thrown away, so its exit status is the only sign of whether the DGN
    // file was made.
    ASSERT_EQ(std::system(make.c_str()), 0);
    CDwgConverter::SetConverterProgram(PL_DWGCONVERT);
    CString output, error;
    ASSERT_EQ(CDwgConverter().ConvertToDxf(L"\\Data\\lines.dgn", output, &error), 1) << error.GetString();
    ASSERT_EQ(collection->GetDxf().Read(model, output, &error), 1) << error.GetString();
    // The test does not rely on the layer names the conversion gives, so it looks through all
    // layers and is content with one polyline in any of them.
    bool line = false;
    for (DXFObjectQV* layer : collection->Layers())
        for (plg::Key item : Items(layer->getNDCkey()))
            line = line || plg::ShowKeyType(item) == "polyline";
    EXPECT_TRUE(line);
}

} // namespace
