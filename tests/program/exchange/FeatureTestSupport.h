#pragma once
// The GIS attribute tables' tests: a device root of their own with a project folder, project
// services that answer from fields (points, figures built node by node) and record the boxes,
// and small feature-code files.
#include "outside/pldatabase/Code4.h"
#include "outside/pldatabase/Data4.h"
#include "outside/pldatabase/Field4.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "program/exchange/features/CFeatureDB.h"
#include "program/exchange/features/CFeatureServices.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

// Figures laid out by the test: each node a copy of its point, the chain linked in order.
class TestFigures : public CFiguresBase {
public:
    // nodes: (easting, northing, elevation, node type) in chain order.
    FigInfo* Add(int number, const CString& code,
                 std::vector<std::tuple<double, double, double, short>> nodes) {
        FigInfo& f = headers_.emplace_back();
        f.figNum = short(number);
        f.desc = code;
        SegmentPnt* previous = nullptr;
        for (const auto& [e, n, z, type] : nodes) {
            SegmentPnt& node = nodes_.emplace_back();
            node.pnt = Pnt(e, n, z);
            node.nodeType = type;
            node.owner = &f;
            node.prev = previous;
            if (previous)
                previous->next = &node;
            else
                f.firstNode = &node;
            previous = &node;
        }
        f.nodeCount = int(nodes.size());
        f.next = m_pFirstFig;
        m_pFirstFig = &f;
        ++m_nFigCount;
        return &f;
    }

private:
    std::deque<FigInfo> headers_;
    std::deque<SegmentPnt> nodes_;
};

class FakeProject : public CFeatureServices {
public:
    FakeProject() { Install(this); }
    ~FakeProject() override { Install(nullptr); }
    int TablesLoaded() override { return loaded; }
    CString GetProjectFolder() override { return folder; }
    CString GetPointTablePath() override { return pointTable; }
    void ForEachPoint(const std::function<void(const CString& name, const Pnt& point)>& visit) override {
        for (const auto& [name, point] : points)
            visit(name, point);
    }
    CFiguresBase* GetFigures(int reload) override {
        reloads += reload;
        return &figures;
    }
    void Tell(const CString& title, const CString& text, const CString&) override {
        boxes.push_back(title + L"|" + text);
    }

    int loaded = 1;
    CString folder = L"\\Jobs\\";
    CString pointTable;
    std::map<CString, Pnt> points;
    TestFigures figures;
    int reloads = 0;
    std::vector<CString> boxes;
};

class EnglishApp : public CQVBaseApp {
public:
    int IsLanguageEnglish() const override { return 1; }
};

class FeatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = DeviceRoot::Root();
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-gis-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::filesystem::create_directories(root / "Jobs");
        DeviceRoot::SetRoot(root);
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
    }
    void TearDown() override {
        DeviceRoot::SetRoot(savedRoot_);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A feature-code file in the project folder, as the lines give it.
    CString writeFea(const std::string& lines, const char* name = "codes.fea") {
        std::ofstream(root / "Jobs" / name, std::ios::binary) << lines;
        return CString(L"\\Jobs\\") + CString::FromUtf8(name);
    }
    // The records of an attribute table as the engine reads them: field name to text, per record
    // (those marked deleted left out unless asked for).
    std::vector<std::map<std::string, std::string>> records(const char* file, bool withDeleted = false) {
        Code4 session;
        session.errOpen = 0;
        Data4 data;
        std::vector<std::map<std::string, std::string>> out;
        if (data.open(session, (std::string("\\Jobs\\") + file).c_str()) != r4success) return out;
        for (int rc = data.top(); rc == r4success && !data.eof(); rc = data.skip(1)) {
            if (data.deleted() && !withDeleted) continue;
            auto& record = out.emplace_back();
            for (int j = 1; j <= data.numFields(); ++j) {
                Field4 f(data, j);
                std::string text(f.ptr(), f.len());
                text.erase(text.find_last_not_of(' ') + 1);
                record[f.name()] = text;
            }
        }
        data.close();
        return out;
    }

    std::filesystem::path root;
    EnglishApp app;
    FakeProject project;

private:
    std::filesystem::path savedRoot_;
};
