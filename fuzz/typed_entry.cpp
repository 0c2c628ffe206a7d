// The typed-entry parser over any text: the first byte picks the kind of entry, whether ranges and
// operators are allowed and the direction convention, the second the units; the rest is the entry
// as UTF-8. A few points stand in the project so that recalled points are read too.
#include "program/survey/CParseEngine.h"
#include "program/survey/CSurveyUtility.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/computation/Pnt.h"

#include <cmath>
#include <map>
#include <string>

namespace {

struct FuzzPoint {
    CString name;
    double east;
    double north;
};

class FuzzPoints : public CSurveyUtilityServices {
public:
    FuzzPoints() {
        for (const FuzzPoint& p : {FuzzPoint{L"1", 0, 0}, FuzzPoint{L"2", 0, 100}, FuzzPoint{L"3", 100, 100},
                                   FuzzPoint{L"12", 500, 500}, FuzzPoint{L"A1", 100, 100}})
            points_[p.name.str()] = p;
        CSurveyUtilityServices::Install(this);
    }
    CgPoint* GetPoint(const CString& id) override {
        const auto it = points_.find(id.str());
        return it == points_.end() ? nullptr : reinterpret_cast<CgPoint*>(&it->second);
    }
    CString GetPointName(const CgPoint* point) override { return of(point).name; }
    double Direction(const CgPoint* from, const CgPoint* to) override {
        const double azimuth =
            std::atan2(of(to).east - of(from).east, of(to).north - of(from).north) * 57.29577951308232;
        return azimuth < 0 ? azimuth + 360 : azimuth;
    }
    double Distance(const CgPoint* from, const CgPoint* to) override {
        return std::hypot(of(to).east - of(from).east, of(to).north - of(from).north);
    }
    void FillPnt(const CgPoint* point, Pnt& record) override {
        record.SetCoords(of(point).east, of(point).north, 0);
    }
    void ShowMessage(const CString&, const CString&, const CString&) override {}

private:
    static const FuzzPoint& of(const CgPoint* point) { return *reinterpret_cast<const FuzzPoint*>(point); }
    std::map<std::wstring, FuzzPoint> points_;
};

constexpr int kLengthUnits[] = {0, 1, 2, 3, 4, 5, 23, 24, 25};
constexpr int kAngleUnits[] = {0, 6, 7, 8, 9, 10, 11, 12, 22, 26};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzPoints points;
    if (size < 2) return 0;
    const int flags = data[0];
    const CString text = CString::FromUtf8(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    const int length = kLengthUnits[data[1] % std::size(kLengthUnits)];
    const int angle = kAngleUnits[data[1] / std::size(kLengthUnits) % std::size(kAngleUnits)];
    const bool range = flags & 4, op = flags & 8;

    CSurveyUtility utility;
    // Bearings, south azimuths or azimuths: the utility's direction picks the direction parse's mode.
    utility.SetDirection(flags & 16 ? 2 : (flags & 64 ? 1 : 0), 0);
    CParseEngine engine(utility);
    double value = 0;
    CString error;
    engine.Run(flags & 3, text, value, &error, range, op);
    // The utility's readers run the engine's distance and direction parses: each entry is read once
    // each way.
    utility.TryParseUnitLen(text, length, 0, 0, &error, range, op, &value);
    utility.TryParseUnitAng(text, angle, 0, 0, &error, range, op, flags & 32, &value);
    return 0;
}
