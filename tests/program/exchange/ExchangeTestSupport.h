#pragma once
// A fresh device root with English texts and the program's survey utility, a point store held by
// the test, the ASCII export's formats and export choices, and helpers to read written files and
// to ask outside programs (Python, GDAL, PROJ, xmllint) about them.
#include "outside/plmap/CsMap.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "program/exchange/CExportServices.h"
#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/exchange/ascii/CAsciiOutSpec.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/model/CgPoint.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

class TestPoints : public CExportPoints {
public:
    CgPoint& Add(const wchar_t* name, double north, double east, double elevation,
                 const wchar_t* code = L"") {
        auto point = std::make_unique<CgPoint>();
        point->setName(name);
        point->setNorthing(north);
        point->setEasting(east);
        point->setElevation(elevation);
        point->setCode(code);
        points_.push_back(std::move(point));
        return *points_.back();
    }
    CgPoint* FindPoint(const CString& id) const override {
        for (const auto& point : points_)
            if (point->getName() == id) return point.get();
        return nullptr;
    }
    void ForEachPoint(const std::function<void(CgPoint&)>& visit) const override {
        for (const auto& point : points_)
            visit(*point);
    }

private:
    std::vector<std::unique_ptr<CgPoint>> points_;
};

// The product and version texts that the reports' product line shows.
class ExchangeTestApp : public SurveyUtilityTestApp {
public:
    CString GetBuildProd() override { return L"Quovale"; }
    CString GetBuildVer() override { return L" 10.4.0.0"; }
};

class ExchangeTest : public ::testing::Test {
protected:
    ExchangeTest() : formats(nullptr), spec(&formats) {}
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-exchange-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        DeviceRoot::SetRoot(root);
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        // The document's attribute table holds the points' codes.
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    }
    // The coordinate-system library on a dictionary folder of the device.
    void OpenDictionaries() {
        std::filesystem::create_directories(root / "mapping");
        ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
        dictionaries_ = true;
    }
    void TearDown() override {
        if (dictionaries_) CS_recvr();
        app.SetProjectDocTemplate(nullptr);
        CQVBaseApp::SetFirstDocumentLookup(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void WriteFile(const char* name, const std::string& bytes) const {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    std::string ReadFile(const char* name) const {
        std::ifstream in(root / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> Lines(const char* name) const {
        std::string bytes = ReadFile(name);
        if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
        std::vector<std::string> lines;
        std::istringstream in(bytes);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // A user format added to the collection; the export choices are set to use it.
    CAsciiOutFormat& UseFormat(const wchar_t* name, std::vector<int> kinds,
                               int sort = CAsciiOutFormat::kSortDefault,
                               int time = CAsciiOutFormat::kGpsTime) {
        auto format = std::make_unique<CAsciiOutFormat>();
        format->Set(name, &kinds, 0, sort, time);
        CAsciiOutFormat* held = format.get();
        formats.Add(std::move(format));
        spec.SetOutputFormat(name);
        return *held;
    }

    ExchangeTestApp app;
    CQVBaseDoc doc;
    std::filesystem::path root;
    CAsciiOutFormatCollection formats;
    CAsciiOutSpec spec;
    TestPoints points;

private:
    bool dictionaries_ = false;
};

// A shell command's standard output; empty when it cannot be started.
inline std::string RunCommand(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Runs a Python program given as text; its standard output.
inline std::string RunPython(const std::string& program) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pl-exchange-" + std::to_string(getpid()) + ".py");
    std::ofstream(file) << program;
    std::string out = RunCommand("python3 '" + file.string() + "' 2>&1");
    std::filesystem::remove(file);
    return out;
}

// The rows of a delimited file as Python's csv module reads them: a line per row, its fields
// joined by '|'.
inline std::string CsvRows(const std::filesystem::path& file, char delimiter,
                           const char* encoding = "utf-8-sig") {
    return RunPython(std::string("import csv\nfor row in csv.reader(open('") + file.string() +
                     "', encoding='" + encoding + "', newline=''), delimiter='" + delimiter +
                     "'):\n    print('|'.join(row))\n");
}
