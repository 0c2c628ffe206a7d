#pragma once
// The measurement controller on a set-up STN -> BS, with a point store of ids only, screens that
// answer as the test says and a raw file in a device folder of its own.
#include "program/points/CStorePointServices.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/measure/CTraverseCtrlServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/computation/CPntNames.h"
#include "tests/program/measure/SetupTestSupport.h"
#include "tests/program/totalstation/driver/T2TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

// Ids in use, stored points by id; numeric ids only, as with alphanumeric ids off.
class IdStore : public CStorePointServices {
public:
    // Registered for the object's lifetime only; the destructor clears the registration so that no
    // later test reaches a destroyed store.
    IdStore() { Install(this); }
    ~IdStore() override { Install(nullptr); }

    int ValidatePointId(const CString& id, int*, CString*) override {
        // An id is 1 to 32 digits: "12" passes, while "A1" and the empty id are refused.
        if (id.IsEmpty() || id.GetLength() > 32) return 0;
        for (int i = 0; i < id.GetLength(); ++i)
            if (id[i] < L'0' || id[i] > L'9') return 0;
        return 1;
    }
    int PointExists(const CString& id) override { return points.count(id) ? 1 : 0; }
    CString GetNextFreeId(const CString& id) override {
        // The search begins with the given id itself, which comes back unchanged if it is free.
        // With 5 and 6 stored and an interval of 1, 5 gives 7. The interval has to lead to a free
        // id, as the loop has no other end.
        CString next = id;
        const CPntNames names;
        while (PointExists(next))
            names.IncrementName(next, interval);
        return next;
    }
    int StorePoint(Pnt& point, int updateExisting, const StoreAttributes& attributes, int) override {
        // A taken id is refused unless the caller asks for an update. A role is logged per
        // successful store, so an update lengthens the roles but not the points.
        if (!storeWorks || (!updateExisting && PointExists(point.GetIdTxt()))) return 0;
        points[point.GetIdTxt()] = point;
        roles.push_back(attributes.role);
        return 1;
    }
    CString GetTextSetting(const CString& key) override {
        if (key == L"PointIDRangeMin") return rangeMin;
        if (key == L"PointIDRangeMax") return rangeMax;
        return CString();
    }
    CString GetCurrentCode() override { return code; }
    CTDSRaw* GetRawFile() override { return raw; }

    std::map<CString, Pnt> points;
    std::vector<int> roles;
    long interval = 1;
    CString rangeMin, rangeMax, code;
    int storeWorks = 1;
    CTDSRaw* raw = nullptr;
};

class TestScreens : public CTraverseCtrlServices {
public:
    TestScreens() { Install(this); }
    ~TestScreens() override { Install(nullptr); }

    int EditPoint(Pnt& point, int flags, Shot& shot, int& sideshot, CgPoint*&) override {
        // The flags are logged whatever the answer is. The target height and the sideshot flag go
        // back through the references, as if the user had edited them on the screen.
        editFlags.push_back(flags);
        if (editTargetHeight) shot.targetHgt = *editTargetHeight;
        sideshot = answerSideshot;
        // Only a stored answer puts the point into the store. The answer is returned even if the
        // store refuses the point, so a test of a refusal has to look at the store.
        if (answer == kStored && store) store->StorePoint(point, 0, StoreAttributes(), 0);
        return answer;
    }
    int StorePointWithAverage(std::unique_ptr<CSaveRawHelper> helper, Pnt& point, int flags, Shot& shot,
                              int& sideshot, CgPoint*& stored) override {
        if (averaging) {
            // Ownership of the helper moves to the test, which can finish the averaging later;
            // nothing is edited or stored here. On the other path the helper is destroyed when the
            // call returns.
            pending = std::move(helper);
            return TraverseCtrl::kAveraged;
        }
        return EditPoint(point, flags, shot, sideshot, stored);
    }
    int HasRunningOffsets() override { return offsetState == 2 ? 0 : 1; }
    int AreOffsetsOneShot() override { return offsetState == 1 ? 1 : 0; }
    void SwitchOffsetsOff() override { offsetState = 2; }
    int HasMapView() override { return map; }
    int GetVisibleArea(double& minE, double& minN, double& maxE, double& maxN) override {
        if (!area) return 0;
        minE = (*area)[0], minN = (*area)[1], maxE = (*area)[2], maxN = (*area)[3];
        return 1;
    }
    void DrawSetup(const SetupDrawing& drawing) override { drawings.push_back(drawing); }
    int UsesLegacyBitmaps() override { return legacy; }
    void ShowBarPointId(const CString& id, int) override { barIds.push_back(id); }
    void RefreshBar() override { ++barRefreshes; }
    void SetupStation(int code) override { setupCodes.push_back(code); }
    void PickPointInMap() override { ++picks; }

    int answer = kStored;
    std::vector<int> editFlags;
    int answerSideshot = 1;
    std::optional<double> editTargetHeight;
    int averaging = 0;
    std::unique_ptr<CSaveRawHelper> pending;
    // 2 means no offsets, 1 offsets for one shot, and another value offsets that keep running.
    int offsetState = 2;
    int map = 1;
    int legacy = 0;
    // Min E, min N, max E, max N. While it is empty the visible area is reported as unavailable
    // and the caller's variables stay untouched.
    std::optional<std::array<double, 4>> area;
    std::vector<SetupDrawing> drawings;
    std::vector<CString> barIds;
    std::vector<int> setupCodes;
    int barRefreshes = 0;
    int picks = 0;
    IdStore* store = nullptr;
};

// A driver that reports the connection as the test says.
class ConnectedT2 : public T2 {
public:
    int IsConnected() override { return connected; }
    int connected = 1;
};

class TraverseCtrlFixture : public ::testing::Test {
protected:
    TraverseCtrlFixture() {
        services.driver = &driver;
        services.instType = 2;
        points.Add(L"STN", 1000, 2000, 50);
        // BS lies 100 due north of STN, so the azimuth to the backsight is 0.
        points.Add(L"BS", 1000, 2100, 52);
        controller.SetSetup(SetupPoints::Setup(L"STN", L"BS", 0, 1.5));
        screens.store = &store;
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_EQ(raw.OpenAndReplay(L"\\job.rw5", 1), 1);
        store.raw = &raw;
    }
    ~TraverseCtrlFixture() override { raw.Close(); }

    static Shot shot(double hz, double slope, double target = 1.5) {
        Shot s;
        // With a zenith angle of 90 the slope distance is also the horizontal distance.
        s.InitShot(hz, 90, slope, target);
        return s;
    }
    // The raw file's records after the job's own header lines.
    std::vector<std::string> records(const char* prefix = "") {
        // The file is closed before it is read so that buffered records are on disk, and opened
        // again afterwards so that the test can go on writing.
        raw.Close();
        std::ifstream in(folder.root / "job.rw5");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // The stream may leave the carriage return of a CRLF line end in place, which would
            // spoil comparisons of whole lines.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Keeps lines that begin with the prefix; the empty default matches every line that
            // was read.
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        }
        raw.OpenAndReplay(L"\\job.rw5", 1);
        return lines;
    }

    T2TestApp app;
    DeviceFolder folder;
    FakeT2Services services;
    SetupPoints points;
    ConnectedT2 driver;
    IdStore store;
    TestScreens screens;
    CTDSRaw raw;
    // Declared last and so destroyed first, while the driver, store and screens it works with
    // still exist.
    TraverseCtrl controller;
};
