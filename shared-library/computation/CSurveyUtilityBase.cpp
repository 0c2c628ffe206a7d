#include "shared-library/computation/CSurveyUtilityBase.h"

#include "shared-library/computation/ComputationHost.h"
#include "shared-library/computation/Pnt.h"

#include <cmath>

namespace {

constexpr int kUnitDms = 8;
constexpr int kPrecFull = 25;

int areaFor(int lengthUnit) {
    switch (lengthUnit) {
    case 1:
        return 13;
    case 2:
    case 3:
        return 15;
    case 4:
    case 5:
        return 17;
    default:
        return 0;
    }
}

int volumeFor(int lengthUnit) {
    const int area = areaFor(lengthUnit);
    return area ? 19 + (area - 13) / 2 : 0;
}

} // namespace

void CSurveyUtilityBase::SetUnitLen(int unit, int which) {
    unitLen_[set(which)] = unit;
    if (which || !areaFor(unit)) return;
    unitArea_ = areaFor(unit);
    unitVol_ = volumeFor(unit);
}

int CSurveyUtilityBase::GetUnitAreaCalc() const {
    const int area = areaFor(unitLen_[0]);
    return area ? area : unitArea_;
}

int CSurveyUtilityBase::GetUnitVolCalc() const {
    const int volume = volumeFor(unitLen_[0]);
    return volume ? volume : unitVol_;
}

int CSurveyUtilityBase::GetUnitLenBase(int unit) {
    if (unit == 1) return 1;
    if (unit == 2 || unit == 3) return 2;
    if (unit == 4 || unit == 5) return 4;
    return 0;
}

int CSurveyUtilityBase::GetUnitAngBase(int unit) {
    if (unit == 6 || unit == 7 || unit == 8 || unit == 26) return 8;
    if (unit == 11 || unit == 12) return unit;
    return 0;
}

int CSurveyUtilityBase::IsUnitMetric(int unit) {
    return unit == 1 || unit == 23 || unit == 24 ? 1 : 0;
}

int CSurveyUtilityBase::GetOldUnits(int which) const {
    switch (GetUnitLenBase(unitLen_[set(which)])) {
    case 1:
        return 2;
    case 2:
        return 0;
    case 4:
        return 1;
    default:
        return -1;
    }
}

void CSurveyUtilityBase::SetPrecLen(int decimals, int which) {
    precLen_[set(which)] = decimals < 0 ? GetPrecLenTest(0) : decimals;
}

int CSurveyUtilityBase::GetPrecLenTest(int unit) const {
    if (unit == 0) unit = unitLen_[0];
    if (unit == 2 || unit == 4 || unit == 23) return 2;
    if (unit == 3 || unit == 5) return 0;
    return 3;
}

void CSurveyUtilityBase::SetPrecAng(int index, int which) {
    precAng_[set(which)] = index < 0 ? GetPrecAngTest(0) : index;
}

int CSurveyUtilityBase::GetPrecAngTest(int unit) const {
    if (unit == 0) unit = unitAng_[0];
    switch (unit) {
    case 7:
        return 2;
    case kUnitDms:
        return kPrecFull;
    case 9:
    case 10:
        return 5;
    case 11:
        return 7;
    default:
        return 4;
    }
}

int CSurveyUtilityBase::MakePrecAngValid(int unit, int index) const {
    if (unit == 0) unit = unitAng_[0];
    if (unit != kUnitDms) return index >= 0 && index <= 12 ? index : GetPrecAngTest(unit);
    if (index < 0 || index > kPrecFull || (index >= 13 && index <= 19)) return kPrecFull;
    return index;
}

void CSurveyUtilityBase::GetPrecAngList(int unit, std::vector<CString>* texts,
                                        std::vector<int>* values) const {
    if (!texts || !values) return;
    texts->clear();
    values->clear();
    if (unit == 0) unit = unitAng_[0];
    auto add = [&](const CString& text, int value) {
        texts->push_back(text);
        values->push_back(value);
    };
    if (unit != kUnitDms) {
        for (int places = 0; places <= 8; ++places)
            add(CString(FormatText(L"%d", places)), places);
    } else {
        add(ComputationHost::Current().LoadText(16262), kPrecFull);
        const std::pair<const wchar_t*, int> steps[] = {{L"0.01", 2}, {L"0.1", 1}, {L"0.2", 20}, {L"0.5", 21},
                                                        {L"1", 0},    {L"2", 22},  {L"5", 23},   {L"10", 24}};
        for (const auto& [text, value] : steps)
            add(text, value);
    }
    if (ComputationHost::Current().PlatformType() == 8) {
        add(ComputationHost::Current().LoadText(16263), 3);
        add(ComputationHost::Current().LoadText(16264), 4);
    }
}

void CSurveyUtilityBase::SetCoordValue(double northing, double easting, double elevation) {
    coord_[0] = northing;
    coord_[1] = easting;
    coord_[2] = elevation;
}

void CSurveyUtilityBase::SetCoordValue(const Pnt* pnt) {
    if (pnt) SetCoordValue(pnt->north, pnt->east, pnt->elev);
}

int CSurveyUtilityBase::coordinateOf(int column) const {
    if (coordOrder_ < 1 || coordOrder_ > 5 || column < 0 || column > 2) return -1;
    if (column == 2) return 2;
    const bool northFirst = coordOrder_ == 1 || coordOrder_ == 4;
    return (column == 0) == northFirst ? 0 : 1;
}

