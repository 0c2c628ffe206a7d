/*
 * Gives point-store tests their surroundings: an application object, a store kept in a map and a
 * raw file on disk. Constructing FakeStoreServices installs it behind CStorePointServices, so code
 * that asks those services for points reaches the map, while the test steers the answers through
 * public fields and reads back what was stored. RawRoot stands apart: it makes its own folder and
 * file, and the services hand out that file only once a test has set their raw pointer to it.
 */
#pragma once
// A running application with the project's survey utility, scaled by the test's screen, and a
// point store in memory behind the store services, with a raw file in a fresh device root.
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/model/CgPoint.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

class StoreTestApp : public SurveyUtilityTestApp {
public:
    StoreTestApp() { GetHiDpi()->InitScaling(); }
};

class FakeStoreServices : public CStorePointServices {
public:
    FakeStoreServices() { Install(this); }
    ~FakeStoreServices() override { Install(nullptr); }

    // With caseSensitive at 0 the id is upper-cased, so "a1" and "A1" share one entry. The key is
    // worked out when a point is added, so choose the setting first: a point filed under "a1" is
    // not found by a later lookup for "A1".
    CString key(const CString& id) const {
        CString k = id;
        if (!caseSensitive) k.MakeUpper();
        return k;
    }
    CgPoint& addPoint(const wchar_t* id, double e, double n, double z) {
        auto p = std::make_unique<CgPoint>();
        p->setName(id);
        p->setEasting(e);
        p->setNorthing(n);
        p->setElevation(z);
        // An existing entry under the same key is replaced and its CgPoint destroyed, which leaves
        // earlier pointers to it dangling. Adding other points does not move this one, because the
        // map holds it through a unique_ptr.
        return *(points[key(id)] = std::move(p));
    }

    // Only a non-digit in a numeric id sets errorCode. An empty id or one longer than 32
    // characters fails with both outputs untouched, and errorText is never written.
    int ValidatePointId(const CString& id, int* errorCode, CString* errorText) override {
        if (id.IsEmpty() || id.GetLength() > 32) return 0;
        if (alphaNumeric) return 1;
        for (int i = 0; i < id.GetLength(); ++i) {
            if (id[i] < L'0' || id[i] > L'9') {
                *errorCode = 17;
                return 0;
            }
        }
        return 1;
    }
    int PointExists(const CString& id) override { return points.count(key(id)) ? 1 : 0; }
    CgPoint* GetStoredPoint(const CString& id) override {
        const auto found = points.find(key(id));
        return found == points.end() ? nullptr : found->second.get();
    }
    int GetCount() override { return int(points.size()); }
    int StorePoint(Pnt& p, int, const StoreAttributes& a, int command) override {
        // Refusal comes before anything is recorded, so storedIds and storedAttributes still show
        // the last accepted store.
        if (refuseStore) return 0;
        // A stored point is updated in place, as the project's store keeps its objects.
        CgPoint* existing = GetStoredPoint(p.idTxt);
        // A new point is already complete here; the setters below matter for an existing one,
        // whose address stays the same, so pointers taken earlier see the new values.
        CgPoint& stored = existing ? *existing : addPoint(p.idTxt, p.east, p.north, p.elev);
        stored.setEasting(p.east);
        stored.setNorthing(p.north);
        stored.setElevation(p.elev);
        stored.setDesc(p.desc);
        stored.setRole(a.role);
        // The map keeps ownership; the caller's Pnt only borrows the stored object.
        p.cgPoint = &stored;
        storedIds.push_back(p.idTxt);
        storedAttributes = a;
        return 1;
    }
    CString GetTextSetting(const CString& k) override {
        // Any key other than the minimum is answered with the maximum.
        return k == L"PointIDRangeMin" ? rangeMin : rangeMax;
    }
    int GetIntSetting(const CString& k, int fallback) override {
        return k == L"PromptNewDesc" ? promptNewDesc : fallback;
    }
    void SetAlphaNumericIds(int on, int sensitive) override {
        alphaNumeric = on;
        caseSensitive = sensitive;
    }
    CString GetNextPointId() override { return nextId; }
    // Kept apart from nextId, so GetNextPointId goes on giving the scripted id and a test can see
    // which id was passed in.
    void SetNextPointId(const CString& id) override { nextSetFrom = id; }
    CString GetCurrentCode() override { return currentCode; }
    void SetCurrentCode(const CString& code) override { currentCode = code; }
    // The point is the shot's slope distance north of the origin, raised by 10 less the target.
    int ReduceObservation(const Shot& s, Pnt& p) override {
        // A slope distance of 50 with a target height of 2 gives 0, 50, 8.
        p.SetCoords(0, s.slopeDist, 10 - s.targetHgt);
        return 1;
    }
    CTDSRaw* GetRawFile() override { return raw; }
    int FindGnssRecord(const CString&, double* pdop, int* sv, CString* solution) override {
        *pdop = 1.5;
        *sv = 12;
        *solution = L"Fixed";
        return 1;
    }
    CCoordAv_CollectionManager& GetCoordAvManager() override { return collection; }

    std::map<CString, std::unique_ptr<CgPoint>> points;
    std::vector<CString> storedIds;
    StoreAttributes storedAttributes;
    CString rangeMin, rangeMax, nextId = L"1", nextSetFrom, currentCode;
    int alphaNumeric = 0;
    int caseSensitive = 1;
    int promptNewDesc = 0;
    int refuseStore = 0;
    // Borrowed, not owned: the file must outlive its use through these services.
    CTDSRaw* raw = nullptr;
    CCoordAv_CollectionManager collection;
};

// A raw file in a fresh device root.
class RawRoot {
public:
    RawRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-store-XXXXXX").string();
        // mkdtemp writes the real folder name over the X characters in place, so the pattern is a
        // usable path only after it succeeds.
        if (mkdtemp(pattern.data())) root = pattern;
        // The root has to be set before the file is opened, because "\job.raw" is a device path
        // that lands in this folder, where records() looks for it.
        DeviceRoot::SetRoot(root);
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        raw.OpenAndReplay(L"\\job.raw", 1);
    }
    ~RawRoot() {
        // The file is closed before its folder goes, and the error_code form keeps a failed
        // removal from throwing out of the destructor.
        raw.Close();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // The "PA" records written so far.
    std::vector<std::string> records(const char* code) {
        // The file is closed while a separate stream reads it from disk, and opened again below so
        // that the test can go on recording.
        raw.Close();
        std::ifstream in(root / "job.raw", std::ios::binary);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) {
            // getline takes off only the line feed. A carriage return left at the end, or a UTF-8
            // byte order mark before the first record, would otherwise spoil comparisons with the
            // returned lines or the match on the code.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            if (line.rfind(code, 0) == 0) found.push_back(line);
        }
        raw.Open(1);
        return found;
    }

    std::filesystem::path root;
    CTDSRaw raw;
};
