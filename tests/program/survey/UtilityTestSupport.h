#pragma once
// Test doubles for the survey utility and the typed-entry parser: a running application (texts
// by number come from the resource library), and services with a small store of points, a record
// of the boxes shown and settable device texts.
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Texts in failure messages.
class UtilityTestApp : public CQVBaseApp {
public:
    int IsLanguageEnglish() const override { return 1; }
};

// A project point of the fake store; handed out as the opaque project point.
struct FakePoint {
    CString name;
    double east = 0.0;
    double north = 0.0;
};

class FakeUtilityServices : public CSurveyUtilityServices {
public:
    struct Box {
        CString title;
        CString message;
        CString helpPage;
    };

    FakeUtilityServices() { CSurveyUtilityServices::Install(this); }
    ~FakeUtilityServices() override { CSurveyUtilityServices::Install(nullptr); }

    void Add(const CString& name, double east, double north) { points_[name.str()] = {name, east, north}; }
    // The point leaves the store but stays in memory, as a point the caller still holds does.
    void Remove(const CString& name) { removed_.push_back(points_.extract(name.str())); }
    static CgPoint* AsPoint(FakePoint* point) { return reinterpret_cast<CgPoint*>(point); }
    static const FakePoint* Of(const CgPoint* point) { return reinterpret_cast<const FakePoint*>(point); }

    CgPoint* GetPoint(const CString& id) override {
        ++lookups;
        const auto it = points_.find(id.str());
        return it == points_.end() ? nullptr : AsPoint(&it->second);
    }
    CString GetPointName(const CgPoint* point) override { return Of(point)->name; }
    double Direction(const CgPoint* from, const CgPoint* to) override {
        const double de = Of(to)->east - Of(from)->east;
        const double dn = Of(to)->north - Of(from)->north;
        if (std::fabs(de) < 0.0001 && std::fabs(dn) < 0.0001) return 0.0;
        const double azimuth = std::atan2(de, dn) * 180.0 / 3.14159265358979323846;
        return azimuth < 0.0 ? azimuth + 360.0 : azimuth;
    }
    double Distance(const CgPoint* from, const CgPoint* to) override {
        return std::hypot(Of(to)->east - Of(from)->east, Of(to)->north - Of(from)->north) / scale;
    }
    void FillPnt(const CgPoint* point, Pnt& record) override {
        record.idTxt = Of(point)->name;
        record.east = Of(point)->east;
        record.north = Of(point)->north;
    }
    void ShowMessage(const CString& title, const CString& message, const CString& helpPage) override {
        boxes.push_back({title, message, helpPage});
    }
    CString GetSystemText(int code) override { return systemTexts[code]; }

    std::vector<Box> boxes;
    std::map<int, CString> systemTexts;
    double scale = 1.0;
    int lookups = 0;

private:
    std::map<std::wstring, FakePoint> points_;
    std::vector<std::map<std::wstring, FakePoint>::node_type> removed_;
};
