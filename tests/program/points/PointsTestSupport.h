/*
 * Shared test scaffolding: the fixture gives each test an application, a fake of the figure
 * services and a drawing recorder, and sends device files to a temporary folder. Both fakes are
 * reached through installed global services, so a test steers the code by filling the fake's
 * public maps and fields, then reads back what was stored there or recorded by the drawing. Points
 * must be added to the services before a memory figure is built from their ids, because the figure
 * looks them up while it is constructed.
 */
#pragma once
// A running application with English texts in a fresh device root, services with fixed answers
// and a point store of their own, and a fresh recording drawing for every test.
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "tests/support/FigureDrawingRecorder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

class PointsTestApp : public CQVBaseApp {
public:
    int IsLanguageEnglish() const override { return 1; }
};

class FakeFigureServices : public CFigureServices {
public:
    FakeFigureServices() { Install(this); }
    // Destruction leaves no services installed instead of restoring earlier ones, so the lifetimes
    // of two fakes must not overlap.
    ~FakeFigureServices() override { Install(nullptr); }

    CEdFcfDocBase* GetFeatureLibrary() override { return library; }
    CFigures* GetFigures() override { return figures; }
    // An unknown id returns 0 and leaves the caller's point as it was.
    int GetPoint(const CString& id, Pnt& point) override {
        const auto found = points.find(id);
        if (found == points.end()) return 0;
        point = found->second;
        return 1;
    }
    void SetPointGeometry(const CString& id, int geometry) override { geometries[id] = geometry; }
    // Asking for an id without a code adds an empty entry to the map, so the size of codes is no
    // count of the codes a test has set.
    CString GetPointCode(const CString& id) override { return codes[id]; }
    int GetLastFigureNumber() override { return lastFigure; }
    void SetLineCommand(int command) override { lineCommand = command; }
    int GetSetting(const CString& key, int fallback) override {
        const auto found = settings.find(key);
        return found == settings.end() ? fallback : found->second;
    }
    int GetDistanceUnits() override { return units; }
    int UseCodedPointNames() override { return codedNames; }
    void ShowMessage(const CString& title, const CString& text) override { messages.push_back(text); }
    int AskYesNo(const CString& title, const CString& text) override {
        questions.push_back(text);
        return answer;
    }

    // A project point; its reference is a made-up, non-null address so that vertices count as
    // standing on project points.
    Pnt& addPoint(const wchar_t* id, double e, double n, double z = UNDEFINED_VALUE) {
        Pnt p(e, n, z);
        p.SetIdTxt(id, nullptr);
        // The size is read before the insertion, so the first point gets 0x1000 and the second
        // 0x1010. No object lives at these addresses: they may be compared or tested for null, but
        // never followed.
        p.cgPoint = reinterpret_cast<CgPoint*>(std::uintptr_t(0x1000 + 16 * points.size()));
        // Map entries do not move when others are added, so the returned reference stays good and
        // a test can change the point through it.
        return points[CString(id)] = p;
    }

    CEdFcfDocBase* library = nullptr;
    CFigures* figures = nullptr;
    std::map<CString, Pnt> points;
    std::map<CString, int> geometries;
    std::map<CString, CString> codes;
    std::map<CString, int> settings;
    std::vector<CString> messages;
    std::vector<CString> questions;
    int lastFigure = 0;
    int lineCommand = -1;
    int units = 2;
    int codedNames = 0;
    int answer = 1;
};

// A figure in memory only: one vertex per (id, type), on the test's points.
class MemoryFigure {
public:
    MemoryFigure(FakeFigureServices& services, std::initializer_list<std::pair<const wchar_t*, int>> vertices,
                 FeatureControl* feature = nullptr) {
        header.feature = feature;
        SegmentPnt* previous = nullptr;
        for (auto [id, type] : vertices) {
            Pnt point;
            // The result is not checked: an id missing from the services still yields a vertex,
            // made from a default point.
            services.GetPoint(id, point);
            // The chain is linked inside NewSegmentPnt, which gets the preceding vertex, null for
            // the first; only the head and the count are kept here.
            previous = CFigures::NewSegmentPnt(&header, point, type, previous);
            if (!header.firstNode) header.firstNode = previous;
            ++header.nodeCount;
        }
    }
    // The figure owns whatever chain hangs on the header at this moment, including vertices that
    // tested code has linked in, so each must come from new. The next pointer is read before its
    // vertex is deleted.
    ~MemoryFigure() {
        for (SegmentPnt* v = header.firstNode; v;) {
            SegmentPnt* next = v->next;
            delete v;
            v = next;
        }
    }
    // Counts from zero without a bounds check: at(0) is the first vertex and at(2) follows next
    // twice, so i must be below the number of vertices.
    SegmentPnt* at(int i) const {
        SegmentPnt* v = header.firstNode;
        while (i-- > 0)
            v = v->next;
        return v;
    }
    FigInfo header;
};

class PointsTest : public ::testing::Test {
protected:
    PointsTest() {
        // A static local runs its initializer once per process, so later tests share the library
        // already opened.
        static bool opened = ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        (void)opened;
        // The process id keeps test programs running at the same time out of each other's folders;
        // clearing it first drops leftovers from an earlier test.
        root_ = std::filesystem::temp_directory_path() / ("pl_points_" + std::to_string(getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Jobs");
        savedRoot_ = DeviceRoot::Root();
        DeviceRoot::SetRoot(root_);
        CFigureDrawingServices::Install(&drawing);
    }
    ~PointsTest() override {
        // The body runs before members are destroyed, so the recorder is uninstalled while it
        // still exists.
        CFigureDrawingServices::Install(nullptr);
        DeviceRoot::SetRoot(savedRoot_);
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path host(const std::string& name) const { return root_ / "Jobs" / name; }
    // Names the same file as host() but as a path under the device root: for "a.dbf" this gives
    // \Jobs\a.dbf.
    CString device(const std::string& name) const { return CString(L"\\Jobs\\") + CString(name); }
    std::string readBytes(const std::string& name) const {
        std::ifstream in(host(name), std::ios::binary);
        // A file that cannot be opened reads as an empty string, just like an empty file.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeBytes(const std::string& name, const std::string& bytes) const {
        // Existing content is replaced, and the temporary stream closes at the end of the
        // statement, so the bytes are written out before the method returns.
        std::ofstream(host(name), std::ios::binary) << bytes;
    }
    // What the drawing recorded, one line each, the oldest first.
    std::vector<std::string> drawn() const {
        std::vector<std::string> lines;
        for (const CString& line : drawing.Log())
            lines.push_back(line.utf8());
        return lines;
    }

    PointsTestApp app;
    FakeFigureServices services;
    FigureDrawingRecorder drawing;

private:
    std::filesystem::path root_;
    std::filesystem::path savedRoot_;
};