int CSurveyUtilityBase::GetCoordValue(int column, double& value) const {
    if (coordOrder_ < 1 || coordOrder_ > 5) return 0;
    const int c = coordinateOf(column);
    if (c >= 0) value = coord_[c];
    return 1;
}

CString CSurveyUtilityBase::GetCoordValue(int column, int fromUnit, int toUnit, int precision) {
    double value = -99999999.0;
    if (!GetCoordValue(column, value)) return L"Error";
    return FormatUnitLen(value, 0, fromUnit, toUnit, precision);
}

void CSurveyUtilityBase::updateCoord(int column, double value, Pnt* pnt, double* north, double* east,
                                     double* elev) const {
    const int c = coordinateOf(column);
    if (c < 0) return;
    if (pnt) {
        double* fields[] = {&pnt->north, &pnt->east, &pnt->elev};
        *fields[c] = value;
        return;
    }
    double* targets[] = {north, east, elev};
    if (targets[c]) *targets[c] = value;
}

void CSurveyUtilityBase::UpdateCoordValue0(double value, Pnt* pnt, double* north, double* east,
                                           double* elev) const {
    updateCoord(0, value, pnt, north, east, elev);
}

void CSurveyUtilityBase::UpdateCoordValue1(double value, Pnt* pnt, double* north, double* east,
                                           double* elev) const {
    updateCoord(1, value, pnt, north, east, elev);
}

void CSurveyUtilityBase::UpdateCoordValue2(double value, Pnt* pnt, double* north, double* east,
                                           double* elev) const {
    updateCoord(2, value, pnt, north, east, elev);
}

CString CSurveyUtilityBase::GetCoordLabel(int column, int labelSet, int colon, int width, int height) const {
    if (column < 0 || column > 2 || coordOrder_ < 1 || coordOrder_ > 5) return CString();
    CString label;
    if (coordOrder_ <= 2) {
        if (labelSet < 0 || labelSet > 2) return CString();
        static const UINT north[] = {25066, 25069, 25057};
        static const UINT east[] = {25067, 25070, 25059};
        static const UINT elev[] = {25068, 25071, 25123};
        const int c = coordinateOf(column);
        if (c == 2)
            label = height ? (labelSet == 0   ? CString(L"E Hgt")
                              : labelSet == 1 ? CString(ComputationHost::Current().LoadText(26681))
                                              : CString(L"h"))
                           : CString(ComputationHost::Current().LoadText(elev[labelSet]));
        else
            label = ComputationHost::Current().LoadText(c == 0 ? north[labelSet] : east[labelSet]);
    } else {
        static const UINT xyz[] = {25063, 25064, 25065};
        static const UINT yxz[] = {25064, 25063, 25065};
        label = ComputationHost::Current().LoadText(coordOrder_ == 5 ? yxz[column] : xyz[column]);
    }
    if (colon == 1) label += L':';
    while (width != -1 && label.GetLength() < width)
        label += L' ';
    return label;
}

CString CSurveyUtilityBase::GetProjectUnitStringBy(int unit) {
    switch (GetUnitLenBase(unit)) {
    case 1:
        return ComputationHost::Current().LoadText(23593);
    case 2:
        return ComputationHost::Current().LoadText(23595);
    case 4:
        return ComputationHost::Current().LoadText(23596);
    default:
        return CString();
    }
}

CString CSurveyUtilityBase::FormatDegMinSec(int index, double degrees, double minutes, double seconds) {
    double step = 0.0;
    double tolerance = 0.0;
    if (index >= 0 && index <= 12) {
        tolerance = std::pow(10.0, -index);
    } else if (index >= 20 && index <= 24) {
        static const double steps[] = {0.2, 0.5, 2.0, 5.0, 10.0};
        step = tolerance = steps[index - 20];
    } else if (index == kPrecFull) {
        tolerance = 0.000000001;
    } else {
        return CString();
    }
    if (std::fabs(seconds - 60.0) < tolerance) {
        seconds = 0.0;
        minutes += 1.0;
    }
    if (std::fabs(minutes - 60.0) < 0.000000000001) {
        minutes = 0.0;
        degrees += 1.0;
        if (degrees >= 360.0 - 0.000000000001) degrees -= 360.0;
    }
    if (step > 0.0) seconds = std::floor(seconds / step + 0.5) * step;
    CString text;
    if (index <= 12) {
        const int fieldWidth = index == 0 ? 2 : index + 3;
        const std::wstring secondsFormat =
            L"%0" + std::to_wstring(fieldWidth) + L"." + std::to_wstring(index) + L"f";
        text.Format((L"%.0f\u00b0%02.0f'" + secondsFormat + L"\"").c_str(), degrees, minutes, seconds);
    } else if (index <= 21) {
        text.Format(L"%.0f\u00b0%02.0f'%04.1f\"", degrees, minutes, seconds);
    } else if (index <= 24) {
        text.Format(L"%.0f\u00b0%02.0f'%02.0f\"", degrees, minutes, seconds);
    } else {
        text.Format(L"%.0f\u00b0%02.0f'%012.9f", degrees, minutes, seconds);
        text.TrimRight(L'0');
        if (text.Right(1) == L".") text += L'0';
        text += L'"';
    }
    return text;
}
