/*
 * Gives raw file tests a folder of their own, fixed answers for the writer and helpers to look at
 * the bytes written. A test changes the public fields of services, opens a file with UseRaw,
 * writes through raw and reads the result with Lines or ReadBytes. The fake services are installed
 * for as long as the fixture lives. The free functions build points and shots, run a shell command
 * and read the CSV output of an outside program.
 */
#pragma once
// A raw data file in a fresh device root, a running application with the project's survey
// utility and English texts, and writer services with fixed answers (the clock stands at
// 2026-12-26 09:30:05).
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "program/raw/CRawWriterServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using RawTestApp = SurveyUtilityTestApp;

// Tests steer the answers through the public fields. Where a value has a flag, such as hasSetup,
// the caller's structure is filled only when the flag is true, and the flag is also the result.
class FakeRawServices : public CRawWriterServices {
public:
    FakeRawServices() {
        time.wYear = 2026;
        time.wMonth = 12;
        time.wDay = 26;
        time.wHour = 9;
        time.wMinute = 30;
        time.wSecond = 5;
        Install(this);
    }
    // Takes the pointer back so that no writer reaches a destroyed object. As there is one
    // installed pointer, two of these should not be alive at once.
    ~FakeRawServices() override { Install(nullptr); }

    CString GetProjectFileName() override { return projectName; }
    bool GetLocalTime(SYSTEMTIME* t) override {
        *t = time;
        return true;
    }
    double GetInstrumentHeight() override { return instrumentHeight; }
    RawPrismState GetPrismState() override { return prism; }
    bool GetCurrentSetup(RawSetup* s) override {
        if (hasSetup) *s = setup;
        return hasSetup;
    }
    void GetToleranceNotes(CString* realTime, CString* postProcessing) override {
        *realTime = toleranceRealTime;
        *postProcessing = tolerancePostProcessing;
    }
    bool GetAntenna(RawAntenna* a) override {
        if (hasAntenna) *a = antenna;
        return hasAntenna;
    }
    CString GetSolutionText(unsigned type, int longForm) override { return solutionText; }
    int GetSolutionModeCode(unsigned type) override { return modeCode; }
    CString GetMountPoint() override { return mountPoint; }
    int GetGpsWeek(double date) override { return 2450; }
    // Not a calendar calculation: the result is ten times the date, so 2.5 gives 25 and a test can
    // tell which date was passed in.
    double GetGpsSecondsOfWeek(double date) override { return date * 10.0; }
    RawCalibration GetCalibration() override { return calibration; }
    bool DescribeAverage(const CCoordAverager&, RawAverage* a) override {
        *a = average;
        return true;
    }
    CString GetStakeNoteText(const CAlignStakeRefLogic&, const Pnt& point) override { return stakeNote; }
    bool GetRawEditorRows(std::vector<CString>* rows) override {
        if (hasEditorRows) *rows = editorRows;
        return hasEditorRows;
    }

    SYSTEMTIME time;
    CString projectName = L"job.qvp";
    double instrumentHeight = 1.5;
    RawPrismState prism;
    bool hasSetup = false;
    RawSetup setup;
    CString toleranceRealTime, tolerancePostProcessing;
    bool hasAntenna = false;
    RawAntenna antenna;
    CString solutionText = L"RTK Fixed";
    int modeCode = 3;
    CString mountPoint;
    RawCalibration calibration;
    RawAverage average;
    CString stakeNote;
    bool hasEditorRows = false;
    std::vector<CString> editorRows;
};

// The north comes before the east: 5000.0, 1000.0 is north 5000 and east 1000.
inline Pnt MakePnt(const wchar_t* id, double north, double east, double elev, const wchar_t* desc = L"") {
    Pnt p;
    p.idTxt = id;
    p.north = north;
    p.east = east;
    p.elev = elev;
    p.desc = desc;
    return p;
}

inline Shot MakeShot(double hz, double zenith, double slope, double target) {
    Shot s;
    s.InitShot(hz, zenith, slope, target);
    return s;
}

// A shell command's standard output; empty when it cannot be started.
inline std::string RunCommand(const std::string& command) {
    std::string out;
    // Standard error does not come through the pipe unless the command redirects it with 2>&1. The
    // exit status is not reported, so an empty result can also mean that the command failed.
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// A CSV line cut into its fields, quotes taken off.
inline std::vector<std::string> CsvFields(const std::string& line) {
    // Starting with one empty field keeps back() valid; an empty line therefore gives one empty
    // field and not none.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A doubled quote inside quotes stands for one quote, and has to be tested before the
        // plain quote below. The line "a""b",c gives a"b and c; the step of i passes over the
        // second quote.
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The points of the outside reader's CSV output by the field at keyField: its heading ("pid")
// and lines of fewer than six fields are left out.
inline std::map<std::string, std::vector<std::string>> OutsideReaderRows(const std::filesystem::path& csv,
                                                                         size_t keyField) {
    std::ifstream in(csv);
    std::map<std::string, std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = CsvFields(line);
        // Six fields are all that is checked, so keyField has to be below 6. A later line with the
        // same key replaces the earlier one.
        if (fields.size() >= 6 && fields[0] != "pid") rows[fields[keyField]] = fields;
    }
    return rows;
}

class RawFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's final name over the six X characters, so the pattern has to
        // be a string that can be changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-raw-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Set before any file is opened, so that "\job.raw" becomes root/job.raw, where ReadBytes
        // and WriteBytes look.
        DeviceRoot::SetRoot(root);
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        app.utility.SetUnitAng(8, 0);
    }
    void TearDown() override {
        // The file is closed before its folder goes. The error code form of remove_all reports a
        // failed removal without throwing.
        raw.Close();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Sets the project's raw file; an open makes it when it does not exist yet. A ".rae" name is
    // enciphered.
    void UseRaw(const char* name) { ASSERT_EQ(raw.OpenAndReplay(CString(L"\\") + CString(name), 1), 1); }
    // A file that cannot be opened reads as an empty string, so Lines gives no lines for it.
    std::string ReadBytes(const char* name) const {
        std::ifstream in(root / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Replaces the whole file, and in binary so that line ends reach the disk as given.
    void WriteBytes(const char* name, const std::string& bytes) const {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    // The lines of a UTF-8 raw file, without its byte-order mark and line ends.
    std::vector<std::string> Lines(const char* name) const {
        std::string bytes = ReadBytes(name);
        if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
        std::vector<std::string> lines;
        std::istringstream in(bytes);
        for (std::string line; std::getline(in, line);) {
            // getline cuts at \n and leaves the \r of a \r\n pair on the line.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are destroyed from the last to the first: raw goes while services and app still
    // exist.
    std::filesystem::path root;
    RawTestApp app;
    FakeRawServices services;
    CTDSRaw raw;
};
