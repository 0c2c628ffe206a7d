#pragma once
// An open project with a figure table and the program's raw file open, and point-tool services that
// answer like a program in the drawing mode: the map calls are recorded, the next point id counts
// up and the store-point dialog answers from a script.
#include "tests/program/app/ProjectTestSupport.h"

#include "program/points/CFigures.h"
#include "program/points/CPointToolServices.h"
#include "program/raw/CTDSRaw.h"

#include <deque>
#include <fstream>
#include <string>
#include <vector>

class FakePointTools : public CPointToolServices {
public:
    FakePointTools() { Install(this); }
    ~FakePointTools() override { Install(nullptr); }

    int GetUIMode() override { return uiMode; }
    void SetPickReceiver(Object* receiver) override { pickReceiver = receiver; }
    void ClearToolState() override {}
    void SetPromptText(const CString& text) override { prompt = text; }
    void EndDrawTool() override { ++ended; }
    int IsLandscapeScreen() override { return 0; }
    CFigures* GetFigures() override { return figures; }
    CTDSRaw* GetRawFile() override { return raw; }
    CString GetNextPointId() override { return CString(std::to_wstring(next).c_str()); }
    void SetNextPointId(const CString& name) override { next = std::stoi(name.utf8()) + 1; }
    MeterReading GetLastReading() override { return reading; }
    int HasRangefinder() override { return rangefinder; }
    void SetReadingListener(CWnd* window) override { listener = window; }
    // The dialog stores the point under the next id when its scripted answer is 1.
    int EditPoint(Pnt& point, int flags, const CString& title) override {
        dialogTitles.push_back(title.utf8());
        const int answer = dialogAnswers.empty() ? 0 : dialogAnswers.front();
        if (!dialogAnswers.empty()) dialogAnswers.pop_front();
        if (answer != 1) return 0;
        point.idTxt = GetNextPointId();
        if (StorePoint(point, 6, 0) != 1) return 0;
        SetNextPointId(point.idTxt);
        return 1;
    }

    int uiMode = 17;
    int next = 100;
    int ended = 0;
    Object* pickReceiver = nullptr;
    CString prompt;
    CFigures* figures = nullptr;
    CTDSRaw* raw = nullptr;
    MeterReading reading;
    int rangefinder = 0;
    CWnd* listener = nullptr;
    std::deque<int> dialogAnswers;
    std::vector<std::string> dialogTitles;
};

class PointToolsTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        store = &openPoints();
        raw = app.GetRawFile();
        ASSERT_EQ(raw->OpenAndReplay(L"\\job.raw", 1), 1);
        tools.raw = raw;
        ASSERT_EQ(figures.OpenFigureDB(doc.GetProjectFiles().MakePathName(L".dbf")), 1);
        tools.figures = &figures;
    }
    void TearDown() override {
        raw->Close();
        ProjectTest::TearDown();
    }
    void add(const wchar_t* id, double e, double n, double z = 100, const wchar_t* code = L"") {
        Pnt p = pnt(id, e, n, z, code);
        ASSERT_EQ(store->StorePoint(&p, {.updateSurface = 0, .remember = 0}), 1);
    }
    CgPoint* point(const wchar_t* id) const { return store->GetPoint(id); }
    // The raw records of the kind written so far.
    std::vector<std::string> records(const char* code) {
        raw->Close();
        std::ifstream in(folder / "device" / "job.raw", std::ios::binary);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            if (line.rfind(code, 0) == 0) found.push_back(line);
        }
        raw->Open(1);
        return found;
    }

    CSvPnts* store = nullptr;
    CTDSRaw* raw = nullptr; // the program's own
    CFigures figures;
    FakePointTools tools;
};
