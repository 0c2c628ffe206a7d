/*
 * Builds the surroundings a calibration test runs in and takes them down again afterwards. The
 * fixture owns the conversion engine, the calibration and the raw file, while the fake services
 * hold plain pointers to the engine and raw file and are installed for the code under test to
 * find. A test sets the fake's fields, runs the code, then reads the recorded calls or the bytes
 * left under the root folder. Setup and teardown run in opposite orders, so that nothing installed
 * outlives what it points to.
 */
#pragma once
// The calibration's tests: a device root with the test dictionaries, the conversion engine on
// the project system "UTM83-11", the program's texts, a raw file, and calibration services that
// answer from fields and record the boxes, replays and picks.
#include "platform/resources/ResourceLibrary.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransform.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "tests/support/GeodesyTestSupport.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using CalibrationTestApp = SurveyUtilityTestApp;

class FakeCalibrationServices : public CCalibrationServices {
public:
    CGPSPosition* GetEngine() override { return engine; }
    CTDSRaw* GetRawFile() override { return raw; }
    CString GetCalibrationPath() override { return calibrationPath; }
    CString GetDataPath() override { return dataPath; }
    // Keys are UTF-8 ids. On a miss the caller's point is left untouched.
    bool GetProjectPoint(const CString& id, Pnt* point) override {
        auto found = points.find(id.utf8());
        if (found == points.end()) return false;
        *point = found->second;
        return true;
    }
    // Without hasChoice this behaves like a cancelled dialog: false, and the point unchanged.
    bool ChoosePoint(Pnt* point) override {
        if (!hasChoice) return false;
        *point = choice;
        return true;
    }
    // Hands out the same choice as ChoosePoint. The flags are recorded before the cancel check, so
    // a test can read them either way.
    int EditPoint(const CString&, Pnt* point, unsigned flags) override {
        editFlags = flags;
        if (!hasChoice) return 0;
        *point = choice;
        return 1;
    }
    // The new count doubles as the return value: 1 for the first pick, 2 for the second.
    int StartPointPick() override { return ++picksStarted; }
    void StopPointPick() override { ++picksStopped; }
    int ReplayRawFile(int mode) override {
        replays.push_back(mode);
        return 1;
    }
    void ResetOrientation() override { ++orientationResets; }
    void RedrawFigures() override { ++figureRedraws; }
    void ShowMessage(const CString& title, const CString& text) override { messages.push_back(text); }
    // The same answer serves every question until the test changes it, so a mixed sequence needs
    // more than this field.
    int Ask(const CString& title, const CString& text, bool) override {
        questions.push_back(text);
        return answer;
    }

    // Not owned: the fixture sets engine in SetUp, and raw stays null until UseRaw.
    CGPSPosition* engine = nullptr;
    CTDSRaw* raw = nullptr;
    CString calibrationPath, dataPath;
    std::map<std::string, Pnt> points;
    bool hasChoice = false;
    Pnt choice;
    unsigned editFlags = 0;
    int picksStarted = 0, picksStopped = 0;
    std::vector<int> replays;
    int orientationResets = 0, figureRedraws = 0;
    std::vector<CString> messages, questions;
    int answer = 1;
};

// North comes before east here, the reverse of the x, y order in GridPair.
inline Pnt MakePoint(const wchar_t* id, double north, double east, double elev, const wchar_t* desc = L"") {
    Pnt p;
    p.idTxt = id;
    p.north = north;
    p.east = east;
    p.elev = elev;
    p.desc = desc;
    return p;
}

// A pair with a grid source (metres).
inline CCtrlPnt GridPair(const wchar_t* id, double sx, double sy, double sz, double lx, double ly,
                         double lz) {
    // With SourceIsGrid set, Lon carries the source x and Lat the source y, in metres and not
    // degrees.
    CCtrlPnt p;
    p.ID = id;
    p.SourceIsGrid = 1;
    p.Lon = sx, p.Lat = sy, p.Ellipsoid_Elv = sz;
    p.Local_X = lx, p.Local_Y = ly, p.Local_Z = lz;
    return p;
}

class CalibrationTest : public geodesytest::MappingFolderTest {
protected:
    void SetUp() override {
        MappingFolderTest::SetUp();
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        engine = std::make_unique<CGPSPosition>();
        ASSERT_EQ(engine->CheckDictionary(L"Test"), 1);
        ASSERT_EQ(engine->InitCoordSys(1, 1), 1);
        services.engine = engine.get();
        services.calibrationPath = L"\\job.loc";
        CCalibrationServices::Install(&services);
        calibration = std::make_unique<CTransform>();
        CTransform::SetActive(calibration.get());
    }
    // The active pointer is cleared before the calibration is destroyed, and the services are
    // uninstalled before the engine they point to is freed.
    void TearDown() override {
        CTransform::SetActive(nullptr);
        calibration.reset();
        CCalibrationServices::Install(nullptr);
        raw.Close();
        engine.reset();
        MappingFolderTest::TearDown();
    }
    // A failed assertion leaves only this helper, with services.raw still null.
    void UseRaw() {
        ASSERT_EQ(raw.OpenAndReplay(L"\\job.raw", 1), 1);
        services.raw = &raw;
    }
    std::string ReadBytes(const char* name) const {
        std::ifstream in(root / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteBytes(const char* name, const std::string& bytes) const {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    // Drops a leading byte order mark and the CR of CRLF ends, so "a\r\nb\r\n" gives "a" and "b"
    // with no empty last line.
    std::vector<std::string> RawLines() const {
        std::string bytes = ReadBytes("job.raw");
        if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
        std::vector<std::string> lines;
        std::istringstream in(bytes);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // Grid position of a WGS84 point in the project system (X east, Y north).
    void Grid(double lat, double lon, double h, double& x, double& y, double& z) {
        // The engine returns northing before easting, hence y is passed ahead of x.
        ASSERT_EQ(engine->GeodeticToGrid(lat, lon, h, &y, &x, &z), CGPSPosition::kConverted);
    }

    CalibrationTestApp app;
    FakeCalibrationServices services;
    std::unique_ptr<CGPSPosition> engine;
    std::unique_ptr<CTransform> calibration;
    CTDSRaw raw;
};
