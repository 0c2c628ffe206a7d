#pragma once
// The project's units and display settings, held twice: set 0 for the open project, set 1 for
// the defaults of new projects (any non-zero "which" selects set 1). Converting, formatting
// and parsing are the main program's; the base forms answer nothing.
#include "platform/framework/CString.h"

#include <vector>

class Pnt;

class CSurveyUtilityBase {
public:
    CSurveyUtilityBase() = default;
    CSurveyUtilityBase(const CSurveyUtilityBase&) = default;
    CSurveyUtilityBase& operator=(const CSurveyUtilityBase&) = default;
    virtual ~CSurveyUtilityBase() = default;

    virtual double ConvertAng(double value, int fromUnit, int toUnit) { return 0.0; }
    virtual CString FormatUnitLen(double value, int kind, int fromUnit, int toUnit, int precision) {
        return CString();
    }
    virtual CString FormatUnitAng(double value, int kind, int fromUnit, int toUnit, int precision) {
        return CString();
    }
    virtual CString FormatUnitArea(double value, int fromUnit, int toUnit) { return CString(); }
    virtual CString FormatUnitVol(double value, int fromUnit, int toUnit) { return CString(); }
    virtual double ParseUnitLen(const CString& text, int fromUnit, int toUnit, int showError, CString* error,
                                int a, int b) {
        return 0.0;
    }
    virtual double ParseUnitAng(const CString& text, int fromUnit, int toUnit, int showError, CString* error,
                                int a, int b, int c) {
        return 0.0;
    }
    virtual double Parse(const CString& text) { return 0.0; }

    int GetUnitLen(int which) const { return unitLen_[set(which)]; }
    void SetUnitLen(int unit, int which);
    int GetUnitAng(int which) const { return unitAng_[set(which)]; }
    void SetUnitAng(int unit, int which) { unitAng_[set(which)] = unit; }
    int GetUnitArea() const { return unitArea_; }
    void SetUnitArea(int unit) { unitArea_ = unit; }
    int GetUnitVol() const { return unitVol_; }
    void SetUnitVol(int unit) { unitVol_ = unit; }
    int GetUnitAreaCalc() const;
    int GetUnitVolCalc() const;
    static int GetUnitLenBase(int unit);
    static int GetUnitAngBase(int unit);
    static int IsUnitMetric(int unit);
    int GetOldUnits(int which) const;
    double GetScale(int which) const { return scale_[set(which)]; }
    void SetScale(double factor, int which) { scale_[set(which)] = factor; }
    int GetDirection(int which) const { return direction_[set(which)]; }
    void SetDirection(int value, int which) { direction_[set(which)] = value; }
    int GetStation() const { return station_; }
    void SetStation(int value) { station_ = value; }
    int GetPrecLen(int which) const { return precLen_[set(which)]; }
    void SetPrecLen(int decimals, int which);
    int GetPrecLenTest(int unit) const;
    int GetPrecAng(int which) const { return precAng_[set(which)]; }
    void SetPrecAng(int index, int which);
    int GetPrecAngTest(int unit) const;
    int MakePrecAngValid(int unit, int index) const;
    void GetPrecAngList(int unit, std::vector<CString>* texts, std::vector<int>* values) const;
    int GetRefractionCurvature(int which) const { return refraction_[set(which)]; }
    void SetRefractionCurvature(int on, int which) { refraction_[set(which)] = on; }
    int GetCoordOrder() const { return coordOrder_; }
    void SetCoordOrder(int order) { coordOrder_ = order; }
    void SetCoordValue(double northing, double easting, double elevation);
    void SetCoordValue(const Pnt* pnt);
    int GetCoordValue(int column, double& value) const;
    CString GetCoordValue(int column, int fromUnit, int toUnit, int precision);
    void UpdateCoordValue0(double value, Pnt* pnt, double* north, double* east, double* elev) const;
    void UpdateCoordValue1(double value, Pnt* pnt, double* north, double* east, double* elev) const;
    void UpdateCoordValue2(double value, Pnt* pnt, double* north, double* east, double* elev) const;
    CString GetCoordLabel(int column, int labelSet, int colon, int width, int height) const;
    static CString GetProjectUnitStringBy(int unit);

protected:
    static CString FormatDegMinSec(int index, double degrees, double minutes, double seconds);

    CString text1_;
    CString text2_;

private:
    static int set(int which) { return which ? 1 : 0; }
    // 0 northing, 1 easting, 2 elevation for a display column; -1 for an unknown order or column.
    int coordinateOf(int column) const;
    void updateCoord(int column, double value, Pnt* pnt, double* north, double* east, double* elev) const;

    int unitLen_[2] = {1, 1};
    int unitAng_[2] = {6, 6};
    int unitArea_ = 13;
    int unitVol_ = 19;
    int direction_[2] = {0, 0};
    int station_ = 0;
    int precLen_[2] = {3, 3};
    int precAng_[2] = {4, 4};
    double scale_[2] = {1.0, 1.0};
    int refraction_[2] = {0, 0};
    int coordOrder_ = 1;
    double coord_[3] = {-99999999.0, -99999999.0, -99999999.0}; // northing, easting, elevation
};
