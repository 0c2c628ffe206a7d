#pragma once
// The running application of the point tests: an open project document with its attribute
// table, feature-code library, point group and point store, a recording map, a stake manager,
// and a survey utility standing in for the main program's formatting.
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/appbase/CSvPnts_QVBase.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/CHoopsAccessBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/CgPoints.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

// Converts degrees and radians and writes lengths with three decimals, as the program does.
class StandInUtility : public CSurveyUtilityBase {
public:
    double ConvertAng(double value, int fromUnit, int toUnit) override;
    CString FormatUnitLen(double value, int kind, int fromUnit, int toUnit, int precision) override;
};

class RecordingMap : public CHoopsAccessBase {
public:
    std::vector<Key> deleted;
    std::vector<CgPoint*> drawn;
    Key nextKey = 100;

    Key CreateSubSegment(Key, long) override { return 0; }
    void OpenSegmentByKey(Key) override {}
    void SetColorByIndex(const char*, int) override {}
    void CloseSegment() override {}
    Key DeleteSegment(Key key) override {
        deleted.push_back(key);
        return key;
    }
    int ForwardValues(int, int, int) override { return 0; }
    int SetVisibility(const char*) override { return 0; }
    int ForwardCall() override { return 0; }
    int SetSegmentOptions(const char*) override { return 0; }
    Key InsertPointMarker(PointType*) override { return 0; }
    Key InsertPntMarker(Pnt* pnt) override { return pnt ? nextKey++ : 0; }
    Key InsertMarker(double, double, double, int) override { return 0; }
    int DrawPoint(CgPoint* point) override {
        drawn.push_back(point);
        return 1;
    }
};

// The project's point collection, which the main program's subclass writes.
class TestGroup : public CgPoints {
public:
    explicit TestGroup(Object* parent = nullptr) : CgPoints(parent) {}
    void toXml(FStream&) const override {}
};

class TestPointStore : public CSvPnts_QVBase {
public:
    std::map<long, CgPoint*> points;
    CgPoint* IdLookup(long& reference) override {
        const auto it = points.find(reference);
        return reference > 0 && it != points.end() ? it->second : nullptr;
    }
};

class TestProjectDoc : public CQVBaseDoc {
public:
    TestProjectDoc();
    ~TestProjectDoc() override;
    CgPoints* DBFPointsBase() override { return &group; }
    void Reset();

    TestGroup group;
    CEdFcfDocBase library;
    TestPointStore store;
};

class PointTestApp : public CQVBaseApp {
public:
    PointTestApp();
    CgPoint* LxDoc_ResolvePntRefBase(const wchar_t* name) override;
    UINT GetPlatformType() override { return platformType; }
    int GetViewDebug() override { return viewDebug; }
    void PrintTrace(CString text) override { traced.push_back(text); }
    // No project document until it is opened again.
    void CloseDocument();
    void OpenDocument();
    void Reset();

    TestProjectDoc doc;
    RecordingMap map;
    StandInUtility utility;
    StkManagerBase stake;
    std::map<CString, CgPoint*> named;
    UINT platformType = 0;
    int viewDebug = 0;
    std::vector<CString> traced;

protected:
    void InstantiateSurveyUtility() override { m_pSurveyUtility = &utility; }
    void InstantiateStakeManager() override { m_pStakeManager = &stake; }
};

// The one application of the test program, made before the first test.
PointTestApp& pointApp();

// Every point test starts with an empty table, library and map.
class PointTest : public ::testing::Test {
protected:
    void SetUp() override { pointApp().Reset(); }
    void TearDown() override { pointApp().Reset(); }
    PointTestApp& app() { return pointApp(); }
    CEPDManager* table() { return app().doc.GetEPDManager(); }
};

// Writes the element through a stream and returns the UTF-8 text.
std::string xmlOf(const Object& element);
