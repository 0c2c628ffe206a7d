#pragma once
// A measurement that waits for its averaging decision, with the raw records its tool still has
// to write once the observation is kept.
#include "program/points/CCoordAv_Point.h"

class CSaveRawHelper {
public:
    virtual ~CSaveRawHelper() = default;

    void SetMeasurement(const Pnt& point, int sourceType, const CString& timeStamp, int writerValue) {
        point_ = point;
        sourceType_ = sourceType;
        timeStamp_ = timeStamp;
        writerValue_ = writerValue;
    }
    // The GNSS quality of the measurement; deviations in metres.
    void SetGnss(double pdop, int satellites, double latStdDev, double lonStdDev, double hgtStdDev,
                 const CString& solution) {
        gnss_.SetGnssValues(pdop, satellites, latStdDev, lonStdDev, hgtStdDev, solution);
    }
    const Pnt& GetPnt() const { return point_; }
    int GetSourceType() const { return sourceType_; }
    const CString& GetTimeStamp() const { return timeStamp_; }
    // 1 a sideshot record, 0 a traverse record.
    int GetWriterValue() const { return writerValue_; }
    const CCoordAv_Point& GetGnss() const { return gnss_; }

    // The measuring tool's own records for the kept observation.
    virtual int WriteRecords(const Pnt& point, int writerValue) = 0;
    // The records of an observation whose averaging was abandoned or replaced, so that the raw
    // file keeps the measurement.
    virtual void WriteUnaveraged() = 0;

    // The raw file's names of the sources: "GNSS", "TS", else "User"; read back without regard
    // to case.
    static CString GetSourceText(int sourceType) { return CCoordAv_Point::GetSourceTypeText(sourceType); }
    static int GetSourceType(const CString& text) { return CCoordAv_Point::ParseSourceTypeText(text); }

private:
    Pnt point_;
    int sourceType_ = CCoordAv_Point::kUser;
    CString timeStamp_;
    int writerValue_ = 1;
    CCoordAv_Point gnss_;
};
