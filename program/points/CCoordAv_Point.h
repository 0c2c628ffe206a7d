#pragma once
// One observation of a point that is averaged: its coordinates, where it came from and, for a
// GNSS observation, the receiver's quality values. Deviations are in metres.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"

#include <memory>

class CCoordAv_Point {
public:
    enum Source { kUser = 0, kGnss = 1, kTotalStation = 2 };

    CCoordAv_Point();
    CCoordAv_Point(const CCoordAv_Point& other);
    CCoordAv_Point& operator=(const CCoordAv_Point& other);
    virtual ~CCoordAv_Point();

    void SetObservation(const Pnt& point, int used, int sourceType, const CString& timeStamp);
    void SetGnssValues(double pdop, int satellites, double latStdDev, double lonStdDev, double hgtStdDev,
                       const CString& sourceText);

    Pnt* GetPnt() const { return pnt_.get(); }
    int IsUsed() const { return used_; }
    void SetUsed(int used) { used_ = used; }
    int GetSourceType() const { return sourceType_; }
    const CString& GetTimeStamp() const { return timeStamp_; }
    double GetPdop() const { return pdop_; }
    int GetSatellites() const { return satellites_; }
    double GetLatStdDev() const { return latStdDev_; }
    double GetLonStdDev() const { return lonStdDev_; }
    double GetHgtStdDev() const { return hgtStdDev_; }
    const CString& GetSourceText() const { return sourceText_; }

    // "User", "GNSS" and "TS"; any other text reads as entered by the user.
    static CString GetSourceTypeText(int sourceType);
    static int ParseSourceTypeText(const CString& text);

private:
    int used_ = 1;
    CString timeStamp_;
    int sourceType_ = kUser;
    std::unique_ptr<Pnt> pnt_;
    double pdop_ = 0;
    int satellites_ = 0;
    double latStdDev_ = 0;
    double lonStdDev_ = 0;
    double hgtStdDev_ = 0;
    CString sourceText_;
};
